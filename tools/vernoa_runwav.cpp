/*
 * Streams mixed sound into a WAV file whose length is unknown until the end. Open writes a header
 * with zero sizes, MixFrame appends one game frame's samples per call, and Close overwrites the
 * header with the real byte count. A failed append is remembered and makes Close return false.
 */
#include "tools/vernoa_runwav.h"

#include <algorithm>
#include <vector>

#include "platform/audio.h"
#include "platform/littleendian.h"

namespace {
constexpr uint32_t WAV_HEADER_SZ = 44;  // "RIFF", "fmt " of 16 bytes, "data"
constexpr uint32_t WAV_CHANNELS = 2;
constexpr uint32_t WAV_BLOCK = WAV_CHANNELS * 2;
constexpr uint32_t WAV_DATA_MAX = 0xFFFFFFFFu - WAV_HEADER_SZ;  // the RIFF sizes are 32 bits

void MakeHeader(uint8_t* p, uint32_t nDataBytes)
{
	std::copy_n("RIFF", 4, p);
	// The RIFF size omits the first 8 bytes: 36 plus the data.
	WriteLe32(p + 4, WAV_HEADER_SZ - 8 + nDataBytes);
	std::copy_n("WAVEfmt ", 8, p + 8);
	WriteLe32(p + 16, 16);
	WriteLe16(p + 20, 1);  // PCM
	WriteLe16(p + 22, WAV_CHANNELS);
	WriteLe32(p + 24, AUDIO_RATE);
	WriteLe32(p + 28, AUDIO_RATE * WAV_BLOCK);
	WriteLe16(p + 32, WAV_BLOCK);
	WriteLe16(p + 34, 16);
	std::copy_n("data", 4, p + 36);
	WriteLe32(p + 40, nDataBytes);
}
}  // namespace

CRunWav::~CRunWav()
{
	if (pFile_) std::fclose(pFile_);
}

bool CRunWav::Open(const std::string& path)
{
	pFile_ = std::fopen(path.c_str(), "wb");
	uint8_t header[WAV_HEADER_SZ];
	MakeHeader(header, 0);
	return pFile_ && std::fwrite(header, 1, sizeof(header), pFile_) == sizeof(header);
}

void CRunWav::MixFrame(int nFps)
{
	if (!pFile_ || nFps <= 0) return;
	nRemainder_ += AUDIO_RATE;
	// The undivided part carries over: a rate of 100 at 30 fps would give 3, 3, then 4 sample
	// frames.
	const int nFrames = (int)(nRemainder_ / nFps);
	nRemainder_ -= (int64_t)nFrames * nFps;
	std::vector<int16_t> pcm((size_t)nFrames * WAV_CHANNELS);
	PlatformAudioMix(pcm.data(), nFrames);
	std::vector<uint8_t> bytes(pcm.size() * 2);
	for (size_t i = 0; i < pcm.size(); ++i) WriteLe16(&bytes[2 * i], (uint16_t)pcm[i]);
	// nDataBytes_ never passes WAV_DATA_MAX, so the subtraction cannot wrap.
	if (bFailed_ || bytes.size() > WAV_DATA_MAX - nDataBytes_ ||
		std::fwrite(bytes.data(), 1, bytes.size(), pFile_) != bytes.size()) {
		bFailed_ = true;
		return;
	}
	nDataBytes_ += (uint32_t)bytes.size();
}

bool CRunWav::Close()
{
	if (!pFile_) return false;
	uint8_t header[WAV_HEADER_SZ];
	MakeHeader(header, nDataBytes_);
	const bool bOk = !bFailed_ && std::fseek(pFile_, 0, SEEK_SET) == 0 &&
		std::fwrite(header, 1, sizeof(header), pFile_) == sizeof(header);
	// Buffered bytes may reach the file only now, so this result counts too.
	const bool bClosed = std::fclose(pFile_) == 0;
	pFile_ = nullptr;
	return bOk && bClosed;
}
