#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/game/hero/playerbeam.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/soundlog.h"

namespace {

constexpr uint8_t BEAM_LOW = 2;  // a wall that shots fly over
constexpr uint8_t BEAM_WATER = 3;

// An area of the test's: an enemy (group 1), a tagged object (group 5) or a
// neutral one (group 7), keeping the shot-stop kind unless told.
struct Partner {
	Partner(float x, float y, int32_t nGroup, uint32_t nKind = 0, bool bStopsShots = true)
	{
		CHitArea::Init(&cArea, x, y, 16, 16, nKind);
		if (!bStopsShots) CHitArea::ClearShotStop(&cArea);
		CHitArea::Register(&cArea, nGroup);
	}
	~Partner() { CHitArea::Unregister(&cArea); }
	Partner(const Partner&) = delete;
	Partner& operator=(const Partner&) = delete;
	CHitArea cArea;
};

// The hero's shots made as the hero makes them, in P_PLAYER, on an empty map
// (walls drawn by the tests), with their sounds loaded so that their plays
// are logged.
class PlayerBeamTest : public ActorProcessTest {
protected:
	void SetUp() override
	{
		ActorProcessTest::SetUp();
		gAPPWORK = APPWORK();
		gGAMEDATA.Reset();
		PlatformAudioHold(true);
		const std::string wav = dir_.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		PlatformAudioTakeLog();
		HanteiData.SetShape(BEAM_LOW, 1);
		HanteiData.SetAttr(BEAM_LOW, MAPCHR_ATR_LOWHEIGHT);
		HanteiData.SetAttr(BEAM_WATER, MAPCHR_ATR_SUICYUU);
	}
	void TearDown() override
	{
		for (int nSlot : SOUNDS) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		gAPPWORK = APPWORK();
		gGAMEDATA.Reset();
		ActorProcessTest::TearDown();
	}

public:
	void Beam(int16_t x, int16_t y, int nDir)
	{
		InProcess([&] { playerbeam::CBeam::Create(x, y, nDir); });
	}
	void Magic(int16_t x, int16_t y, int nDir)
	{
		InProcess([&] { playerbeam::CMagic::Create(x, y, nDir); });
	}
	void Arrow(int16_t x, int16_t y, int nDir8, int nFlags = 0)
	{
		InProcess([&] { CArrow::Create(x, y, nDir8, nFlags); });
	}
	void Boomerang(int16_t x, int16_t y, int nDir8)
	{
		InProcess([&] { CBoomerang::Create(x, y, nDir8); });
	}
protected:
	// The left of a quad's corners.
	static int16_t QuadLeft(const CQuadPrm& q) { return std::min({q.x[0], q.x[1], q.x[2], q.x[3]}); }

	static constexpr int SOUNDS[] = {SE_DING, SE_WHIRL, SE_MAGIC};
	CScratchDir dir_{"playerbeam"};
};

// A shot in flight, seen where it is drawn.
struct Flight {
	const char* pName;
	std::function<void(PlayerBeamTest*)> fnCreate;
	int nLayer;
	bool bQuad;
	int32_t nLastFrame;     // drawn up to this frame, gone in the next
	int32_t nStartX;        // drawn x after the first step, then 3 pixels a frame
	int32_t APPWORK::*pCounter;
};

TEST_F(PlayerBeamTest, StraightShotsFlyThreePixelsAFrameUntilTheirTimeIsUp)
{
	const Flight flights[] = {
		{"beam", [](PlayerBeamTest* t) { t->Beam(100, 100, DIRVEC_R); }, 8, false, 40, 103, nullptr},
		{"magic", [](PlayerBeamTest* t) { t->Magic(100, 100, DIRVEC_R); }, 8, false, 30, 103 - 4,
			&APPWORK::nShotMagic},
		// The arrow's 16 x 8 quad is drawn from 4 left of the shadow's middle.
		{"arrow", [](PlayerBeamTest* t) { t->Arrow(100, 100, DIR8_R); }, 8, true, 40, 103 - 4, &APPWORK::nShotArrow},
	};
	for (const Flight& f : flights) {
		SCOPED_TRACE(f.pName);
		const int nFree = FreeSprites(), nTasks = LiveTasks();
		f.fnCreate(this);
		if (f.pCounter) {
			EXPECT_EQ(gAPPWORK.*f.pCounter, 1);
		}
		for (int32_t nFrame = 1; nFrame <= f.nLastFrame; ++nFrame) {
			Frames(1);
			const CLayerRecords c = Layer(f.nLayer);
			ASSERT_EQ(f.bQuad ? c.mapQuads.size() : c.mapSprites.size(), 1u) << nFrame;
			const int32_t x = f.bQuad ? QuadLeft(c.mapQuads[0]) : c.mapSprites[0].x + c.mapSprites[0].ox;
			EXPECT_EQ(x, f.nStartX + 3 * (nFrame - 1)) << nFrame;
		}
		Frames(1);
		const CLayerRecords c = Layer(f.nLayer);
		EXPECT_TRUE(c.mapQuads.empty() && c.mapSprites.empty());
		if (f.pCounter) {
			EXPECT_EQ(gAPPWORK.*f.pCounter, 0);
		}
		Frames(1);
		EXPECT_EQ(nFree, FreeSprites());
		EXPECT_EQ(nTasks, LiveTasks());
	}
}

TEST_F(PlayerBeamTest, TheBeamShowsItsDirectionsFrameAdditiveAboveItsArea)
{
	const struct {
		int nDir;
		uint16_t u, v, w, h;
		int16_t x, y;  // after the first step
	} cases[] = {
		{DIRVEC_D, 208, 0, 8, 16, 100, 103},
		{DIRVEC_U, 216, 0, 8, 16, 100, 97},
		{DIRVEC_L, 208, 16, 16, 8, 97, 100},
		{DIRVEC_R, 208, 24, 16, 8, 103, 100},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		Beam(100, 100, c.nDir);
		Frames(1);
		const CLayerRecords r = Layer(8);
		ASSERT_EQ(r.mapSprites.size(), 1u);
		const CMapSpritePrm& s = r.mapSprites[0];
		EXPECT_EQ(s.bank, 1);
		EXPECT_EQ(s.u, c.u);
		EXPECT_EQ(s.v, c.v);
		EXPECT_EQ(s.w, c.w);
		EXPECT_EQ(s.h, c.h);
		EXPECT_EQ(s.flags, SPR_ADD);
		EXPECT_EQ(s.x, c.x);
		EXPECT_EQ(s.y, c.y);
		EXPECT_EQ(s.oy, -8);
		// Its area lies over the drawn beam: a partner there is struck by it.
		Partner cEnemy(c.x, c.y - 8, HITGROUP_MONS, 0, false);
		Frames(1);
		EXPECT_EQ(cEnemy.cArea.nKindRecv & ~HITKIND_SHOTSTOP, HITKIND_BEAM);
		Frames(40);
		EXPECT_TRUE(Layer(8).mapSprites.empty());
	}
	EXPECT_TRUE(SoundsPlayed().empty());  // the sword plays the beam's sound
}

// Each shot meets a partner 20 pixels ahead of where it starts.
TEST_F(PlayerBeamTest, ShotsStrikeWithTheirKindAndStopAsTheirKindSays)
{
	const struct {
		const char* pName;
		std::function<void(PlayerBeamTest*)> fnCreate;
		int32_t nGroup;       // of the partner
		bool bStopsShots;
		uint32_t nKind;       // the shot's, as the partner receives it
		int nLayer;
		bool bGoesOn;         // drawn the frame after the meeting
		float px, py;         // the partner's top-left
	} cases[] = {
		{"beam, enemy", [](PlayerBeamTest* t) { t->Beam(100, 100, DIRVEC_R); }, HITGROUP_MONS, true, HITKIND_BEAM, 8,
			false, 120, 92},
		{"beam, tagged", [](PlayerBeamTest* t) { t->Beam(100, 100, DIRVEC_R); }, HITGROUP_TAGGED, true, HITKIND_BEAM,
			8, false, 120, 92},
		{"beam, passing", [](PlayerBeamTest* t) { t->Beam(100, 100, DIRVEC_R); }, HITGROUP_MONS, false, HITKIND_BEAM,
			8, true, 120, 92},
		{"magic through enemies", [](PlayerBeamTest* t) { t->Magic(104, 112, DIRVEC_R); }, HITGROUP_MONS, true,
			HITKIND_BEAM, 8, true, 120, 92},
		{"arrow, enemy", [](PlayerBeamTest* t) { t->Arrow(100, 104, DIR8_R); }, HITGROUP_MONS, false, HITKIND_ARROW, 8,
			false, 120, 92},
		// Where the lob comes down, at 1.4 px a frame.
		{"lobbed arrow", [](PlayerBeamTest* t) { t->Arrow(100, 104, DIR8_R, ARROW_LOB); }, HITGROUP_MONS, false,
			HITKIND_ARROW | HITKIND_AIRBORNE, 4, false, 150, 96},
		{"boomerang, enemy", [](PlayerBeamTest* t) { t->Boomerang(100, 100, DIR8_R); }, HITGROUP_MONS, true,
			HITKIND_BOOMERANG, 8, true, 120, 92},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gAPPWORK = APPWORK();
		Partner cPartner(c.px, c.py, c.nGroup, 0, c.bStopsShots);
		c.fnCreate(this);
		int nMet = 0;
		for (int i = 1; i <= 40 && !nMet; ++i) {
			Frames(1);
			if (cPartner.cArea.nKindRecv & ~HITKIND_SHOTSTOP) nMet = i;
		}
		ASSERT_NE(nMet, 0);
		EXPECT_EQ(cPartner.cArea.nKindRecv & ~HITKIND_SHOTSTOP, c.nKind);
		Frames(1);
		const CLayerRecords r = Layer(c.nLayer);
		EXPECT_EQ(!r.mapSprites.empty() || !r.mapQuads.empty(), c.bGoesOn);
		Frames(120);  // every shot has ended
		EXPECT_EQ(gAPPWORK.nShotArrow + gAPPWORK.nShotMagic + gAPPWORK.nShotBoomerang, 0);
	}
}

TEST_F(PlayerBeamTest, WallsStopShotsButLowWallsDoNot)
{
	// A wall across column 8 (pixels 128 to 143), 20 px right of the shots.
	const struct {
		const char* pName;
		std::function<void(PlayerBeamTest*)> fnCreate;
		int nLayer;
		int32_t nPastWallX;  // drawn this far right only when it flies over the wall
	} cases[] = {
		{"beam", [](PlayerBeamTest* t) { t->Beam(108, 100, DIRVEC_R); }, 8, 150},
		{"magic", [](PlayerBeamTest* t) { t->Magic(108, 100, DIRVEC_R); }, 8, 150},
		{"arrow", [](PlayerBeamTest* t) { t->Arrow(108, 100, DIR8_R); }, 8, 150},
		{"boomerang", [](PlayerBeamTest* t) { t->Boomerang(100, 100, DIR8_R); }, 8, 150},
	};
	for (uint8_t nChip : {SMALLMAP_WALL, BEAM_LOW}) {
		Fill(8, 0, 8, 20, nChip);
		for (const auto& c : cases) {
			SCOPED_TRACE(std::string(c.pName) + (nChip == BEAM_LOW ? ", low" : ""));
			gAPPWORK = APPWORK();
			c.fnCreate(this);
			int32_t nRight = 0;
			for (int i = 0; i < 40; ++i) {
				Frames(1);
				const CLayerRecords r = Layer(c.nLayer);
				for (const CMapSpritePrm& s : r.mapSprites) nRight = std::max<int32_t>(nRight, s.x);
				for (const CQuadPrm& q : r.mapQuads) nRight = std::max<int32_t>(nRight, QuadLeft(q));
			}
			EXPECT_EQ(nRight >= c.nPastWallX, nChip == BEAM_LOW) << nRight;
			Frames(120);
			EXPECT_EQ(gAPPWORK.nShotArrow + gAPPWORK.nShotMagic + gAPPWORK.nShotBoomerang, 0);
		}
	}
}

TEST_F(PlayerBeamTest, AnArrowOffAWallOrAHardBodyBouncesBackHarmlessForTwentySevenFrames)
{
	for (bool bWall : {true, false}) {
		SCOPED_TRACE(bWall ? "wall" : "hard body");
		gAPPWORK = APPWORK();
		Fill(8, 0, 8, 20, bWall ? SMALLMAP_WALL : 0);
		std::unique_ptr<Partner> pHard;
		if (!bWall) pHard = std::make_unique<Partner>(128, 88, HITGROUP_MONS, HITKIND_HARD);
		Arrow(108, 100, DIR8_R);
		int nBounce = 0;
		int16_t nLeft = 0;
		for (int i = 1; i <= 20 && !nBounce; ++i) {
			Frames(1);
			const int16_t x = QuadLeft(Layer(8).mapQuads.at(0));
			if (i > 1 && x <= nLeft) nBounce = i;
			nLeft = x;
		}
		ASSERT_NE(nBounce, 0);
		// Bouncing, it drifts a pixel a frame back over an enemy and strikes nothing.
		Partner cBehind(100, 70, HITGROUP_MONS);
		uint32_t nStruck = 0;
		for (int i = 0; i < 27; ++i) {
			Frames(1);
			nStruck |= cBehind.cArea.nKindRecv & ~HITKIND_SHOTSTOP;
		}
		EXPECT_EQ(nStruck, 0u);
		ASSERT_EQ(Layer(8).mapQuads.size(), 1u);
		EXPECT_LT(QuadLeft(Layer(8).mapQuads[0]), nLeft - 20);
		EXPECT_EQ(gAPPWORK.nShotArrow, 1);
		Frames(1);  // the 28th frame of the bounce lands it
		EXPECT_TRUE(Layer(8).mapQuads.empty());
		EXPECT_EQ(gAPPWORK.nShotArrow, 0);
	}
}

TEST_F(PlayerBeamTest, ALobbedArrowLandsOnItsThirtySeventhStepAndSinksInWater)
{
	// From (100, 100) to the right at 1.4 px a frame it lands by cell (9, 6).
	for (bool bWater : {false, true}) {
		SCOPED_TRACE(bWater ? "water" : "ground");
		gAPPWORK = APPWORK();
		MapB.SetChip(bWater ? BEAM_WATER : 0, 9, 6);
		Arrow(100, 100, DIR8_R, ARROW_LOB);
		const CQuadPrm q0 = Layer(4).mapQuads.at(0);
		Frames(1);
		// Tilted up 45 degrees, and lifted to the arc's first height.
		const CQuadPrm q1 = Layer(4).mapQuads.at(0);
		EXPECT_LT(q1.y[1], q1.y[0]);
		EXPECT_LT(std::min({q1.y[0], q1.y[1], q1.y[2], q1.y[3]}), std::min({q0.y[0], q0.y[1], q0.y[2], q0.y[3]}));
		Frames(35);
		ASSERT_EQ(Layer(4).mapQuads.size(), 1u);
		Frames(1);  // the 37th step lands it
		EXPECT_EQ(Layer(4).mapQuads.empty(), bWater);
		EXPECT_EQ(gAPPWORK.nShotArrow, bWater ? 0 : 1);
		Frames(40);
		EXPECT_EQ(gAPPWORK.nShotArrow, 0);
	}
}

TEST_F(PlayerBeamTest, TheBoomerangTurnsAfterItsRangeAndIsCaughtByTheHeroThroughWalls)
{
	gAPPWORK.PlayerX = 100;
	gAPPWORK.PlayerY = 108;
	Boomerang(100, 100, DIR8_R);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_WHIRL});
	Frames(40);  // 1.45 pixels a frame for 40 frames, whirling every 8th
	EXPECT_EQ(SoundsPlayed(), std::vector<int>(5, SE_WHIRL));
	const int16_t nOut = QuadLeft(Layer(8).mapQuads.at(0));
	Fill(5, 0, 6, 20, SMALLMAP_WALL);  // between it and the hero
	Frames(2);  // the 41st frame turns it, the 42nd brings it 2 pixels back
	EXPECT_LT(QuadLeft(Layer(8).mapQuads.at(0)), nOut);
	Frames(28);
	ASSERT_EQ(Layer(8).mapQuads.size(), 1u);
	EXPECT_EQ(gAPPWORK.nShotBoomerang, 1);
	// Out to x 165.9999 in single precision, 29 frames back bring it to
	// 107.9999: within reach of the hero on its 30th frame back.
	Frames(1);
	EXPECT_TRUE(Layer(8).mapQuads.empty());
	EXPECT_EQ(gAPPWORK.nShotBoomerang, 0);
	EXPECT_TRUE(Layer(10).mapSprites.empty());
}

TEST_F(PlayerBeamTest, AShotAtItsCapIsNotMadeAndPlaysNothing)
{
	const struct {
		const char* pName;
		std::function<void(PlayerBeamTest*)> fnCreate;
		int32_t APPWORK::*pCounter;
		int32_t nCap;
		int nSound;
		uint32_t nItem;  // owned
	} cases[] = {
		{"arrows", [](PlayerBeamTest* t) { t->Arrow(100, 100, DIR8_D); }, &APPWORK::nShotArrow, 3, SE_DING, 0},
		{"magic", [](PlayerBeamTest* t) { t->Magic(100, 100, DIRVEC_D); }, &APPWORK::nShotMagic, 1, SE_MAGIC, 0},
		{"boomerang", [](PlayerBeamTest* t) { t->Boomerang(100, 100, DIR8_D); }, &APPWORK::nShotBoomerang, 1,
			SE_WHIRL, 0},
		{"two boomerangs", [](PlayerBeamTest* t) { t->Boomerang(100, 100, DIR8_D); }, &APPWORK::nShotBoomerang, 2,
			SE_WHIRL, 1u << ITEMBIT_BOOMERANG2},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gAPPWORK = APPWORK();
		gAPPWORK.PlayerX = 100;  // where boomerangs come back to
		gAPPWORK.PlayerY = 108;
		gGAMEDATA.Item = (int32_t)c.nItem;
		const int nTasks = LiveTasks();
		for (int i = 0; i < c.nCap; ++i) c.fnCreate(this);
		EXPECT_EQ(gAPPWORK.*c.pCounter, c.nCap);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>((size_t)c.nCap, c.nSound));
		const int nFree = FreeSprites();
		c.fnCreate(this);
		EXPECT_EQ(gAPPWORK.*c.pCounter, c.nCap);
		EXPECT_TRUE(SoundsPlayed().empty());
		EXPECT_EQ(nFree, FreeSprites());
		EXPECT_EQ(nTasks + c.nCap, LiveTasks());
		Frames(120);
		EXPECT_EQ(gAPPWORK.*c.pCounter, 0);
		c.fnCreate(this);  // room again
		EXPECT_EQ(gAPPWORK.*c.pCounter, 1);
		Frames(120);
		SoundsPlayed();
	}
}

TEST_F(PlayerBeamTest, ACreatorShortOfATaskOrASpriteLeavesNothingBehind)
{
	CAssertCapture cAsserts;
	const struct {
		const char* pName;
		std::function<void(PlayerBeamTest*)> fnCreate;
		int nSprites;  // what it needs
	} cases[] = {
		{"beam", [](PlayerBeamTest* t) { t->Beam(100, 100, DIRVEC_D); }, 1},
		{"magic", [](PlayerBeamTest* t) { t->Magic(100, 100, DIRVEC_D); }, 1},
		{"arrow", [](PlayerBeamTest* t) { t->Arrow(100, 100, DIR8_D); }, 3},
		{"boomerang", [](PlayerBeamTest* t) { t->Boomerang(100, 100, DIR8_D); }, 2},
	};
	const int nFree = FreeSprites();
	const int nTasks = LiveTasks();
	const uint32_t nUsed = PoolUsed();
	const auto ExpectNothingTaken = [&] {
		Frames(1);
		EXPECT_EQ(nFree, FreeSprites());
		EXPECT_EQ(nTasks, LiveTasks());
		EXPECT_EQ(nUsed, PoolUsed());
		EXPECT_EQ(gAPPWORK.nShotArrow + gAPPWORK.nShotMagic + gAPPWORK.nShotBoomerang, 0);
		EXPECT_TRUE(SoundsPlayed().empty());
		for (int nLayer : {4, 8, 10}) EXPECT_TRUE(Layer(nLayer).mapSprites.empty() && Layer(nLayer).mapQuads.empty());
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		// One sprite node fewer than it needs.
		std::vector<CMapSprite*> taken;
		InProcess([&] {
			while (pProcess_->cSpriteMgr.GetFreeCount() > c.nSprites - 1)
				taken.push_back(pProcess_->cSpriteMgr.Create<CMapSprite>());
		});
		cAsserts.Clear();
		c.fnCreate(this);
		EXPECT_EQ(cAsserts.Count(), 1u);
		EXPECT_EQ(pProcess_->cSpriteMgr.GetFreeCount(), c.nSprites - 1);
		InProcess([&] {
			for (CMapSprite* p : taken) pProcess_->cSpriteMgr.Release(p);
		});
		ExpectNothingTaken();

		// No task left.
		std::vector<TCB*> tasks;
		InProcess([&] {
			while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
		});
		cAsserts.Clear();
		c.fnCreate(this);
		EXPECT_EQ(cAsserts.Count(), 1u);
		EXPECT_EQ(nFree, FreeSprites());
		for (TCB* p : tasks) pProcess_->cTaskPool.KillTask(p);
		ExpectNothingTaken();
	}
}

TEST_F(PlayerBeamTest, AnArrowThroughFireBurnsWithTheFireObjectsPalettedFlame)
{
	// A fire that spares the hero lies in the neutral group, where shots meet it.
	Partner cFire(124, 84, HITGROUP_NEUTRAL, HITKIND_FIRE, false);
	Arrow(100, 100, DIR8_R);
	const auto Flame = [this] {
		for (const CMapSpritePrm& s : Layer(8).mapSprites)
			if (s.w == 24) return s;
		return CMapSpritePrm();
	};
	EXPECT_NE(Flame().flags & SPR_HIDE, 0u);
	int nLit = 0;
	for (int i = 1; i <= 20 && !nLit; ++i) {
		Frames(1);
		if (!(Flame().flags & SPR_HIDE)) nLit = i;
	}
	ASSERT_NE(nLit, 0);
	// The fire's pictures are in the paletted bank 1: frame k at 24 (k mod 4), 24 (k div 4).
	CMapSpritePrm f = Flame();
	EXPECT_EQ(f.flags, SPR_PAL8 | SPR_ADD);
	EXPECT_EQ(f.bank, 1);
	EXPECT_EQ(f.u, 24 * (nLit % 4));
	EXPECT_EQ(f.v, 24 * (nLit / 4));
	EXPECT_EQ(f.h, 24);
	// Over the arrow, 4 right of and 16 above the shadow at its 12-pixel height.
	EXPECT_EQ(f.x, 100 + 3 * nLit + 4);
	EXPECT_EQ(f.y, 100 - 16 - 12);
	Frames(5);
	f = Flame();
	EXPECT_EQ(f.u, 24 * ((nLit + 5) % 4));
	EXPECT_EQ(f.x, 100 + 3 * (nLit + 5) + 4);
	// It strikes with fire from then on.
	Partner cEnemy(150, 84, HITGROUP_MONS);
	for (int i = 0; i < 10 && !(cEnemy.cArea.nKindRecv & ~HITKIND_SHOTSTOP); ++i) Frames(1);
	EXPECT_EQ(cEnemy.cArea.nKindRecv & ~HITKIND_SHOTSTOP, HITKIND_ARROW | HITKIND_FIRE);
	Frames(1);  // and ends on it
	EXPECT_TRUE(Layer(8).mapQuads.empty());
	EXPECT_EQ(gAPPWORK.nShotArrow, 0);
}

}  // namespace
