/*
 * Mixes a fixed set of voices and registered sources into 16-bit stereo and feeds an SDL audio
 * device. The device's callback enters PlatformAudioMix, which works in chunks: playing voices are
 * added into a float buffer under cLock, the sources are called once that lock is free, and the
 * sum is rounded to 16 bits. The voice and source calls change the shared CMixer under cLock, so a
 * change takes effect between chunks. Where both locks are held, cMixLock is taken first; the
 * opposite order could deadlock.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>

namespace {
constexpr int MIX_CHUNK_FRAMES = 512;
constexpr int RATE_MIN = 100;
constexpr int RATE_MAX = 200000;

struct CVoice {
	PlatformSamples pData;  // shared with the loader, never written
	PlatformPcmFormat format{};
	uint32_t nFrames = 0;
	// The upper 32 bits are the frame and the lower 32 the fraction between it and the next.
	uint64_t nPos = 0;   // frames, 32.32 fixed point
	uint64_t nStep = 0;  // advance per output frame
	float fGain = 1.0f;
	int32_t nLevel = 0;
	bool bPlaying = false;
	bool bLoop = false;
};

struct CSource {
	PlatformAudioSource pSource;
	void* pUser;
};

struct CMixer {
	std::mutex cMixLock;  // held through a mix: one at a time
	std::mutex cLock;     // held by the calls; never while a source renders
	CVoice voices[AUDIO_VOICE_MAX];
	CSource sources[AUDIO_SOURCE_MAX]{};
	std::vector<PlatformVoiceEvent> cLog;
	SDL_AudioDeviceID nDevice = 0;
	bool bHeld = false;  // also for a device opened later
};

// Never destroyed: the device thread may still run while statics die at exit.
CMixer& Mixer()
{
	static CMixer* pMixer = new CMixer;
	return *pMixer;
}

// From 2^23 to 2^24 a float's step is 1: adding 1.5 * 2^23 rounds to a
// whole number as lrint does, without a call into the C library a sample.
constexpr float ROUNDER = 12582912.0f;
constexpr float SAMPLE16_MIN = -32768.0f;
constexpr float SAMPLE16_MAX = 32767.0f;

typedef float Floats8 __attribute__((vector_size(32)));
typedef int32_t Ints8 __attribute__((vector_size(32)));
typedef int16_t Shorts8 __attribute__((vector_size(16)));

// A mixed sample, or eight, already scaled, made whole in place: NaN to 0,
// cut at full scale and rounded (by reference: a vector of eight is not
// passed by value without AVX).
template <class F>
void RoundSample(F& f)
{
	const F zero{};
	// NaN is the one value not equal to itself. On a vector the comparison and the choice work
	// lane by lane, so the same lines serve one sample and eight.
	f = f == f ? f : zero;
	f = f < SAMPLE16_MIN ? zero + SAMPLE16_MIN : f;
	f = f > SAMPLE16_MAX ? zero + SAMPLE16_MAX : f;
	// 2.3 + 12582912 can only be held as 12582914, so taking the constant off leaves 2. The cuts
	// above must come first to keep the sum where the step is 1, and the compiler must not be
	// allowed to simplify the two operations away.
	f = (f + ROUNDER) - ROUNDER;
}

bool IsVoice(int nVoice)
{
	return nVoice >= 0 && nVoice < AUDIO_VOICE_MAX;
}

// The sample of a channel of the frame at p.
float Sample(const uint8_t* p, int nBitsPerSample, int nChannel)
{
	// 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 just under 1.
	if (nBitsPerSample == 8) return (float(p[nChannel]) - 128.0f) / 128.0f;
	// The bytes are joined low byte first, which works at any alignment and on any host byte
	// order.
	const int16_t s = (int16_t)(uint16_t)(p[nChannel * 2] | (p[nChannel * 2 + 1] << 8));
	return float(s) / 32768.0f;
}

// Adds the voice into nFrames stereo frames; a sound played once stops at
// its end and goes back to the start.
void MixVoice(CVoice& v, float* pAcc, int nFrames)
{
	const uint64_t nEnd = (uint64_t)v.nFrames << 32;
	// For one channel this is 0, so both sides read the same sample.
	const int nRight = v.format.nChannels - 1;
	const uint8_t* pBytes = v.pData->data();
	const int nBits = v.format.nBitsPerSample;
	const size_t nBlock = (size_t)(v.format.nChannels * nBits / 8);
	for (int i = 0; i < nFrames; ++i) {
		// Tested before the frame is read, so the index stays below nFrames.
		if (v.nPos >= nEnd) {
			if (!v.bLoop) {
				v.bPlaying = false;
				v.nPos = 0;
				return;
			}
			// The remainder keeps the overshoot, so a loop holds its pitch and timing: position
			// 100.25 in a loop of 100 frames goes on at 0.25.
			v.nPos %= nEnd;
		}
		const uint32_t nFrame = (uint32_t)(v.nPos >> 32);
		const float fFrac = float(v.nPos & 0xFFFFFFFFu) / 4294967296.0f;
		uint32_t nNext = nFrame + 1;
		// The last frame blends into the first when looping; otherwise it blends with itself, so
		// nothing past the data is read.
		if (nNext == v.nFrames) nNext = v.bLoop ? 0 : nFrame;
		for (int c = 0; c < 2; ++c) {
			const int nChannel = c ? nRight : 0;
			const float s0 = Sample(pBytes + nFrame * nBlock, nBits, nChannel);
			const float s1 = Sample(pBytes + nNext * nBlock, nBits, nChannel);
			// The sum may pass full scale here; it is cut only when the chunk is rounded.
			pAcc[i * 2 + c] += (s0 + (s1 - s0) * fFrac) * v.fGain;
		}
		v.nPos += v.nStep;
	}
}

// The caller holds cLock. A full log drops its oldest event, so it stays bounded when nobody takes
// it.
void Log(CMixer& m, int nVoice, bool bPlay, bool bLoop)
{
	if (m.cLog.size() >= (size_t)AUDIO_LOG_MAX) m.cLog.erase(m.cLog.begin());
	m.cLog.push_back({nVoice, bPlay, bLoop});
}

void SDLCALL DeviceCallback(void*, Uint8* pStream, int nLen)
{
	// SDL gives the length in bytes; a stereo frame of two 16-bit samples is 4.
	PlatformAudioMix(reinterpret_cast<int16_t*>(pStream), nLen / 4);
}
}

float PlatformLevelGain(int32_t nLevel)
{
	// Levels are hundredths of a decibel: 0 gives 1 and -2000 gives 0.1.
	return std::pow(10.0f, float(nLevel) / 2000.0f);
}

bool PlatformAudioOpen()
{
	CMixer& m = Mixer();
	if (m.nDevice) return true;
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
	SDL_AudioSpec want{};
	want.freq = AUDIO_RATE;
	want.format = AUDIO_S16SYS;
	want.channels = 2;
	want.samples = AUDIO_DEVICE_FRAMES;
	want.callback = &DeviceCallback;
	// With no changes allowed, SDL converts to the device's own format, so the callback can count
	// on the one asked for.
	m.nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
	if (!m.nDevice) {
		// Gives back the subsystem taken above, so a failed open leaves nothing for
		// PlatformAudioClose to undo.
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		return false;
	}
	// SDL opens a device paused; without this call it would stay silent.
	SDL_PauseAudioDevice(m.nDevice, m.bHeld ? 1 : 0);
	return true;
}

void PlatformAudioClose()
{
	CMixer& m = Mixer();
	if (!m.nDevice) return;
	SDL_CloseAudioDevice(m.nDevice);
	m.nDevice = 0;
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PlatformAudioHold(bool bHold)
{
	CMixer& m = Mixer();
	// Kept even with no device, so that PlatformAudioOpen can apply it.
	m.bHeld = bHold;
	if (m.nDevice) SDL_PauseAudioDevice(m.nDevice, bHold ? 1 : 0);
}

bool PlatformPcmFormatIsPlayable(const PlatformPcmFormat& format)
{
	return (format.nChannels == 1 || format.nChannels == 2) &&
		(format.nBitsPerSample == 8 || format.nBitsPerSample == 16) && format.nSamplesPerSec >= RATE_MIN &&
		format.nSamplesPerSec <= RATE_MAX;
}

bool PlatformVoiceLoad(int nVoice, const PlatformPcmFormat& format, PlatformSamples pData)
{
	if (!IsVoice(nVoice) || !pData || !PlatformPcmFormatIsPlayable(format)) return false;
	// The format test above allows only 1 or 2 channels of 8 or 16 bits, so the block is 1 to 4
	// bytes and not 0.
	const uint32_t nBlock = (uint32_t)(format.nChannels * format.nBitsPerSample / 8);
	// A partial frame at the end is left out: 10 bytes of 16-bit stereo make 2 frames.
	const uint32_t nFrames = (uint32_t)std::min<size_t>(pData->size() / nBlock, UINT32_MAX);
	if (nFrames == 0) return false;
	CMixer& m = Mixer();
	{
		std::lock_guard<std::mutex> guard(m.cLock);
		CVoice& v = m.voices[nVoice];
		std::swap(v.pData, pData);
		v.format = format;
		v.nFrames = nFrames;
		v.nPos = 0;
		// A sound at half the output rate gets 0x80000000, half a frame for each output frame.
		v.nStep = ((uint64_t)format.nSamplesPerSec << 32) / AUDIO_RATE;
		v.fGain = 1.0f;
		v.nLevel = 0;
		v.bPlaying = false;
		v.bLoop = false;
	}
	return true;  // the old sound dies here, outside the lock
}

void PlatformVoiceFree(int nVoice)
{
	if (!IsVoice(nVoice)) return;
	// Declared before the guard and so destroyed after it: the samples are released once the lock
	// is free.
	PlatformSamples pOld;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	CVoice& v = m.voices[nVoice];
	std::swap(v.pData, pOld);
	v.nFrames = 0;
	v.nPos = 0;
	v.bPlaying = false;
}

void PlatformVoicePlay(int nVoice, bool bLoop)
{
	if (!IsVoice(nVoice)) return;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	CVoice& v = m.voices[nVoice];
	if (!v.nFrames) return;
	// The position is left alone, so play after stop goes on where it was; PlatformVoiceRewind
	// starts it over.
	v.bPlaying = true;
	v.bLoop = bLoop;
	Log(m, nVoice, true, bLoop);
}

void PlatformVoiceStop(int nVoice)
{
	if (!IsVoice(nVoice)) return;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	CVoice& v = m.voices[nVoice];
	if (!v.nFrames) return;
	v.bPlaying = false;
	Log(m, nVoice, false, v.bLoop);
}

void PlatformVoiceRewind(int nVoice)
{
	if (!IsVoice(nVoice)) return;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	m.voices[nVoice].nPos = 0;
}

bool PlatformVoiceIsPlaying(int nVoice)
{
	if (!IsVoice(nVoice)) return false;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	return m.voices[nVoice].bPlaying;
}

void PlatformVoiceSetVolume(int nVoice, int32_t nLevel)
{
	if (!IsVoice(nVoice)) return;
	nLevel = std::clamp(nLevel, AUDIO_VOLUME_MIN, (int32_t)0);
	// The lowest level means silence, where the formula would still give a small gain.
	const float fGain = nLevel == AUDIO_VOLUME_MIN ? 0.0f : PlatformLevelGain(nLevel);
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	m.voices[nVoice].nLevel = nLevel;
	m.voices[nVoice].fGain = fGain;
}

int32_t PlatformVoiceGetVolume(int nVoice)
{
	if (!IsVoice(nVoice)) return AUDIO_VOLUME_MIN;
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	return m.voices[nVoice].nLevel;
}

bool PlatformAudioAddSource(PlatformAudioSource pSource, void* pUser)
{
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	// Takes the first free slot. The same pair added twice is called twice for each chunk, and one
	// removal clears both.
	for (auto& source : m.sources) {
		if (source.pSource) continue;
		source = {pSource, pUser};
		return true;
	}
	return false;
}

// Must not be called from inside a source: the mixing thread already holds cMixLock there and
// would wait for itself.
void PlatformAudioRemoveSource(PlatformAudioSource pSource, void* pUser)
{
	CMixer& m = Mixer();
	{
		std::lock_guard<std::mutex> guard(m.cLock);
		for (auto& source : m.sources)
			if (source.pSource == pSource && source.pUser == pUser) source = {nullptr, nullptr};
	}
	std::lock_guard<std::mutex> mixing(m.cMixLock);  // a mix that still calls it ends first
}

void PlatformAudioMix(int16_t* pOut, int nFrames)
{
	static const float fScale = 32767.0f * PlatformLevelGain(AUDIO_HEADROOM);
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> mixing(m.cMixLock);
	float acc[MIX_CHUNK_FRAMES * 2];
	CSource sources[AUDIO_SOURCE_MAX];
	while (nFrames > 0) {
		// The buffer holds one chunk, so a longer request is split: 1200 frames go as 512, 512 and
		// 176.
		const int n = std::min(nFrames, MIX_CHUNK_FRAMES);
		std::fill(acc, acc + n * 2, 0.0f);
		{
			std::lock_guard<std::mutex> guard(m.cLock);
			for (CVoice& v : m.voices)
				if (v.bPlaying) MixVoice(v, acc, n);
			// Working from a copy lets the sources run without cLock, so a source may itself use
			// the voice calls.
			std::copy(std::begin(m.sources), std::end(m.sources), sources);
		}
		for (const CSource& source : sources)
			if (source.pSource) source.pSource(acc, n, source.pUser);
		PlatformAudioRound16(acc, fScale, pOut, n * 2);
		pOut += n * 2;
		nFrames -= n;
	}
}

int16_t PlatformAudioSample16(float fSample)
{
	RoundSample(fSample);
	// The value is whole and within 16 bits by now, so the casts lose nothing.
	return (int16_t)(int32_t)fSample;
}

void PlatformAudioRound16(const float* pIn, float fScale, int16_t* pOut, int nSamples)
{
	int i = 0;
	// Eight at a time, each as PlatformAudioSample16 gives it.
	for (; i + 8 <= nSamples; i += 8) {
		Floats8 v;
		// Copying through memcpy lets the pointers have any alignment.
		std::memcpy(&v, pIn + i, sizeof v);
		v *= fScale;
		RoundSample(v);
		const Shorts8 samples = __builtin_convertvector(__builtin_convertvector(v, Ints8), Shorts8);
		std::memcpy(pOut + i, &samples, sizeof samples);
	}
	// Finishes what does not fill a group of eight: of 20 samples, the last 4.
	for (; i < nSamples; ++i) pOut[i] = PlatformAudioSample16(pIn[i] * fScale);
}

std::vector<PlatformVoiceEvent> PlatformAudioTakeLog()
{
	CMixer& m = Mixer();
	std::lock_guard<std::mutex> guard(m.cLock);
	std::vector<PlatformVoiceEvent> cLog;
	// The swap empties the log while the lock is held only briefly; each event is handed out once.
	std::swap(cLog, m.cLog);
	return cLog;
}
