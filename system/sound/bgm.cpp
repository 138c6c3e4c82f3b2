/*
 * Plays one background piece through a MIDI player and keeps its name and volume beside it. Load
 * must come before Play, which stops the player, starts it again and then applies the stored
 * volume.
 */
#include "system/sound/bgm.h"

#include <cstring>

#include "system/util/textcopy.h"

CBgm gBgm;

CBgm::CBgm() : cPlayer_(BGM_CHANNEL_MAX), bLoaded_(0), fVolume_(1.0f), name_{}
{
	bReady_ = 1;
}

void CBgm::Init(void* pWindow)
{
	(void)pWindow;
	if (!bReady_) return;
	bLoaded_ = 0;
	fVolume_ = 1.0f;
	std::memset(name_, 0, sizeof(name_));
}

void CBgm::Load(const char* pName)
{
	if (!bReady_) return;
	cPlayer_.Load(pName);
	CopyText(name_, sizeof(name_), pName);
	// Set whether or not the player got the piece; its own Play does nothing without one.
	bLoaded_ = 1;
}

void CBgm::Play(bool bLoop)
{
	if (!bReady_ || !bLoaded_) return;
	cPlayer_.Stop();
	if (bLoop)
		cPlayer_.Play(-1);
	else
		cPlayer_.PlayOnce();
	// A volume set before the first load found no synthesizer, so it is applied here.
	cPlayer_.SetVolume(fVolume_);
}

void CBgm::Stop()
{
	if (bReady_) cPlayer_.Stop();
}

void CBgm::SetVolume(float fVolume)
{
	if (!bReady_) return;
	// A NaN fails both comparisons and becomes 0.
	fVolume_ = fVolume > 1.0f ? 1.0f : fVolume >= 0.0f ? fVolume : 0.0f;
	cPlayer_.SetVolume(fVolume_);
}

void CBgm::Unload()
{
	bLoaded_ = 0;
	std::memset(name_, 0, sizeof(name_));
	if (bReady_) cPlayer_.Stop();
}

bool CBgm::IsPlaying()
{
	return cPlayer_.IsPlaying();
}

bool CBgm::IsName(const char* pName) const
{
	return std::strcmp(name_, pName) == 0;
}
