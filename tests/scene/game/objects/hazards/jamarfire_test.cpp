#include <gtest/gtest.h>

#include <cmath>

#include "scene/game/objects/hazards/jamarfire.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/hazardtest.h"

namespace {


class JamarFireTest : public HazardTest {
protected:
	std::vector<std::pair<int, int>> Track(int n)
	{
		std::vector<std::pair<int, int>> at;
		for (int i = 0; i < n; ++i) {
			Step();
			at.push_back(At(HAZARD_LAYER));
		}
		return at;
	}
};

TEST_F(JamarFireTest, TheFlameCyclesFifteenFramesOfTheFireSheetEveryOtherFrame)
{
	BuildHazard("@MONS JAMARFIRE 160 160 0 0");
	const CMapSpritePrm s0 = SpriteOf(Mons(), HAZARD_LAYER);
	EXPECT_EQ(s0.flags, SPR_PAL8 | SPR_ADD);
	EXPECT_EQ(s0.bank, 1);
	EXPECT_EQ(s0.w, 24);
	EXPECT_EQ(s0.u, 24);  // placing the stage stepped it once
	for (int n = 2; n <= 33; ++n) {
		Step();
		const int k = (n + 1) / 2 % 15;
		const CMapSpritePrm s = SpriteOf(Mons(), HAZARD_LAYER);
		ASSERT_EQ(s.u, 24 * (k % 4)) << n;
		ASSERT_EQ(s.v, 24 * (k / 4)) << n;
	}
}

TEST_F(JamarFireTest, AStraightFlameBouncesBackAtWallsAndTaggedObjects)
{
	enum What { WALL, TAGGED, SLOPE };
	struct Case {
		What what;
		const char* pLine;
		int nLastX;  // where it turns, travelling right 2 pixels a frame from 162
		int nFrames;
	};
	// Its 15 x 15 probes a pixel beyond: x + 15 meets the wall at 192;
	// its 32 x 16 meets a tag at 208. Seven rows higher, only its right
	// probe meets the solid top corner of a sloped chip.
	const Case CASES[] = {
		{WALL, "@MONS JAMARFIRE 160 160 3 2", 176, 7},
		{TAGGED, "@MONS JAMARFIRE 160 160 3 2", 176, 7},
		{SLOPE, "@MONS JAMARFIRE 160 153 3 2", 176, 7},
	};
	constexpr uint8_t CHIP_SLOPE = 3;  // solid where x >= y in the cell
	for (const Case& c : CASES) {
		SCOPED_TRACE(c.what);
		BuildHazard(c.pLine, [&] {
			if (c.what == WALL) MapB.SetChip(CHIP_WALL, 12, 10);
			if (c.what == SLOPE) {
				HanteiData.SetShape(CHIP_SLOPE, 3);
				MapB.SetChip(CHIP_SLOPE, 12, 10);
			}
		});
		std::unique_ptr<TestArea> pTagged;
		if (c.what == TAGGED) pTagged = std::make_unique<TestArea>(208.f, 160.f, 16.f, 16.f, HITGROUP_TAGGED, 0, 2);
		const auto at = Track(c.nFrames + 3);
		EXPECT_EQ(at[c.nFrames - 1].first, c.nLastX);
		EXPECT_EQ(at[c.nFrames].first, c.nLastX);  // blocked: back where it was, turned
		EXPECT_EQ(at[c.nFrames + 1].first, c.nLastX - 2);
		EXPECT_EQ(at[c.nFrames + 2].second, at[0].second);
		pTagged.reset();
		EndStage();
	}
}

TEST_F(JamarFireTest, ItBurnsTheHeroAndSetsFireToAnAttackPassingThrough)
{
	BuildHazard("@MONS JAMARFIRE 160 160 0 0");
	Step();
	// Both areas 16 x 16 at (164, 164).
	EXPECT_EQ(Felt(164, 164, 1, 1), HitFrom(HITGROUP_MONS_ATTACK));
	EXPECT_EQ(Felt(179, 179, 1, 1), HitFrom(HITGROUP_MONS_ATTACK));
	EXPECT_EQ(Felt(162, 162, 2, 2), 0u);
	TestArea cArrow(170, 170, 4, 4, HITGROUP_ATTACK, HITKIND_ARROW);
	Step();
	EXPECT_TRUE(cArrow.cArea.nKindRecv & HITKIND_FIRE);
	EXPECT_TRUE(cArrow.cArea.nHit & HitFrom(HITGROUP_NEUTRAL));
}

TEST_F(JamarFireTest, ACirclingFlameFollowsItsCircleAndTurnsBackAtAWall)
{
	// Round (160, 160) at 32 pixels, a tenth of a radian a frame, clockwise on the screen.
	BuildHazard("@MONS JAMARFIRE ROT 160 160 32 0.1", [] { MapB.SetChip(CHIP_WALL, 10, 12); });
	std::vector<std::pair<int, int>> at = Track(40);
	float fAngle = 0.1f;  // placing the stage stepped it once
	int nBlocked = -1;
	for (int i = 0; i < 40 && nBlocked < 0; ++i) {
		fAngle += 0.1f;
		const std::pair<int, int> want = {(int)(std::cos(fAngle) * 32 + 160), (int)(std::sin(fAngle) * 32 + 160)};
		if (at[i] != want) nBlocked = i;
	}
	// The wall's cell (160..175, 192..207) meets its 15 x 15 a quarter turn on, near 1.1 radians.
	ASSERT_GT(nBlocked, 5);
	EXPECT_EQ(at[nBlocked], at[nBlocked - 1]);
	// It stays a frame more, then goes back the way it came.
	EXPECT_EQ(at[nBlocked + 1], at[nBlocked - 1]);
	EXPECT_EQ(at[nBlocked + 2], at[nBlocked - 2]);
	EXPECT_EQ(at[nBlocked + 5], at[nBlocked - 5]);
}

TEST_F(JamarFireTest, MadeWithAFullPoolNothingIsLeft)
{
	for (Full f : {MEMORY, SPRITES, TASKS}) {
		Build("@PLAYER POS 40 40 VEC_D", {});
		ExpectBacksOut(f, [] { CJamarFire::Create(160, 160, 0, 1); });
		ExpectBacksOut(f, [] { CJamarFire::CreateRot(160, 160, 32, 0.1f); });
		EndStage();
	}
}

}  // namespace
