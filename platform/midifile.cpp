#include "platform/midifile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/littleendian.h"

namespace {
constexpr size_t CHUNK_HEAD_SZ = 8;  // id and big-endian length
constexpr size_t RIFF_FORM_AT = 8;
constexpr uint32_t MIDI_HEADER_DATA_SZ = 6;  // format, tracks, division
constexpr uint32_t MIDI_FORMAT_MAX = 2;
constexpr uint32_t MIDI_DIVISION_SMPTE = 0x8000;
constexpr int VARIABLE_NUMBER_BYTES_MAX = 4;

uint32_t ReadBe16(const uint8_t* p)
{
	return (uint32_t)p[0] << 8 | p[1];
}

uint32_t ReadBe32(const uint8_t* p)
{
	return ReadBe16(p) << 16 | ReadBe16(p + 2);
}

std::string Format(const char* pFormat, unsigned a, unsigned b = 0)
{
	char text[80];
	std::snprintf(text, sizeof(text), pFormat, a, b);
	return text;
}

// The MIDI data of a RIFF file of form "RMID": its "data" chunk, cut to what
// the file holds. False when there is none.
bool UnwrapRiff(const uint8_t*& p, size_t& nSize)
{
	size_t nAt = RIFF_FORM_AT + 4;
	if (nSize < nAt || std::memcmp(p + RIFF_FORM_AT, "RMID", 4) != 0) return false;
	while (nSize - nAt >= CHUNK_HEAD_SZ) {
		const uint32_t nLength = ReadLe32(p + nAt + 4);
		if (std::memcmp(p + nAt, "data", 4) == 0) {
			p += nAt + CHUNK_HEAD_SZ;
			nSize = std::min<size_t>(nLength, nSize - nAt - CHUNK_HEAD_SZ);
			return true;
		}
		if (nLength > nSize - nAt - CHUNK_HEAD_SZ) return false;
		nAt += CHUNK_HEAD_SZ + nLength + (nLength & 1);
	}
	return false;
}

// Walks the events of one track as the synthesizer's reader does, as far as
// its end-of-track event; an empty fault when it can read them all.
std::string CheckEvents(const uint8_t* p, size_t nSize)
{
	size_t nAt = 0;
	// A variable-length number.
	const auto number = [&](uint32_t* pValue) {
		*pValue = 0;
		for (int i = 0; i < VARIABLE_NUMBER_BYTES_MAX; ++i) {
			if (nAt >= nSize) return std::string("an event cut by the end of the track");
			const uint8_t b = p[nAt++];
			*pValue = *pValue << 7 | (b & 0x7F);
			if (!(b & 0x80)) return std::string();
		}
		return std::string("a number longer than 4 bytes");
	};
	const auto skip = [&](uint32_t nBytes) {
		if (nBytes > nSize - nAt) return std::string("an event cut by the end of the track");
		nAt += nBytes;
		return std::string();
	};
	uint8_t nRunning = 0;
	while (nAt < nSize) {
		uint32_t nValue = 0;
		std::string fault = number(&nValue);  // the delta time
		if (!fault.empty()) return fault;
		if (nAt >= nSize) return "an event cut by the end of the track";
		uint8_t nStatus = p[nAt];
		if (nStatus < 0x80) {
			if (!nRunning) return "a data byte without a status";
			nStatus = nRunning;
		} else {
			++nAt;
		}
		if (nStatus < 0xF0) {
			nRunning = nStatus;
			fault = skip((nStatus & 0xE0) == 0xC0 ? 1 : 2);
		} else if (nStatus == 0xF0) {
			fault = number(&nValue);
			if (fault.empty()) fault = skip(nValue);
		} else if (nStatus == 0xFF) {
			if (nAt >= nSize) return "an event cut by the end of the track";
			const uint8_t nType = p[nAt++];
			fault = number(&nValue);
			if (fault.empty()) fault = skip(nValue);
			if (fault.empty() && nType == 0x2F) return "";
		} else if (nStatus == 0xF7) {
			return "a system-exclusive event in parts";
		} else {
			return Format("the unknown status byte 0x%02X", nStatus);
		}
		if (!fault.empty()) return fault;
	}
	return "";
}
}

bool PlatformReadMidiFile(const uint8_t* pData, size_t nSize, std::vector<uint8_t>* pSmf, std::string* pFault)
{
	const auto fail = [&](const std::string& fault) {
		*pFault = fault;
		return false;
	};
	if (nSize >= 4 && std::memcmp(pData, "RIFF", 4) == 0 && !UnwrapRiff(pData, nSize))
		return fail("a RIFF file without MIDI data");
	if (nSize < CHUNK_HEAD_SZ || std::memcmp(pData, "MThd", 4) != 0) return fail("not a standard MIDI file");
	const uint32_t nHeaderSize = ReadBe32(pData + 4);
	if (nHeaderSize != MIDI_HEADER_DATA_SZ) return fail(Format("a header of %u bytes, not 6", nHeaderSize));
	const size_t nHeaderEnd = CHUNK_HEAD_SZ + MIDI_HEADER_DATA_SZ;
	if (nSize < nHeaderEnd) return fail("cut inside its header");
	const uint32_t nFormat = ReadBe16(pData + 8);
	const uint32_t nTracks = ReadBe16(pData + 10);
	const uint32_t nDivision = ReadBe16(pData + 12);
	if (nFormat > MIDI_FORMAT_MAX) return fail(Format("format %u", nFormat));
	if (nTracks == 0) return fail("no tracks");
	if (nDivision & MIDI_DIVISION_SMPTE) return fail("SMPTE timing");
	if (nDivision == 0) return fail("a division of 0 ticks a beat");

	// The header, then the tracks alone: other chunks are skipped, as the file
	// format asks of a reader.
	std::vector<uint8_t> smf(pData, pData + nHeaderEnd);
	bool bEvents = false;
	size_t nAt = nHeaderEnd;
	for (uint32_t nTrack = 1; nTrack <= nTracks;) {
		if (nSize - nAt < CHUNK_HEAD_SZ) return fail(Format("track %u of %u is missing", nTrack, nTracks));
		const uint32_t nLength = ReadBe32(pData + nAt + 4);
		const bool bTrack = std::memcmp(pData + nAt, "MTrk", 4) == 0;
		if (nLength > nSize - nAt - CHUNK_HEAD_SZ) {
			if (bTrack) return fail(Format("track %u runs past the end of the file", nTrack));
			return fail(Format("track %u of %u is missing", nTrack, nTracks));
		}
		if (bTrack) {
			const std::string fault = CheckEvents(pData + nAt + CHUNK_HEAD_SZ, nLength);
			if (!fault.empty()) return fail(Format("track %u: ", nTrack) + fault);
			smf.insert(smf.end(), pData + nAt, pData + nAt + CHUNK_HEAD_SZ + nLength);
			bEvents = bEvents || nLength > 0;
			++nTrack;
		}
		nAt += CHUNK_HEAD_SZ + nLength;
	}
	if (!bEvents) return fail("all tracks are empty");
	*pSmf = std::move(smf);
	return true;
}
