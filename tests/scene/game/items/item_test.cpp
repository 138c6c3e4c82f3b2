/*
 * Checks the ordinary pickups in their three forms: MODE_PLACED waits, MODE_DROPPED hops, lands
 * and later vanishes, and a positive mode is a shop price. A touch by the body, the sword or the
 * boomerang adds the gain to a pending counter in gAPPWORK, which then moves into gGAMEDATA a unit
 * a frame. How many frames a test has run therefore decides which of the two it looks at.
 * SoundsPlayed() empties its list when read, and the loops use that to start the next case with no
 * sounds left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/game/items/item.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/pickuptest.h"

namespace {

constexpr int PICKUP_LAYER = 7;
constexpr int MODE_DROPPED = -1;
// A drop lands after 32, 48 and 64 frames (a hop of 30 pixels, then two of 7).
constexpr int FIRST_LANDING = 32;
// The hops take 32 + 16 + 16 frames; the time on the ground counts from here.
constexpr int LAST_LANDING = 64;

class ItemTest : public PickupTest {
protected:
	static void Make(int nType, float x, float y, int nMode, int nFlags = 0)
	{
		InMons([&] { CItem::Create(nType, x, y, nMode, nFlags); });
	}
	static bool Shown(const CMapSpritePrm& c) { return (c.flags & SPR_HIDE) == 0; }
};

TEST_F(ItemTest, EachTypeShowsItsPictureAndGivesItsGainWithItsSound)
{
	Build();
	gGAMEDATA.Life = 3;  // below the maximum, and not low enough to sound
	// pAdd points to the counter the gain should land in, so one loop serves life, bombs, gold and
	// arrows. nRaise is how far the picture sits above the given y, which is 8 for the arrows and
	// 0 for the rest.
	const struct {
		int nType;
		uint16_t u, v, w, h;
		int16_t nRaise;
		int32_t APPWORK::*pAdd;
		int32_t nGain;
		int nSound;
	} cases[] = {
		{ITEM_HEART, 224, 0, 8, 8, 0, &APPWORK::AddLife, 2, SE_BLIP},
		{ITEM_BOMB, 192, 0, 16, 8, 0, &APPWORK::AddBom, 1, SE_BLIP},
		{ITEM_GOLD5, 240, 0, 8, 12, 0, &APPWORK::AddGold, 5, SE_COIN},
		{ITEM_GOLD1, 248, 0, 8, 12, 0, &APPWORK::AddGold, 1, SE_TICK},
		{ITEM_BOMB4, 192, 8, 16, 8, 0, &APPWORK::AddBom, 4, SE_BLIP},
		{ITEM_ARROWS, 192, 16, 16, 16, 8, &APPWORK::AddArrow, 8, SE_BLIP},
		{ITEM_LIFE, 224, 0, 16, 8, 0, &APPWORK::AddLife, 6, SE_BLIP},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nType);
		gAPPWORK.*c.pAdd = 0;
		Make(c.nType, 100, 100, MODE_PLACED);
		const CMapSpritePrm s = Sprite(PICKUP_LAYER);
		EXPECT_EQ(1, s.bank);
		EXPECT_EQ(c.u, s.u);
		EXPECT_EQ(c.v, s.v);
		EXPECT_EQ(c.w, s.w);
		EXPECT_EQ(c.h, s.h);
		EXPECT_EQ(100, s.x);
		EXPECT_EQ(100 - c.nRaise, s.y);
		EXPECT_TRUE(Shown(s));
		Frames(20);  // a placed item waits
		EXPECT_EQ(1u, Layer(PICKUP_LAYER).mapSprites.size());

		// The area lies at the given point with the picture's size: a body
		// next to its last pixel leaves it, one on it takes it.
		auto pBeside = Body(100 + c.w, 100 + c.h, 1, 1);
		Frames(2);
		EXPECT_EQ(1u, Layer(PICKUP_LAYER).mapSprites.size());
		pBeside.reset();
		auto pBody = Body(100 + c.w - 1, 100 + c.h - 1, 1, 1);
		// The touch takes effect on the second frame, so the item must still be there after the
		// first.
		Frame();
		EXPECT_EQ(1u, Layer(PICKUP_LAYER).mapSprites.size());
		Frame();
		EXPECT_TRUE(Layer(PICKUP_LAYER).mapSprites.empty());
		// The counters run before the items in a frame, so the whole gain is still pending here.
		EXPECT_EQ(c.nGain, gAPPWORK.*c.pAdd);
		EXPECT_EQ(std::vector<int>{c.nSound}, SoundsPlayed());
		// Cleared before a frame can pay it out: Life stays at 3, and the ITEM_LIFE row at the end
		// still finds room.
		gAPPWORK.*c.pAdd = 0;
	}
}

TEST_F(ItemTest, WhatTheHeroCannotCarryStaysAndGoldIsAlwaysTaken)
{
	Build();
	GAMEDATA& gd = gGAMEDATA;
	const struct {
		int nType;
		int32_t GAMEDATA::*pHave;
		int32_t GAMEDATA::*pMax;
		bool bTaken;
	} cases[] = {
		{ITEM_HEART, &GAMEDATA::Life, &GAMEDATA::LifeMax, false},
		{ITEM_LIFE, &GAMEDATA::Life, &GAMEDATA::LifeMax, false},
		{ITEM_BOMB, &GAMEDATA::Bom, &GAMEDATA::BomMax, false},
		{ITEM_BOMB4, &GAMEDATA::Bom, &GAMEDATA::BomMax, false},
		{ITEM_ARROWS, &GAMEDATA::Arrow, &GAMEDATA::ArrowMax, false},
		{ITEM_GOLD5, &GAMEDATA::Gold, &GAMEDATA::GoldMax, true},
		{ITEM_GOLD1, &GAMEDATA::Gold, &GAMEDATA::GoldMax, true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nType);
		// A full count is what makes the item stay; the gold rows are taken in spite of it.
		gd.*c.pHave = gd.*c.pMax;
		Make(c.nType, 100, 100, MODE_PLACED);
		auto pBody = Body(96, 96);
		Frames(10);
		EXPECT_EQ(c.bTaken ? 0u : 1u, Layer(PICKUP_LAYER).mapSprites.size());
		EXPECT_EQ(c.bTaken ? 1u : 0u, SoundsPlayed().size());
		EXPECT_EQ(gd.*c.pMax, gd.*c.pHave);  // the counters keep the maximum
		pBody.reset();
		// The same item is tried again with the count at 0, which shows that it was refused for
		// the full count and still works.
		if (!c.bTaken) {
			Frames(20);
			EXPECT_EQ(1u, Layer(PICKUP_LAYER).mapSprites.size()) << "a placed item does not go away";
			gd.*c.pHave = 0;  // now it is taken
			auto pAgain = Body(96, 96);
			Frames(2);
			EXPECT_TRUE(Layer(PICKUP_LAYER).mapSprites.empty());
		}
		// The second try leaves a gain and a sound behind that nobody has read; they would be
		// counted in the next row.
		gAPPWORK = APPWORK();
		SoundsPlayed();
	}
}

TEST_F(ItemTest, ADropHopsThriceAndCanBeTakenOnlyFromItsFirstLanding)
{
	Build();
	Make(ITEM_GOLD1, 100, 100, MODE_DROPPED);
	// A sword swings over the whole hop from the start.
	auto pSword = Attack(HITKIND_SWORD, 96, 60, 16, 60);
	// It rises 30 pixels to y 70, is there on frames 14 to 16 and is back at 100 on frame 32. The
	// sword reaches from row 60 to 119, so it touches the item at the top too, and being out of
	// reach is not what protects it.
	const struct {
		int nFrame;
		int16_t y;
	} arc[] = {{1, 96}, {2, 92}, {14, 70}, {15, 70}, {16, 70}, {30, 96}, {31, 99}, {32, 100}};
	int nAt = 0;
	for (const auto& a : arc) {
		Frames(a.nFrame - nAt);
		nAt = a.nFrame;
		SCOPED_TRACE(a.nFrame);
		const CMapSpritePrm s = Sprite(PICKUP_LAYER);
		EXPECT_EQ(100, s.x);
		EXPECT_EQ(a.y, s.y);
	}
	EXPECT_EQ(0, gAPPWORK.AddGold) << "not taken in the air";
	Frame();
	EXPECT_TRUE(Layer(PICKUP_LAYER).mapSprites.empty());
	EXPECT_EQ(1, gAPPWORK.AddGold);
	EXPECT_EQ(std::vector<int>{SE_TICK}, SoundsPlayed());
}

TEST_F(ItemTest, ADropBlinksFromItsHundredTwentiethFrameOnTheGroundAndVanishesOnThe241st)
{
	Build();
	const int nFree = MonsFreeSprites();
	const int nTasks = MonsTasks();
	const uint32_t nUsed = MonsPoolUsed();
	// A heart at full life under the hero's body is refused and blinks away like any drop.
	auto pBody = Body(96, 96);
	Make(ITEM_HEART, 100, 100, MODE_DROPPED);
	Frames(LAST_LANDING);
	EXPECT_EQ(100, Sprite(PICKUP_LAYER).y);
	// Counted from the last landing, the item is shown up to frame 119, hidden on even counts from
	// 120 to 240 and gone on 241, which is frame 64 + 241 = 305 after it was made.
	Frames(119);
	EXPECT_TRUE(Shown(Sprite(PICKUP_LAYER)));
	for (int nOnGround = 120; nOnGround <= 240; ++nOnGround) {
		Frame();
		ASSERT_EQ(nOnGround % 2 == 1, Shown(Sprite(PICKUP_LAYER))) << nOnGround;
	}
	Frame();
	EXPECT_TRUE(Layer(PICKUP_LAYER).mapSprites.empty());
	EXPECT_EQ(nFree, MonsFreeSprites());
	EXPECT_EQ(nUsed, MonsPoolUsed());
	// Sprite and pool memory are back at once; the task count is compared a frame later.
	Frame();
	EXPECT_EQ(nTasks, MonsTasks());
	EXPECT_EQ(0, gAPPWORK.AddLife);
	EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(ItemTest, ADriftingDropGoesFourTenthsOfAPixelAFrameAlongOneOfTheEightDirections)
{
	Build();
	Make(ITEM_GOLD5, 100, 100, MODE_DROPPED, ITEM_OPT_DRIFT);
	Frames(FIRST_LANDING);
	const CMapSpritePrm s = Sprite(PICKUP_LAYER);
	// On a landing frame the hop adds no height, so the offset from 100, 100 is drift alone.
	const float dx = (float)s.x - 100, dy = (float)s.y - 100;
	// The length should be 0.4 * 32 = 12.8. The tolerance allows for whole pixels: a diagonal
	// drift is 9.05 each way, and 90.95 cut to 90 gives an offset of 10, 10, which is 14.1 long.
	EXPECT_NEAR(0.4 * FIRST_LANDING, std::hypot(dx, dy), 1.5);
	// The angle in eighths of a circle. A value near a whole number passes, whichever direction
	// the item took.
	const double fTurns = std::atan2(dy, dx) / (M_PI / 4);
	EXPECT_NEAR(std::round(fTurns), fTurns, 0.1);
	Frames(LAST_LANDING - FIRST_LANDING);
	const CMapSpritePrm cLast = Sprite(PICKUP_LAYER);
	Frames(10);
	EXPECT_EQ(cLast.x, Sprite(PICKUP_LAYER).x) << "it stops with its last hop";
	EXPECT_EQ(cLast.y, Sprite(PICKUP_LAYER).y);
}

// The shop: a purchase takes what the gold left after earlier purchases covers.
TEST_F(ItemTest, AShopItemIsPaidOnceWhileTouchedAndSoldAgainAfterTheHeroLeft)
{
	Build();
	gGAMEDATA.Gold = 50;
	Make(ITEM_BOMB, 100, 100, 10);
	EXPECT_TRUE(Shown(Sprite(PICKUP_LAYER)));
	auto pBody = Body(96, 96);
	Frames(2);
	EXPECT_EQ(-10, gAPPWORK.AddGold);
	EXPECT_EQ(1, gAPPWORK.AddBom);
	EXPECT_FALSE(Shown(Sprite(PICKUP_LAYER)));
	EXPECT_EQ(std::vector<int>{SE_BLIP}, SoundsPlayed());
	Frames(100);  // still touched: paid once, the gold a unit a frame
	EXPECT_EQ(40, gGAMEDATA.Gold);
	EXPECT_EQ(0, gAPPWORK.AddGold);
	EXPECT_EQ(1, gGAMEDATA.Bom);
	EXPECT_FALSE(Shown(Sprite(PICKUP_LAYER)));
	EXPECT_TRUE(SoundsPlayed().empty());

	pBody.reset();
	Frames(31);  // one frame to see the hero gone, then 30 away
	EXPECT_FALSE(Shown(Sprite(PICKUP_LAYER)));
	Frame();
	EXPECT_TRUE(Shown(Sprite(PICKUP_LAYER)));
	pBody = Body(96, 96);
	Frames(2);
	EXPECT_FALSE(Shown(Sprite(PICKUP_LAYER)));
	// The price of 10 leaves the record a unit a frame, so 20 frames are enough to settle it.
	Frames(20);
	EXPECT_EQ(30, gGAMEDATA.Gold);
	EXPECT_EQ(2, gGAMEDATA.Bom);
}

TEST_F(ItemTest, AHeroBackOnASoldItemBeforeItShowsAgainIsNotChargedAgain)
{
	Build();
	gGAMEDATA.Gold = 50;
	Make(ITEM_BOMB, 100, 100, 10);
	auto pBody = Body(96, 96);
	Frames(2);
	EXPECT_EQ(-10, gAPPWORK.AddGold);
	pBody.reset();
	Frames(2);  // the item sees the hero gone and starts its time away
	// Coming back cancels the time away: 100 frames later the item is still hidden, although 30
	// frames without the hero would have been enough.
	pBody = Body(96, 96);
	Frames(100);
	EXPECT_EQ(40, gGAMEDATA.Gold);
	EXPECT_EQ(1, gGAMEDATA.Bom);
	EXPECT_FALSE(Shown(Sprite(PICKUP_LAYER))) << "it waits for the hero to leave again";

	pBody.reset();
	Frames(32);
	EXPECT_TRUE(Shown(Sprite(PICKUP_LAYER)));
	EXPECT_EQ(40, gGAMEDATA.Gold);
}

TEST_F(ItemTest, APurchaseGoesThroughOnlyWhenTheGoldIsThereAtTheMomentOfPaying)
{
	Build();
	// Debts count against the buyer: 119 - 69 leaves 50, too little for 100. Income counts once it
	// has arrived: 3 grows to 10 in 7 frames, and then the bomb is sold. With several bombs a sale
	// lowers what is left for the next one at once: 25, 15, 5, so the third is refused.
	const struct {
		const char* pWhat;
		int32_t nGold, nOwed;  // gold in the record, and its pending change
		int32_t nBom;
		int nItems;            // bombs of the price side by side
		int32_t nPrice;
		int32_t nBought;
		int32_t nGoldAfter;
	} cases[] = {
		{"enough", 10, 0, 0, 1, 10, 1, 0},
		{"too little", 9, 0, 0, 1, 10, 0, 9},
		{"cannot carry more", 50, 0, 99, 1, 10, 0, 50},
		{"two at once with gold for one", 15, 0, 0, 2, 10, 1, 5},
		{"three at once with gold for two", 25, 0, 0, 3, 10, 2, 5},
		{"an earlier purchase still owed", 119, -69, 0, 1, 100, 0, 50},
		{"gold picked up still arriving", 3, 7, 0, 1, 10, 1, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		gGAMEDATA.Gold = c.nGold;
		gGAMEDATA.Bom = c.nBom;
		gAPPWORK.AddGold = c.nOwed;
		for (int i = 0; i < c.nItems; ++i) Make(ITEM_BOMB, 100 + 16 * (float)i, 100, c.nPrice);
		{
			// For three bombs the body is 56 wide, from 96 to 151, and reaches the last one at
			// 132. It stays for all 200 frames, so a sold bomb does not come back for a second
			// sale, and 69 owed units have time to be paid.
			auto pBody = Body(96, 96, 16 * (float)c.nItems + 8, 16);
			Frames(200);
		}
		EXPECT_EQ(c.nBom + c.nBought, gGAMEDATA.Bom);
		EXPECT_EQ(c.nGoldAfter, gGAMEDATA.Gold);
		EXPECT_EQ(0, gAPPWORK.AddGold);
		SoundsPlayed();
		EndStage();
		Build();
	}
}

TEST_F(ItemTest, TheBodyTheSwordAndTheBoomerangTakeItemsOtherAttacksDoNot)
{
	Build();
	gGAMEDATA.Life = 3;  // below the maximum, and not low enough to sound
	// The kind is a set of flags, so a sword hit that is also airborne still takes the item. The
	// hero's body has kind 0 and is known by its group.
	const struct {
		int32_t nGroup;
		uint32_t nKind;
		bool bTaken;
	} cases[] = {
		{HITGROUP_PLAYER, 0, true},
		{HITGROUP_ATTACK, HITKIND_SWORD, true},
		{HITGROUP_ATTACK, HITKIND_BOOMERANG, true},
		{HITGROUP_ATTACK, HITKIND_SWORD | HITKIND_AIRBORNE, true},
		{HITGROUP_ATTACK, HITKIND_ARROW, false},
		{HITGROUP_ATTACK, HITKIND_BEAM, false},
		{HITGROUP_ATTACK, HITKIND_FIRE, false},
		{HITGROUP_ATTACK, HITKIND_THROWN, false},
		{HITGROUP_ATTACK, HITKIND_EXPLOSION, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nKind);
		Make(ITEM_HEART, 100, 100, MODE_PLACED);
		{
			TestArea cToucher(96, 96, 16, 16, c.nGroup, c.nKind);
			Frames(2);
		}
		EXPECT_EQ(c.bTaken ? 0u : 1u, Layer(PICKUP_LAYER).mapSprites.size());
		EXPECT_EQ(c.bTaken ? 2 : 0, gAPPWORK.AddLife);
		EndStage();
		Build();
		// The next heart needs room below the maximum, and the 2 units of this one may still be
		// pending.
		gGAMEDATA.Life = 3;
		gAPPWORK.AddLife = 0;
	}
}

TEST_F(ItemTest, AnUnknownTypeOrAFullPoolMakesNothingAndTakesNothing)
{
	Build();
	CAssertCapture cAsserts;
	const int nFree = MonsFreeSprites();
	const int nTasks = MonsTasks();
	const uint32_t nUsed = MonsPoolUsed();
	// Compares the pools with their state before the attempt. Sprites, memory and the layer must
	// be right at once; the tasks are counted after a frame. The label tells which of the three
	// failures went wrong.
	const auto ExpectNothingTaken = [&](const char* pWhat) {
		SCOPED_TRACE(pWhat);
		EXPECT_EQ(nFree, MonsFreeSprites());
		EXPECT_EQ(nUsed, MonsPoolUsed());
		EXPECT_TRUE(Layer(PICKUP_LAYER).mapSprites.empty());
		Frame();
		EXPECT_EQ(nTasks, MonsTasks());
	};
	// The numbers just below the first type and just past the last one.
	for (int nType : {-1, ITEM_TYPE_MAX}) {
		Make(nType, 100, 100, MODE_PLACED);
		EXPECT_EQ(1u, cAsserts.Count());
		cAsserts.Clear();
		ExpectNothingTaken("type");
	}

	std::vector<CMapSprite*> sprites;
	// Creation now fails for lack of a sprite. The fillers are released before the check, so that
	// a difference can come only from the item.
	InMons([&] {
		while (MonsFreeSprites() > 0) sprites.push_back(Mons()->cSpriteMgr.Create<CMapSprite>());
	});
	Make(ITEM_HEART, 100, 100, MODE_PLACED);
	InMons([&] {
		for (CMapSprite* p : sprites) Mons()->cSpriteMgr.Release(p);
	});
	ExpectNothingTaken("sprites");

	std::vector<TCB*> tasks;
	InMons([&] {
		while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
	});
	cAsserts.Clear();
	Make(ITEM_HEART, 100, 100, 10);
	// The sprite must be back while the task pool is still full. The other counts wait until the
	// fillers are killed, each through its own pool, and a frame has run.
	EXPECT_EQ(nFree, MonsFreeSprites());
	for (TCB* p : tasks) p->pPool->KillTask(p);
	Frame();
	ExpectNothingTaken("tasks");

	// Nothing of them is touched afterwards.
	auto pBody = Body(96, 96);
	Frames(3);
	EXPECT_EQ(0, gAPPWORK.AddLife);
	EXPECT_EQ(0, gAPPWORK.AddGold);
}

}  // namespace
