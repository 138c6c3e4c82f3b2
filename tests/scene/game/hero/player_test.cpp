#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "scene/game/stage/gameevent.h"
#include "scene/game/items/importantitem.h"
#include "system/processsize.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/appwindow.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/playertest.h"

namespace {

using PlayerControlTest = PlayerTest;

// One receiver of each of the hero's spells, the sword's beside its own for 70.
void ExpectOwnReceivers()
{
	for (uint32_t nSpell = GAME_EVENT_GOLD; nSpell <= GAME_EVENT_ITEM_GET; ++nSpell)
		EXPECT_EQ(CountReceivers(nSpell), nSpell == GAME_EVENT_ITEM_GET ? 2 : 1) << nSpell;
}

CLayerRecords PlayerLayer(int nLayer)
{
	CLayerRecords cRecords;
	CProcess::FindProcess("P_PLAYER")->cSpriteMgr.DrawLayer(&cRecords, nLayer);
	return cRecords;
}

TEST_F(PlayerControlTest, CreatePlacesTheHeroWithItsSpritesAreaAndTasks)
{
	BuildStage();
	CreateHero(100.9f, 60.5f, DIRVEC_L, 0);
	CPlayer& p = gPLAYER;
	EXPECT_EQ(p.nX, (int32_t)(100.9f * 16384));
	EXPECT_EQ(p.nY, 60 * 16384 + 8192);
	EXPECT_EQ(p.nStartX, p.nX);
	EXPECT_EQ(p.nStartY, p.nY);
	EXPECT_EQ(p.nDir, DIRVEC_L);
	EXPECT_EQ(p.nStartDir, DIRVEC_L);
	EXPECT_EQ(gAPPWORK.PlayerX, 100);
	EXPECT_EQ(gAPPWORK.PlayerY, 60);
	EXPECT_EQ(State(), &CPlayer::Walk);

	// Body, overlays and held item in their layers: the body over the place
	// given facing left, as a step would show it, the shadow and overlays at
	// its feet, the held item at the place, after the cape.
	const struct {
		int nLayer;
		size_t nIndex;
		FrameCell cell;
		uint32_t nFlags;
		int16_t x, y;
	} sprites[] = {
		{6, 0, {0, 128, 144, 16, 24}, 0, 92, 38},
		{10, 0, {1, 96, 40, 16, 8}, SPR_ALPHA, 92, 56},
		{5, 0, {1, 64, 32, 16, 8}, SPR_HIDE, 92, 54},
		{5, 1, {1, 96, 32, 16, 8}, SPR_HIDE | SPR_ALPHA, 92, 54},
		{5, 3, {0, 16, 208, 16, 16}, SPR_HIDE, 100, 60},
	};
	for (const auto& s : sprites) {
		SCOPED_TRACE(s.nLayer);
		const std::vector<CMapSpritePrm> layer = PlayerLayer(s.nLayer).mapSprites;
		ASSERT_GT(layer.size(), s.nIndex);
		const CMapSpritePrm& c = layer[s.nIndex];
		EXPECT_EQ(c.x, s.x);
		EXPECT_EQ(c.y, s.y);
		EXPECT_EQ(c.bank, s.cell.nBank);
		EXPECT_EQ(c.u, s.cell.u);
		EXPECT_EQ(c.v, s.cell.v);
		EXPECT_EQ(c.w, s.cell.w);
		EXPECT_EQ(c.h, s.cell.h);
		EXPECT_EQ(c.flags, s.nFlags);
	}
	EXPECT_EQ(p.pShadow->cPrm.alpha, 128);
	EXPECT_EQ(p.pWater->cPrm.alpha, 160);
	EXPECT_EQ(p.pWater->cPrm.color, 0xC800B400u);
	// The quad: the falling image, hidden, 14 high around the place.
	const CQuadPrm& q = p.pQuad->cPrm;
	EXPECT_EQ(q.flags, SPR_HIDE);
	const int16_t qx[4] = {89, 112, 112, 89}, qy[4] = {46, 46, 74, 74};
	const uint16_t qu[4] = {184, 207, 207, 184}, qv[4] = {124, 124, 151, 151};
	for (int i = 0; i < 4; ++i) {
		EXPECT_EQ(q.x[i], qx[i]) << i;
		EXPECT_EQ(q.y[i], qy[i]) << i;
		EXPECT_EQ(q.u[i], qu[i]) << i;
		EXPECT_EQ(q.v[i], qv[i]) << i;
	}
	EXPECT_TRUE(CHitArea::IsGroup(&p.cHitArea, HITGROUP_PLAYER));
	EXPECT_FLOAT_EQ(p.cHitArea.x, 103.9f);
	EXPECT_FLOAT_EQ(p.cHitArea.y, 63.5f);
	EXPECT_EQ(p.cHitArea.w, 10);
	EXPECT_EQ(p.cHitArea.nKind, HITKIND_SHOTSTOP);

	// The status display in layer 15: gauge, gold, keys and the item icons.
	const std::vector<CSpritePrm> status = PlayerLayer(15).sprites;
	ASSERT_GE(status.size(), 12u);
	EXPECT_EQ(status[0].x, 8);
	EXPECT_EQ(status[0].w, 4 * gGAMEDATA.Life);
	// The key counter over the gold one under the item boxes, both clear of
	// the message window's rows 60 to 107.
	EXPECT_EQ(status[4].x, 120);
	EXPECT_EQ(status[8].x, 120);
	EXPECT_EQ(status[8].y + 8, status[4].y);
	for (int n : {4, 8}) {
		EXPECT_GE(status[n].y, 24) << n;
		EXPECT_TRUE(status[n].y + 8 <= 60 || status[n].y >= 108) << n;
	}
	ExpectOwnReceivers();

	// Main task at 4, counters and invincibility at 3, the sword, shield and
	// cape at 4; the blink and the arms' draw tasks in P_PLAYER2.
	EXPECT_EQ(PlayerProcess()->cTaskPool.GetLiveCount(), 6);
	EXPECT_EQ(Find("P_PLAYER2")->cTaskPool.GetLiveCount(), 4);
	Frame();
	EXPECT_EQ(p.pSprite->cPrm.x, 92);  // the first step keeps the body at (px - 8, py - 22)
	EXPECT_EQ(p.pSprite->cPrm.y, 38);
	EXPECT_EQ(p.pSprite->cPrm.u, 128);  // and shows the facing
}

TEST_F(PlayerControlTest, OptionsChooseTheFirstState)
{
	const struct {
		int nOption;
		TaskFunc pFirst;
	} cases[] = {
		{0, &CPlayer::Walk},
		{PLAYER_OPT_SCRIPT_WAIT, &CPlayer::ScriptWait},
		{PLAYER_OPT_DROP_IN, &CPlayer::DropIn},
		{PLAYER_OPT_SCRIPT_WAIT | PLAYER_OPT_DROP_IN, &CPlayer::ScriptWait},
		{0x4, &CPlayer::Walk},
	};
	BuildStage();
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nOption);
		CreateHero(50, 50, DIRVEC_U, c.nOption);
		EXPECT_EQ(State(), c.pFirst);
	}
}

TEST_F(PlayerControlTest, ASecondPosInTheAreaPlacesTheHeroAgainWithWhatItHas)
{
	WriteStage({"@PLAYER POS 50 50 VEC_D", "@PLAYER POS 80 90 VEC_R BIT(0)", "@PLAYER SENDMSG 3"});
	StartStage();
	RunUntilPlaced();
	const int nFree = PlayerProcess()->cSpriteMgr.GetFreeCount();
	EXPECT_EQ(Px(), 80);
	EXPECT_EQ(Py(), 90);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_R);
	EXPECT_EQ(State(), &CPlayer::ScriptWait);
	EXPECT_EQ(PlayerProcess()->cTaskPool.GetLiveCount(), 6);
	EXPECT_EQ(Find("P_PLAYER2")->cTaskPool.GetLiveCount(), 4);
	ExpectOwnReceivers();
	// The area's receivers are not used up: three are left for the others.
	for (uint32_t nSpell = 1; nSpell <= 3; ++nSpell)
		GetAreaSpellSystem()->RegisterReceiver(GetAreaSpellSystem()->FindField("ROOT"), nSpell, [](const SpellMsg*) {});
	EXPECT_EQ(CountReceivers(3), 1);

	// Placed again from a script step, in the same P_PLAYER.
	Frames(3);
	CreateHero(30, 40, DIRVEC_U, 0);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(PlayerProcess()->cSpriteMgr.GetFreeCount(), nFree);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.x, 22);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.y, 18);
}

TEST_F(PlayerControlTest, EveryAreaMakesItsHeroAnew)
{
	PlaceHero("@PLAYER POS 50 50 VEC_D");
	Frames(2);
	EndStage();
	StartStage();
	RunUntilPlaced();
	Frame();
	EXPECT_TRUE(CHitArea::IsGroup(&gPLAYER.cHitArea, HITGROUP_PLAYER));
	EXPECT_EQ(gPLAYER.cHome.pProcess, PlayerProcess());
	Frames(5, CTLBIT_DOWN);
	EXPECT_EQ(Py(), 54);  // 5 x 14745 / 16384 more
	ExpectOwnReceivers();
}

TEST_F(PlayerControlTest, ANewHeroThatCannotHaveItsPartsLeavesNothing)
{
	BuildStage();
	CProcess* pPlayer = PlayerProcess();
	ASSERT_NE(pPlayer, nullptr);
	CSpriteMgr& sprites = pPlayer->cSpriteMgr;
	// The status display takes 20 sprites; leave room for 3 of the hero's 6.
	std::vector<CMapSprite*> taken;
	while (sprites.GetFreeCount() > 20 + 3) taken.push_back(sprites.Create<CMapSprite>());
	CAssertCapture asserts;
	CreateHero(50, 50, DIRVEC_D, 0);
	EXPECT_EQ(sprites.GetFreeCount(), 3);
	EXPECT_EQ(gPLAYER.pSprite, nullptr);
	EXPECT_EQ(gPLAYER.pMainTask, nullptr);
	EXPECT_FALSE(CHitArea::IsGroup(&gPLAYER.cHitArea, HITGROUP_PLAYER));
	EXPECT_EQ(pPlayer->cTaskPool.GetLiveCount(), 0);
	for (CMapSprite* pSprite : taken) sprites.Release(pSprite);
}

TEST_F(PlayerControlTest, TheXControlWritesThePosLineToTheLogAndTheCaption)
{
	CAppWindow window;
	ASSERT_TRUE(window.IsOpen());
	PlaceHero("@PLAYER POS 100 60 VEC_U");
	Frames(5, CTLBIT_RIGHT);
	debug.Clear();
	Press(CTLBIT_X | CTLBIT_RIGHT);
	EXPECT_EQ(debug.Text(), "@PLAYER POS 104 60 VEC_R\n");
	EXPECT_STREQ(SDL_GetWindowTitle(CAppWindow::Handle()), "@PLAYER POS 104 60 VEC_R");
	EXPECT_EQ(Px(), 105);  // the step goes on
	debug.Clear();
	Frames(1, CTLBIT_X);  // held, not pressed again
	EXPECT_EQ(debug.Text(), "");
}

TEST_F(PlayerControlTest, RequestsAreServedByTheStatesThatReadThem)
{
	WriteStage({"@PLAYER POS 100 100 VEC_D BIT(0)", "@PLAYER SENDMSG 5"});
	StartStage();
	RunUntilPlaced();
	Frames(20);
	EXPECT_EQ(State(), &CPlayer::ScriptWait);  // stands
	EXPECT_EQ(Py(), 100);
	CPlayer::SendMsg(PLAYER_REQ_WALK, 1, 1);
	Frame();
	EXPECT_EQ(State(), &CPlayer::ScriptWalk);
	Frames(60);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_U);
	EXPECT_EQ(gPLAYER.nY, 100 * 16384 - 60 * 14745);
	Frame();  // the 61st frame goes back to waiting, where request 0 gives control
	EXPECT_EQ(State(), &CPlayer::ScriptWait);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);

	// Spell 70 asks for the item-get pose with its item and flags.
	ItemGetMsg msg = {26, 1};
	GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_GET, &msg);
	ASSERT_EQ(gPLAYER.nItemGets, 1);
	EXPECT_EQ(gPLAYER.aItemGets[0].nType, 26);
	EXPECT_EQ(gPLAYER.aItemGets[0].nFlags, 1);
	Frame();
	EXPECT_EQ(State(), &CPlayer::ItemGet);
	EXPECT_EQ(gPLAYER.nItemGets, 0);
	EXPECT_EQ(gPLAYER.cItemGet.nType, 26);
}

TEST_F(PlayerControlTest, TouchingTaggedObjectsTellsThemFromWhichSide)
{
	PlaceHero("@PLAYER POS 100 100 VEC_U");
	// Faced from below (the hero's front rectangle is 4 x 4 ahead of its body centre).
	const struct {
		int32_t nId;
		uint8_t nMsg;  // the side a person or chest faces
		int nResult;
		uint32_t nFlags;
		uint8_t nMsgAfter;
	} cases[] = {
		{TAGID_PERSON, HITTAG_NO_MSG, 1, TAGFLAG_TOUCHED, HITTAG_NO_MSG},
		{TAGID_CHEST, DIRVEC_D, 1, TAGFLAG_TOUCHED, DIRVEC_D},
		{TAGID_CHEST, DIRVEC_L, 0, 0, DIRVEC_L},
		{TAGID_SOLID, HITTAG_NO_MSG, 2, TAGFLAG_TOUCHED, DIRVEC_U},
		{3, HITTAG_NO_MSG, 0, 0, HITTAG_NO_MSG},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nId * 1000 + c.nMsg);
		TestArea obj(95, 70, 10, 10, HITGROUP_TAGGED, 0, c.nId, c.nMsg);
		EXPECT_EQ(gPLAYER.Touch(100, 90, DIRVEC_U), c.nResult);
		EXPECT_EQ(obj.pTag->nFlags, c.nFlags);
		EXPECT_EQ(obj.pTag->nMsg, c.nMsgAfter);
		obj.pTag->nFlags = 0;
		EXPECT_EQ(gPLAYER.PushObject(100, 90, DIRVEC_U), c.nId == TAGID_SOLID ? 1 : 0);
		EXPECT_EQ(obj.pTag->nFlags, c.nId <= TAGID_SOLID ? TAGFLAG_PUSHED : 0u);
	}
	const struct {
		int nFacing;
		PlayerRect r;
	} fronts[] = {
		{DIRVEC_D, {100, 102, 4, 4}}, {DIRVEC_U, {100, 78, 4, 4}}, {DIRVEC_L, {92, 86, 4, 4}}, {DIRVEC_R, {104, 86, 4, 4}}};
	for (const auto& f : fronts) {
		const PlayerRect r = gPLAYER.GetFrontRect(f.nFacing, 100, 90);
		EXPECT_EQ(r.x, f.r.x) << f.nFacing;
		EXPECT_EQ(r.y, f.r.y) << f.nFacing;
		EXPECT_EQ(r.w, 4);
		EXPECT_EQ(r.h, 4);
		// Its outline (with EDITVISIBLE) is 8 x 8 from the same corner.
		const CQuadPrm& box = gPLAYER.cFrontBox.pQuad->cPrm;
		const float x[4] = {r.x, r.x + 8, r.x + 8, r.x}, y[4] = {r.y, r.y, r.y + 8, r.y + 8};
		for (int i = 0; i < 4; ++i) {
			EXPECT_EQ(box.x[i], x[i]) << f.nFacing << " corner " << i;
			EXPECT_EQ(box.y[i], y[i]) << f.nFacing << " corner " << i;
		}
	}
}

TEST_F(PlayerControlTest, WalkingIntoAChestIsRefusedThenPushes)
{
	PlaceHero("@PLAYER POS 100 100 VEC_U");
	TestArea chest(92, 64, 16, 16, HITGROUP_TAGGED, 0, TAGID_CHEST, DIRVEC_L);  // it faces left
	int nFirstBlocked = 0;
	for (int i = 1; i <= 40 && !nFirstBlocked; ++i) {
		Frames(1, CTLBIT_UP);
		if (gPLAYER.bBlocked) nFirstBlocked = i;
	}
	// The probe (px - 5, py - 14, 10 x 10) would reach the chest's bottom row 79 at py 93.
	EXPECT_EQ(Py(), 94);
	EXPECT_EQ(chest.pTag->nFlags, 0u);  // faced from the wrong side
	for (int i = 0; i < 20; ++i) {
		Frames(1, CTLBIT_UP);
		EXPECT_EQ(gPLAYER.bBlocked, 1) << i;
		EXPECT_EQ(Py(), 94) << i;
	}
	EXPECT_EQ(State(), &CPlayer::Push);  // on the 21st refused frame
	EXPECT_EQ(gPLAYER.nDir8, DIR8_U);
	EXPECT_EQ(gPLAYER.nState, PLAYER_HANDS_BUSY);
	EXPECT_EQ(gAPPWORK.PlayerState, (int32_t)PLAYER_HANDS_BUSY);
	Frames(1, CTLBIT_UP);
	EXPECT_EQ(chest.pTag->nFlags, TAGFLAG_PUSHED);
	EXPECT_EQ(chest.pTag->nMsg, DIRVEC_U);
	// Let go: the push lasts 10 more frames, then the hands are free.
	Frames(10);
	EXPECT_EQ(State(), &CPlayer::Push);
	Frames(1);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nState, 0u);
}

TEST_F(PlayerControlTest, ADoorTouchedFromBelowLearnsTheHeroFacedUp)
{
	PlaceHero("@PLAYER POS 100 100 VEC_U");
	TestArea door(92, 64, 16, 16, HITGROUP_TAGGED, 0, TAGID_SOLID, HITTAG_NO_MSG);
	Frames(16, CTLBIT_UP);
	EXPECT_EQ(door.pTag->nFlags, TAGFLAG_TOUCHED);
	EXPECT_EQ(door.pTag->nMsg, DIRVEC_U);
}

TEST_F(PlayerControlTest, AnObjectThatAppearsOnTheHeroLetsItWalkOut)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	TestArea npc(95, 86, 10, 10, HITGROUP_TAGGED, 0, TAGID_PERSON, HITTAG_NO_MSG);
	Frame();  // it overlaps from the hero's first step on
	Frames(10, CTLBIT_DOWN);
	EXPECT_EQ(gPLAYER.nY, 100 * 16384 + 10 * 14745);
	EXPECT_EQ(gPLAYER.bBlocked, 0);
}

}  // namespace
