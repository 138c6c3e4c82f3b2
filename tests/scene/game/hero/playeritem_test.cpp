#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/game/hero/playerbeam.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/playertest.h"
#include "tests/fixtures/soundlog.h"

namespace {

constexpr uint32_t ALL_SUBITEMS = 0xFE;  // sub-items 1 to 7
constexpr size_t PLAYER_LAYER5_SPRITES = 3;  // the grass and water at the feet, the hidden held sub-item

// The hero at (100, 100) on an empty map with sub-items chosen and owned.
class PlayerItemTest : public PlayerTest {
protected:
	void SetUp() override
	{
		PlayerTest::SetUp();
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : {SE_BLIP, SE_FANFARE}) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : {SE_BLIP, SE_FANFARE}) gDSound.Unload(nSlot);
		PlayerTest::TearDown();
	}
	void Place(int32_t nSel, const char* pPos = "@PLAYER POS 100 100 VEC_R", uint32_t nItems = ALL_SUBITEMS)
	{
		gGAMEDATA.Item = (int32_t)nItems;
		gGAMEDATA.SelItem = nSel;
		PlaceHero(pPos);
	}
	static CLayerRecords Drawn(int nLayer) { return PlayerTest::Drawn("P_PLAYER", nLayer); }
	static bool MonsPaused() { return IsProcessPaused("P_MONS") != 0; }
	static CMapSpritePrm Held() { return gPLAYER.pHeldItem->cPrm; }
	CAudioHold audio;
};

TEST_F(PlayerItemTest, BDoesWhatTheChosenSubItemAndItsStockAllow)
{
	const struct {
		const char* pName;
		int32_t nSel;
		uint32_t nItems;
		int32_t nBom, nArrow, nLife, nBoomerangs;
		TaskFunc pState;  // after B
		int32_t nArrowAfter;
		uint32_t nItemsAfter;
	} cases[] = {
		{"candle", SUBITEM_CANDLE, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::UseItem, 0, ALL_SUBITEMS},
		{"candle not owned", SUBITEM_CANDLE, 0, 0, 0, 6, 0, &CPlayer::Walk, 0, 0},
		{"no bombs", SUBITEM_BOMB, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::Walk, 0, ALL_SUBITEMS},
		{"bombs", SUBITEM_BOMB, ALL_SUBITEMS, 3, 0, 6, 0, &CPlayer::UseItem, 0, ALL_SUBITEMS},
		{"boomerang", SUBITEM_BOOMERANG, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::UseItem, 0, ALL_SUBITEMS},
		{"boomerang flying", SUBITEM_BOOMERANG, ALL_SUBITEMS, 0, 0, 6, 1, &CPlayer::Walk, 0, ALL_SUBITEMS},
		{"second boomerang", SUBITEM_BOOMERANG, ALL_SUBITEMS | 1u << ITEMBIT_BOOMERANG2, 0, 0, 6, 1,
			&CPlayer::UseItem, 0, ALL_SUBITEMS | 1u << ITEMBIT_BOOMERANG2},
		{"two boomerangs flying", SUBITEM_BOOMERANG, ALL_SUBITEMS | 1u << ITEMBIT_BOOMERANG2, 0, 0, 6, 2,
			&CPlayer::Walk, 0, ALL_SUBITEMS | 1u << ITEMBIT_BOOMERANG2},
		{"staff", SUBITEM_STAFF, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::Walk, 0, ALL_SUBITEMS},
		{"bow", SUBITEM_BOW, ALL_SUBITEMS, 0, 5, 6, 0, &CPlayer::Bow, 4, ALL_SUBITEMS},
		{"bow without arrows", SUBITEM_BOW, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::Walk, 0, ALL_SUBITEMS},
		{"potion", SUBITEM_POTION, ALL_SUBITEMS, 0, 0, 3, 0, &CPlayer::PotionStart, 0,
			ALL_SUBITEMS & ~(1u << SUBITEM_POTION)},
		{"potion at full life", SUBITEM_POTION, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::Walk, 0, ALL_SUBITEMS},
		{"dash", SUBITEM_DASH, ALL_SUBITEMS, 0, 0, 6, 0, &CPlayer::DashStart, 0, ALL_SUBITEMS},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Bom = c.nBom;
		gGAMEDATA.Arrow = c.nArrow;
		gGAMEDATA.Life = c.nLife;
		Place(c.nSel, "@PLAYER POS 100 100 VEC_R", c.nItems);
		gAPPWORK.nShotBoomerang = c.nBoomerangs;
		Press(CTLBIT_B);
		EXPECT_EQ(State(), c.pState);
		EXPECT_EQ(gGAMEDATA.Arrow, c.nArrowAfter);
		EXPECT_EQ((uint32_t)gGAMEDATA.Item, c.nItemsAfter);
		EXPECT_EQ(gGAMEDATA.Bom, c.nBom);
		EndStage();
	}
}

TEST_F(PlayerItemTest, TheStaffLaunchesItsShotAndTheHeroWalksOnInTheSameFrame)
{
	Place(SUBITEM_STAFF);
	Press(CTLBIT_B | CTLBIT_RIGHT);
	EXPECT_EQ(gPLAYER.nX, 100 * ONE + WALK);
	EXPECT_EQ(gAPPWORK.nShotMagic, 1);
	// From (px + 10, py - 4), drawn 4 left and 12 above.
	const CLayerRecords c = Drawn(8);
	ASSERT_EQ(c.mapSprites.size(), 1u);
	EXPECT_EQ(c.mapSprites[0].x, 110);
	EXPECT_EQ(c.mapSprites[0].y, 96);
	Press(CTLBIT_B);  // one shot at a time
	EXPECT_EQ(Drawn(8).mapSprites.size(), 1u);
}

TEST_F(PlayerItemTest, ThePoseHoldsTheSubItemUpThenLaunchesIt)
{
	const struct {
		int32_t nSel;
		const char* pPos;
		int32_t nFrames;  // of the pose
		uint16_t u;
		int nLayer;
		int16_t x, y;  // the held picture's top-left
	} cases[] = {
		{SUBITEM_BOOMERANG, "@PLAYER POS 100 100 VEC_D", 12, 16, 4, 88, 88},
		{SUBITEM_BOOMERANG, "@PLAYER POS 100 100 VEC_U", 12, 16, 9, 92, 70},
		{SUBITEM_BOOMERANG, "@PLAYER POS 100 100 VEC_L", 12, 16, 9, 82, 82},
		{SUBITEM_BOOMERANG, "@PLAYER POS 100 100 VEC_R", 12, 16, 4, 104, 82},
		{SUBITEM_CANDLE, "@PLAYER POS 100 100 VEC_D", 20, 32, 4, 92, 96},
		{SUBITEM_CANDLE, "@PLAYER POS 100 100 VEC_L", 20, 32, 9, 76, 82},
		{SUBITEM_BOMB, "@PLAYER POS 100 100 VEC_U", 12, 48, 9, 92, 68},
		{SUBITEM_BOMB, "@PLAYER POS 100 100 VEC_R", 12, 48, 4, 108, 84},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.pPos) + " " + std::to_string(c.nSel));
		gGAMEDATA.Bom = 5;
		gAPPWORK.nShotBom = 3;  // the hero's bombs are all out: none is made
		Place(c.nSel, c.pPos);
		gAPPWORK.nShotBom = 3;
		Press(CTLBIT_B);
		ASSERT_EQ(State(), &CPlayer::UseItem);
		EXPECT_EQ(gPLAYER.nState, PLAYER_ITEM_POSE);
		for (int i = 1; i <= c.nFrames; ++i) {
			Frame();
			ASSERT_EQ(State(), &CPlayer::UseItem) << i;
		}
		const CLayerRecords r = Drawn(c.nLayer);
		ASSERT_EQ(r.mapSprites.size(), 1u);
		EXPECT_EQ(r.mapSprites[0].u, c.u);
		EXPECT_EQ(r.mapSprites[0].v, 208);
		EXPECT_EQ(r.mapSprites[0].x, c.x);
		EXPECT_EQ(r.mapSprites[0].y, c.y);
		EXPECT_EQ(gPLAYER.pSprite->cPrm.v, gPLAYER.nDir < 2 ? 192 + 24 * gPLAYER.nDir : 192 + 24 * (gPLAYER.nDir - 2));
		EXPECT_EQ(gAPPWORK.nShotBoomerang, 0);
		Frame();  // launched
		EXPECT_EQ(State(), &CPlayer::Walk);
		EXPECT_EQ(gPLAYER.nState, 0u);
		EXPECT_NE(Held().flags & SPR_HIDE, 0u);
		EXPECT_EQ(gAPPWORK.nShotBoomerang, c.nSel == SUBITEM_BOOMERANG ? 1 : 0);
		EXPECT_EQ(gGAMEDATA.Bom, 5);  // a bomb that was not made is not counted
		EndStage();
	}
}

TEST_F(PlayerItemTest, TheBowTakesAnArrowAtTheDrawAndShootsWhenBIsLetGo)
{
	gGAMEDATA.Arrow = 2;
	Place(SUBITEM_BOW);
	Frames(1, CTLBIT_B);
	ASSERT_EQ(State(), &CPlayer::Bow);
	EXPECT_EQ(gGAMEDATA.Arrow, 1);
	EXPECT_EQ(gPLAYER.nState, PLAYER_HANDS_BUSY);
	// Facing right, the bow stands before the hero, its arrow on the string.
	const auto Bow = [] { return Drawn(5).mapQuads.at(0); };
	CQuadPrm q = Bow();
	EXPECT_EQ(q.bank, 2);
	EXPECT_EQ(q.u[0], 112);
	EXPECT_EQ(q.u[1], 127);
	EXPECT_EQ(q.v[2], 223);
	EXPECT_EQ((std::vector<int16_t>{q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3]}),
		(std::vector<int16_t>{100, 100, 116, 100, 116, 84, 100, 84}));
	// C raises it: its front edge 4 pixels up.
	Frames(1, CTLBIT_B | CTLBIT_C);
	q = Bow();
	EXPECT_EQ((std::vector<int16_t>{q.y[0], q.y[1], q.y[2], q.y[3]}), (std::vector<int16_t>{100, 96, 80, 84}));
	Frames(5, CTLBIT_B | CTLBIT_DOWN);  // the hero walks slowly with it, not turning
	EXPECT_EQ(gPLAYER.nY, 100 * ONE + 5 * 10649);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_R);
	EXPECT_EQ(gAPPWORK.nShotArrow, 0);
	Frames(1);  // let go: the arrow flies from that frame, the bow stays out
	EXPECT_EQ(gAPPWORK.nShotArrow, 1);
	EXPECT_EQ(State(), &CPlayer::BowReload);
	EXPECT_EQ(Drawn(8).mapQuads.size(), 1u);
	Frames(1);
	EXPECT_EQ(Bow().u[0], 176);  // empty
	Frames(14);
	EXPECT_EQ(State(), &CPlayer::BowReload);
	Frames(1);  // the 16th frame of the reload puts it away
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_TRUE(Drawn(5).mapQuads.empty());
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gGAMEDATA.Arrow, 1);
}

TEST_F(PlayerItemTest, AnArrowThatCannotFlyStaysInTheQuiver)
{
	gGAMEDATA.Arrow = 4;
	Place(SUBITEM_BOW);
	gAPPWORK.nShotArrow = 3;  // as many as may fly
	Frames(2, CTLBIT_B);
	EXPECT_EQ(gGAMEDATA.Arrow, 3);
	Frames(1);
	EXPECT_EQ(State(), &CPlayer::BowReload);
	EXPECT_EQ(gGAMEDATA.Arrow, 4);
	EXPECT_TRUE(Drawn(8).mapQuads.empty());
}

TEST_F(PlayerItemTest, CHeldAtTheShotLobsTheArrow)
{
	gGAMEDATA.Arrow = 1;
	Place(SUBITEM_BOW, "@PLAYER POS 100 100 VEC_U");
	Frames(3, CTLBIT_B);
	EXPECT_EQ(Drawn(8).mapQuads.size(), 1u);  // facing up the bow is behind the hero
	Frames(1, CTLBIT_C);
	EXPECT_EQ(Drawn(4).mapQuads.size(), 1u);
	EXPECT_EQ(gAPPWORK.nShotArrow, 1);
}

TEST_F(PlayerItemTest, BFromTheReloadsEleventhFrameDrawsTheNextArrowWhenOneIsLeft)
{
	for (int32_t nArrows : {2, 1}) {
		SCOPED_TRACE(nArrows);
		gGAMEDATA.Arrow = nArrows;
		Place(SUBITEM_BOW);
		Frames(2, CTLBIT_B);
		Frames(1);  // the shot
		ASSERT_EQ(State(), &CPlayer::BowReload);
		Frames(9);
		Press(CTLBIT_B);  // the 10th frame is too early
		EXPECT_EQ(State(), &CPlayer::BowReload);
		Frame();
		Press(CTLBIT_B);
		EXPECT_EQ(State(), nArrows == 2 ? &CPlayer::Bow : &CPlayer::BowReload);
		EXPECT_EQ(gGAMEDATA.Arrow, 0);
		EndStage();
	}
}

TEST_F(PlayerItemTest, ThePotionRefillsALifePointEveryEightFramesWhileTheEnemiesWait)
{
	gGAMEDATA.Life = 3;
	Place(SUBITEM_POTION);
	ListenTo(GAME_EVENT_LIFE);
	CountedFrames(1, CTLBIT_B);
	EXPECT_EQ(State(), &CPlayer::PotionStart);
	EXPECT_FALSE(MonsPaused());
	CountedFrames(1);
	EXPECT_TRUE(MonsPaused());
	CountedFrames(8 * 3 - 1, CTLBIT_RIGHT);  // the hero neither moves nor turns
	EXPECT_EQ(gGAMEDATA.Life, 5);
	EXPECT_TRUE(MonsPaused());
	EXPECT_EQ(gPLAYER.nX, 100 * ONE);
	CountedFrames(1);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	EXPECT_FALSE(MonsPaused());
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(Events(), (std::vector<std::pair<int, int>>{
		{10, GAME_EVENT_LIFE}, {18, GAME_EVENT_LIFE}, {26, GAME_EVENT_LIFE}}));
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_BLIP, SE_BLIP, SE_BLIP}));
}

TEST_F(PlayerItemTest, TheItemGetPoseHoldsTheItemUpForOneHundredFiftyFrames)
{
	for (int32_t nFlags : {1, 0}) {
		SCOPED_TRACE(nFlags);
		Place(0, "@PLAYER POS 100 100 VEC_R");
		Events().clear();
		CountedFrame() = 0;
		ListenTo(GAME_EVENT_ITEM_POSE);
		ListenTo(GAME_EVENT_ITEM_POSE_END);
		PlatformAudioTakeLog();
		const ItemGetMsg msg = {26, nFlags};  // the second sword
		GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_GET, const_cast<ItemGetMsg*>(&msg));
		CountedFrames(2);
		EXPECT_EQ(State(), &CPlayer::ItemGetEnd);
		EXPECT_EQ(gPLAYER.nState, PLAYER_ITEM_GET);
		EXPECT_EQ(gPLAYER.nDir, DIRVEC_D);
		EXPECT_EQ(gAPPWORK.PlayerDir, DIRVEC_D);
		EXPECT_TRUE(MonsPaused());
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_FANFARE});
		// The pose is 24 wide: drawn from 12 left of the feet, the item held up over its middle.
		const CMapSpritePrm& body = gPLAYER.pSprite->cPrm;
		EXPECT_EQ((std::vector<int>{body.u, body.v, body.w, body.h}), (std::vector<int>{160, 128, 24, 24}));
		EXPECT_EQ(body.x, 88);
		const CLayerRecords r = Drawn(5);
		ASSERT_EQ(r.mapSprites.size(), PLAYER_LAYER5_SPRITES + 1);  // the sword held over the head
		const CMapSpritePrm& item = r.mapSprites.back();
		EXPECT_EQ((std::vector<int>{item.bank, item.u, item.v, item.w, item.h}), (std::vector<int>{0, 16, 160, 16, 16}));
		EXPECT_EQ((std::vector<int>{item.x, item.y, item.ox, item.oy}), (std::vector<int>{100, 100, -8, -32}));
		CountedFrames(150, CTLBIT_LEFT);
		EXPECT_EQ(State(), &CPlayer::ItemGetEnd);
		EXPECT_EQ(gPLAYER.nX, 100 * ONE);
		CountedFrames(1);  // the 151st frame
		EXPECT_EQ(State(), &CPlayer::Walk);
		EXPECT_EQ(gPLAYER.nState, 0u);
		EXPECT_EQ(body.x, 92);
		EXPECT_EQ(body.w, 16);
		EXPECT_EQ(Drawn(5).mapSprites.size(), PLAYER_LAYER5_SPRITES);
		EXPECT_EQ(Events(), (std::vector<std::pair<int, int>>{
			{2, GAME_EVENT_ITEM_POSE}, {153, GAME_EVENT_ITEM_POSE_END}}));
		// The item's label runs as an event when its flags ask for it.
		EXPECT_EQ(IsEvent() != 0, nFlags == 1);
		EXPECT_EQ(MonsPaused(), nFlags == 1);
		if (IsEvent()) EndEventResume();
		Frame();
		EXPECT_FALSE(MonsPaused());
		EndStage();
	}
}

// The hero's pauses and an event's hold apart: P_MONS runs again only when both have ended.
TEST_F(PlayerItemTest, ThePotionAndThePoseKeepAnEventsPauseAndTheEventKeepsTheirs)
{
	const struct {
		const char* pName;
		bool bPotion;      // else the item-get pose
		bool bEventFirst;  // else the event starts during the hero's pause
	} cases[] = {
		{"event during the potion", true, false},
		{"potion during an event", true, true},
		{"event during the pose", false, false},
		{"pose during an event", false, true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Life = 3;
		Place(SUBITEM_POTION);
		const auto StartHeroPause = [&] {
			if (c.bPotion) {
				Press(CTLBIT_B);
			} else {
				CPlayer::SendMsg(PLAYER_REQ_ITEM_GET, 5, 0);
			}
			Frames(2);
			ASSERT_TRUE(MonsPaused());
		};
		const auto StartEventHere = [this] {
			StartEvent("*EV");
			Frame();
			ASSERT_TRUE(IsProcessPaused("P_PLAYER"));
		};
		if (c.bEventFirst) {
			StartEventHere();
			ResumeProcess("P_PLAYER", PAUSE_EVENT);  // the event lets the hero act
			StartHeroPause();
			Frames(200);  // the hero's pause is over
			EXPECT_EQ(State(), &CPlayer::Walk);
			EXPECT_TRUE(MonsPaused());
			EndEventResume();
		} else {
			StartHeroPause();
			StartEventHere();
			Frames(10);
			EndEventResume();
			Frame();
			EXPECT_FALSE(IsProcessPaused("P_PLAYER"));
			EXPECT_TRUE(MonsPaused());
			Frames(200);
			EXPECT_EQ(State(), &CPlayer::Walk);
		}
		Frame();
		EXPECT_FALSE(MonsPaused());
		EndStage();
	}
}

// Requests that come while one waits are each served in turn.
TEST_F(PlayerItemTest, ARequestThatComesWhileAnotherWaitsIsNotLost)
{
	// Two important items taken in one frame: two poses, each with its label.
	Place(0);
	const ItemGetMsg first = {5, 1}, second = {7, 1};
	GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_GET, const_cast<ItemGetMsg*>(&first));
	GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_GET, const_cast<ItemGetMsg*>(&second));
	for (int32_t nType : {5, 7}) {
		SCOPED_TRACE(nType);
		Frames(2);
		ASSERT_EQ(State(), &CPlayer::ItemGetEnd);
		EXPECT_EQ(gPLAYER.cItemGet.nType, nType);
		EXPECT_EQ(Drawn(5).mapSprites.back().u, 16 * nType - (nType > 5 ? 16 * 6 : 0));
		Frames(151);
		ASSERT_TRUE(IsEvent());
		EndEventResume();
	}
	Frames(2);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EndStage();

	// A hero waiting for the script gets an item, and the script gives control back.
	WriteStage({"@PLAYER POS 100 100 VEC_D BIT(0)", "@PLAYER SENDMSG 3"});
	StartStage();
	RunUntilPlaced();
	ASSERT_EQ(State(), &CPlayer::ScriptWait);
	CPlayer::SendMsg(PLAYER_REQ_ITEM_GET, 26, 0);
	CPlayer::SendMsg(PLAYER_REQ_CONTROL, 0, 0);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	Frames(2);
	EXPECT_EQ(State(), &CPlayer::ItemGetEnd);
	EXPECT_EQ(gPLAYER.cItemGet.nType, 26);
}

TEST_F(PlayerItemTest, ABlowOrAPitEndsThePoseAndPutsTheBowAway)
{
	const struct {
		const char* pName;
		int32_t nSel;
		uint32_t nHeld;  // while waiting
		TaskFunc pState;
		bool bPit;       // else a blow
	} cases[] = {
		{"pose, blow", SUBITEM_BOOMERANG, 0, &CPlayer::UseItem, false},
		{"pose, pit", SUBITEM_BOOMERANG, 0, &CPlayer::UseItem, true},
		{"bow, blow", SUBITEM_BOW, CTLBIT_B, &CPlayer::Bow, false},
		{"bow, pit", SUBITEM_BOW, CTLBIT_B, &CPlayer::Bow, true},
		{"reload, blow", SUBITEM_BOW, 0, &CPlayer::BowReload, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Arrow = 5;
		Place(c.nSel);
		Frames(2, CTLBIT_B);
		Frames(1, c.nHeld);
		ASSERT_EQ(State(), c.pState);
		std::unique_ptr<TestArea> pEnemy;
		if (c.bPit) {
			MapB.SetChip(CHIP_PIT, 6, 6);
		} else {
			pEnemy = std::make_unique<TestArea>(88, 90, 10, 10, HITGROUP_MONS, 0);
		}
		Frames(2, c.nHeld);
		EXPECT_EQ(State(), c.bPit ? &CPlayer::Falling : &CPlayer::KnockBack);
		EXPECT_EQ(gPLAYER.nState & (PLAYER_HANDS_BUSY | PLAYER_ITEM_POSE), 0u);
		EXPECT_NE(Held().flags & SPR_HIDE, 0u);
		EXPECT_TRUE(Drawn(5).mapQuads.empty());
		pEnemy.reset();
		MapB.SetChip(0, 6, 6);
		EndStage();
	}
}

// The staff's shot from the hero at (100, 100) facing right flies from
// (110, 96), 3 pixels a frame, drawn 4 left and 12 above; an enemy's area at
// (140, 84) meets it at its seventh step. With the fire staff the shot sets a
// fire of the hero's as it begins to touch the enemy, 8 right and 8 above its
// drawn corner, and another where it ends, after its 30th step: each burns
// 10 frames, reaches the enemy with fire and burns the burnable cells under it.
TEST_F(PlayerItemTest, TheFireStaffsShotSetsFiresWhereItMeetsAnEnemyAndWhereItEnds)
{
	constexpr uint8_t CHIP_BUSH = 24;
	const struct {
		const char* pName;
		uint32_t nItems;
		bool bEnemy;
		std::vector<std::pair<int, std::pair<int, int>>> fires;  // frame and place of each new flame
	} cases[] = {
		{"staff", ALL_SUBITEMS, true, {}},
		{"fire staff", ALL_SUBITEMS | 1u << ITEMBIT_FIRE_STAFF, true, {{9, {135, 76}}, {32, {204, 76}}}},
		{"fire staff, no enemy", ALL_SUBITEMS | 1u << ITEMBIT_FIRE_STAFF, false, {{32, {204, 76}}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		HanteiData.SetAttr(CHIP_BUSH, MAPCHR_ATR_BURN);
		Place(SUBITEM_STAFF, "@PLAYER POS 100 100 VEC_R", c.nItems);
		MapB.SetChip(CHIP_BUSH, 13, 5);  // under the end's fire
		std::unique_ptr<TestArea> pEnemy;
		if (c.bEnemy) pEnemy = std::make_unique<TestArea>(140, 84, 16, 16, HITGROUP_MONS, 0);
		std::vector<std::pair<int, std::pair<int, int>>> fires;
		int nBurnt = 0, nFireOnEnemy = 0, nMostFires = 0;
		size_t nShown = 0;
		for (int nFrame = 1; nFrame <= 60; ++nFrame) {
			Frames(1, nFrame == 1 ? CTLBIT_B : 0);
			const std::vector<CMapSpritePrm> flames = PlayerTest::Drawn("P_EFFECT", 7).mapSprites;
			if (flames.size() > nShown) fires.push_back({nFrame, {flames.back().x, flames.back().y}});
			nShown = flames.size();
			nMostFires = std::max(nMostFires, gAPPWORK.nShotFire);
			if (pEnemy && (pEnemy->cArea.nKindRecv & HITKIND_FIRE)) ++nFireOnEnemy;
			if (!nBurnt && MapB.GetChip(13, 5) != CHIP_BUSH) nBurnt = nFrame;
		}
		EXPECT_EQ(fires, c.fires);
		EXPECT_EQ(nMostFires, c.fires.empty() ? 0 : 1);
		EXPECT_EQ(gAPPWORK.nShotFire, 0);
		EXPECT_EQ(nFireOnEnemy, c.bEnemy && !c.fires.empty() ? 10 : 0);
		EXPECT_EQ(nBurnt, c.fires.empty() ? 0 : 42);
		pEnemy.reset();
		EndStage();
	}
}

}  // namespace
