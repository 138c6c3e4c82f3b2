#include <gtest/gtest.h>

#include <cmath>

#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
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
