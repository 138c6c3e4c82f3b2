/*
 * Checks the items that are owned once taken: their pictures and touch area, what taking one
 * changes, the way one flies in, the shop sale and failed creation. ImportantItemTest listens for
 * three spells; a test makes an item, lays a Body over it or places the hero there, runs frames
 * and reads the spells, gGAMEDATA or the hero's state. Taking an item starts the hero's pose,
 * which holds the enemies' process, so the loops that take one item after another call
 * AfterThePose() between rounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/framecell.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/pickuptest.h"

namespace {

constexpr int IMPORTANT_LAYER = 7;
// Besides this and MODE_PLACED, the tests pass a price in gold as the mode, such as 20.
constexpr int MODE_APPEAR = -1;
constexpr int TYPE_BOOMERANG = 1;
constexpr int TYPE_SWORD2 = 26;

class ImportantItemTest : public PickupTest {
protected:
	void SetUp() override
	{
		PickupTest::SetUp();
		Build();
		for (uint32_t nSpell : {GAME_EVENT_ITEM, GAME_EVENT_LIFE, GAME_EVENT_ITEM_GET}) Listen(nSpell);
	}
	static void Make(int nType, float x, float y, int nMode, int nOption = 0)
	{
		InMons([&] { CImportantItem::Create(nType, x, y, nMode, nOption); });
	}
	// Lets the hero's item-get pose run out: it holds the enemies' process.
	void AfterThePose()
	{
		// The limit of 200 frames keeps a pose that does not end from hanging the test. Without a
		// pose no frame is run.
		for (int i = 0; i < 200 && (State() == &CPlayer::ItemGet || State() == &CPlayer::ItemGetEnd); ++i) Frame();
	}
	static bool Shown() { return (Sprite(IMPORTANT_LAYER).flags & SPR_HIDE) == 0; }
	static bool Gone() { return Layer(IMPORTANT_LAYER).mapSprites.empty(); }
	static std::vector<int32_t> SpellNumbers()
	{
		std::vector<int32_t> numbers;
		for (const SeenSpell& s : Spells()) numbers.push_back(s.nSpell);
		return numbers;
	}
};

TEST_F(ImportantItemTest, EachItemWithAPictureShowsItAboveItsPlace)
{
	const struct {
		int nType;
		uint16_t u, v;
	} cases[] = {
		{0, 0, 208}, {5, 80, 208}, {6, 0, 176}, {7, 16, 176}, {8, 0, 192}, {13, 80, 192},
		{20, 32, 176}, {24, 32, 176}, {26, 16, 160}, {27, 32, 160}, {28, 0, 80}, {31, 48, 80},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nType);
		const FrameCell& cCell = CImportantItem::GetSprite(c.nType);
		EXPECT_EQ(0, cCell.nBank);
		EXPECT_EQ(c.u, cCell.u);
		EXPECT_EQ(c.v, cCell.v);
		EXPECT_EQ(16, cCell.w);
		EXPECT_EQ(16, cCell.h);
		Make(c.nType, 100, 100, MODE_PLACED);
		const CMapSpritePrm s = Sprite(IMPORTANT_LAYER);
		EXPECT_EQ(c.u, s.u);
		EXPECT_EQ(c.v, s.v);
		EXPECT_EQ(100, s.x);
		// The picture sits 8 pixels above the given y, but the touch area stays on rows 100 to
		// 115: a body on row 116 misses it, and one on the single pixel 115, 115 takes it.
		EXPECT_EQ(92, s.y);
		EXPECT_TRUE(Shown());
		// The area lies at the given point, 16 x 16.
		auto pBeside = Body(100, 116, 16, 1);
		Frames(2);
		EXPECT_FALSE(Gone());
		pBeside = Body(115, 115, 1, 1);
		Frames(2);
		EXPECT_TRUE(Gone());
		AfterThePose();
	}
}

TEST_F(ImportantItemTest, ATypeWithoutAPictureMakesNothing)
{
	CAssertCapture cAsserts;
	const int nFree = MonsFreeSprites();
	// Besides -1 and 32 there are gaps between the valid types, such as 14, 19 and 25. Width 0
	// marks them, and trying to make one raises a single assert.
	for (int nType : {-1, 14, 19, 25, 32}) {
		SCOPED_TRACE(nType);
		EXPECT_EQ(0, CImportantItem::GetSprite(nType).w);
		Make(nType, 100, 100, MODE_PLACED);
		EXPECT_EQ(1u, cAsserts.Count());
		cAsserts.Clear();
		EXPECT_EQ(nFree, MonsFreeSprites());
	}
}

TEST_F(ImportantItemTest, OnlyTheBodyTakesItOnceAndTheGameHearsOfIt)
{
	const int nFree = MonsFreeSprites();
	Make(TYPE_BOOMERANG, 100, 100, MODE_PLACED, IMPORTANT_OPT_LABEL);
	// The sword and the boomerang do fetch fairies and ordinary items, but not this kind.
	for (uint32_t nKind : {HITKIND_SWORD, HITKIND_BOOMERANG}) {
		auto pAttack = Attack(nKind, 96, 96);
		Frames(2);
		EXPECT_FALSE(Gone()) << nKind;
	}
	auto pBody = Body(96, 96);
	Frames(2);
	EXPECT_TRUE(Gone());
	EXPECT_EQ(nFree, MonsFreeSprites());
	EXPECT_TRUE(gGAMEDATA.HasItem(TYPE_BOOMERANG));
	ASSERT_EQ(1u, Spells().size());
	EXPECT_EQ(GAME_EVENT_ITEM_GET, Spells()[0].nSpell);
	EXPECT_EQ(TYPE_BOOMERANG, Spells()[0].nType);
	EXPECT_EQ(IMPORTANT_OPT_LABEL, Spells()[0].nFlags);

	// A second one of what is owned stays where it is.
	Spells().clear();
	Make(TYPE_BOOMERANG, 100, 100, MODE_PLACED);
	Frames(10);
	EXPECT_FALSE(Gone());
	EXPECT_TRUE(Spells().empty());
}

TEST_F(ImportantItemTest, HeartContainersRaiseTheLifeMaximumAndSwordsRenewTheIcons)
{
	// The rows build on each other and must keep their order: nLifeMax is the running maximum, 8
	// after the first container and 10 after the second, and the later rows expect it unchanged.
	// The spells are compared in order as well.
	const struct {
		int nType;
		std::vector<int32_t> spells;
		int32_t nLifeMax;
	} cases[] = {
		{20, {GAME_EVENT_LIFE, GAME_EVENT_ITEM_GET}, 8},
		{24, {GAME_EVENT_LIFE, GAME_EVENT_ITEM_GET}, 10},
		{26, {GAME_EVENT_ITEM, GAME_EVENT_ITEM_GET}, 10},
		{27, {GAME_EVENT_ITEM, GAME_EVENT_ITEM_GET}, 10},
		{9, {GAME_EVENT_ITEM_GET}, 10},
	};
	gGAMEDATA.Life = 3;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nType);
		Spells().clear();
		Make(c.nType, 100, 100, MODE_PLACED);
		auto pBody = Body(96, 96);
		Frames(2);
		EXPECT_TRUE(Gone());
		EXPECT_EQ(c.spells, SpellNumbers());
		EXPECT_EQ(c.nLifeMax, gGAMEDATA.LifeMax);
		EXPECT_EQ(c.nLifeMax, gGAMEDATA.Life) << "a container fills the life; others leave it";
		AfterThePose();
	}
	// The refill does not go through the AddLife counter, which would pay it out a unit a frame.
	EXPECT_EQ(0, gAPPWORK.AddLife);
}

TEST_F(ImportantItemTest, TakingOneAsksTheHeroForItsPoseWithTheItemAndItsFlags)
{
	// SetUp() has already built a stage without this placement, so it is ended first. No Body() is
	// needed: the item's area runs from 52, 90 to 67, 105 and holds the hero's point 60, 100.
	EndStage();
	Build("@PLAYER POS 60 100 VEC_D");
	Make(20, 52, 90, MODE_PLACED, IMPORTANT_OPT_LABEL);  // at the hero's feet
	Frames(2);
	EXPECT_TRUE(Gone());
	EXPECT_EQ(State(), &CPlayer::ItemGet);
	EXPECT_EQ(20, gPLAYER.cItemGet.nType);
	EXPECT_EQ(IMPORTANT_OPT_LABEL, gPLAYER.cItemGet.nFlags);
	EXPECT_EQ(8, gGAMEDATA.LifeMax);
}

TEST_F(ImportantItemTest, AnAppearingItemSpiralsInWithSparklesAndCanBeTakenOnceShown)
{
	Make(TYPE_SWORD2, 100, 100, MODE_APPEAR);
	auto pBody = Body(96, 84, 24, 32);  // where it comes to rest
	Frames(59);
	EXPECT_FALSE(Shown());
	EXPECT_EQ(100, Sprite(IMPORTANT_LAYER).x);
	EXPECT_TRUE(SoundsPlayed().empty());
	Frame();
	EXPECT_EQ(std::vector<int>{SE_SPARKLE}, SoundsPlayed());
	Frame();  // radius 98.75 at 0.2 radians
	EXPECT_FALSE(Shown());
	// The circle lies around 100, 92 and shrinks by 1.25 a frame: 100 + 98.75 * cos(0.2) = 196.8
	// and 92 + 98.75 * sin(0.2) = 111.6, cut to 196 and 111. The radius reaches 0 on frame 140;
	// the item shows on 141 and is taken on 142.
	EXPECT_EQ(196, Sprite(IMPORTANT_LAYER).x);
	EXPECT_EQ(111, Sprite(IMPORTANT_LAYER).y);
	Frames(79);  // radius 0
	EXPECT_FALSE(Shown());
	EXPECT_EQ(100, Sprite(IMPORTANT_LAYER).x);
	EXPECT_EQ(92, Sprite(IMPORTANT_LAYER).y);
	EXPECT_TRUE(Spells().empty()) << "not taken on its way in";
	Frame();
	EXPECT_TRUE(Shown());
	Frame();
	EXPECT_TRUE(Gone());
	EXPECT_TRUE(gGAMEDATA.HasItem(TYPE_SWORD2));
}

// The shop sells what is not owned yet, once, for the gold the hero has.
TEST_F(ImportantItemTest, ASoldItemIsPaidOnceAndRefusedOnceOwned)
{
	gGAMEDATA.Gold = 30;
	gAPPWORK.AddGold = -15;  // an earlier purchase: 15 left to spend
	Make(TYPE_BOOMERANG, 100, 100, 20, IMPORTANT_OPT_LABEL);
	auto pBody = Body(96, 96);
	// The record holds 30, but 15 of it is owed, which leaves less than the price of 20. These
	// frames also pay off the debt.
	Frames(20);
	EXPECT_TRUE(Shown());
	EXPECT_FALSE(gGAMEDATA.HasItem(TYPE_BOOMERANG));
	EXPECT_EQ(15, gGAMEDATA.Gold);

	gAPPWORK.AddGold = 5;  // gold picked up, arriving a unit a frame
	// Gold on its way does not count yet: at 19 with 1 pending the sale is refused. The fifth
	// frame brings 20, and the item is sold in that same frame.
	Frames(4);
	EXPECT_EQ(19, gGAMEDATA.Gold);
	EXPECT_TRUE(Shown());
	Frame();  // the counters come before the item in a frame
	EXPECT_EQ(20, gGAMEDATA.Gold);
	EXPECT_FALSE(Shown());
	EXPECT_TRUE(gGAMEDATA.HasItem(TYPE_BOOMERANG));
	EXPECT_EQ(-20, gAPPWORK.AddGold);
	ASSERT_EQ(1u, Spells().size());
	EXPECT_EQ(TYPE_BOOMERANG, Spells()[0].nType);
	EXPECT_EQ(IMPORTANT_OPT_LABEL, Spells()[0].nFlags);

	// The body goes first so that the hero counts as gone. The pose has to end before the 32
	// frames are run, because the item's time away stands still while the enemies' process is
	// held.
	pBody.reset();
	AfterThePose();
	EndEventResume();  // the label the pose asked for
	Frames(32);
	EXPECT_TRUE(Shown());
	pBody = Body(96, 96);
	Frames(40);
	EXPECT_TRUE(Shown()) << "owned now";
	EXPECT_EQ(0, gGAMEDATA.Gold);
	EXPECT_EQ(1u, Spells().size());
}

TEST_F(ImportantItemTest, AFullPoolMakesNothingAndTakesNothing)
{
	CAssertCapture cAsserts;
	const int nFree = MonsFreeSprites();
	const int nTasks = MonsTasks();
	std::vector<TCB*> tasks;
	InMons([&] {
		while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
	});
	Make(TYPE_BOOMERANG, 100, 100, 10);
	// The sprite is back although the task pool is still full.
	EXPECT_EQ(nFree, MonsFreeSprites());
	for (TCB* p : tasks) p->pPool->KillTask(p);
	Frames(2);
	EXPECT_EQ(nTasks, MonsTasks());

	std::vector<CMapSprite*> sprites;
	InMons([&] {
		while (MonsFreeSprites() > 0) sprites.push_back(Mons()->cSpriteMgr.Create<CMapSprite>());
	});
	// This time the task pool has room and the sprite is missing, so it is the task count that
	// must return to its old value.
	Make(TYPE_BOOMERANG, 100, 100, MODE_APPEAR);
	InMons([&] {
		for (CMapSprite* p : sprites) Mons()->cSpriteMgr.Release(p);
	});
	EXPECT_EQ(nFree, MonsFreeSprites());
	Frame();
	EXPECT_EQ(nTasks, MonsTasks());
	EXPECT_TRUE(Gone());
	// A body over the spot would take a failed item that still lived on.
	auto pBody = Body(96, 96);
	Frames(3);
	EXPECT_FALSE(gGAMEDATA.HasItem(TYPE_BOOMERANG));
	EXPECT_TRUE(Spells().empty());
}

}  // namespace
