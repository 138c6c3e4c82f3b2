#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/draw/boomerangshape.h"
#include "scene/game/hero/player.h"
#include "scene/game/hero/playershot.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/random.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int MERONBAT_KNOCKBACK_MOVES = 5;
constexpr int MERONBAT_ITEM_LAYER = 7;

// The melon bat's wing beat, by the u of its cells.
constexpr uint16_t MERONBAT_BEAT_U[] = {64, 128, 192, 128};

class MeronBatTest : public MonsTest {
protected:
	static int GroundX() { return Shadow().x; }
	static int GroundY() { return Shadow().y; }
	// A hit level with its middle from its left, which knocks it to the right.
	void HitFromLeft(uint32_t nKind) { Hit(nKind, -4, 28, 8, 8); }
	// The shadows of the hero's boomerangs; each flies with its hit area 20 over it.
	static std::vector<CMapSpritePrm> BoomerangShadows()
	{
		std::vector<CMapSpritePrm> shadows;
		for (const CMapSpritePrm& s : LayerOf(Find("P_PLAYER"), SHOT_SHADOW_LAYER).mapSprites)
			if (s.u == BOOMERANG_SHADOW_U && s.v == BOOMERANG_SHADOW_V) shadows.push_back(s);
		return shadows;
	}
	static constexpr uint16_t BOOMERANG_SHADOW_U = 112, BOOMERANG_SHADOW_V = 40;
	static constexpr int BOOMERANG_RISE = -(int)BOOMERANG_AREA_DY;
	static constexpr size_t BOOMERANG_RANGE = 40;  // frames out, thrown with no direction held
};

TEST_F(MeronBatTest, ItFliesAPixelAFrameBobbingHighOverASolidShadowAndBeatsEveryEightFrames)
{
	BuildMons({"@MONS MERONBAT 400 120"});
	const int nFlown = GroundY() - 120;  // down, its first direction, until the counter reaches 32
	ASSERT_GT(nFlown, 0);
	float fBob = 0;
	for (int i = 0; i < nFlown; ++i) fBob += 0.2f;
	for (int n = nFlown; n < 31; ++n) {
		SCOPED_TRACE(n);
		EXPECT_EQ(GroundX(), 400);
		EXPECT_EQ(GroundY(), 120 + n);
		EXPECT_EQ(Body().x, 400);
		EXPECT_EQ(Body().y, (int)((float)(120 + n) - 20 + 16 * std::sin(fBob)));
		EXPECT_EQ(Body().u, MERONBAT_BEAT_U[n / 8 % 4]);
		EXPECT_EQ(Body().w, 64);
		EXPECT_EQ(Shadow().u, MONS_SHADOW_LARGE.u);
		EXPECT_EQ(Shadow().flags, SPR_ALPHA);
		EXPECT_EQ(Shadow().alpha, 255);
		Step();
		fBob += 0.2f;
	}
}

// Near the view it fires at the hero 15 frames in 16; knocked back it holds its fire.
TEST_F(MeronBatTest, ItPoursBeamsAtTheHeroWithAGapEverySixteenFramesButNotWhileKnockedBack)
{
	BuildMons({"@MONS MERONBAT 130 100"});
	std::vector<int> births;  // the frames of the stream that lack a new beam
	size_t nShots = Shots().size();
	for (int n = 0; n < 40; ++n) {
		const CMapSpritePrm b = Body();
		Step();
		const std::vector<CMapSpritePrm> shots = Shots();
		ASSERT_LE(shots.size(), nShots + 1);
		if (shots.size() == nShots) {
			births.push_back(n);
		} else {
			EXPECT_NEAR(shots.back().x, b.x + 20, 2);  // launched from its body, toward the hero up-left
			EXPECT_NEAR(shots.back().y, b.y + 16, 2);
			EXPECT_LE(shots.back().x, b.x + 20);
		}
		nShots = shots.size();
	}
	ASSERT_GE(births.size(), 2u);
	for (size_t i = 1; i < births.size(); ++i) EXPECT_EQ(births[i] - births[i - 1], 16);
	HitFromLeft(HITKIND_SWORD);
	nShots = Shots().size();
	Steps(MERONBAT_KNOCKBACK_MOVES);
	EXPECT_EQ(Shots().size(), nShots);
	Step();  // the knock-back ends
	Step();
	EXPECT_EQ(Shots().size(), nShots + 1);
}

// The stream outgrows the enemies' pools: with no more tasks or sprites
// free than it leaves to the others it holds the beam back, quietly, and the
// next frame with room fires again.
TEST_F(MeronBatTest, ItsStreamLeavesTheLastTasksAndSpritesToTheOthersAndNeverRunsThePoolsDry)
{
	struct Case {
		const char* pName;
		int nFreeSprites, nFreeTasks;  // -1: as the stage left them
		bool bFires;
	};
	const Case cases[] = {
		{"room for one beam over the reserve", MERONBAT_STREAM_RESERVE + 1, -1, true},
		{"sprites down to the reserve", MERONBAT_STREAM_RESERVE, -1, false},
		{"tasks down to the reserve", -1, MERONBAT_STREAM_RESERVE, false},
		{"no sprite left", 0, -1, false},
		{"no task left", -1, 0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.pName);
		BuildMons({"@MONS MERONBAT 130 100"});
		Step();  // the first beam comes in the first frame
		CProcess* pMons = Mons();
		std::vector<CMapSprite*> sprites;
		std::vector<TCB*> tasks;
		{
			CContextScope scope(pMons);
			while (pMons->cSpriteMgr.GetFreeCount() > c.nFreeSprites && c.nFreeSprites >= 0)
				sprites.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
			while (pMons->cTaskPool.GetTcbCount() - pMons->cTaskPool.GetLiveCount() > c.nFreeTasks && c.nFreeTasks >= 0)
				tasks.push_back(CreateTask([](TCB*) {}, MONS_TASK_LEVEL));
		}
		const size_t nShots = Shots().size();
		CAssertCapture asserts;
		Step();
		EXPECT_EQ(asserts.Count(), 0u);
		EXPECT_EQ(Shots().size(), nShots + (c.bFires ? 1 : 0));
		{
			CContextScope scope(pMons);
			for (CMapSprite* p : sprites) pMons->cSpriteMgr.Release(p);
			for (TCB* p : tasks) p->pPool->KillTask(p);
		}
		Steps(2);  // the tasks taken end
		EXPECT_GT(Shots().size(), nShots + (c.bFires ? 1 : 0));
		EXPECT_EQ(asserts.Count(), 0u);
		EndStage();
	}
}

TEST_F(MeronBatTest, KnockedBackItMovesAQuarterOfThePushBackForFiveFramesStoppedByWallsNotPits)
{
	for (uint8_t nChip : {CHIP_FLOOR, CHIP_PIT, CHIP_WALL}) {
		SCOPED_TRACE(nChip);
		// The chip fills the column right of its 16 x 16 wall box.
		BuildMons({"@MONS MERONBAT 400 120"}, [nChip] { Fill(26, 0, 26, 20, nChip); });
		HitFromLeft(HITKIND_ARROW);  // an arrow hurts it as any blow
		ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
		const int x = GroundX(), y = GroundY();
		const int nStep = nChip == CHIP_WALL ? 0 : 2;
		for (int i = 1; i <= MERONBAT_KNOCKBACK_MOVES; ++i) {
			Step();
			EXPECT_EQ(GroundX(), x + nStep * i);
			EXPECT_EQ(GroundY(), y);
			EXPECT_EQ(Body().y, GroundY() - 20);
			EXPECT_EQ(Body().u, MERONBAT_BEAT_U[i % 4]);
			EXPECT_TRUE(IsFlashing());
		}
		Step();
		EXPECT_FALSE(IsFlashing());
		EndStage();
	}
}

// The hero's boomerang, thrown into it from the left, turns back on it as on
// anything that stops the hero's shots, and the bat takes nothing from it,
// neither then nor while it turns against it: no sound, no flash, no
// knock-back, not a point (twenty blows of the first sword still kill it).
TEST_F(MeronBatTest, TheHerosBoomerangTurnsBackOnItAndDoesItNoHarm)
{
	gGAMEDATA.Item |= 1 << SUBITEM_BOOMERANG;
	gGAMEDATA.SelItem = SUBITEM_BOOMERANG;
	Build("@PLAYER POS 100 100 VEC_R", {"@MONS MERONBAT 150 60 *DEAD"}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"});
	PlatformAudioTakeLog();
	gPLAYER.nInvincible = 60;  // the stream does not knock the hero out of the throw
	Step(CTLBIT_B);
	// The boomerang's hit area, by its shadow, each frame it flies, until it is caught.
	std::vector<std::vector<int>> path;
	bool bThrown = false;
	for (int n = 0; n < 200 && !(bThrown && gAPPWORK.nShotBoomerang == 0); ++n) {
		GuardedSteps(1);
		ASSERT_FALSE(IsFlashing()) << n;
		const std::vector<CMapSpritePrm> shadows = BoomerangShadows();
		bThrown |= !shadows.empty();
		if (!shadows.empty()) path.push_back({shadows[0].x, shadows[0].y - BOOMERANG_RISE});
	}
	ASSERT_TRUE(bThrown);
	ASSERT_EQ(gAPPWORK.nShotBoomerang, 0);  // caught
	size_t nMeet = 0;
	while (nMeet < path.size() && !IsMonsInRect((float)path[nMeet][0], (float)path[nMeet][1], BOOMERANG_SZ, BOOMERANG_SZ)) ++nMeet;
	ASSERT_LT(nMeet + 2, path.size());
	EXPECT_LT(nMeet + 1, BOOMERANG_RANGE);  // not its range: the bat turned it
	// The frame after the meeting it turns where it is, touching the bat again;
	// from the next it comes back at 2 pixels a frame.
	EXPECT_EQ(path[nMeet + 1], path[nMeet]);
	EXPECT_TRUE(IsMonsInRect((float)path[nMeet + 1][0], (float)path[nMeet + 1][1], BOOMERANG_SZ, BOOMERANG_SZ));
	EXPECT_EQ(path[nMeet + 2][0], path[nMeet][0] - 2);
	std::vector<int> sounds = SoundsPlayed();
	std::erase(sounds, SE_CLINK);  // the hero's shield breaking the stream
	EXPECT_TRUE(sounds.empty());
	for (int i = 1; i < 20; ++i) {
		gPLAYER.nInvincible = 60;
		HitFromLeft(HITKIND_SWORD);
		Steps(MERONBAT_KNOCKBACK_MOVES + 1);
	}
	ASSERT_EQ(Bodies(), 1u);
	SoundsPlayed();
	HitFromLeft(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
	EXPECT_EQ(Bodies(), 0u);
}

TEST_F(MeronBatTest, ItDiesWithTheDefeatSoundAndDropsNothing)
{
	for (uint32_t nSeed = 0; nSeed < 4; ++nSeed) {
		gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
		BuildMons({"@MONS MERONBAT 400 120 *DEAD"});
		SeedRandom(nSeed);
		for (int i = 0; i < 6; ++i) {
			HitFromLeft(HITKIND_SWORD);
			Steps(6);
		}
		SoundsPlayed();
		HitFromLeft(HITKIND_SWORD);  // 21 points
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
		EXPECT_EQ(Bodies(), 0u);
		EXPECT_TRUE(LayerOf(Mons(), MERONBAT_ITEM_LAYER).mapSprites.empty());
		Steps(3);
		EXPECT_EQ(ScrGetWvar(0), 1);
		EndStage();
		ScrSetWvar(0, 0);
	}
}

}  // namespace
