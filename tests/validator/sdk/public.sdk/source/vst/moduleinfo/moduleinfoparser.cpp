//-----------------------------------------------------------------------------
// Project     : VST SDK
// Flags       : clang-format SMTGSequencer
//
// Category    : moduleinfo
// Filename    : public.sdk/source/vst/moduleinfo/moduleinfoparser.cpp
// Created by  : Steinberg, 01/2022
// Description : utility functions to parse moduleinfo json files
//
//-----------------------------------------------------------------------------
// LICENSE
// (c) 2024, Steinberg Media Technologies GmbH, All Rights Reserved
//-----------------------------------------------------------------------------
// Redistribution and use in source and binary forms, with or without modification,
// are permitted provided that the following conditions are met:
//
//   * Redistributions of source code must retain the above copyright notice,
//     this list of conditions and the following disclaimer.
//   * Redistributions in binary form must reproduce the above copyright notice,
//     this list of conditions and the following disclaimer in the documentation
//     and/or other materials provided with the distribution.
//   * Neither the name of the Steinberg Media Technologies nor the names of its
//     contributors may be used to endorse or promote products derived from this
//     software without specific prior written permission.
//
// THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND
// ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED
// WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED.
// IN NO EVENT SHALL THE COPYRIGHT OWNER OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT,
// INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING,
// BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
// DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF
// LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE
// OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED
// OF THE POSSIBILITY OF SUCH DAMAGE.
//-----------------------------------------------------------------------------

#include "moduleinfoparser.h"
#include "jsoncxx.h"
#include "pluginterfaces/base/ipluginbase.h"
#include <limits>
#include <stdexcept>

//------------------------------------------------------------------------
namespace Steinberg::ModuleInfoLib {
namespace {

//------------------------------------------------------------------------
void printJsonParseError (json_parse_result_s& parseResult, std::ostream& errorOut)
{
	// The labels are padded to seven characters so the colons line up. This prints failures of the
	// JSON syntax itself; well-formed JSON with the wrong content is reported through exceptions
	// instead.
	errorOut << "error  : "
	         << JSON::errorToString (static_cast<json_parse_error_e> (parseResult.error)) << '\n';
	errorOut << "offset : " << parseResult.error_offset << '\n';
	errorOut << "line no: " << parseResult.error_line_no << '\n';
	errorOut << "row no : " << parseResult.error_row_no << '\n';
}

//------------------------------------------------------------------------
struct parse_error : std::exception
{
	// Takes the position of the offending value. The parameter shadows the member of the same
	// name, so the position text is appended in addLocation, where str means the member.
	parse_error (const std::string& str, const JSON::Value& value)
	: str (str), location (value.getSourceLocation ())
	{
		addLocation (location);
	}
	// Overload for element names: passing el.name () makes the reported position point at the key
	// rather than at its value, which is how duplicate and unexpected keys are reported.
	parse_error (const std::string& str, const JSON::String& value)
	: str (str), location (value.getSourceLocation ())
	{
		addLocation (location);
	}
	// Returns a pointer into the member string, so the text is valid only while this exception
	// object lives. The handlers below print it inside the catch block.
	const char* what () const noexcept override { return str.data (); }

private:
	void addLocation (const JSON::SourceLocation& loc)
	{
		str += '\n';
		str += "offset:";
		str += std::to_string (loc.offset);
		str += '\n';
		str += "line:";
		str += std::to_string (loc.line);
		str += '\n';
		str += "row:";
		str += std::to_string (loc.row);
		str += '\n';
	}

	std::string str;
	JSON::SourceLocation location;
};

//------------------------------------------------------------------------
struct ModuleInfoJsonParser
{
	ModuleInfoJsonParser () = default;

	// Returns a view and copies nothing, so the result must not be used after the text it refers
	// to is gone. A value of another JSON type, such as a number, is not converted but throws.
	std::string_view getText (const JSON::Value& value) const
	{
		if (auto str = value.asString ())
			return str->text ();
		throw parse_error ("Expect a String here", value);
	}

	// T selects the accepted range. Both limits of T are cast to int64_t for the comparison, so T
	// must be a type whose limits fit there, as uint32_t and int32_t do; the maximum of uint64_t
	// would not.
	template <typename T>
	T getInteger (const JSON::Value& value) const
	{
		if (auto number = value.asNumber ())
		{
			if (auto result = number->getInteger ())
			{
				// The check has to come before the narrowing cast, which would otherwise silently
				// change the number. For uint32_t, 4294967295 passes, while 4294967296 and -1
				// throw.
				if (result > static_cast<int64_t> (std::numeric_limits<T>::max ()) ||
				    result < static_cast<int64_t> (std::numeric_limits<T>::min ()))
					throw parse_error ("Value is out of range here", value);
				return static_cast<T> (*result);
			}
			// Reached when the value is a JSON number that can't be delivered as an integer; a
			// value that is no number at all ends in the throw below.
			throw parse_error ("Expect an Integer here", value);
		}
		throw parse_error ("Expect a Number here", value);
	}

	double getDouble (const JSON::Value& value) const
	{
		if (auto number = value.asNumber ())
		{
			if (auto result = number->getDouble ())
				return *result;
			throw parse_error ("Expect a Double here", value);
		}
		throw parse_error ("Expect a Number here", value);
	}

	// Fills info.factoryInfo and requires the four keys tracked in ParsedBits. Unlike parse and
	// parseClasses, it skips keys it does not know instead of throwing.
	void parseFactoryInfo (const JSON::Value& value)
	{
		enum ParsedBits
		{
			Vendor = 1 << 0,
			URL = 1 << 1,
			EMail = 1 << 2,
			Flags = 1 << 3,
		};
		// One bit per key seen so far, used both to refuse duplicates and to find missing keys at
		// the end. After "Vendor" and "E-Mail" it is 1 | 4 = 5, so "URL" would be reported as
		// missing.
		uint32_t parsed {0};
		// A value that is not an object gets no error of its own: the loop is skipped, parsed
		// stays 0 and the 'Vendor' check below throws.
		if (auto obj = value.asObject ())
		{
			for (const auto& el : *obj)
			{
				auto elementName = el.name ().text ();
				if (elementName == "Vendor")
				{
					// Repeated names are seen one by one in this loop, so without this test a
					// second "Vendor" would silently replace the first.
					if (parsed & ParsedBits::Vendor)
						throw parse_error ("Only one 'Vendor' key allowed", el.name ());
					parsed |= ParsedBits::Vendor;
					info.factoryInfo.vendor = getText (el.value ());
				}
				else if (elementName == "URL")
				{
					if (parsed & ParsedBits::URL)
						throw parse_error ("Only one 'URL' key allowed", el.name ());
					parsed |= ParsedBits::URL;
					info.factoryInfo.url = getText (el.value ());
				}
				else if (elementName == "E-Mail")
				{
					if (parsed & ParsedBits::EMail)
						throw parse_error ("Only one 'E-Mail' key allowed", el.name ());
					parsed |= ParsedBits::EMail;
					info.factoryInfo.email = getText (el.value ());
				}
				else if (elementName == "Flags")
				{
					if (parsed & ParsedBits::Flags)
						throw parse_error ("Only one 'Flags' key allowed", el.name ());
					auto flags = el.value ().asObject ();
					if (!flags)
						throw parse_error ("Expect 'Flags' to be a JSON Object", el.name ());
					// Flags are only ever added with OR. A false entry is still type checked but
					// clears nothing, so "Unicode" given as true and then as false stays set.
					for (const auto& flag : *flags)
					{
						auto flagName = flag.name ().text ();
						auto flagValue = flag.value ().asBoolean ();
						if (!flagValue)
							throw parse_error ("Flag must be a boolean", flag.value ());
						if (flagName == "Classes Discardable")
						{
							if (*flagValue)
								info.factoryInfo.flags |= PFactoryInfo::kClassesDiscardable;
						}
						else if (flagName == "Component Non Discardable")
						{
							if (*flagValue)
								info.factoryInfo.flags |= PFactoryInfo::kComponentNonDiscardable;
						}
						else if (flagName == "Unicode")
						{
							if (*flagValue)
								info.factoryInfo.flags |= PFactoryInfo::kUnicode;
						}
						else
							throw parse_error ("Unknown flag", flag.name ());
					}
					// Set once the object has been read, whatever it held: an empty "Flags" object
					// satisfies the check for the required key.
					parsed |= ParsedBits::Flags;
				}
			}
		}
		// These errors are std::logic_error and so carry no source position. They derive from
		// std::exception as parse_error does, so the same handler in parseJson catches them.
		if (!(parsed & ParsedBits::Vendor))
			throw std::logic_error ("Missing 'Vendor' in Factory Info");
		if (!(parsed & ParsedBits::URL))
			throw std::logic_error ("Missing 'URL' in Factory Info");
		if (!(parsed & ParsedBits::EMail))
			throw std::logic_error ("Missing 'EMail' in Factory Info");
		if (!(parsed & ParsedBits::Flags))
			throw std::logic_error ("Missing 'Flags' in Factory Info");
	}

	// Appends one ClassInfo to info.classes for each array element. The first bad element throws
	// and ends the whole parse, so no element is skipped to rescue the rest.
	void parseClasses (const JSON::Value& value)
	{
		// Local to this method, so the same names have other values than in the sibling methods:
		// Vendor is bit 3 here and bit 0 in parseFactoryInfo. Each new key needs its own unused
		// bit.
		enum ParsedBits
		{
			CID = 1 << 0,
			Category = 1 << 1,
			Name = 1 << 2,
			Vendor = 1 << 3,
			Version = 1 << 4,
			SDKVersion = 1 << 5,
			SubCategories = 1 << 6,
			ClassFlags = 1 << 7,
			Snapshots = 1 << 8,
			Cardinality = 1 << 9,
		};

		auto array = value.asArray ();
		// Only the type is checked. An empty array is accepted and adds no classes.
		if (!array)
			throw parse_error ("Expect Classes Array", value);
		for (const auto& classInfoEl : *array)
		{
			auto classInfo = classInfoEl.value ().asObject ();
			if (!classInfo)
				throw parse_error ("Expect Class Object", classInfoEl.value ());

			// Created anew for each element, together with the parsed mask below, so neither
			// values nor seen keys leak from one class into the next.
			ModuleInfo::ClassInfo ci {};

			uint32_t parsed {0};

			for (const auto& el : *classInfo)
			{
				auto elementName = el.name ().text ();
				if (elementName == "CID")
				{
					if (parsed & ParsedBits::CID)
						throw parse_error ("Only one 'CID' key allowed", el.name ());
					ci.cid = getText (el.value ());
					parsed |= ParsedBits::CID;
				}
				else if (elementName == "Category")
				{
					if (parsed & ParsedBits::Category)
						throw parse_error ("Only one 'Category' key allowed", el.name ());
					ci.category = getText (el.value ());
					parsed |= ParsedBits::Category;
				}
				else if (elementName == "Name")
				{
					if (parsed & ParsedBits::Name)
						throw parse_error ("Only one 'Name' key allowed", el.name ());
					ci.name = getText (el.value ());
					parsed |= ParsedBits::Name;
				}
				else if (elementName == "Vendor")
				{
					if (parsed & ParsedBits::Vendor)
						throw parse_error ("Only one 'Vendor' key allowed", el.name ());
					ci.vendor = getText (el.value ());
					parsed |= ParsedBits::Vendor;
				}
				else if (elementName == "Version")
				{
					if (parsed & ParsedBits::Version)
						throw parse_error ("Only one 'Version' key allowed", el.name ());
					ci.version = getText (el.value ());
					parsed |= ParsedBits::Version;
				}
				else if (elementName == "SDKVersion")
				{
					if (parsed & ParsedBits::SDKVersion)
						throw parse_error ("Only one 'SDKVersion' key allowed", el.name ());
					ci.sdkVersion = getText (el.value ());
					parsed |= ParsedBits::SDKVersion;
				}
				else if (elementName == "Sub Categories")
				{
					if (parsed & ParsedBits::SubCategories)
						throw parse_error ("Only one 'Sub Categories' key allowed", el.name ());
					// Optional key: its bit serves only to refuse a duplicate and is not tested
					// after the loop. The same holds for "Snapshots".
					auto subCatArr = el.value ().asArray ();
					if (!subCatArr)
						throw parse_error ("Expect Array here", el.value ());
					for (const auto& catEl : *subCatArr)
					{
						auto cat = getText (catEl.value ());
						ci.subCategories.emplace_back (cat);
					}
					parsed |= ParsedBits::SubCategories;
				}
				else if (elementName == "Class Flags")
				{
					if (parsed & ParsedBits::ClassFlags)
						throw parse_error ("Only one 'Class Flags' key allowed", el.name ());
					// The unsigned instantiation lets a mask use all 32 bits; a negative number is
					// refused as out of range.
					ci.flags = getInteger<uint32_t> (el.value ());
					parsed |= ParsedBits::ClassFlags;
				}
				else if (elementName == "Cardinality")
				{
					if (parsed & ParsedBits::Cardinality)
						throw parse_error ("Only one 'Cardinality' key allowed", el.name ());
					// Signed here, so negative numbers down to the int32_t minimum are accepted.
					ci.cardinality = getInteger<int32_t> (el.value ());
					parsed |= ParsedBits::Cardinality;
				}
				else if (elementName == "Snapshots")
				{
					if (parsed & ParsedBits::Snapshots)
						throw parse_error ("Only one 'Snapshots' key allowed", el.name ());
					auto snapArr = el.value ().asArray ();
					if (!snapArr)
						throw parse_error ("Expect Array here", el.value ());
					for (const auto& snapEl : *snapArr)
					{
						auto snap = snapEl.value ().asObject ();
						if (!snap)
							throw parse_error ("Expect Object here", snapEl.value ());
						ModuleInfo::Snapshot snapshot;
						// No bits are kept for the keys of a snapshot, so a repeated "Path" or
						// "Scale Factor" overwrites the earlier one. Other keys throw.
						for (const auto& spEl : *snap)
						{
							auto spElName = spEl.name ().text ();
							if (spElName == "Path")
								snapshot.path = getText (spEl.value ());
							else if (spElName == "Scale Factor")
								snapshot.scaleFactor = getDouble (spEl.value ());
							else
								throw parse_error ("Unexpected key", spEl.name ());
						}
						// The resulting values are tested instead of seen keys, so an explicit
						// scale factor of 0 or an empty path string is refused too.
						if (snapshot.scaleFactor == 0. || snapshot.path.empty ())
							throw parse_error ("Missing Snapshot keys", snapEl.value ());
						ci.snapshots.emplace_back (std::move (snapshot));
					}
					parsed |= ParsedBits::Snapshots;
				}
				else
					throw parse_error ("Unexpected key", el.name ());
			}
			// Reported at the position of the class object, since a missing key has none of its
			// own. The checks run in a fixed order and the first failure throws, so one missing
			// key is reported at a time.
			if (!(parsed & ParsedBits::CID))
				throw parse_error ("'CID' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::Category))
				throw parse_error ("'Category' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::Name))
				throw parse_error ("'Name' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::Vendor))
				throw parse_error ("'Vendor' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::Version))
				throw parse_error ("'Version' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::SDKVersion))
				throw parse_error ("'SDK Version' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::ClassFlags))
				throw parse_error ("'Class Flags' key missing", classInfoEl.value ());
			if (!(parsed & ParsedBits::Cardinality))
				throw parse_error ("'Cardinality' key missing", classInfoEl.value ());
			// Reached only after the required keys were found, so info.classes never holds a class
			// lacking one of them. ci is moved from here and must not be read afterwards.
			info.classes.emplace_back (std::move (ci));
		}
	}

	// Serves two callers: parse passes the value of the "Compatibility" key,
	// parseCompatibilityJson passes the whole document. Either way the value must be an array of
	// objects.
	void parseCompatibility (const JSON::Value& value)
	{
		auto arr = value.asArray ();
		if (!arr)
			throw parse_error ("Expect Array here", value);
		for (const auto& el : *arr)
		{
			auto obj = el.value ().asObject ();
			if (!obj)
				throw parse_error ("Expect Object here", el.value ());

			ModuleInfo::Compatibility compat;
			// Unknown keys are ignored and duplicates are not refused: a second "New" replaces the
			// first, while a second "Old" adds to the list. {"New": "A", "Old": ["B", "C"]} gives
			// newCID "A" and two oldCID entries.
			for (const auto& objEl : *obj)
			{
				auto elementName = objEl.name ().text ();
				if (elementName == "New")
					compat.newCID = getText (objEl.value ());
				else if (elementName == "Old")
				{
					auto oldElArr = objEl.value ().asArray ();
					if (!oldElArr)
						throw parse_error ("Expect Array here", objEl.value ());
					for (const auto& old : *oldElArr)
					{
						compat.oldCID.emplace_back (getText (old.value ()));
					}
				}
			}
			// Testing for emptiness covers a missing key and an empty string alike; the next check
			// does the same for a missing "Old" and an empty array.
			if (compat.newCID.empty ())
				throw parse_error ("Expect New CID here", el.value ());
			if (compat.oldCID.empty ())
				throw parse_error ("Expect Old CID here", el.value ());
			info.compatibility.emplace_back (std::move (compat));
		}
	}

	// Walks the top-level keys in whatever order they appear and hands the nested ones to the
	// other parse methods, which write to the same info member. Meant for one run per parser
	// object, as info is not reset.
	void parse (const JSON::Document& doc)
	{
		auto docObj = doc.asObject ();
		if (!docObj)
			throw parse_error ("Unexpected", doc);

		enum ParsedBits
		{
			Name = 1 << 0,
			Version = 1 << 1,
			FactoryInfo = 1 << 2,
			Compatibility = 1 << 3,
			Classes = 1 << 4,
		};

		uint32_t parsed {0};
		for (const auto& el : *docObj)
		{
			auto elementName = el.name ().text ();
			if (elementName == "Name")
			{
				if (parsed & ParsedBits::Name)
					throw parse_error ("Only one 'Name' key allowed", el.name ());
				parsed |= ParsedBits::Name;
				info.name = getText (el.value ());
			}
			else if (elementName == "Version")
			{
				if (parsed & ParsedBits::Version)
					throw parse_error ("Only one 'Version' key allowed", el.name ());
				parsed |= ParsedBits::Version;
				info.version = getText (el.value ());
			}
			else if (elementName == "Factory Info")
			{
				if (parsed & ParsedBits::FactoryInfo)
					throw parse_error ("Only one 'Factory Info' key allowed", el.name ());
				parseFactoryInfo (el.value ());
				parsed |= ParsedBits::FactoryInfo;
			}
			else if (elementName == "Compatibility")
			{
				if (parsed & ParsedBits::Compatibility)
					throw parse_error ("Only one 'Compatibility' key allowed", el.name ());
				parseCompatibility (el.value ());
				parsed |= ParsedBits::Compatibility;
			}
			else if (elementName == "Classes")
			{
				if (parsed & ParsedBits::Classes)
					throw parse_error ("Only one 'Classes' key allowed", el.name ());
				parseClasses (el.value ());
				parsed |= ParsedBits::Classes;
			}
			else
			{
				// Unknown top-level keys are an error, so a new key in the format needs a branch
				// above before documents containing it can be read.
				throw parse_error ("Unexpected JSON Token", el.name ());
			}
		}
		// "Compatibility" is left out of these checks, which makes it the one optional top-level
		// key.
		if (!(parsed & ParsedBits::Name))
			throw std::logic_error ("'Name' key missing");
		if (!(parsed & ParsedBits::Version))
			throw std::logic_error ("'Version' key missing");
		if (!(parsed & ParsedBits::FactoryInfo))
			throw std::logic_error ("'Factory Info' key missing");
		if (!(parsed & ParsedBits::Classes))
			throw std::logic_error ("'Classes' key missing");
	}

	// Returns a reference to the member, not a new object. The caller must move from it while the
	// parser still exists, and must call this last, because info is left in a moved-from state.
	ModuleInfo&& takeInfo () { return std::move (info); }

private:
	// Result built up by the parse methods. After an exception it may be partly filled; the
	// functions below then drop it along with the parser.
	ModuleInfo info;
};

//------------------------------------------------------------------------
} // anonymous

//------------------------------------------------------------------------
std::optional<ModuleInfo> parseJson (std::string_view jsonData, std::ostream* optErrorOutput)
{
	// Yields a variant that holds either the syntax error or the document. It stays in a local
	// because the pointers from std::get_if point into it.
	auto docVar = JSON::Document::parse (jsonData);
	if (auto res = std::get_if<json_parse_result_s> (&docVar))
	{
		if (optErrorOutput)
			printJsonParseError (*res, *optErrorOutput);
		return {};
	}
	auto doc = std::get_if<JSON::Document> (&docVar);
	assert (doc);
	// Content errors are turned into an empty result here, so callers see one kind of failure for
	// bad syntax and bad content, and the stream is the only place that tells them apart.
	try
	{
		ModuleInfoJsonParser parser;
		parser.parse (*doc);
		// The optional is constructed from the rvalue before the local parser is destroyed, so the
		// returned ModuleInfo does not refer to it.
		return parser.takeInfo ();
	}
	catch (std::exception& error)
	{
		if (optErrorOutput)
			*optErrorOutput << error.what () << '\n';
		return {};
	}
	// unreachable
}

//------------------------------------------------------------------------
std::optional<ModuleInfo::CompatibilityList> parseCompatibilityJson (std::string_view jsonData,
                                                                     std::ostream* optErrorOutput)
{
	auto docVar = JSON::Document::parse (jsonData);
	if (auto res = std::get_if<json_parse_result_s> (&docVar))
	{
		if (optErrorOutput)
			printJsonParseError (*res, *optErrorOutput);
		return {};
	}
	auto doc = std::get_if<JSON::Document> (&docVar);
	assert (doc);
	try
	{
		ModuleInfoJsonParser parser;
		// The top level must itself be the array here. A full module info document, which is an
		// object, fails with "Expect Array here".
		parser.parseCompatibility (*doc);
		// Member access on the rvalue gives an rvalue again, so the list is moved into the result.
		// The rest of info is still at its defaults, as only parseCompatibility ran.
		return parser.takeInfo ().compatibility;
	}
	catch (std::exception& error)
	{
		if (optErrorOutput)
			*optErrorOutput << error.what () << '\n';
		return {};
	}
	// unreachable
}

//------------------------------------------------------------------------
} // Steinberg::ModuelInfoLib
