#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scene/game/map/map.h"
#include "scene/game/objects/solidobject.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/objecttest.h"
#include "tests/fixtures/playertest.h"
#include "tests/fixtures/soundlog.h"

namespace {

using PlayerMoveTest = PlayerTest;
using PlayerPushTest = ObjectTest;

constexpr int32_t MOVE_START = 100 * ONE;
// Steps of the tables a frame: straight and each axis of a diagonal.
constexpr int32_t WALK_DIAG = 10426;
constexpr int32_t MOVE_SLOW = 10649, MOVE_SLOW_DIAG = 7530;
constexpr int32_t CONVEYOR = 4096;

TEST_F(PlayerMoveTest, WalkingMovesByTheTablesAndTheWaterSlowsIt)
{
	const struct {
		uint32_t nPad;
		uint8_t nFloor;
		int32_t dx, dy;  // per frame
		int32_t px, py;  // after 10 frames
		int nFacing;
	} cases[] = {
		{CTLBIT_RIGHT, CHIP_FLOOR, WALK, 0, 108, 100, DIRVEC_R},
		{CTLBIT_LEFT, CHIP_FLOOR, -WALK, 0, 91, 100, DIRVEC_L},
		{CTLBIT_DOWN, CHIP_FLOOR, 0, WALK, 100, 108, DIRVEC_D},
		{CTLBIT_UP, CHIP_FLOOR, 0, -WALK, 100, 91, DIRVEC_U},
		{CTLBIT_RIGHT | CTLBIT_DOWN, CHIP_FLOOR, WALK_DIAG, WALK_DIAG, 106, 106, DIRVEC_D},
		{CTLBIT_LEFT | CTLBIT_UP, CHIP_FLOOR, -WALK_DIAG, -WALK_DIAG, 93, 93, DIRVEC_U},
		{CTLBIT_LEFT | CTLBIT_DOWN, CHIP_FLOOR, -WALK_DIAG, WALK_DIAG, 93, 106, DIRVEC_D},
		{CTLBIT_RIGHT, CHIP_WATER, MOVE_SLOW, 0, 106, 100, DIRVEC_R},
		{CTLBIT_LEFT, CHIP_WATER, -MOVE_SLOW, 0, 93, 100, DIRVEC_L},
		{CTLBIT_RIGHT | CTLBIT_UP, CHIP_WATER, MOVE_SLOW_DIAG, -MOVE_SLOW_DIAG, 104, 95, DIRVEC_U},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nPad * 100 + c.nFloor);
		PlaceHero("@PLAYER POS 100 100 VEC_D", [&] { Fill(4, 4, 8, 8, c.nFloor); });
		Frames(10, c.nPad);
		EXPECT_EQ(gPLAYER.nX, MOVE_START + 10 * c.dx);
		EXPECT_EQ(gPLAYER.nY, MOVE_START + 10 * c.dy);
		EXPECT_EQ(Px(), c.px);
		EXPECT_EQ(Py(), c.py);
		EXPECT_EQ(gPLAYER.nDir, c.nFacing);
		EXPECT_EQ(gAPPWORK.PlayerX, c.px);
		EXPECT_EQ(gAPPWORK.PlayerY, c.py);
		EXPECT_EQ(gAPPWORK.PlayerDir, c.nFacing);
		EndStage();
	}
}

TEST_F(PlayerMoveTest, WallsStopTheBoxAndLoneCornersSlideItPast)
{
	// The 12 x 8 box at (px - 6, py - 6) touches a wall when a probe one pixel past it is solid.
	const struct {
		uint32_t nPad;
		int cellX, cellY;  // the wall
		int32_t nX, nY;    // where the hero stops
	} walls[] = {
		{CTLBIT_RIGHT, 8, -1, MOVE_START + 24 * WALK, MOVE_START},  // px 121: the right probe 127
		{CTLBIT_LEFT, 3, -1, MOVE_START - 33 * WALK, MOVE_START},   // px 70: the left probe 64
		{CTLBIT_DOWN, -1, 7, MOVE_START, MOVE_START + 11 * WALK},   // py 109: the bottom probe 111
		{CTLBIT_UP, -1, 4, MOVE_START, MOVE_START - 15 * WALK},     // py 86: the top probe 80
	};
	for (const auto& w : walls) {
		SCOPED_TRACE(w.nPad);
		PlaceHero("@PLAYER POS 100 100 VEC_D", [&] {
			if (w.cellX >= 0) Fill(w.cellX, 0, w.cellX, 99, CHIP_WALL);
			else Fill(0, w.cellY, 99, w.cellY, CHIP_WALL);
		});
		Frames(60, w.nPad);
		EXPECT_EQ(gPLAYER.nX, w.nX);
		EXPECT_EQ(gPLAYER.nY, w.nY);
		EXPECT_EQ(gPLAYER.nPushCount, 0);  // pushing for 21 frames turned into a push against the wall
		EXPECT_EQ(State(), &CPlayer::Push);
		EndStage();
	}

	// A wall cell above the path: the top-right probe meets it alone and the hero slides down past it.
	PlaceHero("@PLAYER POS 100 100 VEC_D", [] { MapB.SetChip(CHIP_WALL, 8, 5); });
	Frames(24, CTLBIT_RIGHT);
	EXPECT_EQ(Px(), 121);
	EXPECT_EQ(Py(), 100);
	Frames(1, CTLBIT_RIGHT);  // refused sideways, one pixel down instead
	EXPECT_EQ(Px(), 121);
	EXPECT_EQ(Py(), 101);
	Frames(1, CTLBIT_RIGHT);
	EXPECT_EQ(Py(), 102);  // the top probe at 96 is free of the cell
	Frames(1, CTLBIT_RIGHT);
	EXPECT_EQ(Px(), 122);
	EXPECT_EQ(Py(), 102);
}

TEST_F(PlayerMoveTest, ConveyorsCarryTheStandingHeroAQuarterPixelAFrame)
{
	const struct {
		uint8_t nChip;
		int32_t dx, dy;
	} cases[] = {
		{CHIP_CONVEYOR_L, -CONVEYOR, 0},
		{CHIP_CONVEYOR_R, CONVEYOR, 0},
		{CHIP_CONVEYOR_U, 0, -CONVEYOR},
		{CHIP_CONVEYOR_D, 0, CONVEYOR},
		{CHIP_CONVEYOR_LR, -CONVEYOR, 0},  // left wins
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nChip);
		PlaceHero("@PLAYER POS 100 100 VEC_D", [&] { Fill(0, 0, 99, 99, c.nChip); });
		const int32_t x1 = gPLAYER.nX, y1 = gPLAYER.nY;
		Frames(10);
		EXPECT_EQ(gPLAYER.nX, x1 + 10 * c.dx);
		EXPECT_EQ(gPLAYER.nY, y1 + 10 * c.dy);
		EndStage();
	}

	// Also while the script holds the hero still; and walking adds to it.
	WriteStage({"@PLAYER POS 100 100 VEC_D BIT(0)", "@PLAYER SENDMSG 9"});
	StartStage();
	Fill(0, 0, 99, 99, CHIP_CONVEYOR_R);
	RunUntilPlaced();
	const int32_t x1 = gPLAYER.nX;
	Frames(8, CTLBIT_LEFT);
	EXPECT_EQ(State(), &CPlayer::ScriptWait);
	EXPECT_EQ(gPLAYER.nX, x1 + 8 * CONVEYOR);
	CPlayer::SendMsg(PLAYER_REQ_CONTROL, 0, 0);
	Frame();
	Frames(4, CTLBIT_LEFT);
	EXPECT_EQ(gPLAYER.nX, x1 + 12 * CONVEYOR - 4 * WALK);
	EndStage();

	// Carried past the stage's edges: back on the edge the same frame.
	const struct {
		const char* pLine;
		uint8_t nChip;
		int nCell;
		int32_t nX;      // after the two steps of placing: 1601 and -0.25 are past the edges
		int32_t nXNext;  // and a step later
	} edges[] = {
		{"@PLAYER POS 1600.5 100", CHIP_CONVEYOR_R, 99, 1600 * ONE, 1600 * ONE + CONVEYOR},
		{"@PLAYER POS 0.25 100", CHIP_CONVEYOR_L, 0, 0, 0},
	};
	for (const auto& e : edges) {
		SCOPED_TRACE(e.pLine);
		PlaceHero(e.pLine, [&] { Fill(e.nCell, 0, e.nCell, 99, e.nChip); });
		EXPECT_EQ(gPLAYER.nX, e.nX);
		Frame();
		EXPECT_EQ(gPLAYER.nX, e.nXNext);
		EndStage();
	}
}

TEST_F(PlayerMoveTest, GrassAndWaterShowAtTheFeetAndPaceTheirRipples)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D", [] {
		MapB.SetChip(CHIP_GRASS, 6, 6);
		MapB.SetChip(CHIP_WATER, 7, 6);
		MapB.SetChip(CHIP_GRASS_WATER, 8, 6);
	});
	const CMapSpritePrm& grass = gPLAYER.pGrass->cPrm;
	const CMapSpritePrm& water = gPLAYER.pWater->cPrm;
	EXPECT_EQ(grass.flags & SPR_HIDE, 0u);
	EXPECT_NE(water.flags & SPR_HIDE, 0u);
	EXPECT_EQ(grass.x, 92);
	EXPECT_EQ(grass.y, 94);  // body y + 16
	const int32_t nCount = gPLAYER.nOverlayCount;
	Frames(3);
	EXPECT_EQ(gPLAYER.nOverlayCount, nCount + 3);

	gPLAYER.nX = 120 * ONE;  // on the water
	Frame();
	EXPECT_NE(grass.flags & SPR_HIDE, 0u);
	EXPECT_EQ(water.flags & SPR_HIDE, 0u);
	EXPECT_EQ(water.u, 96 + 16 * gPLAYER.nAnim);
	EXPECT_EQ(water.flags & SPR_COLOR, 0u);
	gPLAYER.nX = 136 * ONE;  // grass and water: the counter goes on twice a frame
	const int32_t nBoth = gPLAYER.nOverlayCount + 2;
	Frame();
	EXPECT_EQ(gPLAYER.nOverlayCount, nBoth);
	EXPECT_EQ(grass.flags & SPR_HIDE, 0u);
	EXPECT_EQ(water.flags & SPR_HIDE, 0u);
	Press(CTLBIT_C);  // airborne from the next step: both hidden
	Frame();
	EXPECT_NE(grass.flags & SPR_HIDE, 0u);
	EXPECT_NE(water.flags & SPR_HIDE, 0u);
}

// With short sounds in the footsteps' slots, grass and water.
class PlayerStepTest : public PlayerTest {
protected:
	void SetUp() override
	{
		PlayerTest::SetUp();
		const std::string wave = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.01));
		for (int nSlot : STEP_SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wave.c_str())) << nSlot;
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : STEP_SOUNDS) gDSound.Unload(nSlot);
		PlayerTest::TearDown();
	}
	static constexpr int STEP_SOUNDS[] = {SE_RUSTLE, SE_SPLASH};
};

TEST_F(PlayerStepTest, FootstepsSoundAtTheirPaceOnlyWhileWalkingOnTheGround)
{
	const struct {
		const char* name;
		uint8_t nFloor;
		std::vector<std::pair<int, uint32_t>> pad;  // frames and what is held
		std::vector<std::pair<int, int>> sounds;    // the frame (from 1) and the slot
	} cases[] = {
		// Every 45th frame on grass, counted from the hero's two steps while it was placed.
		{"walking on grass", CHIP_GRASS, {{100, CTLBIT_RIGHT}}, {{43, 30}, {88, 30}}},
		{"standing on grass", CHIP_GRASS, {{100, 0}}, {}},
		// Airborne from frame 31 to the landing's own sound in frame 50: the
		// frames in the air do not count, so no step in frame 43.
		{"jumping on grass", CHIP_GRASS, {{30, CTLBIT_RIGHT}, {1, CTLBIT_RIGHT | CTLBIT_C}, {69, CTLBIT_RIGHT}},
			{{50, 30}, {63, 30}}},
		// Every 30th frame in water.
		{"walking in water", CHIP_WATER, {{100, CTLBIT_RIGHT}}, {{28, 25}, {58, 25}, {88, 25}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		PlaceHero("@PLAYER POS 100 100 VEC_D", [&] { Fill(0, 0, 99, 99, c.nFloor); });
		SoundsPlayed();
		std::vector<std::pair<int, int>> heard;
		int nFrame = 0;
		for (const auto& [nFrames, nHeld] : c.pad) {
			for (int i = 0; i < nFrames; ++i) {
				Frames(1, nHeld);
				++nFrame;
				for (int nSlot : SoundsPlayed())
					if (nSlot == SE_RUSTLE || nSlot == SE_SPLASH) heard.emplace_back(nFrame, nSlot);
			}
		}
		EXPECT_EQ(heard, c.sounds);
		EndStage();
	}
}

TEST_F(PlayerMoveTest, TheReflectionShowsOnAMirrorFloorOrAtTheEdgeAboveOne)
{
	const struct {
		int nMirrorY;  // row of the mirror floor; the hero's cell is row 6
		bool bShown;
	} cases[] = {{6, true}, {7, true}, {5, false}, {8, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nMirrorY);
		PlaceHero("@PLAYER POS 100 100 VEC_D", [&] { Fill(0, c.nMirrorY, 99, c.nMirrorY, CHIP_MIRROR); });
		Frame();
		const CQuadPrm& q = gPLAYER.pQuad->cPrm;
		EXPECT_EQ((q.flags & SPR_HIDE) == 0, c.bShown);
		EXPECT_EQ(q.flags & ~SPR_HIDE, SPR_ALPHA | SPR_COLOR);
		EXPECT_EQ(q.alpha, 116);
		if (c.bShown) {
			// The body's frame upside down under the feet, around (px, py + 8).
			EXPECT_EQ(q.u[0], 96);
			EXPECT_EQ(q.u[1], 112);
			EXPECT_EQ(q.v[2], 168);
			const int16_t x[4] = {91, 108, 108, 91}, y[4] = {120, 120, 96, 96};
			for (int i = 0; i < 4; ++i) {
				EXPECT_EQ(q.x[i], x[i]) << i;
				EXPECT_EQ(q.y[i], y[i]) << i;
				EXPECT_FLOAT_EQ(q.z[i], 0.1f);
			}
			EXPECT_EQ(q.a[0], 200);
			EXPECT_EQ(q.a[2], 0);
			EXPECT_EQ(q.r[2], 128);
		}
		EndStage();
	}
}

TEST_F(PlayerMoveTest, FreeMoveIgnoresTheMapButNotTheStageEdges)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D", [] {
		Fill(7, 0, 7, 99, CHIP_WALL);
		Fill(0, 5, 99, 5, CHIP_WARP);
	});
	gAPPWORK.bFreeMove = 1;
	Frame();
	EXPECT_EQ(State(), &CPlayer::FreeMove);
	Frames(10, CTLBIT_RIGHT | CTLBIT_UP);
	EXPECT_EQ(Px(), 120);
	EXPECT_EQ(Py(), 80);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_R);  // left and right come after up and down
	EXPECT_EQ(GetMapScrollX(), 40);
	EXPECT_EQ(GetMapScrollY(), 20);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.x, 112);
	EXPECT_EQ(gPLAYER.pShadow->cPrm.y, 76);
	EXPECT_FLOAT_EQ(gPLAYER.cHitArea.x, 115);
	EXPECT_FLOAT_EQ(gPLAYER.cHitArea.y, 66);
	Frames(60, CTLBIT_UP);
	EXPECT_EQ(Py(), 0);
	gAPPWORK.bFreeMove = 0;
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
}

TEST_F(PlayerMoveTest, ADropInFallsFiftyNineFramesOntoThePlace)
{
	WriteStage({"@PLAYER POS 100 100 VEC_D BIT(1)"});
	StartStage();
	RunUntilPlaced();
	// The drop-in ran with the placing, and the first of the fall's frames after it.
	EXPECT_EQ(State(), &CPlayer::DropInFall);
	EXPECT_NE(gPLAYER.pSprite->cPrm.flags & SPR_HIDE, 0u);
	EXPECT_EQ(gPLAYER.nState, PLAYER_BODY_HIDDEN);
	EXPECT_EQ(gPLAYER.nCount, -117 + 2);
	const CQuadPrm& q = gPLAYER.pQuad->cPrm;
	for (int i = 2; i <= 58; ++i) {
		Frames(1, CTLBIT_RIGHT);
		ASSERT_EQ(State(), &CPlayer::DropInFall) << i;
		EXPECT_EQ(q.flags & SPR_HIDE, 0u) << i;
		// The body hit area stands where the hero lands, under the body.
		EXPECT_EQ(gPLAYER.pSprite->cPrm.x, 92) << i;
		EXPECT_EQ(gPLAYER.pSprite->cPrm.y, 78) << i;
		EXPECT_FLOAT_EQ(gPLAYER.cHitArea.x, 95) << i;
		EXPECT_FLOAT_EQ(gPLAYER.cHitArea.y, 90) << i;
	}
	EXPECT_EQ(gPLAYER.nCount, -1);
	EXPECT_EQ(Px(), 100);
	Frames(1, CTLBIT_RIGHT);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_NE(q.flags & SPR_HIDE, 0u);
	EXPECT_EQ(gPLAYER.nState, 0u);
	Frames(1, CTLBIT_RIGHT);
	EXPECT_EQ(gPLAYER.nX, MOVE_START + WALK);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.flags & SPR_HIDE, 0u);
}

TEST_F(PlayerMoveTest, AWarpChipAsksForItsLabelOnceWhenSteppedOn)
{
	// The label gives the hero back at once without leaving the area.
	WriteStage({"@PLAYER POS 100 100 VEC_D"},
		{"*WARP0607", "@ADD WVAR00 1", "@P_RESUME P_PLAYER", "@P_RESUME P_MONS", "@END"});
	ScrSetWvar(0, 0);
	StartStage();
	MapB.SetChip(CHIP_WARP, 6, 7);
	RunUntilPlaced();
	int nOnto = 0;
	for (int i = 1; i <= 20 && !nOnto; ++i) {
		Frames(1, CTLBIT_DOWN);
		if (gPLAYER.bOnWarp) nOnto = i;
	}
	EXPECT_EQ(Py(), 115);  // the cell under the feet is ((px - 1) / 16, (py - 3) / 16)
	EXPECT_TRUE(IsProcessPaused("P_PLAYER"));
	Frames(20);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_FALSE(IsProcessPaused("P_PLAYER"));
	EXPECT_EQ(gPLAYER.nCellY, 7);
	Frames(3, CTLBIT_UP);  // off it, and back on
	EXPECT_EQ(gPLAYER.nCellY, 6);
	Frames(20, CTLBIT_DOWN);
	EXPECT_EQ(ScrGetWvar(0), 2);
}

// The hero pushing right from (140, 172) a block, a statue or a boulder whose
// way on leads the hero's feet onto cell (10, 10), a damage floor or a pit:
// the push ends in the frame the feet come onto it, in the floor's
// knock-back or the fall, the hands free.
TEST_F(PlayerPushTest, PushingOntoADamageFloorHurtsAndIntoAPitFalls)
{
	gGAMEDATA.Item = 1 << ITEMBIT_POWER_GLOVE;
	const char* const OBJECTS[] = {
		"@EFFECT MOVEMCHR NULL 10 10 (2,64,160,16,16) BIT(1,2,3,4)",
		"@EFFECT STONESTATUE S 160 160 BIT(4)",
		"@MONS ROCKB 160 140 0",  // its middle over row 9, clear of the hero's row
	};
	for (const char* pObject : OBJECTS) {
		for (TestChip nFloor : {CHIP_DAMAGE, CHIP_PIT}) {
			SCOPED_TRACE(std::string(pObject) + (nFloor == CHIP_PIT ? " pit" : " damage"));
			Build("@PLAYER POS 140 172 VEC_R", {pObject}, {}, [=] { MapB.SetChip(nFloor, 10, 10); });
			const int32_t nLife = gGAMEDATA.Life;
			int nFrames = 0;
			bool bPushed = false;
			while (gPLAYER.nCellX < 10 && nFrames < 300) {
				bPushed = State() == &CPlayer::Push;
				Step(CTLBIT_RIGHT);
				++nFrames;
			}
			ASSERT_EQ(gPLAYER.nCellX, 10);
			EXPECT_TRUE(bPushed);
			EXPECT_EQ(State(), nFloor == CHIP_PIT ? &CPlayer::FallPit : &CPlayer::KnockBack);
			EXPECT_EQ(gPLAYER.nState & PLAYER_HANDS_BUSY, 0u);
			EXPECT_EQ(gGAMEDATA.Life, nFloor == CHIP_PIT ? nLife : nLife - 1);
			if (nFloor == CHIP_DAMAGE) {
				// Away from the cell's corner.
				EXPECT_EQ(gPLAYER.cHitArea.nPushX, Px() - 160);
				EXPECT_EQ(gPLAYER.cHitArea.nPushY, Py() - 160);
			}
			Step();
			EXPECT_EQ(State(), nFloor == CHIP_PIT ? &CPlayer::Falling : &CPlayer::KnockBack);
			EndStage();
		}
	}
}

}  // namespace
