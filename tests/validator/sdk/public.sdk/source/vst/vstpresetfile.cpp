//------------------------------------------------------------------------
// Project     : VST SDK
//
// Category    : Helpers
// Filename    : public.sdk/source/vst/vstpresetfile.cpp
// Created by  : Steinberg, 03/2006
// Description : VST 3 Preset File Format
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

#include "vstpresetfile.h"
#include <algorithm>

namespace Steinberg {
namespace Vst {

//------------------------------------------------------------------------
// Preset Chunk IDs
//------------------------------------------------------------------------
static const ChunkID commonChunks[kNumPresetChunks] = {
	{'V', 'S', 'T', '3'},	// kHeader
	{'C', 'o', 'm', 'p'},	// kComponentState
	{'C', 'o', 'n', 't'},	// kControllerState
	{'P', 'r', 'o', 'g'},	// kProgramData
	{'I', 'n', 'f', 'o'},	// kMetaInfo
	{'L', 'i', 's', 't'}	// kChunkList
};

//------------------------------------------------------------------------
// Preset Header: header id + version + class id + list offset
static const int32 kFormatVersion = 1;
// The class ID is stored as 32 text characters, with no terminating null in the file.
static const int32 kClassIDSize = 32; // ASCII-encoded FUID
// With a 4-byte chunk ID, a 4-byte version and an 8-byte TSize, the header takes 4 + 4 + 32 + 8 =
// 48 bytes, so the first chunk starts at offset 48.
static const int32 kHeaderSize = sizeof (ChunkID) + sizeof (int32) + kClassIDSize + sizeof (TSize);
// The list offset is the last header field, at 48 - 8 = 40. writeChunkList patches it there once
// the real position is known.
static const int32 kListOffsetPos = kHeaderSize - sizeof (TSize);

//------------------------------------------------------------------------
const ChunkID& getChunkID (ChunkType type)
{
	// The type is used directly as an index, so the order of commonChunks must match the ChunkType
	// values, and kNumPresetChunks itself is not a legal argument.
	return commonChunks[type];
}

#ifdef verify
#undef verify
#endif

//------------------------------------------------------------------------
inline bool verify (tresult result)
{
	// kNotImplemented counts as success, so a plug-in that does not support a state call does not
	// make the whole save or load fail. On saving, such a call simply leaves an empty chunk if it
	// wrote nothing.
	return result == kResultOk || result == kNotImplemented;
}

//------------------------------------------------------------------------
bool copyStream (IBStream* inStream, IBStream* outStream)
{
	// A null stream on either side is reported as failure, which lets the store methods that take
	// a stream pass their argument on unchecked.
	if (!inStream || !outStream)
		return false;

	// Data moves in blocks of up to 8192 bytes through the stack, so no heap memory is needed
	// whatever the length of the source.
	int8 buffer[8192];
	int32 read = 0;
	int32 written = 0;
	while (inStream->read (buffer, 8192, &read) == kResultTrue && read > 0)
	{
		// Only the bytes delivered by the last read are written, not the full buffer. A failed
		// write aborts the copy and leaves the part already written in the output stream.
		if (outStream->write (buffer, read, &written) != kResultTrue)
		{
			return false;
		}
	}
	// A source that delivers no bytes at all also ends here, so an empty copy is a success and
	// gives a chunk of size 0.
	return true;
}

//------------------------------------------------------------------------
// PresetFile
//------------------------------------------------------------------------
bool PresetFile::savePreset (IBStream* stream, const FUID& classID, IComponent* component,
                             IEditController* editController, const char* xmlBuffer, int32 xmlSize)
{
	// The class ID must be set before writeHeader, which puts it into the file. The chunks then
	// follow in stream order and the list comes last, because it needs the offset and size of each
	// chunk. If a step fails, the header still holds list offset 0, which readChunkList rejects.
	PresetFile pf (stream);
	pf.setClassID (classID);
	if (!pf.writeHeader ())
		return false;

	// The component is required: it is dereferenced without a null check, while the controller and
	// the XML below are optional.
	if (!pf.storeComponentState (component))
		return false;

	if (editController && !pf.storeControllerState (editController))
		return false;

	if (xmlBuffer && !pf.writeMetaInfo (xmlBuffer, xmlSize))
		return false;

	return pf.writeChunkList ();
}

//------------------------------------------------------------------------
bool PresetFile::savePreset (IBStream* stream, const FUID& classID, IBStream* componentStream,
                             IBStream* editStream, const char* xmlBuffer, int32 xmlSize)
{
	// Same sequence as the overload above, but the states are copied from streams. They are read
	// from their current positions, so the caller has to rewind them first if they were just
	// written.
	PresetFile pf (stream);
	pf.setClassID (classID);
	if (!pf.writeHeader ())
		return false;

	// A null componentStream fails here through copyStream, whereas a null editStream just omits
	// the controller chunk.
	if (!pf.storeComponentState (componentStream))
		return false;

	if (editStream && !pf.storeControllerState (editStream))
		return false;

	if (xmlBuffer && !pf.writeMetaInfo (xmlBuffer, xmlSize))
		return false;

	return pf.writeChunkList ();
}

//------------------------------------------------------------------------
bool PresetFile::loadPreset (IBStream* stream, const FUID& classID, IComponent* component,
                             IEditController* editController, std::vector<FUID>* otherClassIDArray)
{
	// Nothing is handed to the plug-in until the list has been read and the class ID accepted.
	// After that, a failure can leave the component already changed while the controller is not,
	// since there is no rollback.
	PresetFile pf (stream);
	if (!pf.readChunkList ())
		return false;

	// A preset of another class is accepted only if the caller lists that class ID in
	// otherClassIDArray. Without an array, the IDs must be equal.
	if (pf.getClassID () != classID)
	{
		if (otherClassIDArray)
		{
			// continue to load only if found in supported ID else abort load
			if (std::find (otherClassIDArray->begin (), otherClassIDArray->end (),
			               pf.getClassID ()) == otherClassIDArray->end ())
				return false;
		}
		else
			return false;
	}

	// The component chunk is mandatory: a preset without it fails to load.
	if (!pf.restoreComponentState (component))
		return false;

	// The controller first gets the component state, then its own state. Keeping this order lets
	// the controller-only data be applied on top of values derived from the component.
	if (editController)
	{
		// assign component state to controller
		if (!pf.restoreComponentState (editController))
			return false;

		// restore controller-only state (if present)
		if (pf.contains (kControllerState) && !pf.restoreControllerState (editController))
			return false;
	}
	return true;
}

//------------------------------------------------------------------------
PresetFile::PresetFile (IBStream* stream) : stream (stream)
{
	// Clears the table so that unused entries hold zero offsets and sizes. The valid ones are
	// those below entryCount.
	memset (entries, 0, sizeof (entries));

	if (stream)
		stream->addRef ();
}

//------------------------------------------------------------------------
PresetFile::~PresetFile ()
{
	// Gives back the reference taken in the constructor. The caller's own reference is untouched,
	// so the stream may outlive this object.
	if (stream)
		stream->release ();
}

//------------------------------------------------------------------------
const PresetFile::Entry* PresetFile::getEntry (ChunkType which) const
{
	// Linear search that returns the first match. The pointer leads into the entries array, so it
	// must not be used after the table has been read again or its slot rewritten.
	const ChunkID& id = getChunkID (which);
	for (int32 i = 0; i < entryCount; i++)
		if (isEqualID (entries[i].id, id))
			return &entries[i];
	return nullptr;
}

//------------------------------------------------------------------------
const PresetFile::Entry* PresetFile::getLastEntry () const
{
	// Last in the table also means last in the file as long as chunks are stored in ascending
	// offset order, which prepareMetaInfoUpdate relies on.
	return entryCount > 0 ? &entries[entryCount - 1] : nullptr;
}

//------------------------------------------------------------------------
bool PresetFile::readID (ChunkID id)
{
	// Success is judged by the byte count and not by the returned result, so a stream that does
	// not report numBytesRead makes this fail. The stream must not be null here or in the other
	// read and write helpers.
	int32 numBytesRead = 0;
	stream->read (id, sizeof (ChunkID), &numBytesRead);
	return numBytesRead == sizeof (ChunkID);
}

//------------------------------------------------------------------------
bool PresetFile::writeID (const ChunkID id)
{
	// The cast removes const because IBStream::write takes a non-const pointer.
	int32 numBytesWritten = 0;
	stream->write ((void*)id, sizeof (ChunkID), &numBytesWritten);
	return numBytesWritten == sizeof (ChunkID);
}

//------------------------------------------------------------------------
bool PresetFile::readEqualID (const ChunkID id)
{
	// The ID is consumed even if it does not match, so the stream has moved on by 4 bytes after a
	// mismatch.
	ChunkID temp = {0};
	return readID (temp) && isEqualID (temp, id);
}

//------------------------------------------------------------------------
bool PresetFile::readSize (TSize& size)
{
	int32 numBytesRead = 0;
	stream->read (&size, sizeof (TSize), &numBytesRead);
#if BYTEORDER == kBigEndian
	// Sizes and offsets are little-endian in the file, so big-endian machines swap after reading.
	// writeSize does the reverse before writing, and both must stay in step to keep presets
	// portable.
	SWAP_64 (size)
#endif
	return numBytesRead == sizeof (TSize);
}

//------------------------------------------------------------------------
bool PresetFile::writeSize (TSize size)
{
#if BYTEORDER == kBigEndian
	// Works on the by-value parameter, so the caller's variable keeps its native byte order.
	SWAP_64 (size)
#endif
	int32 numBytesWritten = 0;
	stream->write (&size, sizeof (TSize), &numBytesWritten);
	return numBytesWritten == sizeof (TSize);
}

//------------------------------------------------------------------------
bool PresetFile::readInt32 (int32& value)
{
	int32 numBytesRead = 0;
	stream->read (&value, sizeof (int32), &numBytesRead);
#if BYTEORDER == kBigEndian
	// Same little-endian rule as readSize, for the version, the entry count and the IDs in front
	// of program data.
	SWAP_32 (value)
#endif
	return numBytesRead == sizeof (int32);
}

//------------------------------------------------------------------------
bool PresetFile::writeInt32 (int32 value)
{
#if BYTEORDER == kBigEndian
	SWAP_32 (value)
#endif
	int32 numBytesWritten = 0;
	stream->write (&value, sizeof (int32), &numBytesWritten);
	return numBytesWritten == sizeof (int32);
}

//------------------------------------------------------------------------
bool PresetFile::seekTo (TSize offset)
{
	// Starts at -1 so that a failed seek which leaves result untouched cannot match a valid
	// offset. A stream that clamps the position also fails: asking for 200 and landing on 150
	// returns false.
	int64 result = -1;
	stream->seek (offset, IBStream::kIBSeekSet, &result);
	return result == offset;
}

//------------------------------------------------------------------------
bool PresetFile::readChunkList ()
{
	// Reading always starts at the beginning of the stream and replaces the previous table, so the
	// object can be read again after the stream has changed.
	seekTo (0);
	entryCount = 0;

	// The extra zeroed byte terminates the string for fromString, because the file holds just the
	// 32 characters.
	char8 classString[kClassIDSize + 1] = {0};

	// Read header
	int32 version = 0;
	TSize listOffset = 0;
	// The fields must be read in the order in which writeHeader wrote them, and && stops at the
	// first failure. The check listOffset > 0 rejects a file whose header still has the
	// placeholder 0, meaning the list was never written.
	if (!(readEqualID (getChunkID (kHeader)) && readInt32 (version) &&
	      verify (stream->read (classString, kClassIDSize)) && readSize (listOffset) &&
	      listOffset > 0 && seekTo (listOffset)))
		return false;

	classID.fromString (classString);

	// Read list
	int32 count = 0;
	if (!readEqualID (getChunkID (kChunkList)))
		return false;
	if (!readInt32 (count))
		return false;

	// The entries array has a fixed size, so a larger count from the file is cut to kMaxEntries. A
	// negative count skips the loop and ends in false.
	if (count > kMaxEntries)
		count = kMaxEntries;

	for (int32 i = 0; i < count; i++)
	{
		// entryCount grows only after ID, offset and size have all been read. If the data stops
		// inside the second of three entries, the first stays usable, the method returns true, and
		// the partly filled slot lies outside the valid range.
		Entry& e = entries[i];
		if (!(readID (e.id) && readSize (e.offset) && readSize (e.size)))
			break;

		entryCount++;
	}

	// A preset with an empty list is treated as unreadable.
	return entryCount > 0;
}

//------------------------------------------------------------------------
bool PresetFile::writeHeader ()
{
	// header id + version + class id + list offset (unknown yet)

	char8 classString[kClassIDSize + 1] = {0};
	// toString also writes a terminating null, hence the buffer of 33 characters. Only 32 of them
	// go to the file.
	classID.toString (classString);

	// The final 0 is a placeholder for the list offset. After success the stream stands at offset
	// 48, where the first chunk is expected.
	return seekTo (0) && writeID (getChunkID (kHeader)) && writeInt32 (kFormatVersion) &&
	       verify (stream->write (classString, kClassIDSize)) && writeSize (0);
}

//------------------------------------------------------------------------
bool PresetFile::writeChunkList ()
{
	// Update list offset
	TSize pos = 0;
	// The list goes to the current position, so the stream must stand at the end of the last chunk
	// when this is called.
	stream->tell (&pos);
	// Jumps back to offset 40 to replace the placeholder, then returns to write the list. With
	// chunks ending at 168, the header gets 168 and the list begins there.
	if (!(seekTo (kListOffsetPos) && writeSize (pos) && seekTo (pos)))
		return false;

	// Write list
	if (!writeID (getChunkID (kChunkList)))
		return false;
	// Each entry that follows takes 4 + 8 + 8 = 20 bytes, so a list of two entries occupies 4 + 4
	// + 40 = 48 bytes including its ID and count.
	if (!writeInt32 (entryCount))
		return false;

	for (int32 i = 0; i < entryCount; i++)
	{
		Entry& e = entries[i];
		if (!(writeID (e.id) && writeSize (e.offset) && writeSize (e.size)))
			return false;
	}
	return true;
}

//------------------------------------------------------------------------
bool PresetFile::beginChunk (Entry& e, ChunkType which)
{
	// Refusing here, before any payload is written, avoids data that could not be listed
	// afterwards.
	if (entryCount >= kMaxEntries)
		return false;

	const ChunkID& id = getChunkID (which);
	memcpy (e.id, &id, sizeof (ChunkID));
	// The chunk starts wherever the stream is now. The entry remains a local of the caller until
	// endChunk, so a failed payload write leaves the table as it was.
	stream->tell (&e.offset);
	e.size = 0;
	return true;
}

//------------------------------------------------------------------------
bool PresetFile::endChunk (Entry& e)
{
	// Checked again because the payload is written between the two calls and entries must not be
	// written past its end.
	if (entryCount >= kMaxEntries)
		return false;

	TSize pos = 0;
	stream->tell (&pos);
	// The size comes from the stream position, not from what the writer reports. A chunk begun at
	// 48 with the stream now at 148 gets size 100. The writer must therefore leave the stream at
	// the end of its data.
	e.size = pos - e.offset;
	entries[entryCount++] = e;
	return true;
}

//------------------------------------------------------------------------
bool PresetFile::readMetaInfo (char* xmlBuffer, int32& size)
{
	bool result = false;
	const Entry* e = getEntry (kMetaInfo);
	if (e)
	{
		// Meant for two calls: with a null buffer it returns the chunk length in size, then the
		// caller passes a buffer of that length. In the second call size is both the number of
		// bytes to read and, on return, the number read. The read is not limited to the chunk, and
		// no terminating null is added.
		if (xmlBuffer)
		{
			result = seekTo (e->offset) && verify (stream->read (xmlBuffer, size, &size));
		}
		else
		{
			size = (int32)e->size;
			result = size > 0;
		}
	}
	return result;
}

//------------------------------------------------------------------------
bool PresetFile::writeMetaInfo (const char* xmlBuffer, int32 size, bool forceWriting)
{
	// An existing chunk is replaced only with forceWriting.
	if (contains (kMetaInfo)) // already exists!
	{
		if (!forceWriting)
			return false;
	}
	// Must come before beginChunk, as it sets the write position and removes the old entry. The
	// old chunk list may follow directly and be overwritten, so writeChunkList has to be called
	// again afterwards.
	if (!prepareMetaInfoUpdate ())
		return false;

	// -1 asks for the length to be measured, which needs a null-terminated buffer. The terminator
	// itself is not stored.
	if (size == -1)
		size = (int32)strlen (xmlBuffer);

	Entry e = {};
	return beginChunk (e, kMetaInfo) && verify (stream->write ((void*)xmlBuffer, size)) &&
	       endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::prepareMetaInfoUpdate ()
{
	TSize writePos = 0;
	// A replacement may have a different length, so it is possible only for the last chunk.
	// Otherwise a longer text would run into the chunk behind it.
	const Entry* e = getEntry (kMetaInfo);
	if (e)
	{
		// meta info must be the last entry!
		if (e != getLastEntry ())
			return false;

		// The old offset is reused and the entry dropped, so endChunk fills the same slot again
		// and the table keeps one meta info entry.
		writePos = e->offset;
		entryCount--;
	}
	else
	{
		// entries must be sorted ascending by offset!
		e = getLastEntry ();
		// Appends behind the last chunk: with offset 148 and size 20, writing starts at 168. If
		// there are no chunks yet, it starts right after the header, at 48.
		writePos = e ? e->offset + e->size : kHeaderSize;
	}

	return seekTo (writePos);
}

//------------------------------------------------------------------------
bool PresetFile::writeChunk (const void* data, int32 size, ChunkType which)
{
	// One chunk per type, because getEntry would find only the first. The data goes to the current
	// stream position; this method does not seek.
	if (contains (which)) // already exists!
		return false;

	Entry e = {};
	return beginChunk (e, which) && verify (stream->write ((void*)data, size)) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::seekToComponentState ()
{
	// Leaves the stream at the first byte of the state. Unlike the restore methods, it sets no
	// limit at the end of the chunk.
	const Entry* e = getEntry (kComponentState);
	return e && seekTo (e->offset);
}

//------------------------------------------------------------------------
bool PresetFile::storeComponentState (IComponent* component)
{
	if (contains (kComponentState)) // already exists!
		return false;

	Entry e = {};
	// The component writes directly into the preset stream, and && ensures the entry is recorded
	// only if that succeeded.
	return beginChunk (e, kComponentState) && verify (component->getState (stream)) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::storeComponentState (IBStream* componentStream)
{
	if (contains (kComponentState)) // already exists!
		return false;

	Entry e = {};
	return beginChunk (e, kComponentState) && copyStream (componentStream, stream) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::restoreComponentState (IComponent* component)
{
	const Entry* e = getEntry (kComponentState);
	if (!e)
		return false;
	
	// The component sees the chunk as a stream of its own that starts at 0 and ends at e->size, so
	// it cannot read into the next chunk. owned takes over the initial reference and drops it on
	// return; a component that keeps the stream needs its own reference.
	auto readOnlyBStream = owned (new ReadOnlyBStream (stream, e->offset, e->size));
	return verify (component->setState (readOnlyBStream));
	
}

//------------------------------------------------------------------------
bool PresetFile::restoreComponentState (IEditController* editController)
{
	const Entry* e = getEntry (kComponentState);
	if (e)
	{
		// Hands the component's chunk, not the controller's, to setComponentState, so the
		// controller can match its parameters to the processor.
		auto readOnlyBStream = owned (new ReadOnlyBStream (stream, e->offset, e->size));
		return verify (editController->setComponentState (readOnlyBStream));
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::seekToControllerState ()
{
	const Entry* e = getEntry (kControllerState);
	return e && seekTo (e->offset);
}

//------------------------------------------------------------------------
bool PresetFile::storeControllerState (IEditController* editController)
{
	if (contains (kControllerState)) // already exists!
		return false;

	Entry e = {};
	return beginChunk (e, kControllerState) && verify (editController->getState (stream)) &&
	       endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::storeControllerState (IBStream* editStream)
{
	if (contains (kControllerState)) // already exists!
		return false;

	Entry e = {};
	return beginChunk (e, kControllerState) && copyStream (editStream, stream) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::restoreControllerState (IEditController* editController)
{
	const Entry* e = getEntry (kControllerState);
	if (e)
	{
		auto readOnlyBStream = owned (new ReadOnlyBStream (stream, e->offset, e->size));
		// An empty chunk is accepted even if the controller rejects it, since a controller without
		// a state of its own is saved with size 0.
		return verify (editController->setState (readOnlyBStream)) || e->size == 0;
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::storeProgramData (IBStream* inStream, ProgramListID listID)
{
	if (contains (kProgramData)) // already exists!
		return false;

	// Program presets write their header here, so setClassID must come first. This rewinds to
	// offset 0 and puts the chunk at 48, where it would overwrite chunks stored earlier. The
	// caller still has to call writeChunkList to finish the file.
	writeHeader ();

	Entry e = {};
	if (beginChunk (e, kProgramData))
	{
		// The list ID is the first 4 bytes inside the chunk and counts towards its size;
		// restoreProgramData skips it again.
		if (writeInt32 (listID))
		{
			if (!copyStream (inStream, stream))
				return false;

			return endChunk (e);
		}
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::storeProgramData (IProgramListData* programListData, ProgramListID listID,
                                   int32 programIndex)
{
	if (contains (kProgramData)) // already exists!
		return false;

	writeHeader ();

	Entry e = {};
	// The list ID precedes the data produced by the plug-in, giving the same layout as the stream
	// overload.
	return beginChunk (e, kProgramData) && writeInt32 (listID) &&
	       verify (programListData->getProgramData (listID, programIndex, stream)) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::restoreProgramData (IProgramListData* programListData,
                                     ProgramListID* programListID, int32 programIndex)
{
	const Entry* e = getEntry (kProgramData);
	ProgramListID savedProgramListID = -1;
	if (e && seekTo (e->offset))
	{
		if (readInt32 (savedProgramListID))
		{
			// A null programListID accepts whatever list the preset was saved from. Otherwise the
			// IDs must match, so a program is not loaded into a different list.
			if (programListID && *programListID != savedProgramListID)
				return false;

			// The ID has been consumed, so the section starts 4 bytes later and is 4 bytes
			// shorter. A chunk at 48 with size 104 becomes a stream of 100 bytes from offset 52.
			int32 alreadyRead = sizeof (int32);
			auto readOnlyBStream = owned (
			    new ReadOnlyBStream (stream, e->offset + alreadyRead, e->size - alreadyRead));
			return programListData && verify (programListData->setProgramData (
			                              savedProgramListID, programIndex, readOnlyBStream));
		}
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::storeProgramData (IUnitData* unitData, UnitID unitID)
{
	if (contains (kProgramData)) // already exists!
		return false;

	writeHeader ();

	Entry e = {};
	// Same layout as for program lists, but the leading number is a unit ID. The chunk does not
	// record which of the two it holds, so the caller must choose the matching restore method.
	return beginChunk (e, kProgramData) && writeInt32 (unitID) &&
	       verify (unitData->getUnitData (unitID, stream)) && endChunk (e);
}

//------------------------------------------------------------------------
bool PresetFile::restoreProgramData (IUnitData* unitData, UnitID* unitId)
{
	const Entry* e = getEntry (kProgramData);
	UnitID savedUnitID = -1;
	if (e && seekTo (e->offset))
	{
		if (readInt32 (savedUnitID))
		{
			// With a null unitId, the data goes to the unit stored in the preset.
			if (unitId && *unitId != savedUnitID)
				return false;

			int32 alreadyRead = sizeof (int32);
			auto readOnlyBStream = owned (
				new ReadOnlyBStream (stream, e->offset + alreadyRead, e->size - alreadyRead));
			return (unitData && verify (unitData->setUnitData (savedUnitID, readOnlyBStream)));
		}
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::restoreProgramData (IUnitInfo* unitInfo, int32 unitProgramListID,
                                     int32 programIndex)
{
	const Entry* e = getEntry (kProgramData);
	int32 savedProgramListID = -1;
	if (e && seekTo (e->offset))
	{
		if (readInt32 (savedProgramListID))
		{
			// The ID is passed by value here, so the match is mandatory; there is no way to accept
			// just any list.
			if (unitProgramListID != savedProgramListID)
				return false;

			int32 alreadyRead = sizeof (int32);
			auto readOnlyBStream = owned (
			    new ReadOnlyBStream (stream, e->offset + alreadyRead, e->size - alreadyRead));
			return (unitInfo && unitInfo->setUnitProgramData (unitProgramListID, programIndex,
			                                                  readOnlyBStream));
		}
	}
	return false;
}

//------------------------------------------------------------------------
bool PresetFile::getUnitProgramListID (int32& unitProgramListID)
{
	// Reads the leading ID without restoring anything, so a caller can find the target list before
	// choosing how to load. The output is meaningful only when true is returned.
	const Entry* e = getEntry (kProgramData);
	if (e && seekTo (e->offset))
	{
		if (readInt32 (unitProgramListID))
		{
			return true;
		}
	}
	return false;
}

//------------------------------------------------------------------------
// FileStream implementation
//------------------------------------------------------------------------
IBStream* FileStream::open (const char* filename, const char* mode)
{
	// The mode goes to fopen unchanged, so binary data needs a "b" on Windows, or line ends would
	// be translated. Returns null if the file cannot be opened; otherwise the caller owns one
	// reference and must release it.
	FILE* file = fopen (filename, mode);
	return file ? new FileStream (file) : nullptr;
}

//------------------------------------------------------------------------
FileStream::FileStream (FILE* file)
: file (file) {FUNKNOWN_CTOR}

//------------------------------------------------------------------------
FileStream::~FileStream ()
{
	// The stream owns the FILE handle, so buffered data is flushed and the file closed when the
	// last reference is released.
	fclose (file);
	FUNKNOWN_DTOR
}

//------------------------------------------------------------------------
IMPLEMENT_FUNKNOWN_METHODS (FileStream, IBStream, IBStream::iid)

//------------------------------------------------------------------------
tresult PLUGIN_API FileStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	size_t result = fread (buffer, 1, static_cast<size_t> (numBytes), file);
	if (numBytesRead)
		*numBytesRead = (int32)result;
	// A short read returns kResultFalse even though the bytes before the end are valid, so callers
	// near the end of the file have to look at numBytesRead.
	return static_cast<int32> (result) == numBytes ? kResultOk : kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API FileStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
	size_t result = fwrite (buffer, 1, static_cast<size_t> (numBytes), file);
	if (numBytesWritten)
		*numBytesWritten = (int32)result;
	return static_cast<int32> (result) == numBytes ? kResultOk : kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API FileStream::seek (int64 pos, int32 mode, int64* result)
{
	// mode is passed on as the fseek origin, so the IBStream constants must have the same values
	// as SEEK_SET, SEEK_CUR and SEEK_END.
	if (fseek (file, (int32)pos, mode) == 0)
	{
		if (result)
			*result = ftell (file);
		return kResultOk;
	}
	return kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API FileStream::tell (int64* pos)
{
	if (pos)
		*pos = ftell (file);
	return kResultOk;
}

//------------------------------------------------------------------------
// ReadOnlyBStream implementation
//------------------------------------------------------------------------
IMPLEMENT_REFCOUNT (ReadOnlyBStream)

//------------------------------------------------------------------------
ReadOnlyBStream::ReadOnlyBStream (IBStream* sourceStream, TSize sourceOffset, TSize sectionSize)
: sourceStream (sourceStream)
, sourceOffset (sourceOffset)
, sectionSize (sectionSize)
, seekPosition (0)
{
	FUNKNOWN_CTOR
	if (sourceStream)
		sourceStream->addRef ();
}

//------------------------------------------------------------------------
ReadOnlyBStream::~ReadOnlyBStream ()
{
	// The reference keeps the source alive for as long as a plug-in holds this section, even after
	// the PresetFile is gone.
	if (sourceStream)
		sourceStream->release ();

	FUNKNOWN_DTOR
}

//------------------------------------------------------------------------
tresult PLUGIN_API ReadOnlyBStream::queryInterface (const TUID _iid, void** obj)
{
	return sourceStream ? sourceStream->queryInterface (_iid, obj) : kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API ReadOnlyBStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	// Set before the early returns so that the caller never sees a stale count.
	if (numBytesRead)
		*numBytesRead = 0;

	if (!sourceStream)
		return kNotInitialized;

	// Cuts the request to what is left: with a section of 100 bytes and position 90, asking for 64
	// reads 10.
	int32 maxBytesToRead = static_cast<int32> (sectionSize - seekPosition);
	if (numBytes > maxBytesToRead)
		numBytes = maxBytesToRead;
	// The end of the section is not an error: the result is kResultOk with 0 bytes, so loops must
	// test the count.
	if (numBytes <= 0)
		return kResultOk;

	// The source has a single position shared with its other users, so it is set again before each
	// read. The source stays moved afterwards.
	tresult result = sourceStream->seek (sourceOffset + seekPosition, kIBSeekSet);
	if (result != kResultOk)
		return result;

	int32 numRead = 0;
	result = sourceStream->read (buffer, numBytes, &numRead);

	// Advances by the bytes really delivered, even when the source reports a failure.
	if (numRead > 0)
		seekPosition += numRead;
	if (numBytesRead)
		*numBytesRead = numRead;

	return result;
}

//------------------------------------------------------------------------
tresult PLUGIN_API ReadOnlyBStream::write (void* /*buffer*/, int32 /*numBytes*/,
                                           int32* numBytesWritten)
{
	if (numBytesWritten)
		*numBytesWritten = 0;

	return kNotImplemented;
}

//------------------------------------------------------------------------
tresult PLUGIN_API ReadOnlyBStream::seek (int64 pos, int32 mode, int64* result)
{
	switch (mode)
	{
		case kIBSeekSet: seekPosition = pos; break;

		case kIBSeekCur: seekPosition += pos; break;

		case kIBSeekEnd: seekPosition = sectionSize + pos; break;
	}

	// The position is kept between 0 and sectionSize, and the seek still succeeds. In a 100-byte
	// section at position 90, moving by +50 gives 100 and not 140, so callers should check the
	// returned position.
	if (seekPosition < 0)
		seekPosition = 0;
	if (seekPosition > sectionSize)
		seekPosition = sectionSize;

	if (result)
		*result = seekPosition;
	return kResultOk;
}

//------------------------------------------------------------------------
tresult PLUGIN_API ReadOnlyBStream::tell (int64* pos)
{
	if (pos)
		*pos = seekPosition;
	return kResultOk;
}

//------------------------------------------------------------------------
// BufferStream implementation
//------------------------------------------------------------------------
IMPLEMENT_FUNKNOWN_METHODS (BufferStream, IBStream, IBStream::iid)

//------------------------------------------------------------------------
BufferStream::BufferStream () {FUNKNOWN_CTOR}

//------------------------------------------------------------------------
BufferStream::~BufferStream () {FUNKNOWN_DTOR}

//------------------------------------------------------------------------
tresult PLUGIN_API BufferStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	// The position of this stream is the fill size of mBuffer, which seek sets and tell reports.
	// Reading and writing therefore share one position, and data just written can be read only
	// after seeking back.
	uint32 size = mBuffer.get (buffer, static_cast<uint32> (numBytes));
	if (numBytesRead)
		*numBytesRead = static_cast<int32> (size);

	// Reports success even for a short or empty read; the end shows only in numBytesRead.
	return kResultTrue;
}

//------------------------------------------------------------------------
tresult PLUGIN_API BufferStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
	// Counted as all or nothing: if put fails, 0 bytes are reported.
	bool res = mBuffer.put (buffer, static_cast<uint32> (numBytes));
	if (numBytesWritten)
		*numBytesWritten = res ? numBytes : 0;

	return res ? kResultTrue : kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API BufferStream::seek (int64 pos, int32 mode, int64* result)
{
	// Stays false for an unknown mode, so such a call returns kResultFalse without moving.
	bool res = false;
	switch (mode)
	{
		//--- -----------------
		case IBStream::kIBSeekSet:
		{
			int64 tmp = pos;
			// Negative targets become 0 before the cast to uint32, which would otherwise turn them
			// into huge positions.
			if (tmp < 0)
				tmp = 0;
			res = mBuffer.setFillSize (static_cast<uint32> (tmp));
		}
		break;

		//--- -----------------
		case IBStream::kIBSeekCur:
		{
			// Computed in 64 bits so that a negative pos can move back: from 30, -10 gives 20 and
			// -50 is raised to 0.
			int64 tmp = mBuffer.getFillSize () + pos;
			if (tmp < 0)
				tmp = 0;
			res = mBuffer.setFillSize (static_cast<uint32> (tmp));
		}
		break;

		//--- -----------------
		case IBStream::kIBSeekEnd:
		{
			int64 tmp = mBuffer.getSize () - pos;
			if (tmp < 0)
				tmp = 0;
			res = mBuffer.setFillSize (static_cast<uint32> (tmp));
		}
		break;
	}
	// result is written only after a successful move, so the caller's variable keeps its old value
	// on failure.
	if (res && result)
		*result = mBuffer.getFillSize ();

	return res ? kResultTrue : kResultFalse;
}

//------------------------------------------------------------------------
tresult PLUGIN_API BufferStream::tell (int64* pos)
{
	if (pos)
		*pos = mBuffer.getFillSize ();
	// A null pos is an error here, whereas the other two streams accept it and return kResultOk.
	return pos ? kResultTrue : kResultFalse;
}

//------------------------------------------------------------------------
} // namespace Vst
} // namespace Steinberg
