/*
 * Checks the hero's shield frame by frame: where it lies and is drawn, when its hit area blocks,
 * what a touching enemy does to the hero, and what happens when it cannot be created. The cases
 * press controls or set state bits on the global hero, step some frames, then read the live shield
 * through the fixture's helpers. Loops that place the hero again end the stage at the bottom of
 * each pass. SoundsPlayed hands over what sounded since its last call, so a bare call discards
 * earlier sounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scene/game/hero/playershield.h"
#include "scene/soundslot.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/armstest.h"

namespace {

// The exact kind of a ready shield. Tests compare it with equality, so a stray extra bit fails
// them too.
constexpr uint32_t BLOCKS = HITKIND_HARD | HITKIND_SHOTSTOP;


// The hero at (100, 100) with the shield.
class ShieldTest : public ArmsTest {
protected:
	static CShield* Shield() { return gPLAYER.pShield; }
	static const CHitArea& Area() { return Shield()->cHitArea; }
	// Looks at the hard bit alone; the area's group says nothing about blocking, as it stays the
	// same after the shield has stopped.
	static bool Blocks() { return (Area().nKind & HITKIND_HARD) != 0; }
	// The layer of P_PLAYER2 the shield is drawn in, -1 for none.
	static int DrawnLayer()
	{
		// The shield is recognised by its place in the texture, which is the same for all four
		// facings.
		int nFound = -1;
		for (int nLayer : {4, 9})
			for (const CMapSpritePrm& s : Drawn("P_PLAYER2", nLayer).mapSprites)
				if (s.u == 240 && s.v == 176) nFound = nLayer;
		return nFound;
	}
	static bool Hidden() { return (Shield()->pSprite->cPrm.flags & SPR_HIDE) != 0; }
};

TEST_F(ShieldTest, TheShieldIsHeldInFrontOfTheHero)
{
	// The area is not simply the sprite's box. Facing down the sprite's corner is (100 + 0, 100 -
	// 14) = (100, 86), while the area starts 4 left and 8 below it, at (96, 94).
	const struct {
		int nDir;
		int16_t ox, oy;
		AreaRect cArea;
		int nLayer;
	} cases[] = {
		{DIRVEC_D, 0, -14, {96, 94, 16, 8}, 4},
		{DIRVEC_U, -10, -28, {90, 72, 16, 8}, 9},
		{DIRVEC_L, -12, -17, {88, 83, 8, 16}, 4},
		{DIRVEC_R, 6, -15, {110, 85, 8, 16}, 9},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		PlaceHero(POS_LINES[c.nDir]);
		const CMapSpritePrm& s = Shield()->pSprite->cPrm;
		EXPECT_EQ(s.x, 100);
		EXPECT_EQ(s.y, 100);
		EXPECT_EQ(s.ox, c.ox);
		EXPECT_EQ(s.oy, c.oy);
		EXPECT_EQ(s.bank, 0);
		EXPECT_EQ(s.w, 14);
		EXPECT_EQ(s.h, 16);
		EXPECT_EQ(RectOf(Area()), c.cArea);
		EXPECT_TRUE(CHitArea::IsGroup(&Area(), HITGROUP_SHIELD));
		EXPECT_EQ(Area().nKind, BLOCKS);
		EXPECT_EQ(DrawnLayer(), c.nLayer);
		EXPECT_FALSE(Hidden());
		EndStage();
	}
}

// An enemy body that begins to touch the shield (below it, clear of the
// hero's body) clinks and strikes the shield; the hero is pushed away from
// it for ten frames in the next, 1 pixel a frame, 4 from a heavy body.
TEST_F(ShieldTest, AnEnemyRunningIntoTheShieldPushesTheHeroBack)
{
	const struct {
		const char* name;
		int32_t nGroup;
		uint32_t nKind;
		uint32_t nStruck;
		int32_t nPy;  // after the push
	} cases[] = {
		{"an enemy", HITGROUP_MONS, 0, PLAYER_SHIELD_HIT, 90},
		{"a heavy enemy", HITGROUP_MONS, HITKIND_HEAVY, PLAYER_SHIELD_HIT | PLAYER_SHIELD_HIT_HEAVY, 60},
		{"an enemy's shot", HITGROUP_MONS_ATTACK, 0, 0, 100},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		SoundsPlayed();
		// Made after the placing, so that the first touch falls in the next frame. Its top at 100
		// overlaps the shield's rows 94 to 101.
		auto pEnemy = std::make_unique<TestArea>(98, 100, 10, 10, c.nGroup, c.nKind);
		Frame();
		EXPECT_EQ(gPLAYER.nState, c.nStruck);
		EXPECT_EQ(SoundsPlayed(), c.nStruck ? std::vector<int>{SE_CLINK} : std::vector<int>{});
		Frame();
		EXPECT_EQ(State(), c.nStruck ? &CPlayer::ShieldPush : &CPlayer::Walk);
		EXPECT_EQ(gPLAYER.nState, 0u);
		// Ten frames at 1 pixel take y from 100 to 90, at 4 pixels to 60.
		Frames(10);
		EXPECT_EQ(State(), &CPlayer::Walk);
		EXPECT_EQ(Px(), 100);
		EXPECT_EQ(Py(), c.nPy);
		EXPECT_EQ(gGAMEDATA.Life, 6);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{});
		EndStage();
	}
}

TEST_F(ShieldTest, AnEnemyThatKeepsTouchingStrikesOnlyOnItsFirstFrame)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	gPLAYER.nInvincible = 100;  // the hero stands: the bits are only cleared
	SoundsPlayed();
	auto pEnemy = std::make_unique<TestArea>(98, 100, 10, 10, HITGROUP_MONS, 0);
	Frame();
	EXPECT_EQ(gPLAYER.nState, PLAYER_SHIELD_HIT);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
	for (int i = 0; i < 5; ++i) {
		Frame();
		EXPECT_EQ(gPLAYER.nState, 0u) << i;
	}
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{});
	EXPECT_EQ(State(), &CPlayer::Walk);
}

// A swing takes the shield aside until 11 frames after the last A; held
// in front again it is taken aside at once while the swing lasts.
TEST_F(ShieldTest, TheShieldStandsAsideAfterEveryPressOfA)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	for (int nFrame = 1; nFrame <= 26; ++nFrame) {
		Frames(1, nFrame == 1 ? CTLBIT_A : 0);
		// Put aside in frame 1, the shield is back in 12. The swing still lasts, so 13 puts it
		// aside for another 11 frames, until 24.
		EXPECT_EQ(Blocks(), nFrame == 12 || nFrame >= 24) << nFrame;
		if (nFrame == 2) {
			const CMapSpritePrm& s = Shield()->pSprite->cPrm;
			EXPECT_EQ(s.ox, 6);
			EXPECT_EQ(s.oy, -16);
			EXPECT_EQ(RectOf(Area()), (AreaRect{106, 84, 16, 8}));
		}
	}
	Frames(30);
	for (int nFrame = 1; nFrame <= 27; ++nFrame) {
		// Presses in frames 1, 6, 11 and 16 each restart the wait, so it blocks first in 16 + 11 =
		// 27.
		Frames(1, nFrame % 5 == 1 && nFrame <= 16 ? CTLBIT_A : 0);
		EXPECT_EQ(Blocks(), nFrame == 27) << nFrame;
	}
}

TEST_F(ShieldTest, BusyHandsPutTheShieldAwayAndADashMakesItHeavy)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	for (uint32_t nBits : {PLAYER_HANDS_BUSY, PLAYER_ITEM_GET}) {
		SCOPED_TRACE(nBits);
		gPLAYER.SetState(nBits);
		Frame();
		EXPECT_FALSE(Blocks());
		EXPECT_TRUE(Hidden());
		Frame();
		EXPECT_TRUE(Hidden());
		gPLAYER.ClearState(nBits);
		Frame();
		EXPECT_TRUE(Blocks());
		EXPECT_FALSE(Hidden());
	}

	gGAMEDATA.Item |= 1 << ITEM_DASH;
	gGAMEDATA.SelItem = ITEM_DASH;
	Press(CTLBIT_B);
	EXPECT_EQ(Area().nKind, BLOCKS);
	Frame();
	ASSERT_EQ(State(), &CPlayer::Dash);
	// Checks before stepping: the last pass sees frame 22 and then steps into 23, where the dash
	// is over.
	for (int i = 0; i < 21; ++i) {  // frames 2 to 22
		EXPECT_EQ(Area().nKind, BLOCKS | HITKIND_HEAVY) << i;
		Frame();
	}
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(Area().nKind, BLOCKS);
}

TEST_F(ShieldTest, TheShieldBlinksWithTheBodyAndStopsForGoodWhenTheHeroDies)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	gPLAYER.nInvincible = 20;
	for (int i = 0; i < 12; ++i) {
		Frame();
		EXPECT_EQ(Hidden(), (gPLAYER.pSprite->cPrm.flags & SPR_HIDE) != 0) << i;
	}
	gPLAYER.nInvincible = 0;
	gPLAYER.SetState(PLAYER_DYING);
	Frame();
	EXPECT_FALSE(Blocks());
	// Taking the bit away again shows that the stop is remembered, not read from the state each
	// frame.
	gPLAYER.ClearState(PLAYER_DYING);
	Frames(3);
	EXPECT_FALSE(Blocks());
	EXPECT_TRUE(CHitArea::IsGroup(&Area(), HITGROUP_SHIELD));
}

TEST_F(ShieldTest, AShieldThatCannotHaveItsPartsLeavesNothing)
{
	BuildStage();
	// Creation must fail with room for none or one and succeed with two; another part in the
	// shield would shift these numbers.
	for (int nFree : {0, 1}) {
		SCOPED_TRACE(nFree);
		ExpectNothingLeft(nFree, false, [] { return CShield::Create(&gPLAYER); });
	}
	ExpectNothingLeft(2, true, [] { return CShield::Create(&gPLAYER); });
}

}  // namespace
