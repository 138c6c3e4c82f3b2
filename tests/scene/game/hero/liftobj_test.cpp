/*
 * Follows an object the hero lifts from its creation through being carried and thrown to its
 * landing, and checks that failed creations leave nothing behind. The fixture creates and places
 * objects inside the hero's process, then steps frames and reads back the drawn sprite layers, the
 * hit area, the sound log and the counts of free sprites, live tasks and used pool memory. Those
 * counts are compared with values taken beforehand, so a baseline has to be read before the object
 * is made. Held objects are neutral; a throw takes effect at the object's next turn, and the
 * flight ends with everything returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/hero/liftobj.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/memory/mcb.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/soundlog.h"

namespace {

// Chip numbers that SetUp gives their attributes and the landing cases put on the map. They must
// differ from one another and from 0, which those cases use as plain floor.
constexpr uint8_t LIFT_WATER = 20;
constexpr uint8_t LIFT_PIT = 21;
constexpr uint8_t LIFT_WATER_PIT = 22;

// Objects as the hero makes them: in P_PLAYER, held at (100, 100) by default,
// with the throw and break sounds loaded so that their plays are logged.
class LiftObjTest : public ActorProcessTest {
protected:
	void SetUp() override
	{
		ActorProcessTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir_.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : {SE_DROP, SE_RUMBLE}) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		// Empties the log, so that a test reads just the plays it causes itself.
		PlatformAudioTakeLog();
		HanteiData.SetAttr(LIFT_WATER, MAPCHR_ATR_SUICYUU);
		HanteiData.SetAttr(LIFT_PIT, MAPCHR_ATR_RAKKA);
		HanteiData.SetAttr(LIFT_WATER_PIT, MAPCHR_ATR_SUICYUU | MAPCHR_ATR_RAKKA);
	}
	void TearDown() override
	{
		for (int nSlot : {SE_DROP, SE_RUMBLE}) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		ActorProcessTest::TearDown();
	}

	CLiftObj* Make(int32_t nType, int32_t x = 100, int32_t y = 100, int32_t nHeight = 18)
	{
		CLiftObj* pObj = nullptr;
		InProcess([&] { pObj = CLiftObj::Create(nType, x, y, nHeight); });
		return pObj;
	}
	void Place(CLiftable* pObj, int32_t x, int32_t y, int32_t nHeight, int32_t nDir)
	{
		InProcess([&] { pObj->SetPosition(x, y, nHeight, nDir); });
	}

	CScratchDir dir_{"liftobj"};
};

// Compares the picture cell alone; position, flags and alpha differ by situation and are left to
// the caller.
void ExpectFrame(const CMapSpritePrm& c, uint8_t nBank, uint16_t u, uint16_t v, uint16_t w, uint16_t h)
{
	EXPECT_EQ(nBank, c.bank);
	EXPECT_EQ(u, c.u);
	EXPECT_EQ(v, c.v);
	EXPECT_EQ(w, c.w);
	EXPECT_EQ(h, c.h);
}

TEST_F(LiftObjTest, EachKindIsMadeHeldWithItsPictureAHiddenShadowAndANeutralArea)
{
	const struct {
		int32_t nType;
		int32_t x;
		uint16_t u, v;
	} cases[] = {{LIFTOBJ_ROCK, 40, 176, 32}, {LIFTOBJ_POT, 70, 112, 16}, {LIFTOBJ_LAMP, 100, 128, 16}};
	const int nFree = FreeSprites();
	const int nTasks = LiveTasks();
	std::vector<CLiftObj*> objs;
	for (const auto& c : cases) objs.push_back(Make(c.nType, c.x, 60));
	// Two sprites for each of the three objects, body and shadow, and one task each.
	EXPECT_EQ(nFree - 6, FreeSprites());
	EXPECT_EQ(nTasks + 3, LiveTasks());
	Frames(5);  // held objects stay put

	const CLayerRecords cBodies = Layer(4);
	const CLayerRecords cShadows = Layer(10);
	ASSERT_EQ(3u, cBodies.mapSprites.size());
	ASSERT_EQ(3u, cShadows.mapSprites.size());
	for (size_t i = 0; i < objs.size(); ++i) {
		const auto& c = cases[i];
		SCOPED_TRACE(c.nType);
		const CLiftObj* pObj = objs[i];
		ASSERT_NE(nullptr, pObj);
		EXPECT_EQ(DIR_NONE, pObj->nDir8);
		EXPECT_FLOAT_EQ(18.0f, pObj->cJump.GetHeight());

		// The body is drawn at the very y passed to Create, 60, although the height is 18. The
		// height is taken off once the holder places the object or it flies.
		const CMapSpritePrm& cBody = cBodies.mapSprites[i];
		EXPECT_EQ(c.x, cBody.x);
		EXPECT_EQ(60, cBody.y);
		EXPECT_EQ(0u, cBody.flags);
		ExpectFrame(cBody, 0, c.u, c.v, 16, 16);

		const CMapSpritePrm& cShadow = cShadows.mapSprites[i];
		EXPECT_EQ(SPR_HIDE | SPR_ALPHA, cShadow.flags);
		EXPECT_EQ(128, cShadow.alpha);
		ExpectFrame(cShadow, 1, 96, 40, 16, 8);

		EXPECT_TRUE(CHitArea::IsGroup(&pObj->cHitArea, HITGROUP_NEUTRAL));
		EXPECT_EQ(HITKIND_THROWN | HITKIND_SHOTSTOP, pObj->cHitArea.nKind);
		EXPECT_FLOAT_EQ((float)c.x, pObj->cHitArea.x);
		EXPECT_FLOAT_EQ(60.0f, pObj->cHitArea.y);
		EXPECT_FLOAT_EQ(16.0f, pObj->cHitArea.w);
		EXPECT_FLOAT_EQ(16.0f, pObj->cHitArea.h);
	}
	EXPECT_EQ(1, objs[0]->IsActive());
}

TEST_F(LiftObjTest, TheHolderPlacesItAboveTheGroundPointAndBehindWhenFacingUp)
{
	// The step from up to left brings the sprite back from layer 9 to 4, so both directions of the
	// change are covered.
	const struct {
		int32_t nDir;
		int nLayer;
	} cases[] = {{DIRVEC_D, 4}, {DIRVEC_U, 9}, {DIRVEC_L, 4}, {DIRVEC_R, 4}, {DIRVEC_D, 4}};
	CLiftable* pObj = Make(LIFTOBJ_POT);
	ASSERT_NE(nullptr, pObj);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		Place(pObj, 70, 90, 12, c.nDir);
		const CLayerRecords cBody = Layer(c.nLayer);
		ASSERT_EQ(1u, cBody.mapSprites.size());
		EXPECT_EQ(70, cBody.mapSprites[0].x);
		// The body is drawn at the ground point less the height, 90 - 12 = 78, and the hit area
		// goes with it. The shadow ignores the height and stays 6 below the ground point, at 96.
		EXPECT_EQ(78, cBody.mapSprites[0].y);
		EXPECT_TRUE(Layer(c.nLayer == 4 ? 9 : 4).mapSprites.empty());
		const CLayerRecords cShadow = Layer(10);
		EXPECT_EQ(70, cShadow.mapSprites.at(0).x);
		EXPECT_EQ(96, cShadow.mapSprites.at(0).y);
	}
	const CLiftObj* pLift = static_cast<CLiftObj*>(pObj);
	EXPECT_FLOAT_EQ(70.0f, pLift->fX);
	EXPECT_FLOAT_EQ(90.0f, pLift->fY);
	EXPECT_FLOAT_EQ(12.0f, pLift->cJump.GetHeight());
	EXPECT_FLOAT_EQ(70.0f, pLift->cHitArea.x);
	EXPECT_FLOAT_EQ(78.0f, pLift->cHitArea.y);
}

TEST_F(LiftObjTest, ThrownObjectsFlyOverWallsAndLandOnTheirFrame)
{
	// Walls all around the start: the flight has no map collision.
	Draw(4, 3, {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"});
	// A straight throw covers about 1.7 pixels a frame: 29 frames in the air add some 49.3, so x
	// goes from 100 to 149, or to 50.7, drawn at 50. A diagonal covers about 1.2 on each axis,
	// much the same distance. From height 5 instead of 18 the object is down by frame 25.
	const struct {
		const char* pWhat;
		int32_t nDir8;
		int32_t nHeight;
		int nLandStep;  // frames of flight, the landing one included
		int16_t x1, y1;     // the sprite after the first frame of flight
		int16_t xLast, yLast;  // after the last frame in the air
		int16_t yShadowLast;
	} cases[] = {
		{"right", DIR8_R, 18, 30, 101, 79, 149, 99, 108},
		{"left", DIR8_L, 18, 30, 98, 79, 50, 99, 108},
		{"up-right", DIR8_RU, 18, 30, 101, 78, 134, 64, 73},
		{"down-left", DIR8_LD, 18, 30, 98, 81, 65, 134, 142},
		{"dropped early, down", DIR8_D, 5, 25, 100, 94, 100, 138, 148},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		const int nFree = FreeSprites();
		const int nTasks = LiveTasks();
		const uint32_t nUsed = PoolUsed();
		CLiftObj* pObj = Make(LIFTOBJ_ROCK, 100, 100, c.nHeight);
		ASSERT_NE(nullptr, pObj);
		pObj->Throw(c.nDir8);
		// Throw itself shows the shadow, before any frame has run; the attack group comes with the
		// object's next turn.
		EXPECT_EQ(0u, Layer(10).mapSprites.at(0).flags & SPR_HIDE);

		Frames(1);  // the object notices the throw
		EXPECT_TRUE(CHitArea::IsGroup(&pObj->cHitArea, HITGROUP_ATTACK));
		EXPECT_EQ(100, Layer(4).mapSprites.at(0).x);
		Frames(1);
		EXPECT_EQ(c.x1, Layer(4).mapSprites.at(0).x);
		EXPECT_EQ(c.y1, Layer(4).mapSprites.at(0).y);
		// Leaves out the flight frame already run and the landing one: for 30 that is 28 more, 29
		// in the air in all.
		Frames(c.nLandStep - 2);
		ASSERT_EQ(1u, Layer(4).mapSprites.size());
		EXPECT_EQ(c.xLast, Layer(4).mapSprites[0].x);
		EXPECT_EQ(c.yLast, Layer(4).mapSprites[0].y);
		EXPECT_EQ(c.xLast, Layer(10).mapSprites.at(0).x);
		EXPECT_EQ(c.yShadowLast, Layer(10).mapSprites.at(0).y);
		// The hit area keeps the fraction that the sprite's whole-pixel position drops, so it is
		// cut before comparing.
		EXPECT_FLOAT_EQ((float)c.xLast, (float)(int)pObj->cHitArea.x);
		EXPECT_TRUE(CHitArea::IsGroup(&pObj->cHitArea, HITGROUP_ATTACK));

		Frames(1);  // the landing: everything given back
		EXPECT_TRUE(Layer(4).mapSprites.empty());
		EXPECT_TRUE(Layer(10).mapSprites.empty());
		EXPECT_EQ(nFree, FreeSprites());
		EXPECT_EQ(nUsed, PoolUsed());
		Frames(1);  // the ended task is freed at its next turn
		EXPECT_EQ(nTasks, LiveTasks());
	}
}

TEST_F(LiftObjTest, OnlyAFlyingObjectHitsEnemiesAndItGoesOnThroughThem)
{
	CHitArea cEnemy;
	// Covers x 96 to 135 and y 80 to 119, so the pot held at (100, 100) overlaps it from the start
	// and just its neutral group keeps it from hitting.
	CHitArea::Init(&cEnemy, 96, 80, 40, 40, 0);
	CHitArea::Register(&cEnemy, HITGROUP_MONS);
	CLiftObj* pObj = Make(LIFTOBJ_POT);
	ASSERT_NE(nullptr, pObj);
	Frames(3);
	EXPECT_EQ(0u, cEnemy.nHit & HitFrom(HITGROUP_ATTACK));  // held: neutral

	pObj->Throw(DIR8_R);
	std::vector<int> hitFrames;
	// One frame to notice the throw and 30 of flight, the landing included.
	for (int nFrame = 1; nFrame <= 31; ++nFrame) {
		Frames(1);
		if (cEnemy.nHit & HitFrom(HITGROUP_ATTACK)) {
			hitFrames.push_back(nFrame);
			EXPECT_EQ(HITKIND_THROWN | HITKIND_SHOTSTOP, cEnemy.nKindRecv);
		}
	}
	// From the first frame in group 2 until the object is past the enemy's right edge (x 135).
	std::vector<int> expected;
	// Frame 22 is the 21st of flight: x is about 100 + 21 x 1.7 = 135.7, still short of the edge
	// at 96 + 40 = 136. The next step clears it.
	for (int n = 1; n <= 22; ++n) expected.push_back(n);
	EXPECT_EQ(expected, hitFrames);
	// The registered area is a local variable, so it has to leave the group before the test
	// returns.
	CHitArea::Unregister(&cEnemy);
}

TEST_F(LiftObjTest, WhereItLandsDecidesItsEnd)
{
	// Thrown right from (100, 100) at height 18 the sprite ends in the air at
	// (149, 99), and the landing reads the cell (9, 6).
	const struct {
		const char* pWhat;
		int32_t nType;
		uint8_t nChip;
		std::vector<int> landing;  // sounds of the landing frame
	} cases[] = {
		{"rock on the floor breaks", LIFTOBJ_ROCK, 0, {SE_RUMBLE}},
		{"pot on the floor breaks", LIFTOBJ_POT, 0, {SE_RUMBLE}},
		{"lamp breaks without a sound", LIFTOBJ_LAMP, 0, {}},
		{"water splashes", LIFTOBJ_ROCK, LIFT_WATER, {}},
		{"a pit swallows it", LIFTOBJ_POT, LIFT_PIT, {}},
		{"water over a pit splashes", LIFTOBJ_ROCK, LIFT_WATER_PIT, {}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		// Every case overwrites the same cell, so none inherits the chip of the case before. With
		// 16-pixel cells, 149 / 16 and 99 / 16 give column 9 and row 6.
		MapB.SetChip(c.nChip, 9, 6);
		CLiftObj* pObj = Make(c.nType);
		ASSERT_NE(nullptr, pObj);
		Frames(1);
		EXPECT_EQ(std::vector<int>{}, SoundsPlayed());
		pObj->Throw(DIR8_R);
		Frames(1);
		// Reading the log also empties it, so each check covers the frames since the last one: the
		// throw on the first, silence for 29, then the landing.
		EXPECT_EQ(std::vector<int>{SE_DROP}, SoundsPlayed());
		Frames(29);
		EXPECT_EQ(std::vector<int>{}, SoundsPlayed());
		EXPECT_EQ(1u, Layer(4).mapSprites.size());
		Frames(1);
		EXPECT_EQ(c.landing, SoundsPlayed());
		EXPECT_TRUE(Layer(4).mapSprites.empty());
	}
}

TEST_F(LiftObjTest, AnUnknownKindOrAFullPoolMakesNothingAndTakesNothing)
{
	CAssertCapture cAsserts;
	const int nFree = FreeSprites();
	const int nTasks = LiveTasks();
	const uint32_t nUsed = PoolUsed();
	const auto ExpectNothingTaken = [&](const char* pWhat) {
		SCOPED_TRACE(pWhat);
		// An ended task is freed at its next turn, so a frame has to pass before the tasks are
		// counted.
		Frames(1);
		EXPECT_EQ(nFree, FreeSprites());
		EXPECT_EQ(nTasks, LiveTasks());
		EXPECT_EQ(nUsed, PoolUsed());
		EXPECT_TRUE(Layer(4).mapSprites.empty());
		EXPECT_TRUE(Layer(10).mapSprites.empty());
	};

	// The values just outside the valid kinds on either side; each must raise exactly one assert.
	for (int32_t nType : {-1, LIFTOBJ_KIND_NUM}) {
		EXPECT_EQ(nullptr, Make(nType));
		EXPECT_EQ(1u, cAsserts.Count());
		cAsserts.Clear();
		ExpectNothingTaken("kind");
	}

	// One sprite node left: the shadow cannot be had.
	std::vector<CMapSprite*> taken;
	InProcess([&] {
		while (pProcess_->cSpriteMgr.GetFreeCount() > 1) taken.push_back(pProcess_->cSpriteMgr.Create<CMapSprite>());
	});
	EXPECT_EQ(nullptr, Make(LIFTOBJ_ROCK));
	// An object needs two sprites, so the one it could still get must have been given back.
	EXPECT_EQ(1, FreeSprites());
	InProcess([&] {
		for (CMapSprite* p : taken) pProcess_->cSpriteMgr.Release(p);
	});
	ExpectNothingTaken("sprites");

	// No room in the pool for the record.
	std::vector<void*> blocks;
	// Large blocks take the bulk of the pool, and each halving fills the gaps that remain, down to
	// the smallest unit.
	for (size_t nBytes = 4096; nBytes >= MEM_UNIT_SZ; nBytes /= 2)
		while (void* p = pProcess_->cMcb.Alloc(nBytes)) blocks.push_back(p);
	cAsserts.Clear();
	EXPECT_EQ(nullptr, Make(LIFTOBJ_ROCK));
	// The fillers go back first, because the check compares the pool with its use at the start of
	// the test.
	for (void* p : blocks) pProcess_->cMcb.Free(p);
	ExpectNothingTaken("pool");

	// No task left.
	std::vector<TCB*> tasks;
	InProcess([&] {
		while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
	});
	EXPECT_EQ(nullptr, Make(LIFTOBJ_ROCK));
	// Read before another frame runs: the failed creation itself must return its sprites and its
	// record.
	EXPECT_EQ(nFree, FreeSprites());
	EXPECT_EQ(nUsed, PoolUsed());
	for (TCB* p : tasks) pProcess_->cTaskPool.KillTask(p);
	ExpectNothingTaken("tasks");
}

}  // namespace
