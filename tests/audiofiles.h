#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/lebytes.h"
#include "tests/scratchdir.h"

// A chunk with its pad byte; nSize, when given, is the size the header claims.
inline std::string Chunk(const char* pId, const std::string& data, int64_t nSize = -1)
{
	std::string out = std::string(pId, 4) + Le32(nSize < 0 ? (uint32_t)data.size() : (uint32_t)nSize) + data;
	if (data.size() & 1) out += '\0';
	return out;
}

inline std::string Riff(const char* pForm, const std::string& body)
{
	return Chunk("RIFF", std::string(pForm, 4) + body);
}

// A "fmt " chunk of nSize bytes (16 without the extra size field).
inline std::string FmtChunk(int nTag, int nChannels, int nRate, int nBits, int nSize = 16)
{
	const int nBlock = nChannels * nBits / 8;
	std::string fmt = Le16(nTag) + Le16(nChannels) + Le32(nRate) + Le32(nRate * nBlock) + Le16(nBlock) + Le16(nBits);
	fmt.resize(nSize, '\0');
	return Chunk("fmt ", fmt);
}

// PCM frames of a sine per channel: the left at fLeftHz, the right at fRightHz.
inline std::string SinePcm(int nChannels, int nRate, int nBits, double fLeftHz, double fRightHz, double fSeconds,
	double fAmplitude = 0.5)
{
	std::string out;
	const int nFrames = (int)(nRate * fSeconds);
	for (int i = 0; i < nFrames; ++i) {
		for (int c = 0; c < nChannels; ++c) {
			const double s = fAmplitude * std::sin(2.0 * M_PI * (c ? fRightHz : fLeftHz) * i / nRate);
			if (nBits == 8)
				out += char((int)std::lround(128.0 + s * 127.0));
			else
				out += Le16((uint16_t)(int16_t)std::lround(s * 32767.0));
		}
	}
	return out;
}

inline std::string SineWave(int nChannels, int nRate, int nBits, double fLeftHz, double fRightHz, double fSeconds)
{
	return Riff("WAVE", FmtChunk(1, nChannels, nRate, nBits) +
			Chunk("data", SinePcm(nChannels, nRate, nBits, fLeftHz, fRightHz, fSeconds)));
}

inline std::string Be16(uint32_t v)
{
	return std::string{char((v >> 8) & 0xFF), char(v & 0xFF)};
}

inline bool HasSoundfont()
{
	return access("/usr/share/sounds/sf2/default-GM.sf2", R_OK) == 0 ||
		access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) == 0 ||
		access("/usr/share/sounds/sf2/FluidR3_GM.sf2", R_OK) == 0;
}

inline std::string Be32(uint32_t v)
{
	return Be16(v >> 16) + Be16(v & 0xFFFF);
}

// The header chunk of a standard MIDI file.
inline std::string MidiHeader(int nFormat, int nTracks, int nDivision)
{
	return "MThd" + Be32(6) + Be16(nFormat) + Be16(nTracks) + Be16(nDivision);
}

// A track chunk; nSize, when given, is the size the header claims.
inline std::string MidiTrack(const std::string& events, int64_t nSize = -1)
{
	return "MTrk" + Be32(nSize < 0 ? (uint32_t)events.size() : (uint32_t)nSize) + events;
}

// The events of one note of 0.2 s at 96 ticks a beat and 120 beats a minute;
// the track ends 0.8 s after its start.
inline std::string OneNoteEvents()
{
	return std::string("\x00\xC0\x00", 3) + std::string("\x00\x90\x3C\x64", 4) + std::string("\x26\x80\x3C\x00", 4) +
		std::string("\x74\xFF\x2F\x00", 4);
}

inline std::string OneNoteMidi()
{
	return MidiHeader(0, 1, 96) + MidiTrack(OneNoteEvents());
}
