#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int FALL_BODY_LAYER = 4;
constexpr int FALL_AFTERIMAGE_LAYER = 7;
constexpr int FALL_FRAGMENT_LAYER = 8;  // slime fragments and stone debris
constexpr int FALL_PUFF_LAYER = 0;
constexpr int FALL_BOULDER_LAYER = 3;

using FallCreator = void (*)(float, float, int);

// What a frame shows of the one hazard.
struct FallFrameSeen {
	bool bBody;     // a body sprite, shown
	bool bShadow;   // a shadow sprite, shown
	int16_t nRaise;  // the body's y offset
	bool bHarms;    // an enemy's area lies on the spot
	size_t nAfterImages;
	std::vector<int> sounds;
};

class MonsFallTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		const std::string wav = dir.Write("fall.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : {SE_DROP, SE_SPLASH}) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
	}
	void TearDown() override
	{
		for (int nSlot : {SE_DROP, SE_SPLASH}) gDSound.Unload(nSlot);
		MonsTest::TearDown();
	}

	// Made between two frames, as an enemy's step makes one: its first step runs in the next.
	static void Drop(FallCreator pCreate, float x, float y, int nFlags)
	{
		CContextScope cScope(Mons());
		pCreate(x, y, nFlags);
	}
	static size_t SpritesOf(CProcess* pProcess, int nLayer) { return LayerOf(pProcess, nLayer).mapSprites.size(); }
	static bool IsShown(CProcess* pProcess, int nLayer)
	{
		const CLayerRecords r = LayerOf(pProcess, nLayer);
		return !r.mapSprites.empty() && !(r.mapSprites[0].flags & SPR_HIDE);
	}
	// Frames 1 to n after the drop, each as it ended.
	std::vector<FallFrameSeen> Watch(int n, float sx, float sy, float sw, float sh)
	{
		std::vector<FallFrameSeen> frames;
		for (int i = 0; i < n; ++i) {
			Step();
			const CLayerRecords body = LayerOf(Mons(), FALL_BODY_LAYER);
			frames.push_back({IsShown(Mons(), FALL_BODY_LAYER), IsShown(Mons(), MONS_SHADOW_LAYER),
				body.mapSprites.empty() ? (int16_t)0 : body.mapSprites[0].oy, IsMonsInRect(sx, sy, sw, sh) != 0,
				SpritesOf(Effect(), FALL_AFTERIMAGE_LAYER), SoundsPlayed()});
		}
		return frames;
	}
};

// The two hazards' lives, frame by frame from the drop at (100, 100).
struct FallCase {
	const char* pName;
	FallCreator pCreate;
	float fSpotX, fSpotY, fSpotW, fSpotH;  // the area on the ground
	int nShownFrom;      // the first frame the body is drawn (0: from its birth)
	int nFallFrom;       // the first frame it leaves its height of 120
	int nLandFrame;      // it hurts from its end on
	int nHarmlessFrame;  // and no more from its end on
	int nHiddenFrame;    // body and shadow hidden or gone from its end on
	int nGoneFrame;      // nothing of it is left after this one
	int nAfterImages;
	int nWarnSound;  // in frame 1; 0 for none
	int nLandSound;
	int nLandSoundFrame;
};

const FallCase FALL_CASES[] = {
	// Hangs 30 frames, falls 40 (up to 123 pixels, then 3.48 a frame), hops
	// twice on a landing with no bounce of a whole pixel and shatters.
	{"rock", &CRockFall::Create, 84, 84, 32, 32, 0, 32, 71, 76, 76, 76, 4, 0, SE_HIT, 76},
	// The shadow warns 30 frames, the slime falls 42 and its hidden splash hurts 10.
	{"slime", &CSlimFall::Create, 100, 108, 16, 8, 31, 32, 73, 83, 73, 83, 5, SE_DROP, SE_SPLASH, 73},
};

TEST_F(MonsFallTest, ItWarnsFallsAndHurtsOnlyFromItsLandingForTheFramesGiven)
{
	for (const FallCase& c : FALL_CASES) {
		SCOPED_TRACE(c.pName);
		BuildMons({});
		Drop(c.pCreate, 100, 100, 0);
		EXPECT_EQ(LayerOf(Mons(), FALL_BODY_LAYER).mapSprites.at(0).oy, -120);
		EXPECT_EQ(IsShown(Mons(), FALL_BODY_LAYER), c.nShownFrom == 0);
		const std::vector<FallFrameSeen> frames = Watch(c.nGoneFrame + 2, c.fSpotX, c.fSpotY, c.fSpotW, c.fSpotH);
		int nAfterImages = 0;
		for (int n = 1; n <= (int)frames.size(); ++n) {
			SCOPED_TRACE(n);
			const FallFrameSeen& f = frames[n - 1];
			EXPECT_EQ(f.bBody, n >= c.nShownFrom && n < c.nHiddenFrame);
			EXPECT_EQ(f.bShadow, n < c.nHiddenFrame);
			if (n < c.nFallFrom) {
				EXPECT_EQ(f.nRaise, -120);
			} else if (n == c.nFallFrom) {
				EXPECT_LT(f.nRaise, -120);  // it rises first
			} else if (n < c.nLandFrame) {
				EXPECT_GE(f.nRaise - frames[n - 2].nRaise, -4);  // 3.48 a frame at most
			}
			EXPECT_EQ(f.bHarms, n >= c.nLandFrame && n < c.nHarmlessFrame);
			if (n > 1 && f.nAfterImages > frames[n - 2].nAfterImages) ++nAfterImages;
			std::vector<int> sounds;
			if (n == 1 && c.nWarnSound) sounds.push_back(c.nWarnSound);
			if (n == c.nLandSoundFrame) sounds.push_back(c.nLandSound);
			EXPECT_EQ(f.sounds, sounds);
		}
		EXPECT_EQ(nAfterImages, c.nAfterImages);
		EXPECT_EQ(SpritesOf(Mons(), FALL_BODY_LAYER) + SpritesOf(Mons(), MONS_SHADOW_LAYER), 0u);
		EndStage();
	}
}

TEST_F(MonsFallTest, ARockDroppedAt100And100LandsWithItsBoxFrom84To115)
{
	BuildMons({});
	Drop(&CRockFall::Create, 100, 100, 0);
	Steps(71);
	const CMapSpritePrm b = SpriteOf(Mons(), FALL_BODY_LAYER);
	EXPECT_EQ(b.x, 84);
	EXPECT_EQ(b.y, 84);
	EXPECT_EQ(b.oy, 0);
	EXPECT_EQ(Shadow().x, 84);
	EXPECT_EQ(Shadow().y, 108);
	EXPECT_TRUE(IsMonsInRect(84, 84, 1, 1));
	EXPECT_TRUE(IsMonsInRect(115, 115, 1, 1));
	EXPECT_FALSE(IsMonsInRect(83, 84, 1, 32));
	EXPECT_FALSE(IsMonsInRect(84, 116, 32, 1));
}

TEST_F(MonsFallTest, WhatItLeavesAtItsLandingFollowsItsFlags)
{
	const struct {
		const char* pName;
		FallCreator pCreate;
		int nFlags;
		int nFrame;          // of the landing that leaves it
		size_t nFragments;   // slime or stone
		size_t nPuffs;
		size_t nBoulders;
		bool bQuake;
	} cases[] = {
		{"rock", &CRockFall::Create, 0, 76, 8, 4, 0, true},
		{"rock leaving a boulder", &CRockFall::Create, ROCKFALL_LEAVE_ROCK, 76, 0, 0, 1, true},
		{"slime", &CSlimFall::Create, 0, 73, 4, 0, 0, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		BuildMons({});
		Drop(c.pCreate, 100, 100, c.nFlags);
		Steps(c.nFrame - 1);
		EXPECT_EQ(SpritesOf(Effect(), FALL_FRAGMENT_LAYER), 0u);
		Step();
		EXPECT_EQ(SpritesOf(Effect(), FALL_FRAGMENT_LAYER), c.nFragments);
		EXPECT_EQ(SpritesOf(Effect(), FALL_PUFF_LAYER), c.nPuffs);
		EXPECT_EQ(LayerOf(Mons(), FALL_BOULDER_LAYER).mapQuads.size(), c.nBoulders);
		EXPECT_EQ(IsJishin() != 0, c.bQuake);
		EndStage();
	}
}

TEST_F(MonsFallTest, TheHeroUnderItIsHurtByTheLandingAndNotByTheFall)
{
	for (const FallCase& c : FALL_CASES) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Life = 6;
		BuildMons({});
		const CHitArea& hero = gPLAYER.cHitArea;
		// The spot on the hero's body.
		const float x = hero.x + hero.w / 2 - (c.fSpotX - 100) - c.fSpotW / 2;
		const float y = hero.y + hero.h / 2 - (c.fSpotY - 100) - c.fSpotH / 2;
		Drop(c.pCreate, x, y, 0);
		Steps(c.nLandFrame - 1);
		EXPECT_EQ(gGAMEDATA.Life, 6);
		Step();
		EXPECT_EQ(gGAMEDATA.Life, 5);
		EndStage();
	}
}

TEST_F(MonsFallTest, ARepeatingSlimeFallsAgainEightyFourFramesAfterItsLast)
{
	BuildMons({});
	Drop(&CSlimFall::Create, 100, 40, SLIMFALL_REPEAT);
	const std::vector<FallFrameSeen> frames = Watch(170, 100, 48, 16, 8);
	std::vector<int> drops, splashes, harmFrom;
	for (int n = 1; n <= (int)frames.size(); ++n) {
		const FallFrameSeen& f = frames[n - 1];
		for (int nSlot : f.sounds) (nSlot == SE_DROP ? drops : splashes).push_back(n);
		if (f.bHarms && !frames[n - 2].bHarms) harmFrom.push_back(n);
	}
	EXPECT_EQ(drops, (std::vector<int>{1, 85, 169}));
	EXPECT_EQ(splashes, (std::vector<int>{73, 157}));
	EXPECT_EQ(harmFrom, (std::vector<int>{73, 157}));
}

TEST_F(MonsFallTest, ASlimeOffScreenIsSilentAndFallsAgainOnlyOnceItsSpotIsInView)
{
	Build("@PLAYER POS 40 40 VEC_D", {"@MONS SLIMFALL 300 40 BIT(1)"}, {});
	Steps(200);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{});
	EXPECT_FALSE(IsShown(Mons(), MONS_SHADOW_LAYER));  // it waits
	int nWalked = 0;
	while (!IsShown(Mons(), MONS_SHADOW_LAYER) && nWalked < 400) {
		Step(CTLBIT_RIGHT);
		++nWalked;
	}
	EXPECT_LT(nWalked, 400);
	EXPECT_GE(GetMapScrollX() + 160, 300);  // its spot came into view
	Step();  // its warning begins
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_DROP});
}

// A flood takes the sprite pool's last sprites: a hazard that gets a body but
// no shadow gives the body back and ends its task; once all have landed
// every task and sprite is back.
TEST_F(MonsFallTest, AFloodLeavesNothingBehindWhenThePoolsRunOutOrOnceItHasLanded)
{
	for (const FallCase& c : FALL_CASES) {
		SCOPED_TRACE(c.pName);
		BuildMons({});
		CProcess* pMons = Mons();
		const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
		const int nFree = pMons->cSpriteMgr.GetFreeCount();
		{
			CContextScope scope(pMons);
			for (int i = 0; i < 150; ++i) c.pCreate(100, 100, 0);
		}
		Step();
		const size_t nMade = SpritesOf(pMons, FALL_BODY_LAYER);
		EXPECT_LT(nMade, 150u);
		EXPECT_EQ(SpritesOf(pMons, MONS_SHADOW_LAYER), nMade);
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks + (int32_t)nMade);
		Steps(c.nGoneFrame);
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nFree);
		EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
		EndStage();
	}
}

}  // namespace
