#include <gtest/gtest.h>

#include "scene/game/objects/hazards/rock.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/hazardtest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

constexpr int QUAD_LAYER = 3;

class RockTest : public HazardTest {
protected:
	static std::vector<CQuadPrm> Quads()
	{
		CRecordVisitor r;
		Mons()->cSpriteMgr.DrawLayer(&r, QUAD_LAYER);
		return r.mapQuads;
	}
	static bool IsShown() { return !Quads().empty() && !(Quads()[0].flags & SPR_HIDE); }
	static CMapSpritePrm Shadow() { return SpriteOf(Mons(), SHADOW_LAYER); }
	void Make(float x, float y, int nOption)
	{
		CContextScope scope(Mons());
		CRock::Create(x, y, nOption);
	}
};

TEST_F(RockTest, WaitingHiddenAtItsSpawnPointItHurtsNobody)
{
	// Far below the view: it waits there, hidden.
	Build("@PLAYER POS 40 40 VEC_D", {"@MONS ROCK 100 900 0"});
	Steps(200);
	EXPECT_FALSE(IsShown());
	EXPECT_TRUE(Shadow().flags & SPR_HIDE);
	EXPECT_EQ(Felt(100, 900, 32, 32), 0u);
	EXPECT_FALSE(IsMonsInRect(100, 900, 32, 32));
}

TEST_F(RockTest, ItHopsFortyOneFramesDownAndAcrossAndTurnsAtEachLanding)
{
	Build("@PLAYER POS 40 40 VEC_D", {});
	Make(140, 20, ROCK_ONCE);
	Step();  // it starts at once: shown at its spawn point
	ASSERT_TRUE(IsShown());
	EXPECT_NE(Felt(150, 30, 1, 1), 0u);  // the first roll: 0.5 down, 0.8 across, 2.38 up
	std::vector<int> xs = {Shadow().x};  // after n + 1 rolls
	for (int n = 1; n <= 89; ++n) {
		Step();
		xs.push_back(Shadow().x);
	}
	// 0.8 a frame to one side; the 41st move of the hop lands (2.5 launch,
	// 0.12 gravity) and turns it to the other, and so the 82nd.
	const int nSide = xs[1] > xs[0] ? 1 : -1;
	EXPECT_NEAR(xs[39], 140 + nSide * 0.8 * 40, 1.0);
	for (int i = 1; i < 89; ++i) {
		const int nWay = i < 40 || i >= 81 ? nSide : -nSide;
		ASSERT_GE(nWay * (xs[i] - xs[i - 1]), 0) << i;
		ASSERT_LE(nWay * (xs[i] - xs[i - 1]), 1) << i;
	}
	EXPECT_EQ(Shadow().y, 20 + 45 + 24);
	const CQuadPrm q = Quads()[0];
	EXPECT_EQ(q.bank, 2);
	EXPECT_EQ(q.u[0], 224);
	EXPECT_EQ(q.v[0], 112);
}

TEST_F(RockTest, OnceFarOutOfViewItWaitsAtItsSpawnAndRollsAgainOrIsGone)
{
	for (int nOption : {0, ROCK_ONCE}) {
		SCOPED_TRACE(nOption);
		Build("@PLAYER POS 40 40 VEC_D", {});
		const int32_t nTasks = Mons()->cTaskPool.GetLiveCount();
		Make(140, 20, nOption | ROCK_LOWER_ROW);
		int nFrames = 0;
		while (!IsShown() && nFrames < 200) {
			Step();
			++nFrames;
		}
		while (IsShown() && nFrames < 2000) {
			Step();
			++nFrames;
		}
		ASSERT_LT(nFrames, 2000);
		if (nOption) {
			Step();  // its task ends
			EXPECT_TRUE(Quads().empty());
			EXPECT_TRUE(LayerOf(Mons(), SHADOW_LAYER).mapSprites.empty());
			EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nTasks);
		} else {
			EXPECT_EQ(Quads()[0].v[0], 143);  // the second row
			Steps(119);
			EXPECT_FALSE(IsShown());  // at least 120 frames hidden
			EXPECT_FALSE(IsMonsInRect(144, 24, 24, 24));
			Steps(2);
			EXPECT_TRUE(IsShown());
			Steps(20);
			EXPECT_TRUE(IsShown());  // a whole new roll
			EXPECT_EQ(Shadow().y, (int)(20 + 0.5f * 20 + 24));
		}
		EndStage();
	}
}

TEST_F(RockTest, MadeWithAFullPoolNothingIsLeft)
{
	for (Full f : {MEMORY, SPRITES, TASKS}) {
		Build("@PLAYER POS 40 40 VEC_D", {});
		ExpectBacksOut(f, [] { CRock::Create(160, 160, 0); });
		EndStage();
	}
}

}  // namespace
