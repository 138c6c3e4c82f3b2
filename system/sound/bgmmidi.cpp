/*
 * Plays one MIDI song on a synthesizer that the first Load creates. Load builds the path, replaces
 * the song held and downloads the new one; the playback calls do nothing, or return false, while
 * there is no synthesizer. A song is held only together with a synthesizer, so FreeSegment can use
 * both.
 */
#include "system/sound/bgmmidi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/synth.h"
#include "system/util/textcopy.h"

int32_t MidiVolumeLevel(float fVolume)
{
	// The negated test also catches NaN, and keeps zero and below away from the logarithm.
	if (!(fVolume > 0.0f)) return SYNTH_VOLUME_SILENT;
	// Half volume gives 3000 * log10(0.5), about -903, which is 9 dB down.
	const float fLevel = (float)(3000.0 * std::log10((double)fVolume));
	if (fLevel < (float)SYNTH_VOLUME_SILENT) return SYNTH_VOLUME_SILENT;
	if (fLevel > 0.0f) return 0;
	return (int32_t)fLevel;
}

CMidiPlayer::CMidiPlayer(int nChannels) : nChannels_(nChannels), pPerformance_(nullptr), pSegment_(nullptr), searchDir_{}
{
}

CMidiPlayer::~CMidiPlayer()
{
	Release();
}

void CMidiPlayer::Load(const char* pName)
{
	// The synthesizer starts with the first piece; until then nothing can play.
	if (!pPerformance_) pPerformance_ = PlatformSynthCreate(nChannels_);
	if (!pPerformance_) return;
	char path[MIDI_PATH_SZ];
	const bool bRelative = pName[0] != '/' && searchDir_[0];
	const size_t nDir = std::strlen(searchDir_);
	const char* pSep = nDir && (searchDir_[nDir - 1] == '/' || searchDir_[nDir - 1] == '\\') ? "" : "/";
	const int nLen = bRelative ? std::snprintf(path, sizeof(path), "%s%s%s", searchDir_, pSep, pName)
							   : std::snprintf(path, sizeof(path), "%s", pName);
	// snprintf returns the length it needed, so a path that was cut is refused and the song
	// already loaded stays.
	if (nLen < 0 || nLen >= MIDI_PATH_SZ) return;
	FreeSegment();
	pSegment_ = PlatformMidiSongLoad(path);
	if (pSegment_) PlatformSynthDownload(pPerformance_, pSegment_);
}

void CMidiPlayer::Play(int nTimes)
{
	if (!pSegment_ || !pPerformance_) return;
	// The synthesizer is given the repeats after the first pass: 3 times is 2 repeats, once is 0,
	// forever is -1.
	PlatformSynthPlay(pPerformance_, pSegment_, nTimes < 0 ? -1 : nTimes == 0 ? 0 : nTimes - 1);
}

void CMidiPlayer::PlayOnce()
{
	Play(0);
}

void CMidiPlayer::Stop()
{
	if (pPerformance_) PlatformSynthStop(pPerformance_);
}

void CMidiPlayer::SetVolume(float fVolume)
{
	if (pPerformance_) PlatformSynthSetAttenuation(pPerformance_, MidiVolumeLevel(fVolume));
}

bool CMidiPlayer::IsPlaying()
{
	return pPerformance_ && PlatformSynthIsPlaying(pPerformance_, pSegment_);
}

void CMidiPlayer::FreeSegment()
{
	if (!pSegment_) return;
	PlatformSynthUnload(pPerformance_, pSegment_);
	PlatformMidiSongFree(pSegment_);
	pSegment_ = nullptr;
}

void CMidiPlayer::Release()
{
	// The song goes first, since unloading it needs the synthesizer.
	FreeSegment();
	PlatformSynthDestroy(pPerformance_);
	pPerformance_ = nullptr;
}

void CMidiPlayer::SetSearchDirectory(const char* pPath)
{
	// A path that is too long is ignored and the earlier directory stays.
	if (std::strlen(pPath) < sizeof(searchDir_)) CopyText(searchDir_, sizeof(searchDir_), pPath);
}
