#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/stage/effectfactory.h"
#include "system/gamedata/appwork.h"
#include "system/sound/dsound.h"
#include "tests/actorprocess.h"
#include "tests/audiofiles.h"
#include "tests/scratchdir.h"
#include "tests/soundlog.h"

// Chips of the effects' maps: a cracked wall and a bush.
constexpr uint8_t CHIP_CRACKED = 30;
constexpr uint8_t CHIP_BUSH = 31;

// A cell of the hero's body, as after-images copy it.
constexpr FrameCell BODY_ROW = {0, 96, 0, 16, 24};

// P_PLAYER and, after it as in an area, P_EFFECT at their real sizes on an
// empty small map. Creators are called as the hero's steps call them, with
// P_PLAYER current; the sounds the effects play are loaded so that their
// plays are logged.
class EffectTest : public ActorProcessTest {
protected:
	static constexpr int EFFECT_SOUNDS[] = {10, 16, 20, 21, 25, 27};

	void SetUp() override
	{
		ActorProcessTest::SetUp();
		gAPPWORK.ClearShots();
		StartEffectProcess();
		GosUpdate();
		pEffect_ = GetEffectProcess();
		ASSERT_NE(nullptr, pEffect_);
		GosUpdate();  // its entry task gone
		PlatformAudioHold(true);
		const std::string wav = dir_.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : EFFECT_SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : EFFECT_SOUNDS) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		gAPPWORK.ClearShots();
		ActorProcessTest::TearDown();
	}

	// What one of P_EFFECT's layers draws, in order.
	CLayerRecords EffectLayer(int nLayer)
	{
		CLayerRecords cRecords;
		pEffect_->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}
	// Every map sprite P_EFFECT draws, layers 0 to 16.
	std::vector<CMapSpritePrm> EffectMapSprites()
	{
		std::vector<CMapSpritePrm> all;
		for (int n = 0; n < SPRITE_LAYER_MAX; ++n)
			for (const CMapSpritePrm& c : EffectLayer(n).mapSprites) all.push_back(c);
		return all;
	}
	int EffectFreeSprites() const { return pEffect_->cSpriteMgr.GetFreeCount(); }
	int EffectLiveTasks() const { return pEffect_->cTaskPool.GetLiveCount(); }
	uint32_t EffectPoolUsed() const
	{
		uint32_t nUsed = 0, nFree = 0;
		pEffect_->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}

	// A probe area of the group over the rectangle; what it received shows after a resolution.
	struct Probe {
		CHitArea cArea;
		Probe(int32_t nGroup, float x, float y, float w, float h)
		{
			CHitArea::Init(&cArea, x, y, w, h, 0);
			CHitArea::Register(&cArea, nGroup);
		}
		~Probe() { CHitArea::Unregister(&cArea); }
	};

	CProcess* pEffect_ = nullptr;
	CScratchDir dir_{"effects"};
};

// A draw record's picture and place.
inline void ExpectPicture(const CMapSpritePrm& c, uint16_t u, uint16_t v, uint16_t w, uint16_t h, uint8_t nBank = 1)
{
	EXPECT_EQ(nBank, c.bank);
	EXPECT_EQ(u, c.u);
	EXPECT_EQ(v, c.v);
	EXPECT_EQ(w, c.w);
	EXPECT_EQ(h, c.h);
}
