#include <gtest/gtest.h>

#include <memory>

#include "scene/game/hero/liftobj.h"
#include "scene/game/map/map.h"
#include "system/control/controlid.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/playertest.h"

namespace {

constexpr int32_t START = 100 * ONE;
constexpr int32_t SLOW = 10649, DASH = 27852;
constexpr int SUBITEM_DASH = 6;

class PlayerActionTest : public PlayerTest {
protected:
	static CLiftObj* Held() { return static_cast<CLiftObj*>(gPLAYER.pLiftObj); }
	static size_t ObjectsInFlight()
	{
		return Drawn("P_PLAYER", 4).mapSprites.size();
	}
	// The hero at (100, 100) facing right with a stone ahead, lifted by A.
	void Lift(const char* pPos = "@PLAYER POS 100 100 VEC_R")
	{
		PlaceHero(pPos, [] { MapB.SetChip(CHIP_STONE, 7, 6); });
		Press(CTLBIT_A);
		ASSERT_EQ(State(), &CPlayer::Lift);
	}
	static void OwnDash()
	{
		gGAMEDATA.Item |= 1 << SUBITEM_DASH;
		gGAMEDATA.SelItem = SUBITEM_DASH;
	}
};

TEST_F(PlayerActionTest, ALiftedStoneRisesIsCarriedAndThrown)
{
	Lift();
	EXPECT_EQ(MapB.GetChip(7, 6), 1);  // the chip left behind
	ASSERT_NE(Held(), nullptr);
	EXPECT_EQ(Held()->nType, 1);
	EXPECT_EQ(gPLAYER.nState, PLAYER_HANDS_BUSY);
	// Rising a pixel a frame, 4 pixels toward the facing from (bx, by + 12).
	for (int nHeight = 1; nHeight <= 18; ++nHeight) {
		Frame();
		ASSERT_EQ(State(), &CPlayer::Lift) << nHeight;
		EXPECT_EQ(Held()->pSprite->cPrm.x, 96) << nHeight;
		EXPECT_EQ(Held()->pSprite->cPrm.y, 90 - nHeight) << nHeight;
	}
	EXPECT_EQ(gPLAYER.pSprite->cPrm.v, 216);  // the action frame facing right
	Frame();
	EXPECT_EQ(State(), &CPlayer::Carry);

	// Carried at the slow pace, the body animated even when standing.
	Frames(10, CTLBIT_DOWN);
	EXPECT_EQ(gPLAYER.nY, START + 10 * SLOW);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_D);
	EXPECT_EQ(Held()->pSprite->cPrm.x, 92);  // (bx, by + 16) facing down
	const int nAnim = gPLAYER.nAnim;
	Frames(11);
	EXPECT_NE(gPLAYER.nAnim, nAnim);

	// A winds up for 10 frames, aimed by the pad; the 11th throws.
	Press(CTLBIT_A);
	EXPECT_EQ(State(), &CPlayer::Throw);
	EXPECT_EQ(gPLAYER.nDir8, DIR8_D);
	Frames(5, CTLBIT_UP | CTLBIT_RIGHT);
	Frames(5);  // the aim is kept
	EXPECT_EQ(gPLAYER.nDir8, DIR8_RU);
	EXPECT_EQ(Held()->pSprite->cPrm.y, gPLAYER.pSprite->cPrm.y + 12 - 18);
	CLiftObj* pThrown = Held();
	Frame();
	EXPECT_EQ(State(), &CPlayer::ThrowEnd);
	EXPECT_EQ(gPLAYER.pLiftObj, nullptr);
	EXPECT_EQ(pThrown->nDir8, DIR8_RU);
	EXPECT_EQ(ObjectsInFlight(), 1u);
	Frames(15);
	EXPECT_EQ(State(), &CPlayer::ThrowEnd);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nState, 0u);
	// Flying from the frame after it notices the throw, it lands on its 30th and breaks.
	Frames(14);
	EXPECT_EQ(ObjectsInFlight(), 1u);
	Frame();
	EXPECT_EQ(ObjectsInFlight(), 0u);
}

TEST_F(PlayerActionTest, ABlowWhileLiftingDropsTheObjectFacingOn)
{
	Lift();
	Frames(5);
	CLiftObj* pObj = Held();
	TestArea enemy(gPLAYER.cHitArea.x - 7, gPLAYER.cHitArea.y, 10, 10, HITGROUP_MONS, 0);
	Frame();
	EXPECT_EQ(State(), &CPlayer::KnockBack);
	EXPECT_EQ(gPLAYER.pLiftObj, nullptr);
	EXPECT_EQ(pObj->nDir8, DIR8_R);
	EXPECT_FLOAT_EQ(pObj->cJump.GetHeight(), 5);
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gGAMEDATA.Life, 5);
}

TEST_F(PlayerActionTest, APitWhileCarryingDropsTheObjectAndFalls)
{
	Lift();
	Frames(19);
	ASSERT_EQ(State(), &CPlayer::Carry);
	CLiftObj* pObj = Held();
	MapB.SetChip(CHIP_PIT, 6, 7);
	Frames(30, CTLBIT_DOWN);  // at the slow pace onto the pit at py 115 in 24 frames
	EXPECT_EQ(gPLAYER.pLiftObj, nullptr);
	EXPECT_NE(pObj, nullptr);
	EXPECT_TRUE(State() == &CPlayer::FallPit || State() == &CPlayer::Falling);
	EXPECT_EQ(gPLAYER.nState & PLAYER_HANDS_BUSY, 0u);
}

TEST_F(PlayerActionTest, ADashRunsTwentyFramesOrWhileBIsHeld)
{
	OwnDash();
	PlaceHero("@PLAYER POS 100 100 VEC_R");
	Press(CTLBIT_B);
	EXPECT_EQ(State(), &CPlayer::DashStart);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Dash);
	EXPECT_EQ(gPLAYER.nState, PLAYER_DASH);
	EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_HEAVY, HITKIND_HEAVY);
	Frames(20);
	EXPECT_EQ(gPLAYER.nX, START + 20 * DASH);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_HEAVY, 0u);

	// Held B keeps it going; a diagonal steers to its side, from the next frame.
	const int32_t x1 = gPLAYER.nX;
	Press(CTLBIT_B, CTLBIT_B);
	Frames(30, CTLBIT_B);
	EXPECT_EQ(State(), &CPlayer::Dash);
	EXPECT_EQ(gPLAYER.nX, x1 + 29 * DASH);
	Frames(1, CTLBIT_B | CTLBIT_DOWN | CTLBIT_LEFT);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_L);
	EXPECT_EQ(gPLAYER.nX, x1 + 30 * DASH);
	Frames(2, CTLBIT_B);
	EXPECT_EQ(gPLAYER.nX, x1 + 28 * DASH);
	Frames(1);
	EXPECT_EQ(State(), &CPlayer::Walk);

	// Without the dash owned B does nothing.
	gGAMEDATA.Item = 0;
	Press(CTLBIT_B);
	EXPECT_EQ(State(), &CPlayer::Walk);
}

TEST_F(PlayerActionTest, ADashIntoAWallCrashesShakesAndRecoils)
{
	OwnDash();
	PlaceHero("@PLAYER POS 100 100 VEC_R", [] { Fill(8, 0, 8, 99, CHIP_WALL); });
	Press(CTLBIT_B);
	Frame();
	// Twelve steps to px 120; the thirteenth would put the box's right probe on the wall at 128.
	Frames(12);
	EXPECT_EQ(gPLAYER.nX, START + 12 * DASH);
	EXPECT_EQ(State(), &CPlayer::Dash);
	Frame();
	EXPECT_EQ(State(), &CPlayer::DashCrash);
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_HEAVY, 0u);
	EXPECT_TRUE(IsJishin());
	Frames(10);
	EXPECT_EQ(gPLAYER.nX, START + 12 * DASH - 10 * DASH);
	EXPECT_EQ(State(), &CPlayer::DashCrash);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_FALSE(IsJishin());
}

TEST_F(PlayerActionTest, ADashIntoAChestTellsItAndRecoils)
{
	OwnDash();
	PlaceHero("@PLAYER POS 100 100 VEC_R");
	TestArea chest(120, 88, 16, 16, HITGROUP_TAGGED, 0, TAGID_CHEST, DIRVEC_L);
	Press(CTLBIT_B);
	Frame();
	int nFrames = 0;
	while (State() == &CPlayer::Dash && nFrames < 30) {
		Frame();
		++nFrames;
	}
	EXPECT_EQ(State(), &CPlayer::DashCrash);
	EXPECT_EQ(chest.pTag->nFlags, TAGFLAG_MSG2);
	// The probe (px - 5, py - 14, 10 x 10) reaches the chest's left column 120 at px 116.
	EXPECT_EQ(nFrames, 10);
	EXPECT_EQ(gPLAYER.nX, START + 9 * DASH);
}

TEST_F(PlayerActionTest, ADashSlowsInWaterAndLeapsAPit)
{
	OwnDash();
	PlaceHero("@PLAYER POS 100 100 VEC_R", [] {
		Fill(0, 0, 99, 99, CHIP_WATER);
		Fill(7, 0, 7, 99, CHIP_PIT);
	});
	Press(CTLBIT_B);
	Frame();
	Frames(5);
	EXPECT_EQ(gPLAYER.nX, START + 5 * WALK);
	int nFrames = 0;
	while (State() == &CPlayer::Dash && nFrames < 30) {
		Frame();
		++nFrames;
	}
	EXPECT_EQ(State(), &CPlayer::Jump);  // on the pit's edge: the dash jump
	EXPECT_EQ(gPLAYER.nX, START + 15 * WALK);  // px 113, on the pit cell
	EXPECT_EQ(gPLAYER.nState, PLAYER_AIRBORNE);
	Frames(24);
	EXPECT_EQ(State(), &CPlayer::Jump);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);  // landed on the 25th frame, past the pit
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_GE(Px(), 145);
}

TEST_F(PlayerActionTest, ADashEndsIntoAnItemGetABlowADamageFloorOrAWarp)
{
	// The hero dashes right from (100, 100). The item's request and the
	// enemy come after its fourth frame and end the fifth before its run; the
	// floors fill column 7, under the hero from px 113, which the run
	// reaches in the eighth, and end it after that run.
	enum Meets { ITEM_GET, BLOW, DAMAGE_FLOOR, WARP };
	constexpr int MEET_AFTER = 4;
	const struct {
		Meets nMeets;
		int nEndFrame;   // the dash's frame that ends it
		TaskFunc pThen;  // the state after it
		bool bWarp;      // its label asked for
	} cases[] = {
		{ITEM_GET, MEET_AFTER + 1, &CPlayer::ItemGet, false},
		{BLOW, MEET_AFTER + 1, &CPlayer::KnockBack, false},
		{DAMAGE_FLOOR, 8, &CPlayer::KnockBack, false},
		{WARP, 8, &CPlayer::Dash, true},  // the warp's label takes the hero away
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nMeets);
		OwnDash();
		PlaceHero("@PLAYER POS 100 100 VEC_R", [&] {
			if (c.nMeets == DAMAGE_FLOOR) Fill(7, 0, 99, 99, CHIP_DAMAGE);
			if (c.nMeets == WARP) Fill(7, 0, 99, 99, CHIP_WARP);
		});
		Press(CTLBIT_B);
		Frame();
		ASSERT_EQ(State(), &CPlayer::Dash);
		const auto IsDashing = [] { return State() == &CPlayer::Dash && gPLAYER.nState == PLAYER_DASH; };
		Frames(MEET_AFTER);
		ASSERT_TRUE(IsDashing());
		std::unique_ptr<TestArea> pEnemy;
		if (c.nMeets == ITEM_GET) CPlayer::SendMsg(PLAYER_REQ_ITEM_GET, 26, 0);
		if (c.nMeets == BLOW) pEnemy = std::make_unique<TestArea>(0, 0, 1600, 1600, HITGROUP_MONS, 0);
		int nFrame = MEET_AFTER;
		while (IsDashing() && nFrame < 30) {
			Frame();
			++nFrame;
		}
		EXPECT_EQ(nFrame, c.nEndFrame);
		// Ended before the run, the hero stands where the last one took it.
		const int nRuns = c.nMeets == ITEM_GET || c.nMeets == BLOW ? c.nEndFrame - 1 : c.nEndFrame;
		EXPECT_EQ(gPLAYER.nX, START + nRuns * DASH);
		EXPECT_EQ(State(), c.pThen);
		EXPECT_FALSE(gPLAYER.nState & PLAYER_DASH);
		EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_HEAVY, 0u);
		EXPECT_EQ(gPLAYER.bWarpAsked != 0, c.bWarp);
		if (c.nMeets == ITEM_GET) {
			Frame();  // the pose's one step
			EXPECT_EQ(State(), &CPlayer::ItemGetEnd);
		}
		pEnemy.reset();
		EndStage();
	}
}

TEST_F(PlayerActionTest, AJumpLandsOnItsNineteenthFrameAndIgnoresBlows)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	Press(CTLBIT_C | CTLBIT_RIGHT, CTLBIT_RIGHT);
	EXPECT_EQ(State(), &CPlayer::Jump);
	EXPECT_EQ(gPLAYER.nDir8, DIR8_R);
	EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_AIRBORNE, HITKIND_AIRBORNE);
	EXPECT_EQ(gAPPWORK.PlayerState, (int32_t)PLAYER_AIRBORNE);
	TestArea enemy(0, 0, 1600, 1600, HITGROUP_MONS, 0);
	int nTop = 0;
	for (int i = 1; i <= 18; ++i) {
		Frame();
		ASSERT_EQ(State(), &CPlayer::Jump) << i;
		nTop = std::min<int>(nTop, gPLAYER.pSprite->cPrm.oy);
	}
	EXPECT_EQ(nTop, -8);  // the 9 pixels of its top are 8.99999 in single precision
	EXPECT_EQ(gGAMEDATA.Life, 6);
	EXPECT_EQ(gPLAYER.nX, START + 18 * DASH);  // drifting at the dash's pace
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.oy, 0);
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gPLAYER.cHitArea.nKind & HITKIND_AIRBORNE, 0u);
	Frame();
	EXPECT_EQ(State(), &CPlayer::KnockBack);  // on the ground again
}

TEST_F(PlayerActionTest, ADashJumpLandsOnItsTwentyFifthFrame)
{
	OwnDash();
	PlaceHero("@PLAYER POS 100 100 VEC_R");
	Press(CTLBIT_B);
	Frames(3);
	Press(CTLBIT_C);
	EXPECT_EQ(State(), &CPlayer::Jump);
	EXPECT_EQ(gPLAYER.nDir8, DIR8_R);
	int nTop = 0;
	for (int i = 1; i <= 24; ++i) {
		Frame();
		ASSERT_EQ(State(), &CPlayer::Jump) << i;
		nTop = std::min<int>(nTop, gPLAYER.pSprite->cPrm.oy);
	}
	EXPECT_EQ(nTop, -15);  // 15.6 pixels high
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
}

// A away from anything: one swing of the sword, which clears the bits in
// its 21st frame; the hero's swing sees them gone in the next and walks
// again from the one after. Without a sword (its pools were full) A does
// nothing.
TEST_F(PlayerActionTest, ASwingLastsUntilTheSwordClearsItsBits)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	CSword* pSword = gPLAYER.pSword;
	ASSERT_NE(pSword, nullptr);
	gPLAYER.pSword = nullptr;
	Press(CTLBIT_A);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nState, 0u);
	gPLAYER.pSword = pSword;
	Frame();

	Press(CTLBIT_A);  // frame 1
	EXPECT_EQ(State(), &CPlayer::Swing);
	EXPECT_EQ(gPLAYER.nState, PLAYER_SWING);
	Frames(19, CTLBIT_LEFT);  // 2 to 20, moving slowly without turning
	EXPECT_EQ(gPLAYER.nX, START - 19 * SLOW);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_D);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.v, 192);
	EXPECT_EQ(gPLAYER.nState, PLAYER_SWING);
	// A damage floor waits for the swing's end.
	MapB.SetChip(CHIP_DAMAGE, gPLAYER.nCellX, gPLAYER.nCellY);
	Frame();  // 21
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_EQ(gAPPWORK.PlayerState, 0);
	EXPECT_EQ(State(), &CPlayer::Swing);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	Frame();  // 22
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	Frame();  // 23
	EXPECT_EQ(gGAMEDATA.Life, 5);
	EXPECT_EQ(State(), &CPlayer::KnockBack);
	MapB.SetChip(CHIP_FLOOR, gPLAYER.nCellX, gPLAYER.nCellY);
	Frames(10 + 60);
	ASSERT_EQ(State(), &CPlayer::Walk);

	// A in the air swings there at once; the hero's swing comes on landing
	// and waits for the sword's end, 21 frames after the press.
	Press(CTLBIT_C);
	Press(CTLBIT_A);  // frame 1
	EXPECT_EQ(gPLAYER.nState, PLAYER_AIRBORNE | PLAYER_JUMP_ATTACK);
	Frames(17);  // 2 to 18
	EXPECT_EQ(State(), &CPlayer::Jump);
	Frame();  // 19: landed
	EXPECT_EQ(State(), &CPlayer::Swing);
	EXPECT_EQ(gPLAYER.nState, PLAYER_JUMP_ATTACK);
	Frames(2);  // 21: the sword clears the bit
	EXPECT_EQ(gPLAYER.nState, 0u);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
}

// The hero at (108, 100) moving right in each state that moves it, onto the
// warp cell (7, 6), which its feet reach at px 113: the state asks for the
// cell's label in the frame the feet come onto it, and goes on. The label
// gives the hero back at once.
TEST_F(PlayerActionTest, EachStateThatMovesTheHeroAsksForTheWarpItComesOnto)
{
	const struct {
		const char* pName;
		int32_t nSel;
		const char* pPos;
		uint32_t nStart;  // pressed in the first frame
		int nSettle;      // frames after it, nothing held
		uint32_t nHeld;   // from then on
		TaskFunc pState;
	} cases[] = {
		{"carrying", 0, "@PLAYER POS 108 100 VEC_U", CTLBIT_A, 20, CTLBIT_RIGHT, &CPlayer::Carry},
		{"swinging", 0, "@PLAYER POS 108 100 VEC_R", CTLBIT_A, 0, CTLBIT_RIGHT, &CPlayer::Swing},
		{"holding the candle up", SUBITEM_CANDLE, "@PLAYER POS 108 100 VEC_R", CTLBIT_B, 0, CTLBIT_RIGHT,
			&CPlayer::UseItem},
		{"drawing the bow", SUBITEM_BOW, "@PLAYER POS 108 100 VEC_R", CTLBIT_B, 0, CTLBIT_B | CTLBIT_RIGHT,
			&CPlayer::Bow},
		{"jumping", 0, "@PLAYER POS 108 100 VEC_R", CTLBIT_C | CTLBIT_RIGHT, 0, CTLBIT_RIGHT, &CPlayer::Jump},
		{"recoiling from a wall", SUBITEM_DASH, "@PLAYER POS 108 100 VEC_L", CTLBIT_B, 0, 0, &CPlayer::DashCrash},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Item = 0xFE;  // sub-items 1 to 7
		gGAMEDATA.SelItem = c.nSel;
		gGAMEDATA.Arrow = 5;
		ScrSetWvar(0, 0);
		WriteStage({c.pPos}, {"*WARP0706", "@ADD WVAR00 1", "@P_RESUME P_PLAYER", "@P_RESUME P_MONS", "@END"});
		StartStage();
		MapB.SetChip(CHIP_WARP, 7, 6);
		MapB.SetChip(CHIP_STONE, 6, 5);  // over the hero's head, lifted facing up
		Fill(0, 0, 5, 99, CHIP_WALL);    // behind the hero's back
		RunUntilPlaced();
		Press(c.nStart);
		Frames(c.nSettle);
		int nFrames = 0;
		bool bInState = false;
		while (gPLAYER.nCellX < 7 && nFrames < 60) {
			Frames(1, c.nHeld);
			++nFrames;
			bInState = State() == c.pState;
		}
		ASSERT_EQ(gPLAYER.nCellX, 7);
		EXPECT_TRUE(bInState);
		EXPECT_EQ(gPLAYER.bWarpAsked, 1);
		Frames(5, c.nHeld);
		EXPECT_EQ(ScrGetWvar(0), 1);
		EndStage();
	}
}

}  // namespace
