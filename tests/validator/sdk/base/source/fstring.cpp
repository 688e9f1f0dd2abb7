//------------------------------------------------------------------------
// Project     : SDK Base
// Version     : 1.0
//
// Category    : Helpers
// Filename    : base/source/fstring.cpp
// Created by  : Steinberg, 2008
// Description : String class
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
// OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE  OF THIS SOFTWARE, EVEN IF ADVISED
// OF THE POSSIBILITY OF SUCH DAMAGE.
//-----------------------------------------------------------------------------

#include "base/source/fstring.h"
#include "base/source/fdebug.h"
#include "pluginterfaces/base/futils.h"
#include "pluginterfaces/base/fvariant.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#if SMTG_OS_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#ifdef _MSC_VER
#pragma warning(disable : 4244)
#pragma warning(disable : 4267)
#pragma warning(disable : 4996)

#if DEVELOPMENT
#include <crtdbg.h>

// Routes this file's heap calls through the debug CRT, so that leak reports name the file and line
// here. All three calls are mapped together and use the same block type, because a block from
// _malloc_dbg has to be resized and freed by the matching debug calls.
#define malloc(s) _malloc_dbg (s, _NORMAL_BLOCK, __FILE__, __LINE__)
#define realloc(p, s) _realloc_dbg (p, s, _NORMAL_BLOCK, __FILE__, __LINE__)
#define free(p) _free_dbg (p, _NORMAL_BLOCK)

#endif // DEVELOPMENT
#endif // _MSC_VER
#endif // SMTG_OS_WINDOWS

#ifndef kPrintfBufferSize
// Size in characters of the stack buffers behind printf and vprintf; longer output is cut. The
// #ifndef lets a build define another size beforehand.
#define kPrintfBufferSize 4096
#endif

#if SMTG_OS_MACOS
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFStringEncodingExt.h>
#include <CoreFoundation/CoreFoundation.h>
#include <wchar.h>

#if defined(__GNUC__) && (__GNUC__ >= 4) && !__LP64__
// on 32 bit Mac OS X we can safely ignore the format warnings as sizeof(int) == sizeof(long)
#pragma GCC diagnostic ignored "-Wformat"
#endif

// Set this to 1 to trace CoreFoundation string allocations; it takes effect only when DEVELOPMENT
// is set too, since SMTG_DEBUG_CFALLOCATOR combines both.
#define SMTG_ENABLE_DEBUG_CFALLOCATOR 0
#define SMTG_DEBUG_CFALLOCATOR (DEVELOPMENT && SMTG_ENABLE_DEBUG_CFALLOCATOR)

#if SMTG_DEBUG_CFALLOCATOR
#include <dlfcn.h>
#include <libkern/OSAtomic.h>
#endif

namespace Steinberg {
#if SMTG_DEBUG_CFALLOCATOR
// Not const in this configuration: the constructor of CFStringDebugAllocator points it at the
// counting allocator and the destructor sets it back to the default one.
static CFAllocatorRef kCFAllocator = NULL;

// Counting wrapper around the default CoreFoundation allocator. The object is its own allocator
// context: it passes itself as info, the static callbacks cast info back to the object, and the
// do... methods forward to kCFAllocatorDefault while updating the counters. The totals are printed
// on destruction.
struct CFStringDebugAllocator : CFAllocatorContext
{
	CFStringDebugAllocator ()
	{
		version = 0;
		// The callbacks receive this pointer as their last argument and have no other way to reach
		// the counters.
		info = this;
		// With no retain or release callback, CoreFoundation does not manage the lifetime of info,
		// so this object has to outlive the allocator it creates.
		retain = nullptr;
		release = nullptr;
		copyDescription = nullptr;
		allocate = allocateCallBack;
		reallocate = reallocateCallBack;
		deallocate = deallocateCallBack;
		preferredSize = preferredSizeCallBack;

		// Has to come before CFAllocatorCreate: kCFAllocatorUseContext makes CoreFoundation
		// allocate the allocator itself through the callbacks above, so the counters are already
		// in use during that call.
		numAllocations = allocationSize = numDeallocations = 0;
		cfAllocator = CFAllocatorCreate (kCFAllocatorUseContext, this);

		// This local hides the info member of the context, which was already set above. dladdr
		// looks up the binary that contains the callback, so the report can tell several loaded
		// modules apart.
		Dl_info info;
		if (dladdr ((const void*)CFStringDebugAllocator::allocateCallBack, &info))
		{
			moduleName = info.dli_fname;
		}
		// From here on the string code in this file allocates through the counting allocator.
		kCFAllocator = cfAllocator;
	}

	~CFStringDebugAllocator ()
	{
		// The default allocator is put back first, so that strings created during the rest of the
		// teardown do not use an allocator that has been released.
		kCFAllocator = kCFAllocatorDefault;
		CFRelease (cfAllocator);
		FDebugPrint ("CFStringDebugAllocator (%s):\n", moduleName.text8 ());
		FDebugPrint ("\tNumber of allocations  : %u\n", numAllocations);
		FDebugPrint ("\tNumber of deallocations: %u\n", numDeallocations);
		FDebugPrint ("\tAllocated Bytes        : %u\n", allocationSize);
	}

	String moduleName;
	CFAllocatorRef cfAllocator;
	// Updated with OSAtomic calls, as strings may be created on several threads.
	volatile int64_t numAllocations;
	volatile int64_t numDeallocations;
	// Running total of the bytes requested by allocate calls. It is not reduced on deallocation,
	// and reallocation does not change it, so it shows turnover and not the memory in use.
	volatile int64_t allocationSize;

	void* doAllocate (CFIndex allocSize, CFOptionFlags hint)
	{
		void* ptr = CFAllocatorAllocate (kCFAllocatorDefault, allocSize, hint);
		OSAtomicIncrement64 (&numAllocations);
		OSAtomicAdd64 (allocSize, &allocationSize);
		return ptr;
	}
	void* doReallocate (void* ptr, CFIndex newsize, CFOptionFlags hint)
	{
		// Left out of the counters: a resized block is still one block, so allocations and
		// deallocations can be compared directly.
		void* newPtr = CFAllocatorReallocate (kCFAllocatorDefault, ptr, newsize, hint);
		return newPtr;
	}
	void doDeallocate (void* ptr)
	{
		CFAllocatorDeallocate (kCFAllocatorDefault, ptr);
		OSAtomicIncrement64 (&numDeallocations);
	}
	CFIndex getPreferredSize (CFIndex size, CFOptionFlags hint)
	{
		return CFAllocatorGetPreferredSizeForSize (kCFAllocatorDefault, size, hint);
	}

	static void* allocateCallBack (CFIndex allocSize, CFOptionFlags hint, void* info)
	{
		// CoreFoundation takes plain C function pointers, hence the static function that turns
		// info back into the object.
		return static_cast<CFStringDebugAllocator*> (info)->doAllocate (allocSize, hint);
	}
	static void* reallocateCallBack (void* ptr, CFIndex newsize, CFOptionFlags hint, void* info)
	{
		return static_cast<CFStringDebugAllocator*> (info)->doReallocate (ptr, newsize, hint);
	}
	static void deallocateCallBack (void* ptr, void* info)
	{
		static_cast<CFStringDebugAllocator*> (info)->doDeallocate (ptr);
	}
	static CFIndex preferredSizeCallBack (CFIndex size, CFOptionFlags hint, void* info)
	{
		return static_cast<CFStringDebugAllocator*> (info)->getPreferredSize (size, hint);
	}
};
// Static object, so tracing starts with the static initialization of this file and the report
// appears when static objects are destroyed.
static CFStringDebugAllocator gDebugAllocator;
#else

// Normal configuration: the same name stands for the system default allocator, so the code below
// does not depend on whether tracing is on.
static const CFAllocatorRef kCFAllocator = ::kCFAllocatorDefault;
#endif // SMTG_DEBUG_CFALLOCATOR
}

//-----------------------------------------------------------------------------
static void* toCFStringRef (const Steinberg::char8* source, Steinberg::uint32 encoding)
{
	// 0xFFFF means that the caller gave no encoding; for 8-bit text this selects ASCII.
	if (encoding == 0xFFFF)
		encoding = kCFStringEncodingASCII;
	// A null source yields an empty CFString instead of being handed to CoreFoundation. The caller
	// owns the returned reference and has to CFRelease it.
	if (source)
		return (void*)CFStringCreateWithCString (Steinberg::kCFAllocator, source, encoding);
	else
		return (void*)CFStringCreateWithCString (Steinberg::kCFAllocator, "", encoding);
}

//-----------------------------------------------------------------------------
static bool fromCFStringRef (Steinberg::char8* dest, Steinberg::int32 destSize, const void* cfStr,
                             Steinberg::uint32 encoding)
{
	CFIndex usedBytes;
	// Covers the whole string, counted in UTF-16 units, while destSize and usedBytes count bytes
	// of the target encoding.
	CFRange range = {0, CFStringGetLength ((CFStringRef)cfStr)};
	// Characters that the target encoding cannot express become '?', so an unmappable character
	// does not end the conversion.
	bool result = CFStringGetBytes ((CFStringRef)cfStr, range, encoding, '?', false, (UInt8*)dest,
	                                destSize, &usedBytes);
	// CFStringGetBytes does not terminate its output. The terminator goes after the last converted
	// byte, so dest needs one byte more than the converted text.
	dest[usedBytes] = 0;
	return result;
}
#endif // SMTG_OS_MACOS

#if SMTG_OS_WINDOWS
//-----------------------------------------------------------------------------
static inline int stricmp16 (const Steinberg::tchar* s1, const Steinberg::tchar* s2)
{
	// tchar is handed to the C runtime as wchar_t; wscast only changes the pointer type, the
	// characters are not converted.
	return wcsicmp (Steinberg::wscast (s1), Steinberg::wscast (s2));
}

//-----------------------------------------------------------------------------
static inline int strnicmp16 (const Steinberg::tchar* s1, const Steinberg::tchar* s2, size_t l)
{
	return wcsnicmp (Steinberg::wscast (s1), Steinberg::wscast (s2), l);
}

//-----------------------------------------------------------------------------
static inline int vsnwprintf (Steinberg::char16* buffer, size_t bufferSize,
                              const Steinberg::char16* format, va_list args)
{
	return _vsnwprintf (Steinberg::wscast (buffer), bufferSize, Steinberg::wscast (format), args);
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 sprintf16 (Steinberg::char16* str, const Steinberg::char16* format,
                                          ...)
{
	va_list marker;
	va_start (marker, format);
	// The size of -1 becomes the largest size_t, so the output is not limited here and str has to
	// be large enough for whatever the format can produce.
	return vsnwprintf (str, static_cast<size_t> (-1), format, marker);
}

#elif SMTG_OS_LINUX
#include <cassert>
#include <codecvt>
#include <cstring>
#include <limits>
#include <locale>
#include <string>
#include <wchar.h>

using ConverterFacet = std::codecvt_utf8_utf16<char16_t>;
using Converter = std::wstring_convert<ConverterFacet, char16_t>;

//------------------------------------------------------------------------
static ConverterFacet& converterFacet ()
{
	// Created on first use and then shared by all callers. The facet itself is used only to
	// measure text, by length and max_length; the conversions go through converter ().
	static ConverterFacet gFacet;
	return gFacet;
}

//------------------------------------------------------------------------
static Converter& converter ()
{
	// One converter for UTF-8 and UTF-16, built on first use, which saves constructing it for
	// every comparison or conversion.
	static Converter gConverter;
	return gConverter;
}

//-----------------------------------------------------------------------------
static inline int stricasecmp (const Steinberg::char8* s1, const Steinberg::char8* s2)
{
	return ::strcasecmp (s1, s2);
}

//-----------------------------------------------------------------------------
static inline int strnicasecmp (const Steinberg::char8* s1, const Steinberg::char8* s2, size_t n)
{
	return ::strncasecmp (s1, s2, n);
}

//-----------------------------------------------------------------------------
static inline int stricmp16 (const Steinberg::char16* s1, const Steinberg::char16* s2)
{
	// There is no 16-bit compare to call here, so both texts are turned into UTF-8 and compared by
	// strcasecmp. The temporaries have to live until the call returns, since only their data
	// pointers are passed on.
	auto str1 = converter ().to_bytes (s1);
	auto str2 = converter ().to_bytes (s2);
	return stricasecmp (str1.data (), str2.data ());
}

//-----------------------------------------------------------------------------
static inline int strnicmp16 (const Steinberg::char16* s1, const Steinberg::char16* s2, int n)
{
	auto str1 = converter ().to_bytes (s1);
	auto str2 = converter ().to_bytes (s2);
	return strnicasecmp (str1.data (), str2.data (), n);
}

//-----------------------------------------------------------------------------
static inline int sprintf16 (Steinberg::char16* wcs, const Steinberg::char16* format, ...)
{
	assert (false && "DEPRECATED No Linux implementation");
	return 0;
}

//-----------------------------------------------------------------------------
static inline int vsnwprintf (Steinberg::char16* wcs, size_t maxlen,
                              const Steinberg::char16* format, va_list args)
{
	// Formats in UTF-8 and converts back: the 16-bit format becomes UTF-8, vsnprintf writes into
	// this buffer, and the result is widened to UTF-16.
	Steinberg::char8 str8[kPrintfBufferSize];
	auto format_utf8 = converter ().to_bytes (format);
	auto len = vsnprintf (str8, kPrintfBufferSize, format_utf8.data (), args);

	auto tmp_str = converter ().from_bytes (str8, str8 + len);
	// Leaves one unit for the terminator. With maxlen 4 and the result "hello", target_len is min
	// (5, 3) = 3 and wcs receives "hel" plus the zero.
	auto target_len = std::min (tmp_str.size (), maxlen - 1);
	tmp_str.copy (wcs, target_len);
	wcs[target_len] = '\0';

	// The length of the full result before clipping is returned, so a value of maxlen or more
	// means that the text in wcs was cut.
	return tmp_str.size ();
}

//-----------------------------------------------------------------------------
static inline Steinberg::char16* strrchr16 (const Steinberg::char16* str, Steinberg::char16 c)
{
	assert (false && "DEPRECATED No Linux implementation");
	return nullptr;
}

#elif SMTG_OS_MACOS
#define tstrtoi64 strtoll
#define stricmp strcasecmp
#define strnicmp strncasecmp

//-----------------------------------------------------------------------------
static inline Steinberg::int32 strnicmp16 (const Steinberg::char16* str1,
                                           const Steinberg::char16* str2, size_t size)
{
	// Comparing zero characters counts as equal, and the CoreFoundation setup can be skipped.
	if (size == 0)
		return 0;

	CFIndex str1Len = Steinberg::strlen16 (str1);
	CFIndex str2Len = Steinberg::strlen16 (str2);
	if (static_cast<CFIndex> (size) < str2Len) // range is not applied to second string
		str2Len = size;
	// Both CFStrings only wrap the callers' characters. kCFAllocatorNull as the last argument
	// stops CoreFoundation from freeing memory it does not own when the strings are released.
	CFStringRef cfStr1 = CFStringCreateWithCharactersNoCopy (
	    Steinberg::kCFAllocator, (UniChar*)str1, str1Len, kCFAllocatorNull);
	CFStringRef cfStr2 = CFStringCreateWithCharactersNoCopy (
	    Steinberg::kCFAllocator, (UniChar*)str2, str2Len, kCFAllocatorNull);
	CFComparisonResult result = CFStringCompareWithOptions (cfStr1, cfStr2, CFRangeMake (0, size),
	                                                        kCFCompareCaseInsensitive);
	CFRelease (cfStr1);
	CFRelease (cfStr2);
	// Maps the CoreFoundation result to the negative, zero or positive convention of the C compare
	// functions, so callers can treat the platforms alike.
	switch (result)
	{
		case kCFCompareEqualTo: return 0;
		case kCFCompareLessThan: return -1;
		case kCFCompareGreaterThan:
		default: return 1;
	};
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 stricmp16 (const Steinberg::char16* str1, CFIndex str1Len,
                                          const Steinberg::char16* str2, CFIndex str2Len)
{
	// Takes explicit lengths, so neither text needs a terminator. The overloads below measure
	// their arguments and end up here.
	CFStringRef cfStr1 = CFStringCreateWithCharactersNoCopy (
	    Steinberg::kCFAllocator, (UniChar*)str1, str1Len, kCFAllocatorNull);
	CFStringRef cfStr2 = CFStringCreateWithCharactersNoCopy (
	    Steinberg::kCFAllocator, (UniChar*)str2, str2Len, kCFAllocatorNull);
	CFComparisonResult result = CFStringCompare (cfStr1, cfStr2, kCFCompareCaseInsensitive);
	CFRelease (cfStr1);
	CFRelease (cfStr2);
	switch (result)
	{
		case kCFCompareEqualTo: return 0;
		case kCFCompareLessThan: return -1;
		case kCFCompareGreaterThan:
		default: return 1;
	};
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 stricmp16 (const Steinberg::ConstString& str1,
                                          const Steinberg::ConstString& str2)
{
	// Uses the stored lengths of the two strings, which saves measuring them again.
	return stricmp16 (str1.text16 (), str1.length (), str2.text16 (), str2.length ());
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 stricmp16 (const Steinberg::char16* str1,
                                          const Steinberg::char16* str2)
{
	CFIndex str1Len = Steinberg::strlen16 (str1);
	CFIndex str2Len = Steinberg::strlen16 (str2);
	return stricmp16 (str1, str1Len, str2, str2Len);
}

//-----------------------------------------------------------------------------
static inline Steinberg::char16* strrchr16 (const Steinberg::char16* str, Steinberg::char16 c)
{
	Steinberg::int32 len = Steinberg::ConstString (str).length ();
	while (len > 0)
	{
		if (str[len] == c)
			return const_cast<Steinberg::char16*> (str + len);
		len--;
	}
	return 0;
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 vsnwprintf (Steinberg::char16* str, Steinberg::int32 size,
                                           const Steinberg::char16* format, va_list ap)
{
	// wrapped using CoreFoundation's CFString
	CFMutableStringRef formatString =
	    (CFMutableStringRef)Steinberg::ConstString (format).toCFStringRef (0xFFFF, true);
	// In a CoreFoundation format %s stands for an 8-bit string and %S for a 16-bit one. The
	// callers pass 16-bit text for %s, so the specifier is rewritten. This is why a mutable copy
	// of the format was requested above.
	CFStringFindAndReplace (formatString, CFSTR ("%s"), CFSTR ("%S"),
	                        CFRangeMake (0, CFStringGetLength (formatString)), 0);
	CFStringRef resultString =
	    CFStringCreateWithFormatAndArguments (Steinberg::kCFAllocator, 0, formatString, ap);
	// toCFStringRef handed over a new reference, and it is no longer needed once the result
	// exists, whether or not formatting succeeded.
	CFRelease (formatString);
	if (resultString)
	{
		// Goes through a String, whose copyTo16 limits the copy to size characters; a negative
		// size copies everything.
		Steinberg::String res;
		res.fromCFStringRef (resultString);
		res.copyTo16 (str, 0, size);
		CFRelease (resultString);
		// Zero means success and 1 failure; unlike the C function, the number of characters is not
		// returned.
		return 0;
	}
	return 1;
}

//-----------------------------------------------------------------------------
static inline Steinberg::int32 sprintf16 (Steinberg::char16* str, const Steinberg::char16* format,
                                          ...)
{
	va_list marker;
	va_start (marker, format);
	// With a size of -1 the copy is not limited, so str has to have room for the complete result
	// and its terminator.
	return vsnwprintf (str, -1, format, marker);
}

#endif // SMTG_OS_LINUX

/*
UTF-8                EF BB BF 
UTF-16 Big Endian    FE FF 
UTF-16 Little Endian FF FE 
UTF-32 Big Endian    00 00 FE FF 
UTF-32 Little Endian FF FE 00 00 
*/

namespace Steinberg {

//-----------------------------------------------------------------------------
static inline bool isCaseSensitive (ConstString::CompareMode mode)
{
	return mode == ConstString::kCaseSensitive;
}

//-----------------------------------------------------------------------------
//	ConstString
//-----------------------------------------------------------------------------
ConstString::ConstString (const char8* str, int32 length)
: buffer8 ((char8*)str)
, len (length < 0 ? (str ? static_cast<uint32> (strlen (str)) : 0) : length)
, isWide (0)
{
}

//-----------------------------------------------------------------------------
ConstString::ConstString (const char16* str, int32 length)
: buffer16 ((char16*)str), len (length < 0 ? (str ? strlen16 (str) : 0) : length), isWide (1)
{
}

//-----------------------------------------------------------------------------
ConstString::ConstString (const ConstString& str, int32 offset, int32 length)
: buffer (str.buffer)
, len (length < 0 ? (str.len - (offset > 0 ? offset : 0)) : length)
, isWide (str.isWide)
{
	// The new object is a view into the memory of str; nothing is copied, so str's text has to
	// stay alive. For "hello" with offset 2 and no length, the initializer gave len 5 - 2 = 3 and
	// the pointer moves to "llo". With offset 1 and length 2 the view is "el", and no terminator
	// follows it in memory.
	if (offset > 0)
	{
		if (isWide)
			buffer16 += offset;
		else
			buffer8 += offset;
	}
}

//-----------------------------------------------------------------------------
ConstString::ConstString (const FVariant& var) : buffer (nullptr), len (0), isWide (0)
{
	// Only refers to the text held by the variant, so it has to outlive this object. Variants of
	// other types leave the string empty, as set by the initializer list.
	switch (var.getType ())
	{
		case FVariant::kString8:
			buffer8 = (char8*)var.getString8 ();
			len = buffer8 ? strlen8 (buffer8) : 0;
			isWide = false;
			break;

		case FVariant::kString16:
			buffer16 = (char16*)var.getString16 ();
			len = buffer16 ? strlen16 (buffer16) : 0;
			isWide = true;
			break;
	}
}

//-----------------------------------------------------------------------------
ConstString::ConstString () : buffer (nullptr), len (0), isWide (0)
{
}

//-----------------------------------------------------------------------------
bool ConstString::testChar8 (uint32 index, char8 c) const
{
	// Any index at or past the end reads like the terminator: testing for 0 succeeds there, and
	// any other character fails.
	if (index >= len)
		return c == 0;
	if (isWide)
	{
		// make c wide
		char8 src[] = {c, 0};
		// One unit for the character and one for the terminator. The conversion functions expect
		// zero-terminated input, which is why the single character is wrapped in a small array.
		char16 dest[2] = {0};
		if (multiByteToWideString (dest, src, 2) > 0)
			return buffer16[index] == dest[0];
		return false;
	}
	return buffer8[index] == c;
}

//-----------------------------------------------------------------------------
bool ConstString::testChar16 (uint32 index, char16 c) const
{
	// Same rule as in testChar8: from the end on, only 0 matches.
	if (index >= len)
		return c == 0;
	if (!isWide)
	{
		// make c ansi
		char16 src[] = {c, 0};
		// Room for more than one byte, since a 16-bit character can turn into several in a
		// multibyte encoding.
		char8 dest[8] = {0};
		// dest[1] == 0 demands that the character fits in one byte. Otherwise it cannot equal a
		// single element of buffer8, and the test fails.
		if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
			return buffer8[index] == dest[0];
		return false;
	}
	return buffer16[index] == c;
}

//-----------------------------------------------------------------------------
bool ConstString::extract (String& result, uint32 idx, int32 n) const
{
	// AddressSanitizer : when extracting part of "this" on itself, it can lead to
	// heap-use-after-free.
	SMTG_ASSERT (this != static_cast<ConstString*> (&result))

	if (len == 0 || idx >= len)
		return false;

	// A negative n, or one reaching past the end, means the rest of the string: "hello" with idx 3
	// and n 10 gives n = 5 - 3 = 2, so "lo".
	if ((idx + n > len) || n < 0)
		n = len - idx;

	if (isWide)
		result.assign (buffer16 + idx, n);
	else
		result.assign (buffer8 + idx, n);

	// True only when idx was inside the string; in the false case above result keeps its old
	// content.
	return true;
}

//-----------------------------------------------------------------------------
int32 ConstString::copyTo8 (char8* str, uint32 idx, int32 n) const
{
	// Copies up to n characters from idx into str and returns how many were copied, not counting
	// the terminator. A negative n means up to the end, and str then needs room for all of them
	// plus the zero.
	if (!str)
		return 0;

	if (isWide)
	{
		// Wide text is converted as a whole in a temporary first. idx and n are then applied to
		// the converted text, so they count bytes of it, not 16-bit characters.
		String tmp (text16 ());
		if (tmp.toMultiByte () == false)
			return 0;
		return tmp.copyTo8 (str, idx, n);
	}

	if (isEmpty () || idx >= len || !buffer8)
	{
		// With nothing to copy, str still becomes a valid empty string.
		str[0] = 0;
		return 0;
	}

	if ((idx + n > len) || n < 0)
		n = len - idx;

	memcpy (str, &(buffer8[idx]), n * sizeof (char8));
	// str[n] is written in addition to the n characters, so the caller's buffer has to hold n + 1
	// elements.
	str[n] = 0;
	return n;
}

//-----------------------------------------------------------------------------
int32 ConstString::copyTo16 (char16* str, uint32 idx, int32 n) const
{
	// Mirror of copyTo8: returns the number of 16-bit characters copied without the terminator,
	// and a negative n copies up to the end.
	if (!str)
		return 0;

	if (!isWide)
	{
		// Narrow text is widened in a temporary; idx and n then count characters of the widened
		// text.
		String tmp (text8 ());
		if (tmp.toWideString () == false)
			return 0;
		return tmp.copyTo16 (str, idx, n);
	}

	if (isEmpty () || idx >= len || !buffer16)
	{
		str[0] = 0;
		return 0;
	}

	if ((idx + n > len) || n < 0)
		n = len - idx;

	memcpy (str, &(buffer16[idx]), n * sizeof (char16));
	str[n] = 0;
	return n;
}

//-----------------------------------------------------------------------------
int32 ConstString::copyTo (tchar* str, uint32 idx, int32 n) const
{
#ifdef UNICODE
	return copyTo16 (str, idx, n);
#else
	return copyTo8 (str, idx, n);
#endif
}

//-----------------------------------------------------------------------------
void ConstString::copyTo (IStringResult* result) const
{
	// Width decides the route: 8-bit text fits the basic interface directly, while 16-bit text
	// needs the richer one if the receiver has it.
	if (isWideString () == false)
	{
		result->setText (text8 ());
	}
	else
	{
		// IStringResult takes 8-bit text only. The receiver is asked for IString as well, because
		// then the wide text can be handed over without loss.
		FUnknownPtr<IString> iStr (result);
		if (iStr)
		{
			iStr->setText16 (text16 ());
		}
		else
		{
			// Fallback for receivers with only the 8-bit interface. The conversion is done on a
			// copy, since this method is const and toMultiByte works in place.
			String tmp (*this);
			tmp.toMultiByte ();
			result->setText (tmp.text8 ());
		}
	}
}

//-----------------------------------------------------------------------------
void ConstString::copyTo (IString& string) const
{
	if (isWideString ())
		string.setText16 (text16 ());
	else
		string.setText8 (text8 ());
}

//-----------------------------------------------------------------------------
int32 ConstString::compare (const ConstString& str, int32 n, CompareMode mode) const
{
	// Zero characters always compare equal, even if one string is empty; a negative n compares the
	// whole strings.
	if (n == 0)
		return 0;

	// Empty strings are settled before any buffer is touched. An empty string equals another empty
	// one and sorts before every other string, so an empty str gives 1 here and an empty object
	// gives -1 below.
	if (str.isEmpty ())
	{
		if (isEmpty ())
			return 0;
		return 1;
	}
	if (isEmpty ())
		return -1;

	if (!isWide && !str.isWide)
	{
		if (n < 0)
		{
			if (isCaseSensitive (mode))
				return strcmp (*this, str);
			return stricmp (*this, str);
		}
		if (isCaseSensitive (mode))
			return strncmp (*this, str, n);
		return strnicmp (*this, str, n);
	}
	if (isWide && str.isWide)
	{
		if (n < 0)
		{
			if (isCaseSensitive (mode))
				return strcmp16 (*this, str);
			return stricmp16 (*this, str);
		}
		if (isCaseSensitive (mode))
			return strncmp16 (*this, str, n);
		return strnicmp16 (*this, str, n);
	}
	// The widths differ, so compareAt takes over from index 0 and widens the narrow side.
	return compareAt (0, str, n, mode);
}

//-----------------------------------------------------------------------------
int32 ConstString::compare (const ConstString& str, CompareMode mode) const
{
	return compare (str, -1, mode);
}

//-----------------------------------------------------------------------------
int32 ConstString::compareAt (uint32 index, const ConstString& str, int32 n, CompareMode mode) const
{
	// Works like compare, but starts at index in this string; str is read from its beginning.
	if (n == 0)
		return 0;

	if (str.isEmpty ())
	{
		if (isEmpty ())
			return 0;
		return 1;
	}
	if (isEmpty ())
		return -1;

	if (!isWide && !str.isWide)
	{
		char8* toCompare = buffer8;
		if (index > 0)
		{
			// A start at or past the end leaves nothing to compare, and str is not empty here, so
			// this string sorts first.
			if (index >= len)
			{
				if (str.isEmpty ())
					return 0;
				return -1;
			}
			toCompare += index;
		}

		if (n < 0)
		{
			if (isCaseSensitive (mode))
				return strcmp (toCompare, str);
			return stricmp (toCompare, str);
		}
		if (isCaseSensitive (mode))
			return strncmp (toCompare, str, n);
		return strnicmp (toCompare, str, n);
	}
	if (isWide && str.isWide)
	{
		char16* toCompare = buffer16;
		if (index > 0)
		{
			if (index >= len)
			{
				if (str.isEmpty ())
					return 0;
				return -1;
			}
			toCompare += index;
		}

		if (n < 0)
		{
			if (isCaseSensitive (mode))
				return strcmp16 (toCompare, str.text16 ());
			return stricmp16 (toCompare, str.text16 ());
		}
		if (isCaseSensitive (mode))
			return strncmp16 (toCompare, str.text16 (), n);
		return strnicmp16 (toCompare, str.text16 (), n);
	}

	if (isWide)
	{
		// Mixed widths are always compared as wide text, because narrowing could lose characters.
		// A temporary is used so that str stays as it is, and the repeated call then takes the
		// wide branch above.
		String tmp (str.text8 ());
		if (tmp.toWideString () == false)
			return -1;
		return compareAt (index, tmp, n, mode);
	}

	// This string is the narrow side: a widened copy does the comparison. If that fails, 1 is
	// returned, the opposite sign of the case above.
	String tmp (text8 ());
	if (tmp.toWideString () == false)
		return 1;
	return tmp.compareAt (index, str, n, mode);
}

//------------------------------------------------------------------------
Steinberg::int32 ConstString::naturalCompare (const ConstString& str,
                                              CompareMode mode /*= kCaseSensitive*/) const
{
	// Empty strings are ordered as in compare. The rest goes to strnatcmp8 or strnatcmp16, which
	// compare runs of digits as numbers, so "file9" comes before "file10".
	if (str.isEmpty ())
	{
		if (isEmpty ())
			return 0;
		return 1;
	}
	if (isEmpty ())
		return -1;

	if (!isWide && !str.isWide)
		return strnatcmp8 (buffer8, str.text8 (), isCaseSensitive (mode));
	if (isWide && str.isWide)
		return strnatcmp16 (buffer16, str.text16 (), isCaseSensitive (mode));

	if (isWide)
	{
		// With mixed widths the narrow text is widened in a temporary, since both arguments of
		// strnatcmp16 have to be 16-bit.
		String tmp (str.text8 ());
		tmp.toWideString ();
		return strnatcmp16 (buffer16, tmp.text16 (), isCaseSensitive (mode));
	}
	String tmp (text8 ());
	tmp.toWideString ();
	return strnatcmp16 (tmp.text16 (), str.text16 (), isCaseSensitive (mode));
}

//-----------------------------------------------------------------------------
bool ConstString::startsWith (const ConstString& str, CompareMode mode /*= kCaseSensitive*/) const
{
	// An empty prefix matches only an empty string, so "abc" does not start with "". Callers used
	// to the usual convention have to keep this in mind.
	if (str.isEmpty ())
	{
		return isEmpty ();
	}
	if (isEmpty ())
	{
		return false;
	}
	// A prefix longer than the string cannot match.
	if (length () < str.length ())
	{
		return false;
	}
	if (!isWide && !str.isWide)
	{
		if (isCaseSensitive (mode))
			return strncmp (buffer8, str.buffer8, str.length ()) == 0;
		return strnicmp (buffer8, str.buffer8, str.length ()) == 0;
	}
	if (isWide && str.isWide)
	{
		if (isCaseSensitive (mode))
			return strncmp16 (buffer16, str.buffer16, str.length ()) == 0;
		return strnicmp16 (buffer16, str.buffer16, str.length ()) == 0;
	}
	if (isWide)
	{
		String tmp (str.text8 ());
		tmp.toWideString ();
		// Checked again because widening can change the number of characters: several bytes of a
		// multibyte encoding may become one 16-bit character.
		if (tmp.length () > length ())
			return false;
		if (isCaseSensitive (mode))
			return strncmp16 (buffer16, tmp.buffer16, tmp.length ()) == 0;
		return strnicmp16 (buffer16, tmp.buffer16, tmp.length ()) == 0;
	}
	String tmp (text8 ());
	tmp.toWideString ();
	if (str.length () > tmp.length ())
		return false;
	if (isCaseSensitive (mode))
		return strncmp16 (tmp.buffer16, str.buffer16, str.length ()) == 0;
	return strnicmp16 (tmp.buffer16, str.buffer16, str.length ()) == 0;
}

//-----------------------------------------------------------------------------
bool ConstString::endsWith (const ConstString& str, CompareMode mode /*= kCaseSensitive*/) const
{
	// As in startsWith, an empty suffix matches only an empty string.
	if (str.isEmpty ())
	{
		return isEmpty ();
	}
	if (isEmpty ())
	{
		return false;
	}
	if (length () < str.length ())
	{
		return false;
	}
	if (!isWide && !str.isWide)
	{
		// Compares the last str.length () characters: for "track.wav" and ".wav" the offset is 9 -
		// 4 = 5. The length check above keeps this difference from going below zero.
		if (isCaseSensitive (mode))
			return strncmp (buffer8 + (length () - str.length ()), str.buffer8, str.length ()) == 0;
		return strnicmp (buffer8 + (length () - str.length ()), str.buffer8, str.length ()) == 0;
	}
	if (isWide && str.isWide)
	{
		if (isCaseSensitive (mode))
			return strncmp16 (buffer16 + (length () - str.length ()), str.buffer16,
			                  str.length ()) == 0;
		return strnicmp16 (buffer16 + (length () - str.length ()), str.buffer16, str.length ()) ==
		       0;
	}
	if (isWide)
	{
		String tmp (str.text8 ());
		tmp.toWideString ();
		if (tmp.length () > length ())
			return false;
		if (isCaseSensitive (mode))
			return strncmp16 (buffer16 + (length () - tmp.length ()), tmp.buffer16,
			                  tmp.length ()) == 0;
		return strnicmp16 (buffer16 + (length () - tmp.length ()), tmp.buffer16, tmp.length ()) ==
		       0;
	}
	String tmp (text8 ());
	tmp.toWideString ();
	// The offset below is an unsigned difference of the lengths after widening, so the longer
	// suffix has to be ruled out first.
	if (str.length () > tmp.length ())
		return false;
	if (isCaseSensitive (mode))
		return strncmp16 (tmp.buffer16 + (tmp.length () - str.length ()), str.buffer16,
		                  str.length ()) == 0;
	return strnicmp16 (tmp.buffer16 + (tmp.length () - str.length ()), str.buffer16,
	                   str.length ()) == 0;
}

//-----------------------------------------------------------------------------
bool ConstString::contains (const ConstString& str, CompareMode m) const
{
	return findFirst (str, -1, m) != -1;
}

//-----------------------------------------------------------------------------
int32 ConstString::findNext (int32 startIndex, const ConstString& str, int32 n, CompareMode mode,
                             int32 endIndex) const
{
	// endIndex is inclusive, so the loop limit is one more: endIndex 4 allows matches starting at
	// 0 to 4. A negative endIndex, or one past the end, searches the whole string. It limits where
	// a match may start, not where it ends.
	uint32 endLength = len;
	if (endIndex > -1 && (uint32)endIndex < len)
		endLength = endIndex + 1;

	if (isWide && str.isWide)
	{
		if (startIndex < 0)
			startIndex = 0;

		uint32 stringLength = str.length ();
		// n is the number of characters of str that have to match. A negative n means all of them,
		// and a larger one is cut to the length of str.
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

		// An empty search text is never found; without this test a comparison of zero characters
		// would match at the first position.
		if (n > 0)
		{
			uint32 i = 0;

			if (isCaseSensitive (mode))
			{
				for (i = startIndex; i < endLength; i++)
					if (strncmp16 (buffer16 + i, str, n) == 0)
						return i;
			}
			else
			{
				for (i = startIndex; i < endLength; i++)
					if (strnicmp16 (buffer16 + i, str, n) == 0)
						return i;
			}
		}
		return -1;
	}
	if (!isWide && !str.isWide)
	{
		uint32 stringLength = str.length ();
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

		if (startIndex < 0)
			startIndex = 0;

		if (n > 0)
		{
			uint32 i = 0;

			if (isCaseSensitive (mode))
			{
				for (i = startIndex; i < endLength; i++)
					if (strncmp (buffer8 + i, str, n) == 0)
						return i;
			}
			else
			{
				for (i = startIndex; i < endLength; i++)
					if (strnicmp (buffer8 + i, str, n) == 0)
						return i;
			}
		}
		return -1;
	}
	String tmp;
	if (isWide)
	{
		// Mixed widths: the narrow side is widened and the search repeated, which then runs in the
		// wide branch. The original endIndex is passed on and evaluated again there.
		tmp = str.text8 ();
		tmp.toWideString ();
		return findNext (startIndex, tmp, n, mode, endIndex);
	}
	tmp = text8 ();
	tmp.toWideString ();
	return tmp.findNext (startIndex, str, n, mode, endIndex);
}

//------------------------------------------------------------------------------------------------
int32 ConstString::findNext (int32 startIndex, char8 c, CompareMode mode, int32 endIndex) const
{
	uint32 endLength = len;
	if (endIndex > -1 && (uint32)endIndex < len)
		endLength = endIndex + 1;

	if (isWide)
	{
		// The character is converted to the width of the string, and the 16-bit overload does the
		// search. A character that cannot be converted cannot occur, hence -1.
		char8 src[] = {c, 0};
		char16 dest[8] = {0};
		if (multiByteToWideString (dest, src, 2) > 0)
			return findNext (startIndex, dest[0], mode, endIndex);
		return -1;
	}

	if (startIndex < 0)
		startIndex = 0;
	uint32 i;

	if (isCaseSensitive (mode))
	{
		for (i = startIndex; i < endLength; i++)
		{
			if (buffer8[i] == c)
				return i;
		}
	}
	else
	{
		// The searched character is folded once before the loop; only the characters of the string
		// are folded on each step.
		c = toLower (c);
		for (i = startIndex; i < endLength; i++)
		{
			if (toLower (buffer8[i]) == c)
				return i;
		}
	}
	return -1;
}

//-----------------------------------------------------------------------------
int32 ConstString::findNext (int32 startIndex, char16 c, CompareMode mode, int32 endIndex) const
{
	uint32 endLength = len;
	if (endIndex > -1 && (uint32)endIndex < len)
		endLength = endIndex + 1;

	if (!isWide)
	{
		char16 src[] = {c, 0};
		char8 dest[8] = {0};
		// A 16-bit character that needs more than one byte cannot be found as a single element of
		// an 8-bit string, so only one-byte results go on to the char8 overload.
		if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
			return findNext (startIndex, dest[0], mode, endIndex);

		return -1;
	}

	uint32 i;
	if (startIndex < 0)
		startIndex = 0;

	if (isCaseSensitive (mode))
	{
		for (i = startIndex; i < endLength; i++)
		{
			if (buffer16[i] == c)
				return i;
		}
	}
	else
	{
		c = toLower (c);
		for (i = startIndex; i < endLength; i++)
		{
			if (toLower (buffer16[i]) == c)
				return i;
		}
	}
	return -1;
}

//-----------------------------------------------------------------------------
int32 ConstString::findPrev (int32 startIndex, char8 c, CompareMode mode) const
{
	// An empty string has no character to find, and leaving here also avoids reading a buffer that
	// may be null.
	if (len == 0)
		return -1;

	if (isWide)
	{
		char8 src[] = {c, 0};
		char16 dest[8] = {0};
		if (multiByteToWideString (dest, src, 2) > 0)
			return findPrev (startIndex, dest[0], mode);
		return -1;
	}

	// A negative or too large start means searching backwards from the end.
	if (startIndex < 0 || startIndex > (int32)len)
		startIndex = len;

	int32 i;

	if (isCaseSensitive (mode))
	{
		// Runs down to index 0 inclusive, which is why i is signed: an unsigned counter would
		// never drop below 0.
		for (i = startIndex; i >= 0; i--)
		{
			if (buffer8[i] == c)
				return i;
		}
	}
	else
	{
		c = toLower (c);
		for (i = startIndex; i >= 0; i--)
		{
			if (toLower (buffer8[i]) == c)
				return i;
		}
	}
	return -1;
}

//-----------------------------------------------------------------------------
int32 ConstString::findPrev (int32 startIndex, char16 c, CompareMode mode) const
{
	if (len == 0)
		return -1;

	if (!isWide)
	{
		char16 src[] = {c, 0};
		char8 dest[8] = {0};
		if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
			return findPrev (startIndex, dest[0], mode);

		return -1;
	}

	// Same start rule as in the char8 overload: out of range means the end of the string.
	if (startIndex < 0 || startIndex > (int32)len)
		startIndex = len;

	int32 i;

	if (isCaseSensitive (mode))
	{
		for (i = startIndex; i >= 0; i--)
		{
			if (buffer16[i] == c)
				return i;
		}
	}
	else
	{
		c = toLower (c);
		for (i = startIndex; i >= 0; i--)
		{
			if (toLower (buffer16[i]) == c)
				return i;
		}
	}
	return -1;
}

//-----------------------------------------------------------------------------
int32 ConstString::findPrev (int32 startIndex, const ConstString& str, int32 n,
                             CompareMode mode) const
{
	if (isWide && str.isWide)
	{
		uint32 stringLength = str.length ();
		// A negative n stands for the whole of str, and a larger one is limited to its length.
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

		// The start is moved to the last character if it is out of range. For an empty string this
		// gives -1, and the loops below do not run.
		if (startIndex < 0 || startIndex >= (int32)len)
			startIndex = len - 1;

		if (n > 0)
		{
			int32 i = 0;

			if (isCaseSensitive (mode))
			{
				// Tests the positions from right to left, so the match nearest to startIndex wins.
				// The match itself may extend to the right of startIndex.
				for (i = startIndex; i >= 0; i--)
					if (strncmp16 (buffer16 + i, str, n) == 0)
						return i;
			}
			else
			{
				for (i = startIndex; i >= 0; i--)
					if (strnicmp16 (buffer16 + i, str, n) == 0)
						return i;
			}
		}
		return -1;
	}
	if (!isWide && !str.isWide)
	{
		uint32 stringLength = str.length ();
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

		if (startIndex < 0 || startIndex >= (int32)len)
			startIndex = len - 1;

		if (n > 0)
		{
			int32 i = 0;

			if (isCaseSensitive (mode))
			{
				for (i = startIndex; i >= 0; i--)
					if (strncmp (buffer8 + i, str, n) == 0)
						return i;
			}
			else
			{
				for (i = startIndex; i >= 0; i--)
					if (strnicmp (buffer8 + i, str, n) == 0)
						return i;
			}
		}
		return -1;
	}
	if (isWide)
	{
		// The narrow side is widened and the search repeated on text of equal width.
		String tmp (str.text8 ());
		tmp.toWideString ();
		return findPrev (startIndex, tmp, n, mode);
	}
	String tmp (text8 ());
	tmp.toWideString ();
	return tmp.findPrev (startIndex, str, n, mode);
}

//-----------------------------------------------------------------------------
int32 ConstString::countOccurences (char8 c, uint32 startIndex, CompareMode mode) const
{
	// The character is brought to the width of the string first. If it has no equivalent, the
	// result is -1 and not 0, so callers can tell this case apart from "not found".
	if (isWide)
	{
		char8 src[] = {c, 0};
		char16 dest[8] = {0};
		if (multiByteToWideString (dest, src, 2) > 0)
			return countOccurences (dest[0], startIndex, mode);
		return -1;
	}

	int32 result = 0;
	int32 next = startIndex;
	while (true)
	{
		// Each search continues one position after the last hit. In "banana" with 'a', the hits
		// are at 1, 3 and 5, the search from 6 returns -1, and the result is 3.
		next = findNext (next, c, mode);
		if (next >= 0)
		{
			next++;
			result++;
		}
		else
			break;
	}
	return result;
}

//-----------------------------------------------------------------------------
int32 ConstString::countOccurences (char16 c, uint32 startIndex, CompareMode mode) const
{
	if (!isWide)
	{
		char16 src[] = {c, 0};
		char8 dest[8] = {0};
		// Only a character that becomes exactly one byte can be counted in an 8-bit string; all
		// others give -1.
		if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
			return countOccurences (dest[0], startIndex, mode);

		return -1;
	}
	int32 result = 0;
	int32 next = startIndex;
	while (true)
	{
		next = findNext (next, c, mode);
		if (next >= 0)
		{
			next++;
			result++;
		}
		else
			break;
	}
	return result;
}

//-----------------------------------------------------------------------------
int32 ConstString::getFirstDifferent (const ConstString& str, CompareMode mode) const
{
	// Different widths are compared as wide text. The narrow side is widened in a temporary and
	// the call repeated; the result is -1 if the conversion fails.
	if (str.isWide != isWide)
	{
		if (isWide)
		{
			String tmp (str.text8 ());
			if (tmp.toWideString () == false)
				return -1;
			return getFirstDifferent (tmp, mode);
		}

		String tmp (text8 ());
		if (tmp.toWideString () == false)
			return -1;
		return tmp.getFirstDifferent (str, mode);
	}

	uint32 len1 = len;
	uint32 len2 = str.len;
	uint32 i;

	if (isWide)
	{
		if (isCaseSensitive (mode))
		{
			// Runs up to and including the shorter length, so that the terminator takes part.
			// "abc" and "abcd" differ at index 3, where one has 0 and the other 'd'. Without the
			// "=" a pure prefix would look equal.
			for (i = 0; i <= len1 && i <= len2; i++)
			{
				if (buffer16[i] != str.buffer16[i])
					return i;
			}
		}
		else
		{
			for (i = 0; i <= len1 && i <= len2; i++)
			{
				if (toLower (buffer16[i]) != toLower (str.buffer16[i]))
					return i;
			}
		}
	}
	else
	{
		if (isCaseSensitive (mode))
		{
			for (i = 0; i <= len1 && i <= len2; i++)
			{
				if (buffer8[i] != str.buffer8[i])
					return i;
			}
		}
		else
		{
			for (i = 0; i <= len1 && i <= len2; i++)
			{
				if (toLower (buffer8[i]) != toLower (str.buffer8[i]))
					return i;
			}
		}
	}
	// Reached only if the terminators matched as well, so -1 means that the strings are equal
	// under the given mode.
	return -1;
}

//-----------------------------------------------------------------------------
bool ConstString::scanInt64 (int64& value, uint32 offset, bool scanToEnd) const
{
	// An offset outside the text leaves value untouched and returns false. The other scan methods
	// with an offset follow the same rule.
	if (isEmpty () || offset >= len)
		return false;

	if (isWide)
		return scanInt64_16 (buffer16 + offset, value, scanToEnd);
	return scanInt64_8 (buffer8 + offset, value, scanToEnd);
}

//-----------------------------------------------------------------------------
bool ConstString::scanUInt64 (uint64& value, uint32 offset, bool scanToEnd) const
{
	if (isEmpty () || offset >= len)
		return false;

	if (isWide)
		return scanUInt64_16 (buffer16 + offset, value, scanToEnd);
	return scanUInt64_8 (buffer8 + offset, value, scanToEnd);
}

//-----------------------------------------------------------------------------
bool ConstString::scanHex (uint8& value, uint32 offset, bool scanToEnd) const
{
	if (isEmpty () || offset >= len)
		return false;

	if (isWide)
		return scanHex_16 (buffer16 + offset, value, scanToEnd);
	return scanHex_8 (buffer8 + offset, value, scanToEnd);
}

//-----------------------------------------------------------------------------
bool ConstString::scanInt32 (int32& value, uint32 offset, bool scanToEnd) const
{
	if (isEmpty () || offset >= len)
		return false;

	if (isWide)
		return scanInt32_16 (buffer16 + offset, value, scanToEnd);
	return scanInt32_8 (buffer8 + offset, value, scanToEnd);
}

//-----------------------------------------------------------------------------
bool ConstString::scanUInt32 (uint32& value, uint32 offset, bool scanToEnd) const
{
	if (isEmpty () || offset >= len)
		return false;

	if (isWide)
		return scanUInt32_16 (buffer16 + offset, value, scanToEnd);
	return scanUInt32_8 (buffer8 + offset, value, scanToEnd);
}

//-----------------------------------------------------------------------------
bool ConstString::scanInt64_8 (const char8* text, int64& value, bool scanToEnd)
{
	while (text && text[0])
	{
		// sscanf skips leading white space and ignores whatever follows the number. If scanToEnd
		// is set, a failed attempt is repeated one character further on: "abc42" fails at 'a', 'b'
		// and 'c' and then yields 42. Without it, the number has to come first.
		if (sscanf (text, "%" FORMAT_INT64A, &value) == 1)
			return true;
		if (scanToEnd == false)
			return false;
		text++;
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanInt64_16 (const char16* text, int64& value, bool scanToEnd)
{
	if (text && text[0])
	{
		// sscanf reads 8-bit text, so a temporary is converted to the default code page and
		// scanned by the 8-bit version.
		String str (text);
		str.toMultiByte (kCP_Default);
		return scanInt64_8 (str, value, scanToEnd);
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanUInt64_8 (const char8* text, uint64& value, bool scanToEnd)
{
	// Same retry scheme as scanInt64_8, with an unsigned format.
	while (text && text[0])
	{
		if (sscanf (text, "%" FORMAT_UINT64A, &value) == 1)
			return true;
		if (scanToEnd == false)
			return false;
		text++;
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanUInt64_16 (const char16* text, uint64& value, bool scanToEnd)
{
	if (text && text[0])
	{
		// The conversion works on a copy, as the source text belongs to the caller.
		String str (text);
		str.toMultiByte (kCP_Default);
		return scanUInt64_8 (str, value, scanToEnd);
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanInt64 (const tchar* text, int64& value, bool scanToEnd)
{
#ifdef UNICODE
	return scanInt64_16 (text, value, scanToEnd);
#else
	return scanInt64_8 (text, value, scanToEnd);
#endif
}

//-----------------------------------------------------------------------------
bool ConstString::scanUInt64 (const tchar* text, uint64& value, bool scanToEnd)
{
#ifdef UNICODE
	return scanUInt64_16 (text, value, scanToEnd);
#else
	return scanUInt64_8 (text, value, scanToEnd);
#endif
}

//-----------------------------------------------------------------------------
bool ConstString::scanHex_8 (const char8* text, uint8& value, bool scanToEnd)
{
	while (text && text[0])
	{
		unsigned int v; // scanf expects an unsigned int for %x
		if (sscanf (text, "%x", &v) == 1)
		{
			// Keeps only the low 8 bits of the number read: "1FF" is scanned as 0x1FF and stored
			// as 0xFF.
			value = (uint8)v;
			return true;
		}
		// Without scanToEnd the number has to be at the very start of the text, apart from white
		// space; value is left alone on failure.
		if (scanToEnd == false)
			return false;
		text++;
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanHex_16 (const char16* text, uint8& value, bool scanToEnd)
{
	if (text && text[0])
	{
		String str (text);
		str.toMultiByte (kCP_Default); // scanf uses default codepage
		return scanHex_8 (str, value, scanToEnd);
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::scanHex (const tchar* text, uint8& value, bool scanToEnd)
{
#ifdef UNICODE
	return scanHex_16 (text, value, scanToEnd);
#else
	return scanHex_8 (text, value, scanToEnd);
#endif
}

//-----------------------------------------------------------------------------
bool ConstString::scanFloat (double& value, uint32 offset, bool scanToEnd) const
{
	if (isEmpty () || offset >= len)
		return false;

	// A copy is needed because the decimal comma is replaced and wide text is converted, both in
	// place.
	String str (*this);
	int32 pos = -1;
	if (isWide)
	{
		// A decimal comma is accepted: the first comma at or after offset becomes a point, so
		// "1,5" is read as 1.5. Commas before offset do not belong to this number and are kept.
		if ((pos = str.findNext (offset, STR (','))) >= 0 && ((uint32)pos) >= offset)
			str.setChar (pos, STR ('.'));

		str.toMultiByte (kCP_Default); // scanf uses default codepage
	}
	else
	{
		if ((pos = str.findNext (offset, ',')) >= 0 && ((uint32)pos) >= offset)
			str.setChar (pos, '.');
	}

	const char8* txt = str.text8 () + offset;
	// On failure the scan moves on one character at a time if scanToEnd is set, as in the integer
	// versions.
	while (txt && txt[0])
	{
		if (sscanf (txt, "%lf", &value) == 1)
			return true;
		if (scanToEnd == false)
			return false;
		txt++;
	}
	return false;
}

//-----------------------------------------------------------------------------
char16 ConstString::toLower (char16 c)
{
#if SMTG_OS_WINDOWS
	WCHAR temp[2] = {c, 0};
	::CharLowerW (temp);
	return temp[0];
#elif SMTG_OS_MACOS
	// only convert characters which in lowercase are also single characters
	UniChar characters[2] = {0};
	// The second element stays 0 and serves as a detector: if the conversion needs two characters,
	// it is no longer 0.
	characters[0] = c;
	// The CFString works directly on the characters array, with length 1 and a capacity of 2.
	// kCFAllocatorNull prevents CoreFoundation from trying to free this stack memory.
	CFMutableStringRef str = CFStringCreateMutableWithExternalCharactersNoCopy (
	    kCFAllocator, characters, 1, 2, kCFAllocatorNull);
	if (str)
	{
		CFStringLowercase (str, NULL);
		CFRelease (str);
		// If the lowercase form needs more than one unit, it cannot be returned as a char16 and
		// the original character is kept.
		if (characters[1] == 0)
			return characters[0];
	}
	return c;
#elif SMTG_OS_LINUX
	assert (false && "DEPRECATED No Linux implementation");
	return c;
#else
	return towlower (c);
#endif
}

//-----------------------------------------------------------------------------
char16 ConstString::toUpper (char16 c)
{
#if SMTG_OS_WINDOWS
	WCHAR temp[2] = {c, 0};
	::CharUpperW (temp);
	return temp[0];
#elif SMTG_OS_MACOS
	// only convert characters which in uppercase are also single characters (don't translate a
	// sharp-s which would result in SS)
	UniChar characters[2] = {0};
	characters[0] = c;
	// Same in-place technique as in toLower: capacity 2 leaves room to see a result that grows to
	// two characters.
	CFMutableStringRef str = CFStringCreateMutableWithExternalCharactersNoCopy (
	    kCFAllocator, characters, 1, 2, kCFAllocatorNull);
	if (str)
	{
		CFStringUppercase (str, NULL);
		CFRelease (str);
		if (characters[1] == 0)
			return characters[0];
	}
	return c;
#elif SMTG_OS_LINUX
	assert (false && "DEPRECATED No Linux implementation");
	return c;
#else
	return towupper (c);
#endif
}

//-----------------------------------------------------------------------------
char8 ConstString::toLower (char8 c)
{
	// ASCII letters are converted by arithmetic, 'A' + 32 = 'a', without asking the system; only
	// the remaining characters depend on the platform and its locale.
	if ((c >= 'A') && (c <= 'Z'))
		return c + ('a' - 'A');
#if SMTG_OS_WINDOWS
	CHAR temp[2] = {c, 0};
	::CharLowerA (temp);
	return temp[0];
#else
	return static_cast<char8> (tolower (c));
#endif
}

//-----------------------------------------------------------------------------
char8 ConstString::toUpper (char8 c)
{
	// Counterpart of toLower: ASCII is handled here, everything else by the platform.
	if ((c >= 'a') && (c <= 'z'))
		return c - ('a' - 'A');
#if SMTG_OS_WINDOWS
	CHAR temp[2] = {c, 0};
	::CharUpperA (temp);
	return temp[0];
#else
	return static_cast<char8> (toupper (c));
#endif
}

//-----------------------------------------------------------------------------
bool ConstString::isCharSpace (const char8 character)
{
	return isspace (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharSpace (const char16 character)
{
	switch (character)
	{
		// Only the listed code points count as spaces, so tab and line feed do not, unlike in the
		// char8 version, where isspace accepts them. trim and removeChars use iswspace and not
		// this list.
		case 0x0020:
		case 0x00A0:
		case 0x2002:
		case 0x2003:
		case 0x2004:
		case 0x2005:
		case 0x2006:
		case 0x2007:
		case 0x2008:
		case 0x2009:
		case 0x200A:
		case 0x200B:
		case 0x202F:
		case 0x205F:
		case 0x3000: return true;
	}
	return false;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAlpha (const char8 character)
{
	return isalpha (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAlpha (const char16 character)
{
	return iswalpha (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAlphaNum (const char8 character)
{
	return isalnum (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAlphaNum (const char16 character)
{
	// this may not work on macOSX when another locale is set inside the c-lib
	return iswalnum (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharDigit (const char8 character)
{
	return isdigit (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharDigit (const char16 character)
{
	// this may not work on macOSX when another locale is set inside the c-lib
	return iswdigit (character) != 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAscii (char8 character)
{
	// Relies on char8 being signed: bytes from 0x80 on are then negative.
	return character >= 0;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharAscii (char16 character)
{
	return character < 128;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharUpper (char8 character)
{
	// True if converting to uppercase changes nothing. Characters without case, such as '1' or
	// '-', therefore count as upper and as lower.
	return toUpper (character) == character;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharUpper (char16 character)
{
	return toUpper (character) == character;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharLower (char8 character)
{
	return toLower (character) == character;
}

//-----------------------------------------------------------------------------
bool ConstString::isCharLower (char16 character)
{
	return toLower (character) == character;
}

//-----------------------------------------------------------------------------
bool ConstString::isDigit (uint32 index) const
{
	// An index outside the string is simply no digit. getTrailingNumberIndex depends on this when
	// it runs off the front.
	if (isEmpty () || index >= len)
		return false;

	if (isWide)
		return ConstString::isCharDigit (buffer16[index]);
	return ConstString::isCharDigit (buffer8[index]);
}

//-----------------------------------------------------------------------------
int32 ConstString::getTrailingNumberIndex (uint32 width) const
{
	if (isEmpty ())
		return -1;

	int32 endIndex = len - 1;
	// Walks back from the last character over the digits. For "Take12", endIndex is 5, i stops at
	// 3 and the result is 4. If all characters are digits, i ends at -1; cast to uint32 this is
	// beyond any length, so isDigit returns false without reading the buffer.
	int32 i = endIndex;
	while (isDigit ((uint32)i) && i >= 0)
		i--;

	// now either all are digits or i is on the first non digit
	if (i < endIndex)
	{
		// endIndex - i is the number of digits. A width above 0 demands exactly that many:
		// "Take12" has 5 - 3 = 2, so width 3 gives -1.
		if (width > 0 && (endIndex - i != static_cast<int32> (width)))
			return -1;

		return i + 1;
	}

	return -1;
}

//-----------------------------------------------------------------------------
int64 ConstString::getTrailingNumber (int64 fallback) const
{
	int32 index = getTrailingNumberIndex ();

	int64 number = 0;

	// The fallback is returned both when the string does not end in a digit and when the digits
	// cannot be scanned.
	if (index >= 0)
		if (scanInt64 (number, index))
			return number;

	return fallback;
}

//-----------------------------------------------------------------------------
void ConstString::toVariant (FVariant& var) const
{
	if (isWide)
	{
		// The variant receives the buffer pointer, and ownership is not passed on here.
		var.setString16 (buffer16);
	}
	else
	{
		var.setString8 (buffer8);
	}
}

//-----------------------------------------------------------------------------
bool ConstString::isAsciiString () const
{
	// An empty string passes both loops and counts as ASCII.
	uint32 i;
	if (isWide)
	{
		for (i = 0; i < len; i++)
			if (ConstString::isCharAscii (buffer16[i]) == false)
				return false;
	}
	else
	{
		for (i = 0; i < len; i++)
			if (ConstString::isCharAscii (buffer8[i]) == false)
				return false;
	}
	return true;
}

#if SMTG_OS_MACOS
// Encoding used for kCP_ANSI on macOS. It is a plain variable, so it can be changed at run time
// and is read on every conversion.
uint32 kDefaultSystemEncoding = kCFStringEncodingMacRoman;
//-----------------------------------------------------------------------------
static CFStringEncoding MBCodePageToCFStringEncoding (uint32 codePage)
{
	switch (codePage)
	{
		case kCP_ANSI:
			return kDefaultSystemEncoding; // MacRoman or JIS
		case kCP_MAC_ROMAN: return kCFStringEncodingMacRoman;
		case kCP_ANSI_WEL: return kCFStringEncodingWindowsLatin1;
		case kCP_MAC_CEE: return kCFStringEncodingMacCentralEurRoman;
		case kCP_Utf8: return kCFStringEncodingUTF8;
		case kCP_ShiftJIS: return kCFStringEncodingShiftJIS_X0213_00;
		case kCP_US_ASCII: return kCFStringEncodingASCII;
	}
	// Unknown code pages are treated as ASCII.
	return kCFStringEncodingASCII;
}
#endif

//-----------------------------------------------------------------------------
int32 ConstString::multiByteToWideString (char16* dest, const char8* source, int32 charCount,
                                          uint32 sourceCodePage)
{
	// Null or empty input is not an error: dest becomes an empty string if there is room, and 0 is
	// returned. Callers that test for a result above 0 therefore treat an empty source like a
	// failed conversion.
	if (source == nullptr || source[0] == 0)
	{
		if (dest && charCount > 0)
		{
			dest[0] = 0;
		}
		return 0;
	}
	int32 result = 0;
#if SMTG_OS_WINDOWS
	// The source length of -1 makes Windows read up to the terminator and include it in the count.
	// With charCount 0 only the required size is returned. MB_ERR_INVALID_CHARS makes invalid
	// input fail with 0 instead of being replaced.
	result = MultiByteToWideChar (sourceCodePage, MB_ERR_INVALID_CHARS, source, -1, wscast (dest),
	                              charCount);
#endif

#if SMTG_OS_MACOS
	CFStringRef cfStr =
	    (CFStringRef)::toCFStringRef (source, MBCodePageToCFStringEncoding (sourceCodePage));
	if (cfStr)
	{
		CFRange range = {0, CFStringGetLength (cfStr)};
		CFIndex usedBytes;
		// With a null dest CoreFoundation only reports the bytes needed, which is how callers ask
		// for the size. charCount * 2 converts characters to bytes.
		if (CFStringGetBytes (cfStr, range, kCFStringEncodingUnicode, ' ', false, (UInt8*)dest,
		                      charCount * 2, &usedBytes) > 0)
		{
			// Converts bytes to 16-bit units and adds one for the terminator, to match the Windows
			// count: 6 bytes give 3 + 1 = 4.
			result = static_cast<int32> (usedBytes / 2 + 1);
			if (dest)
				dest[usedBytes / 2] = 0;
		}

		CFRelease (cfStr);
	}
#endif

#if SMTG_OS_LINUX
	if (sourceCodePage == kCP_ANSI || sourceCodePage == kCP_US_ASCII || sourceCodePage == kCP_Utf8)
	{
		if (dest == nullptr)
		{
			// Size query: the facet counts the source bytes it would consume for at most maxChars
			// units, without writing anything. The terminator is not part of this count, so
			// callers add room for it.
			auto state = std::mbstate_t ();
			auto maxChars = charCount ? charCount : std::numeric_limits<int32>::max () - 1;
			result = converterFacet ().length (state, source, source + strlen (source), maxChars);
		}
		else
		{
			auto utf16Str = converter ().from_bytes (source);
			if (!utf16Str.empty ())
			{
				// Copies at most charCount units and then adds the terminator; the returned count
				// excludes it, whereas Windows and macOS include it. Callers should only rely on
				// the result being above 0.
				result = std::min<int32> (charCount, utf16Str.size ());
				memcpy (dest, utf16Str.data (), result * sizeof (char16));
				dest[result] = 0;
			}
		}
	}
	else
	{
		assert (false && "DEPRECATED No Linux implementation");
	}

#endif

	SMTG_ASSERT (result > 0)
	return result;
}

//-----------------------------------------------------------------------------
int32 ConstString::wideStringToMultiByte (char8* dest, const char16* wideString, int32 charCount,
                                          uint32 destCodePage)
{
#if SMTG_OS_WINDOWS
	// Converts up to and including the terminator because of the length -1; a charCount of 0
	// returns the required size only.
	return WideCharToMultiByte (destCodePage, 0, wscast (wideString), -1, dest, charCount, nullptr,
	                            nullptr);

#elif SMTG_OS_MACOS
	int32 result = 0;
	if (wideString != 0)
	{
		if (dest)
		{
			// Wraps the text without copying it; kCFAllocatorNull keeps CoreFoundation from
			// freeing the caller's buffer.
			CFStringRef cfStr = CFStringCreateWithCharactersNoCopy (
			    kCFAllocator, (const UniChar*)wideString, strlen16 (wideString), kCFAllocatorNull);
			if (cfStr)
			{
				// The helper terminates dest, so the length can be measured afterwards; one is
				// added to count the terminator.
				if (fromCFStringRef (dest, charCount, cfStr,
				                     MBCodePageToCFStringEncoding (destCodePage)))
					result = static_cast<int32> (strlen (dest) + 1);
				CFRelease (cfStr);
			}
		}
		else
		{
			// Without dest an upper limit for the encoding is returned, not the exact size. This
			// is enough for allocating, and the real length is measured after the conversion.
			return static_cast<int32> (CFStringGetMaximumSizeForEncoding (
			    strlen16 (wideString), MBCodePageToCFStringEncoding (destCodePage)));
		}
	}
	return result;

#elif SMTG_OS_LINUX
	int32 result = 0;
	if (destCodePage == kCP_Utf8)
	{
		if (dest == nullptr)
		{
			// Size query for UTF-8: the number of characters times the largest number of bytes one
			// character can take. The result may be larger than needed, and no conversion is done.
			auto maxChars = charCount ? charCount : tstrlen (wideString);
			result = converterFacet ().max_length () * maxChars;
		}
		else
		{
			auto utf8Str = converter ().to_bytes (wideString);
			if (!utf8Str.empty ())
			{
				// The number of bytes is limited to charCount; the terminator is written after
				// them and not counted.
				result = std::min<int32> (charCount, utf8Str.size ());
				memcpy (dest, utf8Str.data (), result * sizeof (char8));
				dest[result] = 0;
			}
		}
	}
	else if (destCodePage == kCP_ANSI || destCodePage == kCP_US_ASCII)
	{
		if (dest == nullptr)
		{
			result = strlen16 (wideString) + 1;
		}
		else
		{
			// ASCII conversion by hand: characters up to 0x7F are copied and every other unit
			// becomes '_', one byte per unit. This is why the size query above can return the
			// length plus one.
			int32 i = 0;
			for (; i < charCount; ++i)
			{
				if (wideString[i] == 0)
					break;
				if (wideString[i] <= 0x007F)
					dest[i] = wideString[i];
				else
					dest[i] = '_';
			}
			// After the loop i is the number of bytes written, so this puts the terminator right
			// behind them.
			dest[i] = 0;
			result = i;
		}
	}
	else
	{
		assert (false && "DEPRECATED No Linux implementation");
	}
	return result;

#else
	assert (false && "DEPRECATED No Linux implementation");
	return 0;
#endif
}

//-----------------------------------------------------------------------------
bool ConstString::isNormalized (UnicodeNormalization n)
{
	// Narrow strings are never reported as normalized.
	if (isWide == false)
		return false;

#if SMTG_OS_WINDOWS
#ifdef UNICODE
	if (n != kUnicodeNormC)
		return false;
	// An output size of 0 makes FoldString return the length of the composed text. If it equals
	// len, nothing would be combined and the text is taken as already in form C.
	uint32 normCharCount =
	    static_cast<uint32> (FoldString (MAP_PRECOMPOSED, wscast (buffer16), len, nullptr, 0));
	return (normCharCount == len);
#else
	return false;
#endif

#elif SMTG_OS_MACOS
	if (n != kUnicodeNormC)
		return false;

	// Creates a new CFString, which has to be released after its length has been read.
	CFStringRef cfStr = (CFStringRef)toCFStringRef ();
	CFIndex charCount = CFStringGetLength (cfStr);
	CFRelease (cfStr);
	return (charCount == len);
#else
	return false;
#endif
}

//-----------------------------------------------------------------------------
//	String
//-----------------------------------------------------------------------------
String::String ()
{
	// An empty string already has a width. It decides which branch methods such as printInt64 take
	// before any text is assigned.
	isWide = kWideStringDefault ? 1 : 0;
}

//-----------------------------------------------------------------------------
String::String (const char8* str, MBCodePage codePage, int32 n, bool isTerminated)
{
	// Starts as a narrow string, because _toWideString converts only if isWide is not set yet.
	isWide = false;
	if (str)
	{
		// The converter reads up to the terminator, so with "hello" and n = 3 it would run past
		// the wanted part. As str[3] is 'l' and not 0, the text is treated as not terminated.
		if (isTerminated && n >= 0 && str[n] != 0)
		{
			// isTerminated is not always set correctly
			isTerminated = false;
		}

		if (!isTerminated)
		{
			// Copies exactly n characters into an own buffer, which gets a terminator from resize,
			// and then converts that copy. For text that is terminated at n, the branch below
			// saves this extra copy.
			assign (str, n, isTerminated);
			toWideString (codePage);
		}
		else
		{
			if (n < 0)
				n = static_cast<int32> (strlen (str));
			if (n > 0)
				_toWideString (str, n, codePage);
		}
	}
}

//-----------------------------------------------------------------------------
String::String (const char8* str, int32 n, bool isTerminated)
{
	if (str)
		assign (str, n, isTerminated);
}

//-----------------------------------------------------------------------------
String::String (const char16* str, int32 n, bool isTerminated)
{
	// Set even for a null str, so that the empty string is wide.
	isWide = 1;
	if (str)
		assign (str, n, isTerminated);
}

//-----------------------------------------------------------------------------
String::String (const String& str, int32 n)
{
	// Takes over the width also when str is empty and nothing is assigned.
	isWide = str.isWideString ();
	if (!str.isEmpty ())
		assign (str, n);
}

//-----------------------------------------------------------------------------
String::String (const ConstString& str, int32 n)
{
	isWide = str.isWideString ();
	if (!str.isEmpty ())
		assign (str, n);
}

//-----------------------------------------------------------------------------
String::String (const FVariant& var)
{
	// Default width first; fromVariant changes it if the variant holds text of the other width.
	isWide = kWideStringDefault ? 1 : 0;
	fromVariant (var);
}

//-----------------------------------------------------------------------------
String::String (IString* str)
{
	// The width flag of str decides which getter is used, so that the text is copied in its own
	// width.
	isWide = str->isWideString ();
	if (isWide)
		assign (str->getText16 ());
	else
		assign (str->getText8 ());
}

//-----------------------------------------------------------------------------
String::~String ()
{
	// The string owns its buffer, and resizing to 0 frees it.
	if (buffer)
		resize (0, false);
}

#if SMTG_CPP11_STDLIBSUPPORT
//-----------------------------------------------------------------------------
String::String (String&& str)
{
	*this = std::move (str);
}

//-----------------------------------------------------------------------------
String& String::operator= (String&& str)
{
	// Two strings must never own the same buffer; this would also catch moving a string onto
	// itself.
	SMTG_ASSERT (buffer == nullptr || buffer != str.buffer);
	// The old buffer has to go before the pointer is overwritten, or it would leak.
	tryFreeBuffer ();

	isWide = str.isWide;
	buffer = str.buffer;
	len = str.len;
	// The source gives up the buffer and becomes empty; otherwise both destructors would free the
	// same memory.
	str.buffer = nullptr;
	str.len = 0;
	return *this;
}
#endif

//-----------------------------------------------------------------------------
void String::updateLength ()
{
	// Measures the text up to its terminator. Needed after operations that change the buffer
	// without knowing the new length, such as conversions or writing a 0 into the text.
	if (isWide)
		len = strlen16 (text16 ());
	else
		len = strlen8 (text8 ());
}

//-----------------------------------------------------------------------------
bool String::toWideString (uint32 sourceCodePage)
{
	// An empty string has nothing to convert, so only the flag changes and the call succeeds.
	if (!isWide && buffer8 && len > 0)
		return _toWideString (buffer8, len, sourceCodePage);
	isWide = true;
	return true;
}

//-----------------------------------------------------------------------------
bool String::_toWideString (const char8* src, int32 length, uint32 sourceCodePage)
{
	// Already wide strings are left alone and src is ignored, so callers that want to replace wide
	// content have to reset the string first, as fromUTF8 does.
	if (!isWide)
	{
		if (src && length > 0)
		{
			// First pass: only asks for the number of 16-bit characters. A result of 0 means that
			// the text could not be converted, and the string keeps its content.
			int32 bytesNeeded =
			    multiByteToWideString (nullptr, src, 0, sourceCodePage) * sizeof (char16);
			if (bytesNeeded)
			{
				// Room for the terminator, which the Linux count leaves out. "abc" gives 3 * 2 = 6
				// bytes there and 8 with this addition.
				bytesNeeded += sizeof (char16);
				char16* newStr = (char16*)malloc (bytesNeeded);
				if (multiByteToWideString (newStr, src, length + 1, sourceCodePage) < 0)
				{
					free (newStr);
					return false;
				}
				// The old buffer is freed only after the conversion has succeeded, as src may be
				// that same buffer.
				if (buffer8)
					free (buffer8);

				buffer16 = newStr;
				isWide = true;
				// The number of 16-bit characters can differ from the number of bytes in src, so
				// the length is measured again.
				updateLength ();
			}
			else
			{
				return false;
			}
		}
		isWide = true;
	}
	return true;
}

// Turns on the development check in checkToMultiByte that reports characters lost in implicit
// conversions.
#define SMTG_STRING_CHECK_CONVERSION 1
// With 1 the check only prints its message; with 0 it calls FDebugBreak.
#define SMTG_STRING_CHECK_CONVERSION_NO_BREAK 1

#if SMTG_STRING_CHECK_CONVERSION_NO_BREAK
#define SMTG_STRING_CHECK_MSG FDebugPrint
#else
#define SMTG_STRING_CHECK_MSG FDebugBreak
#endif
//-----------------------------------------------------------------------------
bool String::checkToMultiByte (uint32 destCodePage) const
{
	// Narrow and empty strings need no conversion and cannot lose anything.
	if (!isWide || isEmpty ())
		return true;

#if DEVELOPMENT && SMTG_STRING_CHECK_CONVERSION
	// The number of characters above 127 tells whether the conversion can lose anything at all,
	// and it is printed in the message.
	int debugLen = length ();
	int debugNonASCII = 0;
	for (int32 i = 0; i < length (); i++)
	{
		if (buffer16[i] > 127)
			++debugNonASCII;
	}

	String* backUp = nullptr;
	// The wide original is kept only if there are non-ASCII characters, because the conversion
	// below overwrites it.
	if (debugNonASCII > 0)
		backUp = NEW String (*this);
#endif

	// this should be avoided, since it can lead to information loss
	bool result = const_cast<String&> (*this).toMultiByte (destCodePage);

#if DEVELOPMENT && SMTG_STRING_CHECK_CONVERSION
	if (backUp)
	{
		// Round trip: the narrow result is widened again with the same code page and compared with
		// the original. Any difference means that characters were lost.
		String temp (*this);
		temp.toWideString (destCodePage);

		if (temp != *backUp)
		{
			// UTF-8 can hold the original text completely, and this makes it printable with %s. It
			// happens after the comparison, which needs the wide form.
			backUp->toMultiByte (kCP_Utf8);
			SMTG_STRING_CHECK_MSG ("Indirect string conversion information loss !   %d/%d non ASCII chars:   \"%s\"   ->    \"%s\"\n", debugNonASCII, debugLen, backUp->buffer8, buffer8);
		}
		else
			SMTG_STRING_CHECK_MSG ("Indirect string potential conversion information loss !   %d/%d non ASCII chars   result: \"%s\"\n", debugNonASCII, debugLen, buffer8);

		delete backUp;
	}
#endif

	return result;
}

//-----------------------------------------------------------------------------
bool String::toMultiByte (uint32 destCodePage)
{
	if (isWide)
	{
		if (buffer16 && len > 0)
		{
			// Size query plus one byte for a terminator. The count may be an upper limit,
			// depending on platform and code page; the real length is measured afterwards.
			int32 numChars =
			    wideStringToMultiByte (nullptr, buffer16, 0, destCodePage) + sizeof (char8);
			char8* newStr = (char8*)malloc (numChars * sizeof (char8));
			if (wideStringToMultiByte (newStr, buffer16, numChars, destCodePage) <= 0)
			{
				// On failure the new buffer is dropped and the string stays wide with its old
				// text.
				free (newStr);
				return false;
			}
			// buffer8 and buffer16 are two views of the same pointer, so the old text has to be
			// freed before buffer8 is set.
			free (buffer16);
			buffer8 = newStr;
			isWide = false;
			updateLength ();
		}
		// Also reached by empty wide strings, which only change their flag.
		isWide = false;
	}
	else if (destCodePage != kCP_Default)
	{
		// There is no direct way between two 8-bit code pages, so the text is widened from the
		// default code page first and then narrowed to the requested one. The second call takes
		// the wide branch, so this does not recurse further.
		if (toWideString () == false)
			return false;
		return toMultiByte (destCodePage);
	}
	return true;
}

//-----------------------------------------------------------------------------
void String::fromUTF8 (const char8* utf8String)
{
	// Drops the old content and makes the string narrow, which _toWideString requires. If
	// utf8String is the string's own buffer, it must not be freed here; _toWideString then
	// replaces it after converting.
	if (buffer8 != utf8String)
		resize (0, false);
	_toWideString (utf8String, static_cast<int32> (strlen (utf8String)), kCP_Utf8);
}

//-----------------------------------------------------------------------------
bool String::normalize (UnicodeNormalization n)
{
	if (isWide == false)
		return false;

	// An empty wide string is already in every normal form.
	if (buffer16 == nullptr)
		return true;

#if SMTG_OS_WINDOWS
#ifdef UNICODE
	if (n != kUnicodeNormC)
		return false;

	// First pass with no output buffer returns the length of the composed text. If it equals len,
	// nothing has to be changed.
	uint32 normCharCount =
	    static_cast<uint32> (FoldString (MAP_PRECOMPOSED, wscast (buffer16), len, nullptr, 0));
	if (normCharCount == len)
		return true;

	char16* newString = (char16*)malloc ((normCharCount + 1) * sizeof (char16));
	uint32 converterCount = static_cast<uint32> (FoldString (
	    MAP_PRECOMPOSED, wscast (buffer16), len, wscast (newString), normCharCount + 1));
	// A count that differs from the first pass means the conversion failed; the new buffer is
	// freed and the string keeps its text.
	if (converterCount != normCharCount)
	{
		free (newString);
		return false;
	}
	// FoldString got an explicit length without the terminator, so the terminator is added here,
	// in the extra element allocated above.
	newString[converterCount] = 0;
	free (buffer16);
	buffer16 = newString;
	updateLength ();
	return true;
#else
	return false;
#endif

#elif SMTG_OS_MACOS
	// CFStringNormalize works in place, so a mutable copy is requested. It is a new reference and
	// has to be released below.
	CFMutableStringRef origStr = (CFMutableStringRef)toCFStringRef (0xFFFF, true);
	if (origStr)
	{
		CFStringNormalizationForm normForm = kCFStringNormalizationFormD;
		switch (n)
		{
			case kUnicodeNormC: normForm = kCFStringNormalizationFormC; break;
			case kUnicodeNormD: normForm = kCFStringNormalizationFormD; break;
			case kUnicodeNormKC: normForm = kCFStringNormalizationFormKC; break;
			case kUnicodeNormKD: normForm = kCFStringNormalizationFormKD; break;
		}
		CFStringNormalize (origStr, normForm);
		// Copies the normalized text back. The string is wide at this point, so the 16-bit branch
		// is used and no characters are lost.
		bool result = fromCFStringRef (origStr);
		CFRelease (origStr);
		return result;
	}
	return false;
#else
	return false;
#endif
}

//-----------------------------------------------------------------------------
void String::tryFreeBuffer ()
{
	// Frees the buffer and clears the pointer, but does not touch len; each caller sets the new
	// length itself.
	if (buffer)
	{
		free (buffer);
		buffer = nullptr;
	}
}

//-----------------------------------------------------------------------------
bool String::resize (uint32 newLength, bool wide, bool fill)
{
	// Central place for buffer memory. Apart from length 0, it does not change len: the caller has
	// to set len after filling the buffer. The block always holds newLength + 1 characters, and
	// the last one is set to 0. False means that no memory was available.
	if (newLength == 0)
	{
		// An empty string keeps no buffer at all, so code that uses the buffer has to expect a
		// null pointer.
		tryFreeBuffer ();
		len = 0;
		isWide = wide ? 1 : 0;
	}
	else
	{
		size_t newCharSize = wide ? sizeof (char16) : sizeof (char8);
		size_t oldCharSize = (isWide != 0) ? sizeof (char16) : sizeof (char8);

		size_t newBufferSize = (newLength + 1) * newCharSize;
		// Worked out from len, since the allocated size is not stored. The real block can be
		// larger, for example after replace has shortened the text in place.
		size_t oldBufferSize = (len + 1) * oldCharSize;

		isWide = wide ? 1 : 0;

		if (buffer)
		{
			// Reallocation is skipped if the byte size stays the same, which can happen even when
			// the width changes.
			if (newBufferSize != oldBufferSize)
			{
				void* newstr = realloc (buffer, newBufferSize);
				if (newstr == nullptr)
					return false;
				// realloc may have moved the block, so pointers into the old buffer are no longer
				// valid after a successful call.
				buffer = newstr;
				if (isWide)
					buffer16[newLength] = 0;
				else
					buffer8[newLength] = 0;
			}
			else if (wide && newCharSize != oldCharSize)
				buffer16[newLength] = 0;
		}
		else
		{
			// A fresh buffer starts as an empty string and gets a terminator at its end too; the
			// characters in between are not set unless fill is requested.
			void* newstr = malloc (newBufferSize);
			if (newstr == nullptr)
				return false;
			buffer = newstr;
			if (isWide)
			{
				buffer16[0] = 0;
				buffer16[newLength] = 0;
			}
			else
			{
				buffer8[0] = 0;
				buffer8[newLength] = 0;
			}
		}

		// Fills the gap between the old and the new end with spaces, so that no undefined
		// characters become part of the text. This needs the old len, one more reason why len is
		// changed by the caller afterwards.
		if (fill && len < newLength && buffer)
		{
			if (isWide)
			{
				char16 c = ' ';
				for (uint32 i = len; i < newLength; i++)
					buffer16[i] = c;
			}
			else
			{
				memset (buffer8 + len, ' ', newLength - len);
			}
		}
	}
	return true;
}

//-----------------------------------------------------------------------------
bool String::setChar8 (uint32 index, char8 c)
{
	// The terminator is already there, so there is nothing to do.
	if (index == len && c == 0)
		return true;

	if (index >= len)
	{
		// Writing 0 beyond the end extends the string with spaces up to index: "ab" with index 5
		// becomes "ab" plus three spaces, length 5.
		if (c == 0)
		{
			if (resize (index, isWide, true) == false)
				return false;
			len = index;
			return true;
		}

		// A character beyond the end grows the string, and the gap is filled with spaces: "ab"
		// with 'x' at index 4 becomes "ab  x", length 5.
		if (resize (index + 1, isWide, true) == false)
			return false;
		len = index + 1;
	}

	if (index < len && buffer)
	{
		if (isWide)
		{
			if (c == 0)
				buffer16[index] = 0;
			else
			{
				char8 src[] = {c, 0};
				char16 dest[8] = {0};
				// The character is stored only if it can be converted; otherwise the element keeps
				// its value.
				if (multiByteToWideString (dest, src, 2) > 0)
					buffer16[index] = dest[0];
			}
			SMTG_ASSERT (buffer16[len] == 0)
		}
		else
		{
			buffer8[index] = c;
			SMTG_ASSERT (buffer8[len] == 0)
		}

		// A 0 inside the text cuts the string at index, so the length is measured again.
		if (c == 0)
			updateLength ();

		return true;
	}
	return false;
}

//-----------------------------------------------------------------------------
bool String::setChar16 (uint32 index, char16 c)
{
	if (index == len && c == 0)
		return true;

	if (index >= len)
	{
		// Same growth rules as in setChar8: a 0 past the end pads with spaces up to index, any
		// other character pads and is then stored at index.
		if (c == 0)
		{
			if (resize (index, isWide, true) == false)
				return false;
			len = index;
			return true;
		}
		if (resize (index + 1, isWide, true) == false)
			return false;
		len = index + 1;
	}

	if (index < len && buffer)
	{
		if (isWide)
		{
			buffer16[index] = c;
			SMTG_ASSERT (buffer16[len] == 0)
		}
		else
		{
			SMTG_ASSERT (buffer8[len] == 0)
			char16 src[] = {c, 0};
			char8 dest[8] = {0};
			// A narrow string takes the character only if it becomes a single byte; otherwise the
			// call fails.
			if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
				buffer8[index] = dest[0];
			else
				return false;
		}

		if (c == 0)
			updateLength ();

		return true;
	}
	return false;
}

//-----------------------------------------------------------------------------
String& String::assign (const ConstString& str, int32 n)
{
	// Passes the stored length when n is negative, so that a view on part of a longer text copies
	// only its own characters and does not run on to the terminator of the underlying text.
	if (str.isWideString ())
		return assign (str.text16 (), n < 0 ? str.length () : n);
	return assign (str.text8 (), n < 0 ? str.length () : n);
}

//-----------------------------------------------------------------------------
String& String::assign (const char8* str, int32 n, bool isTerminated)
{
	// Assigning the string to itself has to stop here, because resize below could free or move the
	// very memory that str points to. Only the start of the buffer is recognized, so pointers
	// further into it must not be passed.
	if (str == buffer8)
		return *this;

	if (isTerminated)
	{
		// Terminated text is measured and n limited to that length: "abc" with n = 10 copies 3
		// characters. A negative n copies everything.
		uint32 stringLength = (uint32) ((str) ? strlen (str) : 0);
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);
	}
	else if (n < 0)
		return *this;

	// The result takes the width of the source, whatever the string was before. resize provides
	// the buffer and terminator but leaves len alone, so it is set below.
	if (resize (n, false))
	{
		if (buffer8 && n > 0 && str)
		{
			memcpy (buffer8, str, n * sizeof (char8));
			SMTG_ASSERT (buffer8[n] == 0)
		}
		isWide = 0;
		len = n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::assign (const char16* str, int32 n, bool isTerminated)
{
	// Same guard as in the 8-bit version against copying from memory that resize is about to
	// change.
	if (str == buffer16)
		return *this;

	if (isTerminated)
	{
		uint32 stringLength = (uint32) ((str) ? strlen16 (str) : 0);
		// For text that is not marked as terminated this limit is skipped, and n has to be exact
		// because nothing else marks the end.
		n = n < 0 ? stringLength : Min<uint32> (n, stringLength);
	}
	else if (n < 0)
		return *this;

	if (resize (n, true))
	{
		if (buffer16 && n > 0 && str)
		{
			// memcpy counts bytes, hence the factor; the terminator was already written by resize
			// at index n.
			memcpy (buffer16, str, n * sizeof (char16));
			SMTG_ASSERT (buffer16[n] == 0)
		}
		isWide = 1;
		len = n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::assign (char8 c, int32 n)
{
	// Makes the string n copies of c and narrow; with n = 0 it ends up empty without a buffer.
	if (resize (n, false))
	{
		if (buffer8 && n > 0)
		{
			memset (buffer8, c, n * sizeof (char8));
			SMTG_ASSERT (buffer8[n] == 0)
		}
		isWide = 0;
		len = n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::assign (char16 c, int32 n)
{
	if (resize (n, true))
	{
		if (buffer && n > 0)
		{
			// memset works on bytes and cannot write 16-bit values, so the characters are stored
			// one by one.
			for (int32 i = 0; i < n; i++)
				buffer16[i] = c;
			SMTG_ASSERT (buffer16[n] == 0)
		}
		isWide = 1;
		len = n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::append (const ConstString& str, int32 n)
{
	// The source is passed on in its own width; the overloads match it to the width of this
	// string.
	if (str.isWideString ())
		return append (str.text16 (), n);
	return append (str.text8 (), n);
}

//-----------------------------------------------------------------------------
String& String::append (const char8* str, int32 n)
{
	// Appending the string's own buffer does nothing; resize could move that memory while it is
	// being read.
	if (str == buffer8)
		return *this;

	// An empty string has no width worth keeping, so it takes over that of the added text.
	if (len == 0)
		return assign (str, n);

	if (isWide)
	{
		// A wide string stays wide: the added text is widened in a temporary, and n then counts
		// 16-bit characters. If the conversion fails, the string is unchanged.
		String tmp (str);
		if (tmp.toWideString () == false)
			return *this;

		return append (tmp.buffer16, n);
	}

	uint32 stringLength = (uint32) ((str) ? strlen (str) : 0);
	n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

	if (n > 0)
	{
		int32 newlen = n + len;
		if (!resize (newlen, false))
			return *this;

		if (buffer && str)
		{
			// Starts at the old terminator and overwrites it; resize has already set the new one
			// at newlen.
			memcpy (buffer8 + len, str, n * sizeof (char8));
			SMTG_ASSERT (buffer8[newlen] == 0)
		}

		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::append (const char16* str, int32 n)
{
	if (str == buffer16)
		return *this;

	if (len == 0)
		return assign (str, n);

	if (!isWide)
	{
		// Adding wide text to a narrow string widens the whole string, because narrowing the new
		// text could lose characters. The string stays wide afterwards.
		if (toWideString () == false)
			return *this;
	}

	uint32 stringLength = (uint32) ((str) ? strlen16 (str) : 0);
	n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

	if (n > 0)
	{
		int32 newlen = n + len;
		if (!resize (newlen, true))
			return *this;

		if (buffer16 && str)
		{
			memcpy (buffer16 + len, str, n * sizeof (char16));
			SMTG_ASSERT (buffer16[newlen] == 0)
		}

		// Changed only after the copy, since the old len is the position to write to.
		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::append (const char8 c, int32 n)
{
	char8 str[] = {c, 0};
	if (n == 1)
	{
		// A single character goes through the text version, which already deals with empty and
		// wide strings. For n of 0 or less nothing is appended.
		return append (str, 1);
	}
	if (n > 1)
	{
		if (isWide)
		{
			// The character is converted once and the 16-bit version repeats it, instead of
			// converting n times.
			String tmp (str);
			if (tmp.toWideString () == false)
				return *this;

			return append (tmp.buffer16[0], n);
		}

		int32 newlen = n + len;
		if (!resize (newlen, false))
			return *this;

		if (buffer)
		{
			memset (buffer8 + len, c, n * sizeof (char8));
			SMTG_ASSERT (buffer8[newlen] == 0)
		}

		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::append (const char16 c, int32 n)
{
	if (n == 1)
	{
		char16 str[] = {c, 0};
		return append (str, 1);
	}
	if (n > 1)
	{
		// As with wide text, a wide character turns a narrow string into a wide one before it is
		// added.
		if (!isWide)
		{
			if (toWideString () == false)
				return *this;
		}

		int32 newlen = n + len;
		if (!resize (newlen, true))
			return *this;

		if (buffer16)
		{
			// len is still the old length here, so the loop covers exactly the n new positions.
			for (int32 i = len; i < newlen; i++)
				buffer16[i] = c;
			SMTG_ASSERT (buffer16[newlen] == 0)
		}

		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::insertAt (uint32 idx, const ConstString& str, int32 n)
{
	if (str.isWideString ())
		return insertAt (idx, str.text16 (), n);
	return insertAt (idx, str.text8 (), n);
}

//-----------------------------------------------------------------------------
String& String::insertAt (uint32 idx, const char8* str, int32 n)
{
	// idx may equal len, which appends; anything beyond is ignored and the string stays as it is.
	if (idx > len)
		return *this;

	if (isWide)
	{
		// The inserted text is widened to match, and n then limits the 16-bit characters.
		String tmp (str);
		if (tmp.toWideString () == false)
			return *this;
		return insertAt (idx, tmp.buffer16, n);
	}

	uint32 stringLength = (uint32) ((str) ? strlen (str) : 0);
	n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

	if (n > 0)
	{
		int32 newlen = len + n;
		if (!resize (newlen, false))
			return *this;

		if (buffer && str)
		{
			// The tail has to move out of the way before the new text is copied, and memmove is
			// needed because source and target overlap. Inserting "cd" at 2 into "abef" moves "ef"
			// to index 4 and then gives "abcdef".
			if (idx < len)
				memmove (buffer8 + idx + n, buffer8 + idx, (len - idx) * sizeof (char8));
			memcpy (buffer8 + idx, str, n * sizeof (char8));
			SMTG_ASSERT (buffer8[newlen] == 0)
		}

		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::insertAt (uint32 idx, const char16* str, int32 n)
{
	if (idx > len)
		return *this;

	if (!isWide)
	{
		// Widening does not necessarily keep the number of characters; idx is used unchanged
		// afterwards and refers to the widened text.
		if (toWideString () == false)
			return *this;
	}

	uint32 stringLength = (uint32) ((str) ? strlen16 (str) : 0);
	n = n < 0 ? stringLength : Min<uint32> (n, stringLength);

	if (n > 0)
	{
		int32 newlen = len + n;
		if (!resize (newlen, true))
			return *this;

		if (buffer && str)
		{
			// Same order as in the 8-bit version: move the tail, then copy. At idx == len there is
			// no tail.
			if (idx < len)
				memmove (buffer16 + idx + n, buffer16 + idx, (len - idx) * sizeof (char16));
			memcpy (buffer16 + idx, str, n * sizeof (char16));
			SMTG_ASSERT (buffer16[newlen] == 0)
		}

		len += n;
	}
	return *this;
}

//-----------------------------------------------------------------------------
String& String::replace (uint32 idx, int32 n1, const ConstString& str, int32 n2)
{
	if (str.isWideString ())
		return replace (idx, n1, str.text16 (), n2);
	return replace (idx, n1, str.text8 (), n2);
}

// "replace" replaces n1 number of characters at the specified index with
// n2 characters from the specified string.
//-----------------------------------------------------------------------------
String& String::replace (uint32 idx, int32 n1, const char8* str, int32 n2)
{
	// Replaces the n1 characters at idx by n2 characters of str; negative counts mean "up to the
	// end" for both. An invalid idx or a null str leaves the string as it is.
	if (idx > len || str == nullptr)
		return *this;

	if (isWide)
	{
		String tmp (str);
		if (tmp.toWideString () == false)
			return *this;
		// With nothing to put in, the replacement is a plain removal.
		if (tmp.length () == 0 || n2 == 0)
			return remove (idx, n1);
		return replace (idx, n1, tmp.buffer16, n2);
	}

	if (n1 < 0 || idx + n1 > len)
		n1 = len - idx;
	// A span of no characters ends the call, so this method does not insert text; insertAt does.
	if (n1 == 0)
		return *this;

	uint32 stringLength = (uint32) ((str) ? strlen (str) : 0);
	n2 = n2 < 0 ? stringLength : Min<uint32> (n2, stringLength);

	// Example: "a-b-c" with idx 1, n1 1 and "::" gives 5 - 1 + 2 = 6, and the text becomes
	// "a::b-c".
	uint32 newlen = len - n1 + n2;
	// The buffer has to grow before the tail is moved to the right. If the text gets shorter, the
	// larger buffer is kept.
	if (newlen > len)
		if (!resize (newlen, false))
			return *this;

	if (buffer)
	{
		// Moves everything behind the replaced part to its final place first, to the left or to
		// the right, and only then copies the new text into the gap.
		memmove (buffer8 + idx + n2, buffer8 + idx + n1, (len - (idx + n1)) * sizeof (char8));
		memcpy (buffer8 + idx, str, n2 * sizeof (char8));

		// cannot be removed because resize is not called called in all cases (newlen > len)
		buffer8[newlen] = 0;
	}

	len = newlen;

	return *this;
}

//-----------------------------------------------------------------------------
String& String::replace (uint32 idx, int32 n1, const char16* str, int32 n2)
{
	if (idx > len || str == nullptr)
		return *this;

	if (!isWide)
	{
		// Wide replacement text turns a narrow string into a wide one before any position is
		// worked out.
		if (toWideString () == false)
			return *this;
	}

	if (n1 < 0 || idx + n1 > len)
		n1 = len - idx;
	if (n1 == 0)
		return *this;

	uint32 stringLength = (uint32) ((str) ? strlen16 (str) : 0);
	n2 = n2 < 0 ? stringLength : Min<uint32> (n2, stringLength);

	// Signed counts were limited above, so this cannot drop below zero: n1 is at most len - idx.
	uint32 newlen = len - n1 + n2;
	if (newlen > len)
		if (!resize (newlen, true))
			return *this;

	if (buffer)
	{
		memmove (buffer16 + idx + n2, buffer16 + idx + n1, (len - (idx + n1)) * sizeof (char16));
		memcpy (buffer16 + idx, str, n2 * sizeof (char16));

		// cannot be removed because resize is not called called in all cases (newlen > len)
		buffer16[newlen] = 0;
	}

	len = newlen;

	return *this;
}

//-----------------------------------------------------------------------------
int32 String::replace (const char8* toReplace, const char8* toReplaceWith, bool all, CompareMode m)
{
	// Replaces one or all occurrences and returns how many were replaced; 0 also stands for a null
	// argument.
	if (toReplace == nullptr || toReplaceWith == nullptr)
		return 0;

	int32 result = 0;

	int32 idx = findFirst (toReplace, -1, m);
	if (idx > -1)
	{
		int32 toReplaceLen = static_cast<int32> (strlen (toReplace));
		int32 toReplaceWithLen = static_cast<int32> (strlen (toReplaceWith));
		while (idx > -1)
		{
			replace (idx, toReplaceLen, toReplaceWith, toReplaceWithLen);
			result++;

			// The search goes on behind the inserted text, so the replacement is not searched
			// again. Replacing "a" by "aa" would otherwise never end.
			if (all)
				idx = findNext (idx + toReplaceWithLen, toReplace, -1, m);
			else
				break;
		}
	}

	return result;
}

//-----------------------------------------------------------------------------
int32 String::replace (const char16* toReplace, const char16* toReplaceWith, bool all,
                       CompareMode m)
{
	if (toReplace == nullptr || toReplaceWith == nullptr)
		return 0;

	int32 result = 0;

	int32 idx = findFirst (toReplace, -1, m);
	if (idx > -1)
	{
		// Both lengths are taken once and only if there is a hit, since they do not change during
		// the loop.
		int32 toReplaceLen = strlen16 (toReplace);
		int32 toReplaceWithLen = strlen16 (toReplaceWith);
		while (idx > -1)
		{
			replace (idx, toReplaceLen, toReplaceWith, toReplaceWithLen);
			result++;

			// As in the 8-bit version, the search resumes after the new text; without all it stops
			// after the first hit.
			if (all)
				idx = findNext (idx + toReplaceWithLen, toReplace, -1, m);
			else
				break;
		}
	}
	return result;
}

//-----------------------------------------------------------------------------
template <class T>
static bool performReplace (T* str, const T* toReplace, T toReplaceBy)
{
	bool anyReplace = false;
	T* p = str;
	// Goes through the text once, up to its terminator, and replaces in place every character that
	// occurs in toReplace. As one character is exchanged for one, the length stays the same. The
	// result tells whether anything was changed.
	while (*p)
	{
		const T* rep = toReplace;
		while (*rep)
		{
			if (*p == *rep)
			{
				*p = toReplaceBy;
				anyReplace = true;
				break;
			}
			rep++;
		}
		p++;
	}
	return anyReplace;
}

//-----------------------------------------------------------------------------
bool String::replaceChars8 (const char8* toReplace, char8 toReplaceBy)
{
	if (isEmpty ())
		return false;

	if (isWide)
	{
		// On a wide string both the set and the replacement are widened, and the 16-bit version
		// does the work.
		String toReplaceW (toReplace);
		if (toReplaceW.toWideString () == false)
			return false;

		char8 src[] = {toReplaceBy, 0};
		char16 dest[2] = {0};
		if (multiByteToWideString (dest, src, 2) > 0)
		{
			return replaceChars16 (toReplaceW.text16 (), dest[0]);
		}
		return false;
	}

	// A 0 as replacement would end the text early while len kept its old value, so a space is used
	// instead.
	if (toReplaceBy == 0)
		toReplaceBy = ' ';

	return performReplace<char8> (buffer8, toReplace, toReplaceBy);
}

//-----------------------------------------------------------------------------
bool String::replaceChars16 (const char16* toReplace, char16 toReplaceBy)
{
	if (isEmpty ())
		return false;

	if (!isWide)
	{
		String toReplaceA (toReplace);
		if (toReplaceA.toMultiByte () == false)
			return false;

		if (toReplaceA.length () > 1)
		{
			SMTG_WARNING ("cannot replace non ASCII chars on non Wide String")
			return false;
		}

		// The replacement has to fit in one byte to be stored in an 8-bit string; otherwise
		// nothing is changed and false is returned.
		char16 src[] = {toReplaceBy, 0};
		char8 dest[8] = {0};
		if (wideStringToMultiByte (dest, src, 2) > 0 && dest[1] == 0)
			return replaceChars8 (toReplaceA.text8 (), dest[0]);

		return false;
	}

	// As in the 8-bit version, a 0 must not get into the text.
	if (toReplaceBy == 0)
		toReplaceBy = STR16 (' ');

	return performReplace<char16> (buffer16, toReplace, toReplaceBy);
}

// "remove" removes the specified number of characters from the string
// starting at the specified index.
//-----------------------------------------------------------------------------
String& String::remove (uint32 idx, int32 n)
{
	if (isEmpty () || idx >= len || n == 0)
		return *this;

	// If n is negative or reaches past the end, the text is cut at idx and there is no tail to
	// move.
	if ((idx + n > len) || n < 0)
		n = len - idx;
	else
	{
		// Number of characters behind the removed part. "abcdef" with idx 1 and n 2 moves 6 - 1 -
		// 2 = 3 characters, "def", to index 1; the resize to 4 then cuts it to "adef".
		int32 toMove = len - idx - n;
		if (buffer)
		{
			if (isWide)
				memmove (buffer16 + idx, buffer16 + idx + n, toMove * sizeof (char16));
			else
				memmove (buffer8 + idx, buffer8 + idx + n, toMove * sizeof (char8));
		}
	}

	resize (len - n, isWide);
	// resize does not set len, and it wrote the terminator at the new end, so the length can be
	// measured.
	updateLength ();

	return *this;
}

//-----------------------------------------------------------------------------
bool String::removeSubString (const ConstString& subString, bool allOccurences)
{
	bool removed = false;
	// Runs once, or until nothing is found if allOccurences is set. The search starts at the front
	// each time, so matches created by a removal are found too: removing "ab" from "aabb" leaves
	// "ab" and then nothing.
	while (!removed || allOccurences)
	{
		int32 idx = findFirst (subString);
		if (idx < 0)
			break;
		remove (idx, subString.length ());
		removed = true;
	}
	return removed;
}

//-----------------------------------------------------------------------------
template <class T, class F>
static uint32 performTrim (T* str, uint32 length, F func, bool funcResult)
{
	uint32 toRemoveAtHead = 0;
	uint32 toRemoveAtTail = 0;

	// Shared by all character groups: funcResult tells whether characters for which func is true
	// (spaces) or false (not alphanumeric) are removed. It returns the new length but writes no
	// terminator; this is left to the resize in trim.
	T* p = str;

	while ((*p) && ((func (*p) != 0) == funcResult))
		p++;

	toRemoveAtHead = static_cast<uint32> (p - str);

	// If the first loop reached the end, every character is unwanted. The tail must not be counted
	// again then, and the new length becomes 0.
	if (toRemoveAtHead < length)
	{
		p = str + length - 1;

		while (((func (*p) != 0) == funcResult) && (p > str))
		{
			p--;
			toRemoveAtTail++;
		}
	}

	// For two spaces, "ab" and one space, head is 2 and tail 1, so 5 - 3 = 2 characters remain.
	uint32 newLength = length - (toRemoveAtHead + toRemoveAtTail);
	if (newLength != length)
	{
		// The remaining part is moved to the front; without a removed head it is already in place.
		if (toRemoveAtHead)
			memmove (str, str + toRemoveAtHead, newLength * sizeof (T));
	}
	return newLength;
}

// "trim" trims the leading and trailing unwanted characters from the string.
//-----------------------------------------------------------------------------
bool String::trim (String::CharGroup group)
{
	if (isEmpty ())
		return false;

	uint32 newLength;

	// The two "not" groups use the opposite test: func checks for the wanted characters, and false
	// selects what is cut off.
	switch (group)
	{
		case kSpace:
			if (isWide)
				newLength = performTrim<char16> (buffer16, len, iswspace, true);
			else
				newLength = performTrim<char8> (buffer8, len, isspace, true);
			break;

		case kNotAlphaNum:
			if (isWide)
				newLength = performTrim<char16> (buffer16, len, iswalnum, false);
			else
				newLength = performTrim<char8> (buffer8, len, isalnum, false);
			break;

		case kNotAlpha:
			if (isWide)
				newLength = performTrim<char16> (buffer16, len, iswalpha, false);
			else
				newLength = performTrim<char8> (buffer8, len, isalpha, false);
			break;

		default: // Undefined enum value
			return false;
	}

	if (newLength != len)
	{
		// Shortens the buffer and writes the terminator at the new end. True is returned only if
		// something was removed.
		resize (newLength, isWide);
		len = newLength;
		return true;
	}
	return false;
}

//-----------------------------------------------------------------------------
template <class T, class F>
static uint32 performRemove (T* str, uint32 length, F func, bool funcResult)
{
	T* p = str;

	// Like performTrim, but anywhere in the text. After a removal p stays where it is, because the
	// next character has moved to this position.
	while (*p)
	{
		if ((func (*p) != 0) == funcResult)
		{
			// Counts the characters behind p plus the terminator: in "a b" with p at index 1 it is
			// 3 - 1 = 2, for 'b' and the 0. The text therefore stays terminated, and the loop can
			// end on it.
			size_t toMove = length - (p - str);
			memmove (p, p + 1, toMove * sizeof (T));
			length--;
		}
		else
			p++;
	}
	return length;
}
//-----------------------------------------------------------------------------
void String::removeChars (CharGroup group)
{
	if (isEmpty ())
		return;

	uint32 newLength;

	// Same groups and tests as in trim; an unknown group leaves the string unchanged.
	switch (group)
	{
		case kSpace:
			if (isWide)
				newLength = performRemove<char16> (buffer16, len, iswspace, true);
			else
				newLength = performRemove<char8> (buffer8, len, isspace, true);
			break;

		case kNotAlphaNum:
			if (isWide)
				newLength = performRemove<char16> (buffer16, len, iswalnum, false);
			else
				newLength = performRemove<char8> (buffer8, len, isalnum, false);
			break;

		case kNotAlpha:
			if (isWide)
				newLength = performRemove<char16> (buffer16, len, iswalpha, false);
			else
				newLength = performRemove<char8> (buffer8, len, isalpha, false);
			break;

		default: // Undefined enum value
			return;
	}

	if (newLength != len)
	{
		// The text is already correct and terminated; this gives back the unused memory and brings
		// len in line.
		resize (newLength, isWide);
		len = newLength;
	}
}

//-----------------------------------------------------------------------------
template <class T>
static uint32 performRemoveChars (T* str, uint32 length, const T* toRemove)
{
	T* p = str;

	// Removes every character that occurs in toRemove, in place. The inner loop looks up the
	// current character in that list, and the move works as in performRemove, terminator included.
	while (*p)
	{
		bool found = false;
		const T* rem = toRemove;
		while (*rem)
		{
			if (*p == *rem)
			{
				found = true;
				break;
			}
			rem++;
		}

		if (found)
		{
			size_t toMove = length - (p - str);
			memmove (p, p + 1, toMove * sizeof (T));
			length--;
		}
		else
			p++;
	}
	return length;
}

//-----------------------------------------------------------------------------
bool String::removeChars8 (const char8* toRemove)
{
	// With nothing to remove the call counts as successful; false is only returned if the list of
	// characters cannot be converted.
	if (isEmpty () || toRemove == nullptr)
		return true;

	if (isWide)
	{
		// The list is converted to the width of the string, never the other way round, so the
		// string keeps its width.
		String wStr (toRemove);
		if (wStr.toWideString () == false)
			return false;
		return removeChars16 (wStr.text16 ());
	}

	uint32 newLength = performRemoveChars<char8> (buffer8, len, toRemove);

	if (newLength != len)
	{
		resize (newLength, false);
		len = newLength;
	}
	return true;
}

//-----------------------------------------------------------------------------
bool String::removeChars16 (const char16* toRemove)
{
	if (isEmpty () || toRemove == nullptr)
		return true;

	if (!isWide)
	{
		// The list is narrowed for an 8-bit string; characters that do not exist in that encoding
		// cannot be in the string either, but their substitutes then take part in the comparison.
		String str8 (toRemove);
		if (str8.toMultiByte () == false)
			return false;
		return removeChars8 (str8.text8 ());
	}

	uint32 newLength = performRemoveChars<char16> (buffer16, len, toRemove);

	if (newLength != len)
	{
		resize (newLength, true);
		len = newLength;
	}
	return true;
}

//-----------------------------------------------------------------------------
String& String::printf (const char8* format, ...)
{
	// Formats into a stack buffer and copies the result, so the arguments may refer to this
	// string's own text. Longer output is cut, and the string is narrow afterwards.
	char8 string[kPrintfBufferSize];

	va_list marker;
	va_start (marker, format);

	vsnprintf (string, kPrintfBufferSize - 1, format, marker);
	return assign (string);
}

//-----------------------------------------------------------------------------
String& String::printf (const char16* format, ...)
{
	// Wide version; the result makes the string wide, whatever it was before.
	char16 string[kPrintfBufferSize];

	va_list marker;
	va_start (marker, format);

	vsnwprintf (string, kPrintfBufferSize - 1, format, marker);
	return assign (string);
}

//-----------------------------------------------------------------------------
String& String::vprintf (const char8* format, va_list args)
{
	// For callers that have their own variable arguments; args is used up by this call.
	char8 string[kPrintfBufferSize];

	vsnprintf (string, kPrintfBufferSize - 1, format, args);
	return assign (string);
}

//-----------------------------------------------------------------------------
String& String::vprintf (const char16* format, va_list args)
{
	char16 string[kPrintfBufferSize];

	vsnwprintf (string, kPrintfBufferSize - 1, format, args);
	return assign (string);
}

//-----------------------------------------------------------------------------
String& String::printInt64 (int64 value)
{
	// Keeps the current width of the string, since printf would otherwise set it by the type of
	// its format.
	if (isWide)
	{
#if SMTG_CPP11
		return String::printf (STR ("%") STR (FORMAT_INT64A), value);
#else
		return String::printf (STR ("%" FORMAT_INT64A), value);
#endif
	}
	else
		return String::printf ("%" FORMAT_INT64A, value);
}

//-----------------------------------------------------------------------------
String& String::printFloat (double value, uint32 maxPrecision)
{
	// A double holds about 16 significant decimal digits, so more would only print noise.
	static constexpr auto kMaxAfterCommaResolution = 16;
	// escape point for integer values, avoid unnecessary complexity later on
	const bool withinInt64Boundaries = value <= std::numeric_limits<int64>::max () &&
	                                   value >= std::numeric_limits<int64>::lowest ();
	// Whole numbers, or a precision of 0, are printed as integers. The conversion cuts the
	// fraction and does not round, so 2.7 with precision 0 gives 2. The range was checked first
	// because a larger double cannot be converted to int64.
	if (withinInt64Boundaries && (maxPrecision == 0 || std::round (value) == value))
		return printInt64 (value);

	const auto absValue = std::abs (value);
	// Estimates how many digits are taken up by the size of the number, for example 3 for 1234.5,
	// as log10 is about 3.09. This reduces the decimals to at most 16 - 3 = 13.
	const uint32 valueExponent = absValue >= 1 ? std::log10 (absValue) : -std::log10 (absValue) + 1;

	maxPrecision = std::min<uint32> (kMaxAfterCommaResolution - valueExponent, maxPrecision);

	// Uses this string as scratch space for the real format: with precision 6 it now holds
	// "%.6lf".
	if (isWide)
		printf (STR ("%s%dlf"), STR ("%."), maxPrecision);
	else
		printf ("%s%dlf", "%.", maxPrecision);

	// The format is this string's own text. This works because printf writes the result to a
	// separate buffer before it assigns it.
	if (isWide)
		printf (text16 (), value);
	else
		printf (text8 (), value);

	// trim trail zeros
	for (int32 i = length () - 1; i >= 0; i--)
	{
		// Goes from the end to the front: "2.500000" loses its zeros and stops at '5', which gives
		// "2.5". If the point is reached, as with "2.000", it is removed too and the loop ends, so
		// zeros of the integer part are not touched.
		if ((isWide && testChar16 (i, '0')) || testChar8 (i, '0'))
			remove (i);
		else if ((isWide && testChar16 (i, '.')) || testChar8 (i, '.'))
		{
			remove (i);
			break;
		}
		else
			break;
	}

	return *this;
}

//-----------------------------------------------------------------------------
bool String::incrementTrailingNumber (uint32 width, tchar separator, uint32 minNumber,
                                      bool applyOnlyFormat)
{
	// Limits the padded number to a size that the fixed buffers below can hold.
	if (width > 32)
		return false;

	// Without a trailing number the string gets 1, or minNumber if that is larger.
	int64 number = 1;
	int32 index = getTrailingNumberIndex ();
	if (index >= 0)
	{
		// With applyOnlyFormat the number keeps its value and is only written again with the new
		// width and separator.
		if (scanInt64 (number, index))
			if (!applyOnlyFormat)
				number++;

		// An existing separator is removed together with the number; otherwise it would appear
		// twice, as it is added again below.
		if (separator != 0 && index > 0 && testChar (index - 1, separator) == true)
			index--;

		remove (index);
	}

	// minNumber is a lower limit for the result, not a step.
	if (number < minNumber)
		number = minNumber;

	if (isWide)
	{
		char16 format[64];
		char16 trail[128];
		if (separator && isEmpty () == false)
		{
			// Two steps: the first builds the format from width, "%c%02u" for 2, and the second
			// prints with it. "Track 9" with a space as separator becomes "Track 10", and "Track"
			// becomes "Track 01".
			sprintf16 (format, STR16 ("%%c%%0%uu"), width);
			sprintf16 (trail, format, separator, (uint32)number);
		}
		else
		{
			// No separator if none was given or if the string consisted only of the number: "7"
			// with width 2 becomes "08".
			sprintf16 (format, STR16 ("%%0%uu"), width);
			sprintf16 (trail, format, (uint32)number);
		}
		append (trail);
	}
	else
	{
		// Same two steps for 8-bit strings, with snprintf keeping within both buffers.
		static constexpr auto kFormatSize = 64u;
		static constexpr auto kTrailSize = 64u;
		char format[kFormatSize];
		char trail[kTrailSize];
		if (separator && isEmpty () == false)
		{
			snprintf (format, kFormatSize, "%%c%%0%uu", width);
			snprintf (trail, kTrailSize, format, separator, (uint32)number);
		}
		else
		{
			snprintf (format, kFormatSize, "%%0%uu", width);
			snprintf (trail, kTrailSize, format, (uint32)number);
		}
		append (trail);
	}

	return true;
}

//-----------------------------------------------------------------------------
void String::toLower (uint32 index)
{
	// Changes one character in place; an index outside the text is ignored.
	if (buffer && index < len)
	{
		if (isWide)
			buffer16[index] = ConstString::toLower (buffer16[index]);
		else
			buffer8[index] = ConstString::toLower (buffer8[index]);
	}
}

//-----------------------------------------------------------------------------
void String::toLower ()
{
	int32 i = len;
	if (buffer && i > 0)
	{
		if (isWide)
		{
#if SMTG_OS_MACOS
			// Lets CoreFoundation work directly on the string's buffer. The capacity is len + 1,
			// the size of the buffer with its terminator, and kCFAllocatorNull leaves the
			// ownership of the memory with this string.
			CFMutableStringRef cfStr = CFStringCreateMutableWithExternalCharactersNoCopy (
			    kCFAllocator, (UniChar*)buffer16, len, len + 1, kCFAllocatorNull);
			CFStringLowercase (cfStr, NULL);
			CFRelease (cfStr);
#else
			// Converts one character for one, so neither the length nor the buffer changes.
			char16* c = buffer16;
			while (i--)
			{
				*c = ConstString::toLower (*c);
				c++;
			}
#endif
		}
		else
		{
			char8* c = buffer8;
			while (i--)
			{
				*c = ConstString::toLower (*c);
				c++;
			}
		}
	}
}

//-----------------------------------------------------------------------------
void String::toUpper (uint32 index)
{
	// Counterpart of toLower with an index, with the same range check.
	if (buffer && index < len)
	{
		if (isWide)
			buffer16[index] = ConstString::toUpper (buffer16[index]);
		else
			buffer8[index] = ConstString::toUpper (buffer8[index]);
	}
}

//-----------------------------------------------------------------------------
void String::toUpper ()
{
	int32 i = len;
	if (buffer && i > 0)
	{
		if (isWide)
		{
#if SMTG_OS_MACOS
			// Uppercase version of the in-place conversion in toLower, with the same capacity and
			// ownership rules.
			CFMutableStringRef cfStr = CFStringCreateMutableWithExternalCharactersNoCopy (
			    kCFAllocator, (UniChar*)buffer16, len, len + 1, kCFAllocatorNull);
			CFStringUppercase (cfStr, NULL);
			CFRelease (cfStr);
#else
			char16* c = buffer16;
			while (i--)
			{
				*c = ConstString::toUpper (*c);
				c++;
			}
#endif
		}
		else
		{
			char8* c = buffer8;
			while (i--)
			{
				*c = ConstString::toUpper (*c);
				c++;
			}
		}
	}
}

//-----------------------------------------------------------------------------
bool String::fromVariant (const FVariant& var)
{
	// Text is copied in its own width, while numbers are printed in the current width of the
	// string.
	switch (var.getType ())
	{
		case FVariant::kString8:
		{
			assign (var.getString8 ());
			return true;
		}

		case FVariant::kString16:
		{
			assign (var.getString16 ());
			return true;
		}

		case FVariant::kFloat:
		{
			printFloat (var.getFloat ());
			return true;
		}

		case FVariant::kInteger:
		{
			printInt64 (var.getInt ());
			return true;
		}

		case FVariant::kObject:
			// An object is used only if it offers IString; the reference obtained by the query is
			// held by the smart pointer and released at the end of the block.
			if (auto string = ICast<Steinberg::IString> (var.getObject ()))
			{
				if (string->isWideString ())
					assign (string->getText16 ());
				else
					assign (string->getText8 ());
			}
			return true;

		// A variant without a usable type empties the string, and false is returned.
		default: remove ();
	}
	return false;
}

//-----------------------------------------------------------------------------
void String::toVariant (FVariant& var) const
{
	if (isWide)
	{
		// Passes the text without making the variant its owner, so this string still frees the
		// buffer. passToVariant is the version that hands the memory over.
		var.setString16 (text16 ());
	}
	else
	{
		var.setString8 (text8 ());
	}
}

//-----------------------------------------------------------------------------
bool String::fromAttributes (IAttributes* a, IAttrID attrID)
{
	FVariant variant;
	// If the attribute cannot be read, the string keeps its content.
	if (a->get (attrID, variant) == kResultTrue)
		return fromVariant (variant);
	return false;
}

//-----------------------------------------------------------------------------
bool String::toAttributes (IAttributes* a, IAttrID attrID)
{
	FVariant variant;
	// The variant refers to this string's text, which therefore has to remain unchanged until set
	// has returned.
	toVariant (variant);
	if (a->set (attrID, variant) == kResultTrue)
		return true;
	return false;
}

// "swapContent" swaps ownership of the strings pointed to
//-----------------------------------------------------------------------------
void String::swapContent (String& s)
{
	// Exchanges pointer, length and width without copying text. All three belong together: a
	// buffer with the wrong width flag would be misread.
	void* tmp = s.buffer;
	uint32 tmpLen = s.len;
	bool tmpWide = s.isWide;
	s.buffer = buffer;
	s.len = len;
	s.isWide = isWide;
	buffer = tmp;
	len = tmpLen;
	isWide = tmpWide;
}

//-----------------------------------------------------------------------------
void String::take (String& other)
{
	// Frees the own buffer and takes over the width in one step, so only pointer and length are
	// left to copy.
	resize (0, other.isWide);
	buffer = other.buffer;
	len = other.len;

	// The other string must not keep the pointer, as its destructor would free the buffer a second
	// time.
	other.buffer = nullptr;
	other.len = 0;
}

//-----------------------------------------------------------------------------
void String::take (void* b, bool wide)
{
	// Takes ownership of b, which will later be freed or reallocated here. It therefore has to
	// come from the matching heap functions, be zero-terminated and really have the given width.
	resize (0, wide);
	buffer = b;
	isWide = wide;
	// No length was passed in, so it is found by looking for the terminator.
	updateLength ();
}

//-----------------------------------------------------------------------------
void* String::pass ()
{
	// Hands the buffer to the caller, who has to free it from now on; the string is empty
	// afterwards. The width flag is kept, so the caller can still ask how to read the buffer.
	void* res = buffer;
	len = 0;
	buffer = nullptr;
	return res;
}

//-----------------------------------------------------------------------------
void String::passToVariant (FVariant& var)
{
	// pass () clears buffer and length but not isWide, so the test below still tells the width of
	// the passed text.
	void* passed = pass ();

	if (isWide)
	{
		if (passed)
		{
			var.setString16 ((const char16*)passed);
			// Makes the variant responsible for freeing the text, which this string no longer
			// owns.
			var.setOwner (true);
		}
		else
			var.setString16 (kEmptyString16);
	}
	else
	{
		// An empty string has no buffer to give away; the variant then refers to a constant empty
		// text and must not own it.
		if (passed)
		{
			var.setString8 ((const char8*)passed);
			var.setOwner (true);
		}
		else
			var.setString8 (kEmptyString8);
	}
}

//-----------------------------------------------------------------------------
unsigned char* String::toPascalString (unsigned char* buf)
{
	if (buffer)
	{
		if (isWide)
		{
			// The format stores bytes, so wide text is converted in a copy and the call repeated
			// with that.
			String tmp (*this);
			tmp.toMultiByte ();
			return tmp.toPascalString (buf);
		}

		int32 length = len;
		// The length has to fit in the first byte, so longer text is cut to 255 characters.
		if (length > 255)
			length = 255;
		buf[0] = (uint8)length;
		// Counts down to 0 inclusive and copies one element more than the length: "abc" becomes 3,
		// 'a', 'b', 'c', 0. buf therefore needs two bytes more than the text, up to 257.
		while (length >= 0)
		{
			buf[length + 1] = buffer8[length];
			length--;
		}
		return buf;
	}

	*buf = 0;
	return buf;
}

//-----------------------------------------------------------------------------
const String& String::fromPascalString (const unsigned char* buf)
{
	resize (0, false);
	isWide = 0;
	int32 length = buf[0];
	// One more than needed, so that a buffer exists even for an empty source: resize (0) would
	// leave buffer8 null, and the next line writes to it.
	resize (length + 1, false);
	buffer8[length] = 0;	// cannot be removed, because we only do the 0-termination for multibyte buffer8
	// Shifts by one, as the first byte of buf is the length and not text.
	while (--length >= 0)
		buffer8[length] = buf[length + 1];
	len = buf[0];
	return *this;
}

#if SMTG_OS_MACOS

//-----------------------------------------------------------------------------
bool String::fromCFStringRef (const void* cfStr, uint32 encoding)
{
	if (cfStr == 0)
		return false;

	CFStringRef strRef = (CFStringRef)cfStr;
	// The current width of this string decides how the text is stored, not the contents of cfStr.
	// The reference stays with the caller and is not released here.
	if (isWide)
	{
		CFRange range = {0, CFStringGetLength (strRef)};
		CFIndex usedBytes;
		if (resize (static_cast<int32> (range.length + 1), true))
		{
			// 0xFFFF again means no encoding given; in this branch it selects UTF-16.
			if (encoding == 0xFFFF)
				encoding = kCFStringEncodingUnicode;
			if (CFStringGetBytes (strRef, range, encoding, ' ', false, (UInt8*)buffer16,
			                      range.length * 2, &usedBytes) > 0)
			{
				// usedBytes counts bytes, so half of it is the index behind the last 16-bit
				// character.
				buffer16[usedBytes / 2] = 0;
				this->len = strlen16 (buffer16);
				return true;
			}
		}
	}
	else
	{
		if (cfStr == 0)
			return false;
		if (encoding == 0xFFFF)
			encoding = kCFStringEncodingASCII;
		// Allows two bytes per character, and one more for the terminator is added in the next
		// line. If the encoded text needs more, CFStringGetCString fails and the method returns
		// false.
		int32 len = static_cast<int32> (CFStringGetLength (strRef) * 2);
		if (resize (++len, false))
		{
			if (CFStringGetCString (strRef, buffer8, len, encoding))
			{
				this->len = static_cast<int32> (strlen (buffer8));
				return true;
			}
		}
	}

	return false;
}

//-----------------------------------------------------------------------------
void* ConstString::toCFStringRef (uint32 encoding, bool mutableCFString) const
{
	// The caller receives a new reference and has to CFRelease it. A mutable one is needed for
	// in-place work, such as normalize.
	if (mutableCFString)
	{
		CFMutableStringRef str = CFStringCreateMutable (kCFAllocator, 0);
		if (isWide)
		{
			// The characters are already UTF-16, so they are appended with their count, and
			// encoding is not used.
			CFStringAppendCharacters (str, (const UniChar*)buffer16, len);
			return str;
		}
		else
		{
			if (encoding == 0xFFFF)
				encoding = kCFStringEncodingASCII;
			CFStringAppendCString (str, buffer8, encoding);
			return str;
		}
	}
	else
	{
		if (isWide)
		{
			if (encoding == 0xFFFF)
				encoding = kCFStringEncodingUnicode;
			// The length is given in bytes, two for each character; false says that the data does
			// not start with a byte order mark.
			return (void*)CFStringCreateWithBytes (kCFAllocator, (const unsigned char*)buffer16,
			                                       len * 2, encoding, false);
		}
		else
		{
			if (encoding == 0xFFFF)
				encoding = kCFStringEncodingASCII;
			// A string without buffer becomes an empty CFString.
			if (buffer8)
				return (void*)CFStringCreateWithCString (kCFAllocator, buffer8, encoding);
			else
				return (void*)CFStringCreateWithCString (kCFAllocator, "", encoding);
		}
	}
	return nullptr;
}

#endif

//-----------------------------------------------------------------------------
uint32 hashString8 (const char8* s, uint32 m)
{
	// Polynomial hash with factor 64, reduced by m at every step, so the result is below m and can
	// be used as a table index; m must not be 0. "ab" with m = 101: 97, then (64 * 97 + 98) % 101
	// = 6306 % 101 = 44. Null and empty strings give 0.
	uint32 h = 0;
	if (s)
	{
		for (h = 0; *s != '\0'; s++)
			h = (64 * h + *s) % m;
	}
	return h;
}

//-----------------------------------------------------------------------------
uint32 hashString16 (const char16* s, uint32 m)
{
	uint32 h = 0;
	if (s)
	{
		// Same calculation as in hashString8, but for each 16-bit character, so plain ASCII text
		// has the same hash in both widths.
		for (h = 0; *s != 0; s++)
			h = (64 * h + *s) % m;
	}
	return h;
}

//------------------------------------------------------------------------
template <class T>
int32 tstrnatcmp (const T* s1, const T* s2, bool caseSensitive = true)
{
	// Null pointers are ordered before any text and are equal to each other.
	if (s1 == nullptr && s2 == nullptr)
		return 0;
	if (s1 == nullptr)
		return -1;
	if (s2 == nullptr)
		return 1;

	while (*s1 && *s2)
	{
		// Digits are compared as numbers only if both texts have one at this point; a digit
		// against a letter is an ordinary character comparison.
		if (ConstString::isCharDigit (*s1) && ConstString::isCharDigit (*s2))
		{
			int32 s1LeadingZeros = 0;
			// Leading zeros do not change the value, so they are skipped, but counted to decide
			// between otherwise equal numbers.
			while (*s1 == '0')
			{
				s1++; // skip leading zeros
				s1LeadingZeros++;
			}
			int32 s2LeadingZeros = 0;
			while (*s2 == '0')
			{
				s2++; // skip leading zeros
				s2LeadingZeros++;
			}

			// Without leading zeros, the number with more digits is the larger one. "file9" and
			// "file10" have 1 and 2 digits here, and the result 1 - 2 = -1 puts "file9" first. The
			// numbers are never converted, so they can be of any length.
			int32 countS1Digits = 0;
			while (*(s1 + countS1Digits) && ConstString::isCharDigit (*(s1 + countS1Digits)))
				countS1Digits++;
			int32 countS2Digits = 0;
			while (*(s2 + countS2Digits) && ConstString::isCharDigit (*(s2 + countS2Digits)))
				countS2Digits++;

			if (countS1Digits != countS2Digits)
				return countS1Digits - countS2Digits; // one number is longer than the other

			for (int32 i = 0; i < countS1Digits; i++)
			{
				// countS1Digits == countS2Digits
				if (*s1 != *s2)
					return (int32) (*s1 - *s2); // the digits differ
				// Moves both pointers past the equal digits, so the comparison goes on behind the
				// numbers.
				s1++;
				s2++;
			}

			// Equal values are ordered by their leading zeros: "a01" and "a1" give 1 - 0 = 1, so
			// "a1" comes first. Otherwise different texts could be reported as equal.
			if (s1LeadingZeros != s2LeadingZeros)
				return s1LeadingZeros - s2LeadingZeros; // differentiate by the number of leading zeros
		}
		else
		{
			if (caseSensitive == false)
			{
				// Without case sensitivity both characters are compared in uppercase.
				T srcToUpper = static_cast<T> (toupper (*s1));
				T dstToUpper = static_cast<T> (toupper (*s2));
				if (srcToUpper != dstToUpper)
					return (int32) (srcToUpper - dstToUpper);
			}
			else if (*s1 != *s2)
				return (int32) (*s1 - *s2);

			s1++;
			s2++;
		}
	}

	// At least one text has ended here. If both did they are equal; otherwise the shorter one,
	// being the beginning of the other, comes first.
	if (*s1 == 0 && *s2 == 0)
		return 0;
	if (*s1 == 0)
		return -1;
	if (*s2 == 0)
		return 1;
	return (int32) (*s1 - *s2);
}

//------------------------------------------------------------------------
int32 strnatcmp8 (const char8* s1, const char8* s2, bool caseSensitive /*= true*/)
{
	return tstrnatcmp (s1, s2, caseSensitive);
}

//------------------------------------------------------------------------
int32 strnatcmp16 (const char16* s1, const char16* s2, bool caseSensitive /*= true*/)
{
	return tstrnatcmp (s1, s2, caseSensitive);
}

//-----------------------------------------------------------------------------
// StringObject Implementation
//-----------------------------------------------------------------------------
void PLUGIN_API StringObject::setText (const char8* text)
{
	// The interface methods forward to String; assign copies the text, so the caller may free it
	// after the call.
	assign (text);
}

//-----------------------------------------------------------------------------
void PLUGIN_API StringObject::setText8 (const char8* text)
{
	assign (text);
}

//-----------------------------------------------------------------------------
void PLUGIN_API StringObject::setText16 (const char16* text)
{
	// The type of the argument selects the 16-bit assign, which makes the string wide.
	assign (text);
}

//-----------------------------------------------------------------------------
const char8* PLUGIN_API StringObject::getText8 ()
{
	return text8 ();
}

//-----------------------------------------------------------------------------
const char16* PLUGIN_API StringObject::getText16 ()
{
	return text16 ();
}

//-----------------------------------------------------------------------------
void PLUGIN_API StringObject::take (void* s, bool _isWide)
{
	// The qualified name selects the String method, as an unqualified call would find this method
	// again. The object takes over s, under the conditions of String::take.
	String::take (s, _isWide);
}

//-----------------------------------------------------------------------------
bool PLUGIN_API StringObject::isWideString () const
{
	// Qualified for the same reason: without String:: the method would call itself.
	return String::isWideString ();
}

//------------------------------------------------------------------------
} // namespace Steinberg
