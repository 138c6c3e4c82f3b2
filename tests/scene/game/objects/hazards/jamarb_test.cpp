#include <gtest/gtest.h>

#include "scene/game/objects/hazards/jamarb.h"
#include "tests/fixtures/hazardtest.h"

namespace {


class JamarBTest : public HazardTest {};

TEST_F(JamarBTest, EachDirectionShowsItsPictureAndItsBodyIsFourPixelsInside)
{
	struct Case {
		int nDir;
		int u, v, w, h;
	};
	const Case CASES[] = {{0, 192, 144, 32, 16}, {1, 192, 160, 32, 16}, {2, 192, 112, 16, 32}, {3, 208, 112, 16, 32}};
	for (const Case& c : CASES) {
		SCOPED_TRACE(c.nDir);
		const std::string line = "@MONS JAMARB 160 160 " + std::to_string(c.nDir);
		// Walled in round its 31 x 15 probe, so it stays: rows 9 and 11, columns 9 and 12.
		BuildHazard(line.c_str(), [] {
			Fill(9, 9, 12, 9, CHIP_WALL);
			Fill(9, 11, 12, 11, CHIP_WALL);
			Fill(9, 9, 9, 11, CHIP_WALL);
			Fill(12, 9, 12, 11, CHIP_WALL);
		});
		const CMapSpritePrm s = SpriteOf(Mons(), HAZARD_LAYER);
		EXPECT_EQ(s.bank, 2);
		EXPECT_EQ(s.u, c.u);
		EXPECT_EQ(s.v, c.v);
		EXPECT_EQ(s.w, c.w);
		EXPECT_EQ(s.h, c.h);
		EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(160, 160));
		EXPECT_NE(Felt(164, 164, 1, 1), 0u);
		EXPECT_NE(Felt(160.f + c.w - 5, 160.f + c.h - 5, 1, 1), 0u);
		EXPECT_EQ(Felt(163, 163, 1, 1), 0u);
		EXPECT_EQ(Felt(160.f + c.w - 4, 160.f + c.h - 4, 1, 1), 0u);
		EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(160, 160));
		EndStage();
	}
}

TEST_F(JamarBTest, ItShootsThreePixelsAFrameThenCreepsBackAPixelEveryOtherFrame)
{
	// Right, towards a wall in column 14 (x 224): its 31 x 15 probes a pixel beyond, x + 31.
	BuildHazard("@MONS JAMARB 160 160 3", [] { MapB.SetChip(CHIP_WALL, 14, 10); });
	std::vector<int> xs;
	for (int i = 0; i < 30; ++i) {
		Step();
		xs.push_back(At(HAZARD_LAYER).first);
	}
	// At 163 once placed, then 166 ... 190; 193 would touch x 224: blocked.
	EXPECT_EQ(xs[0], 166);
	EXPECT_EQ(xs[8], 190);
	EXPECT_EQ(xs[9], 190);
	// Back a pixel when its count of frames is odd: the 13th, 15th ...
	EXPECT_EQ(xs[10], 190);
	EXPECT_EQ(xs[11], 189);
	EXPECT_EQ(xs[12], 189);
	EXPECT_EQ(xs[13], 188);
	EXPECT_EQ(xs[29], 180);
}

TEST_F(JamarBTest, ComingBackToAWallItShootsAgain)
{
	// Walls in columns 8 (x 128..143) and 14.
	BuildHazard("@MONS JAMARB 150 160 3", [] {
		MapB.SetChip(CHIP_WALL, 8, 10);
		MapB.SetChip(CHIP_WALL, 14, 10);
	});
	Steps(13);  // 153 once placed, 192 after 13 frames: its probe at x + 31 just short of 224
	EXPECT_EQ(At(HAZARD_LAYER).first, 192);
	Step();
	EXPECT_EQ(At(HAZARD_LAYER).first, 192);
	int nFrames = 0;
	while (At(HAZARD_LAYER).first > 144 && nFrames < 200) {
		Step();
		++nFrames;
	}
	// Back from 192 to 144 at a pixel per two frames; 143 is the wall.
	EXPECT_EQ(nFrames, 96);
	EXPECT_EQ(At(HAZARD_LAYER).first, 144);
	// Blocked on its next odd count, then shooting right again.
	int nStill = 0;
	while (At(HAZARD_LAYER).first == 144 && nStill < 5) {
		Step();
		++nStill;
	}
	EXPECT_LE(nStill, 3);
	EXPECT_EQ(At(HAZARD_LAYER).first, 147);
}

TEST_F(JamarBTest, ADirectionOutsideTheFourIsReportedAndMakesNothing)
{
	Build("@PLAYER POS 40 40 VEC_D", {});
	CAssertCapture cAsserts;
	{
		CContextScope scope(Mons());
		CJamarB::Create(160, 160, 4);
	}
	EXPECT_TRUE(cAsserts.Has("nDir >= 0 && nDir<DIR_COUNT"));
	Step();
	EXPECT_TRUE(LayerOf(Mons(), HAZARD_LAYER).mapSprites.empty());
}

TEST_F(JamarBTest, MadeWithAFullPoolNothingIsLeft)
{
	for (Full f : {SPRITES, TASKS}) {
		Build("@PLAYER POS 40 40 VEC_D", {});
		ExpectBacksOut(f, [] { CJamarB::Create(160, 160, 0); });
		EndStage();
	}
}

}  // namespace
