#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scratchdir.h"


inline std::string Le16(uint32_t v)
{
	return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

inline std::string Le32(uint32_t v)
{
	return Le16(v & 0xFFFF) + Le16(v >> 16);
}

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

inline std::string Be32(uint32_t v)
{
	return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// 96 ticks a beat at 120 beats a minute: one note of 0.2 s, the piece 0.8 s.
inline std::string OneNoteMidi()
{
	const std::string track = std::string("\x00\xC0\x00", 3) + std::string("\x00\x90\x3C\x64", 4) +
		std::string("\x26\x80\x3C\x00", 4) + std::string("\x74\xFF\x2F\x00", 4);
	return "MThd" + Be32(6) + std::string("\x00\x00\x00\x01\x00\x60", 6) + "MTrk" + Be32(track.size()) + track;
}
