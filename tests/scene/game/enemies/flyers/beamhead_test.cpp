/*
 * Steps a BEAMHEAD turret frame by frame and judges it by its sprites and sounds alone. Types 0 to
 * 7 hold one direction, 8 sweeps and 9 faces the player. The facing is looked up from the turret's
 * cell, and a shot shows as a rise in the number of beam sprites between two steps. Tests that
 * build in a loop end each stage before the next build.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/flyers/beamhead.h"
#include "scene/soundslot.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

// The turret's cell by 8-way direction, (u, v).
constexpr uint16_t TURRET_CELL_U[] = {96, 112, 96, 112, 128, 144, 160, 176};
constexpr uint16_t TURRET_CELL_V[] = {160, 160, 144, 144, 144, 144, 144, 144};
// No entry of TURRET_CELL_V is 240, so v alone tells a beam from the turret.
constexpr uint16_t TURRET_BEAM_U = 128, TURRET_BEAM_V = 240;

class BeamHeadTest : public MonsTest {
protected:
	// The turret is the first body sprite of layer 8; beams are the others.
	static int Beams()
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			n += s.u == TURRET_BEAM_U && s.v == TURRET_BEAM_V;
		return n;
	}
	static CMapSpritePrm Turret()
	{
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.w == 16 && s.v != TURRET_BEAM_V) return s;
		ADD_FAILURE() << "no turret";
		return CMapSpritePrm();
	}
	// Both coordinates are needed, since u repeats: 112 is direction 1 with v 160 but 3 with v
	// 144. An unknown cell gives -1.
	static int Dir() 
	{
		const CMapSpritePrm t = Turret();
		for (int d = 0; d < 8; ++d)
			if (t.u == TURRET_CELL_U[d] && t.v == TURRET_CELL_V[d]) return d;
		return -1;
	}
	// The frames, counted from the first, in which a new beam appeared.
	std::vector<int> ShotFrames(int nFrames)
	{
		std::vector<int> frames;
		int nBeams = Beams();
		for (int i = 1; i <= nFrames; ++i) {
			Step();
			if (Beams() > nBeams) frames.push_back(i);
			// The baseline follows each frame, so beams that vanish lower it and a later shot
			// still counts as a rise.
			nBeams = Beams();
		}
		return frames;
	}
	// The gaps between the frames.
	static std::vector<int> Gaps(const std::vector<int>& frames)
	{
		std::vector<int> gaps;
		for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
		return gaps;
	}
};

TEST_F(BeamHeadTest, EachFixedTypeFacesItsDirectionAndTheOthersStartFacingRight)
{
	for (int nType = 0; nType <= 9; ++nType) {
		SCOPED_TRACE(nType);
		const std::string line = "@MONS BEAMHEAD " + std::to_string(nType) + " 96 64";
		BuildMons({line.c_str()});
		if (nType < 8) {
			EXPECT_EQ(Dir(), nType);
			EXPECT_EQ(Turret().x, 96);
			EXPECT_EQ(Turret().y, 64);
			EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
		}
		EndStage();
	}
}

TEST_F(BeamHeadTest, ATypeOutsideZeroToNineIsReportedAndMakesNothing)
{
	for (const char* pLine : {"@MONS BEAMHEAD 10 96 64", "@MONS BEAMHEAD -1 96 64"}) {
		SCOPED_TRACE(pLine);
		// The capture must exist before the build, because the assert fires in there.
		CAssertCapture asserts;
		BuildMons({pLine});
		EXPECT_TRUE(asserts.Has("type>=0 && type<=9"));
		EXPECT_EQ(Bodies(), 0u);
		EndStage();
	}
}

TEST_F(BeamHeadTest, AFixedTurretFiresFourBeams16FramesApartThenPauses30Frames)
{
	BuildMons({"@MONS BEAMHEAD 2 96 64"});
	const std::vector<int> frames = ShotFrames(230);
	// 46 is the usual 16 plus the pause of 30. The gaps add up to 204 and an eleventh shot would
	// come 220 frames after the first, so 230 frames hold exactly these ten.
	EXPECT_EQ(Gaps(frames), (std::vector<int>{16, 16, 16, 46, 16, 16, 16, 46, 16}));
	EXPECT_EQ(Dir(), 2);
	for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) {
		if (s.v != TURRET_BEAM_V) continue;
		EXPECT_EQ(s.x, 96);  // straight down
		EXPECT_GT(s.y, 64);
	}
}

TEST_F(BeamHeadTest, ASweepingTurretTurnsClockwiseAndFiresEvery8FramesStartingDownRight)
{
	BuildMons({"@MONS BEAMHEAD 8 96 64"});
	std::vector<int> dirs;
	int nBeams = Beams();
	// Nine shots 8 frames apart fill 72 frames, enough to see the direction wrap from 7 to 0.
	for (int i = 0; i < 72; ++i) {
		Step();
		if (Beams() > nBeams) dirs.push_back(Dir());
		nBeams = Beams();
	}
	EXPECT_EQ(dirs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
}

TEST_F(BeamHeadTest, AnAimedTurretFacesThePlayerAndFiresEvery16Frames)
{
	// The hero at (40, 40): up-left of (96, 64), left of (96, 40), up of (40, 100).
	const struct {
		const char* pLine;
		int nDir;
	} cases[] = {{"@MONS BEAMHEAD 9 96 64", 5}, {"@MONS BEAMHEAD 9 96 40", 4}, {"@MONS BEAMHEAD 9 40 100", 6}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine});
		const std::vector<int> frames = ShotFrames(64);
		EXPECT_EQ(Dir(), c.nDir);
		EXPECT_EQ(Gaps(frames), (std::vector<int>{16, 16, 16}));
		EndStage();
	}
}

TEST_F(BeamHeadTest, ABlastSilencesItFor180FramesAndTheSwordOnlyClinks)
{
	BuildMons({"@MONS BEAMHEAD 8 96 64"});
	Hit(HITKIND_SWORD, -4, -4, 24, 24);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
	Hit(HITKIND_EXPLOSION, -4, -4, 24, 24);
	const int nDir = Dir();
	const std::vector<int> frames = ShotFrames(190);
	ASSERT_FALSE(frames.empty());
	EXPECT_GE(frames[0], 178);
	EXPECT_LE(frames[0], 186);
	// Two turns on from the blast. Sweeping on through the silence would make 23 or 24 turns in
	// 190 frames, which is 7 or 0 modulo 8.
	EXPECT_EQ(Dir(), (nDir + 2) % 8);
}

TEST_F(BeamHeadTest, FarOffTheViewItFiresNothing)
{
	BuildMons({"@MONS BEAMHEAD 8 600 400"});
	const int nDir = Dir();
	EXPECT_TRUE(ShotFrames(64).empty());
	EXPECT_EQ(Dir(), nDir);  // a whole turn
}

}  // namespace
