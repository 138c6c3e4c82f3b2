/*
 * Wraps a format chunk and its sample data in a minimal RIFF file built in memory, has SDL load
 * it, and converts the result to 16-bit little-endian PCM. The caller's format is written only
 * once the conversion has succeeded, but its sample vector may already have changed when false is
 * returned.
 */
#include "platform/wavedecode.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/littleendian.h"

namespace {
constexpr size_t CHUNK_HEADER_SZ = 8;
constexpr int OUT_CHANNELS_MAX = 2;

void AppendChunk(std::vector<uint8_t>* pFile, const char* pId, const uint8_t* pData, uint32_t nSize)
{
	uint8_t header[CHUNK_HEADER_SZ];
	std::memcpy(header, pId, 4);
	WriteLe32(header + 4, nSize);
	pFile->insert(pFile->end(), header, header + CHUNK_HEADER_SZ);
	pFile->insert(pFile->end(), pData, pData + nSize);
	// Chunks start at even offsets, and the pad byte is not counted in the size: 5 bytes of data
	// append 8 + 5 + 1 = 14.
	if (nSize & 1) pFile->push_back(0);
}

// The samples SDL read, converted to 16 bits and at most two channels.
bool Convert(const SDL_AudioSpec& spec, const Uint8* pSamples, Uint32 nBytes, std::vector<uint8_t>* pPcm)
{
	SDL_AudioCVT cvt;
	const int nChannels = std::min<int>(spec.channels, OUT_CHANNELS_MAX);
	if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16LSB, nChannels, spec.freq) < 0)
		return false;
	// SDL converts in place, so the buffer must hold the largest stage: 1000 bytes with a
	// multiplier of 2 need 2000. SDL keeps these lengths in ints.
	if ((uint64_t)nBytes * (uint64_t)cvt.len_mult > INT_MAX) return false;
	pPcm->assign((size_t)nBytes * cvt.len_mult, 0);
	// No samples: nothing to copy, and no buffer to copy into.
	if (nBytes != 0) std::memcpy(pPcm->data(), pSamples, nBytes);
	if (!cvt.needed) return true;
	cvt.buf = pPcm->data();
	cvt.len = (int)nBytes;
	if (SDL_ConvertAudio(&cvt) != 0) return false;
	pPcm->resize((size_t)cvt.len_cvt);
	return true;
}
}

bool PlatformDecodeWave(const uint8_t* pFmt, uint32_t nFmtSize, const uint8_t* pData, uint32_t nDataSize,
	PlatformPcmFormat* pFormat, std::vector<uint8_t>* pPcm)
{
	// A file of the two chunks alone, whatever else stood in the one they came from.
	std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
	AppendChunk(&file, "fmt ", pFmt, nFmtSize);
	AppendChunk(&file, "data", pData, nDataSize);
	if (file.size() > INT_MAX) return false;
	// The RIFF size leaves out its own eight-byte header: 16 format bytes and 4 data bytes make a
	// file of 48, so 40 is written.
	WriteLe32(&file[4], (uint32_t)(file.size() - CHUNK_HEADER_SZ));
	SDL_AudioSpec spec;
	Uint8* pSamples = nullptr;
	Uint32 nBytes = 0;
	if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), (int)file.size()), 1, &spec, &pSamples, &nBytes)) return false;
	const bool bOk = Convert(spec, pSamples, nBytes, pPcm);
	SDL_FreeWAV(pSamples);
	if (bOk) *pFormat = {std::min<int>(spec.channels, OUT_CHANNELS_MAX), spec.freq, 16};
	return bOk;
}
