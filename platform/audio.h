#pragma once

#include <cstdint>
#include <memory>
#include <vector>

constexpr int AUDIO_RATE = 44100;
constexpr int AUDIO_VOICE_MAX = 50;
constexpr int AUDIO_LOG_MAX = 1024;
constexpr int AUDIO_SOURCE_MAX = 4;
constexpr int AUDIO_DEVICE_FRAMES = 1024;  // the device's buffer, mixed at each of its calls
constexpr int32_t AUDIO_VOLUME_MIN = -10000;  // hundredths of a decibel; 0 is full
// The output lies this far under the sum of the voices and the sources, in
// hundredths of a decibel, at every volume: the game's sounds peak 1 dB under
// full scale each, and a fight's several at once over the music at full
// volume stay under it. The balance of every setting stays as it is.
constexpr int32_t AUDIO_HEADROOM = -1200;

// The factor on a sample of a level in hundredths of a decibel.
float PlatformLevelGain(int32_t nLevel);

// A sound's bytes, shared by the voices that play them and whoever loaded
// them; nobody writes them once they are shared.
using PlatformSamples = std::shared_ptr<const std::vector<uint8_t>>;

// PCM layout of a sound: 8-bit unsigned or 16-bit signed samples, mono or
// stereo, 100 to 200,000 frames a second.
struct PlatformPcmFormat {
	int nChannels;
	int nSamplesPerSec;
	int nBitsPerSample;
};

// The output device: 44,100 Hz, stereo, 16 bits. Opening an open device
// succeeds at once. Headless runs set SDL_AUDIODRIVER=dummy.
bool PlatformAudioOpen();
void PlatformAudioClose();
// While held the device plays silence and nothing advances, also when it is
// opened during the hold.
void PlatformAudioHold(bool bHold);

// Voices 0 to AUDIO_VOICE_MAX - 1, each holding one sound (its whole frames;
// a part frame at the end is never played), resampled to the output rate as
// it plays. Loading replaces the voice's sound and leaves it stopped at the
// start, at full volume.
bool PlatformPcmFormatIsPlayable(const PlatformPcmFormat& format);
bool PlatformVoiceLoad(int nVoice, const PlatformPcmFormat& format, PlatformSamples pData);
void PlatformVoiceFree(int nVoice);
void PlatformVoicePlay(int nVoice, bool bLoop);  // on from the current position
void PlatformVoiceStop(int nVoice);              // the position stays
void PlatformVoiceRewind(int nVoice);
bool PlatformVoiceIsPlaying(int nVoice);
void PlatformVoiceSetVolume(int nVoice, int32_t nLevel);  // clamped to AUDIO_VOLUME_MIN..0
int32_t PlatformVoiceGetVolume(int nVoice);

// Further sources added to the output (the music). A source runs on the
// mixer's thread and adds nFrames interleaved stereo frames into pStereo;
// the voice calls never wait for it. Once removed it is never called again.
typedef void (*PlatformAudioSource)(float* pStereo, int nFrames, void* pUser);
bool PlatformAudioAddSource(PlatformAudioSource pSource, void* pUser);
void PlatformAudioRemoveSource(PlatformAudioSource pSource, void* pUser);

// Mixes the next nFrames stereo frames, AUDIO_HEADROOM under their sum and
// cut at full scale; the device pulls through it too.
void PlatformAudioMix(int16_t* pOut, int nFrames);
// A mixed sample, already scaled to 16 bits, to the nearest whole number with
// ties to even (as lrint rounds), cut at full scale; NaN gives 0.
int16_t PlatformAudioSample16(float fSample);
// nSamples samples of pIn times fScale, each as PlatformAudioSample16 gives it.
void PlatformAudioRound16(const float* pIn, float fScale, int16_t* pOut, int nSamples);

// Every play and stop of a voice, oldest first; the last AUDIO_LOG_MAX stay.
struct PlatformVoiceEvent {
	int nVoice;
	bool bPlay;  // false: stopped
	bool bLoop;
};
std::vector<PlatformVoiceEvent> PlatformAudioTakeLog();
