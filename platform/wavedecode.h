#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

// The sound of a WAVE file's "fmt " chunk and data as 16-bit PCM of one or
// two channels at the file's rate. SDL reads the coding: PCM of every width,
// float, MS and IMA ADPCM, mu-law, A-law, in plain and extensible headers;
// more channels are mixed down to two. False for what it does not read.
bool PlatformDecodeWave(const uint8_t* pFmt, uint32_t nFmtSize, const uint8_t* pData, uint32_t nDataSize,
	PlatformPcmFormat* pFormat, std::vector<uint8_t>* pPcm);
