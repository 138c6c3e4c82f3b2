#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "scene/game/hero/playershield.h"
#include "scene/game/hero/playersword.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/armstest.h"

namespace {

constexpr int32_t SWORD2 = 1 << 26;
constexpr int32_t SWORD3 = 1 << 27;


QuadCorners Quad(std::array<int16_t, 4> x, std::array<int16_t, 4> y)
{
	return {x, y};
}

// The hero at (100, 100) with the sword; swing frames count from the A
// press that starts the swing, frame 1.
class SwordTest : public ArmsTest {
protected:
	static CSword* Sword() { return gPLAYER.pSword; }
	static const CHitArea& Area() { return Sword()->cHitArea; }
	// The blade as drawn: the one quad of P_PLAYER2, in the layer it lies in.
	static CQuadPrm Blade(int* pLayer = nullptr)
	{
		std::vector<CQuadPrm> found;
		for (int nLayer : {4, 9}) {
			for (const CQuadPrm& q : Drawn("P_PLAYER2", nLayer).mapQuads) {
				found.push_back(q);
				if (pLayer) *pLayer = nLayer;
			}
		}
		EXPECT_EQ(found.size(), 1u);
		return found.empty() ? CQuadPrm() : found[0];
	}
	static bool BladeHidden() { return (Blade().flags & SPR_HIDE) != 0; }
	static bool Swinging() { return (gPLAYER.nState & (PLAYER_SWING | PLAYER_JUMP_ATTACK)) != 0; }
	// Frames until the swing bits are gone, at most n; the frame they went, counted on from nFrame.
	int FrameBitsGo(int nFrame, int n = 80)
	{
		for (int i = 0; i < n && Swinging(); ++i) {
			Frame();
			++nFrame;
		}
		return Swinging() ? -1 : nFrame;
	}
	static void CastItemGet(int nType)
	{
		ItemGetMsg cMsg = {nType, 0};
		GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_ITEM_GET, &cMsg);
		gPLAYER.nItemGets = 0;  // the hero's pose is not this test's
	}
};

TEST_F(SwordTest, TheSwordRestsUprightBesideTheHeroFacingItsWay)
{
	const struct {
		int nDir;
		int nLayer;  // 4 over the body, 9 under it
		QuadCorners cBlade;
	} cases[] = {
		{DIRVEC_D, 4, Quad({88, 88, 96, 96}, {97, 73, 73, 97})},
		{DIRVEC_U, 9, Quad({104, 104, 112, 112}, {96, 72, 72, 96})},
		{DIRVEC_L, 9, Quad({96, 96, 104, 104}, {97, 73, 73, 97})},
		{DIRVEC_R, 4, Quad({95, 95, 103, 103}, {97, 73, 73, 97})},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		PlaceHero(POS_LINES[c.nDir]);
		int nLayer = -1;
		const CQuadPrm q = Blade(&nLayer);
		EXPECT_EQ(nLayer, c.nLayer);
		EXPECT_EQ(CornersOf(q), c.cBlade);
		EXPECT_EQ(q.flags, 0u);
		EXPECT_EQ(q.bank, 0);
		EXPECT_EQ(q.u[0], 192);
		EXPECT_EQ(q.u[2], 216);
		EXPECT_EQ(q.v[0], 232);
		EXPECT_EQ(q.v[2], 240);
		// The frame sprite is never drawn: upright, by the first sword's table.
		const CMapSpritePrm& s = Sword()->pSprite->cPrm;
		EXPECT_EQ(s.flags, SPR_HIDE);
		EXPECT_EQ(s.u, 184);
		EXPECT_EQ(s.v, 224);
		EXPECT_EQ(s.w, 8);
		EXPECT_EQ(s.h, 24);
		// Where it was made: neutral, the hero's shots passing it.
		EXPECT_TRUE(CHitArea::IsGroup(&Area(), HITGROUP_NEUTRAL));
		EXPECT_EQ(RectOf(Area()), (AreaRect{96, 88, 16, 16}));
		EXPECT_EQ(Area().nKind, HITKIND_SWORD);
		EndStage();
	}
}

TEST_F(SwordTest, TheOutlineOfTheHitAreaShowsOnlyWithEditVisible)
{
	for (int bEditVisible : {0, 1}) {
		SCOPED_TRACE(bEditVisible);
		gAPPWORK.bEditVisible = bEditVisible;
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		Press(CTLBIT_A);
		Frames(3);  // frame 4
		const std::vector<CQuadPrm> boxes = Drawn("P_PLAYER", 0).mapQuads;
		bool bFound = false;
		for (const CQuadPrm& q : boxes) {
			if (CornersOf(q) != Quad({97, 105, 105, 97}, {90, 90, 114, 114})) continue;
			bFound = true;
			EXPECT_EQ((q.flags & SPR_HIDE) == 0, bEditVisible == 1);
		}
		EXPECT_TRUE(bFound);
		EndStage();
	}
}

// Facing down: the area strikes (group 2) from the press to the eighth
// swing step, moving 2 pixels a frame; the blade sweeps from the left to
// below the feet in nine steps and holds there; the frame sprite draws back
// 3 pixels a frame; the 21st frame clears the bits and the hero's swing
// ends in the next.
TEST_F(SwordTest, ASwingStrikesForNineFramesAndEndsOnItsTwentyFirst)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	SoundsPlayed();
	const QuadCorners cRest = CornersOf(Blade());
	const QuadCorners cStart = Quad({98, 74, 74, 98}, {97, 97, 89, 89});
	const QuadCorners cEnd = Quad({104, 104, 96, 96}, {95, 119, 119, 95});
	for (int nFrame = 1; nFrame <= 22; ++nFrame) {
		SCOPED_TRACE(nFrame);
		Frames(1, nFrame == 1 ? CTLBIT_A : 0);
		const bool bStrikes = nFrame <= 9;
		EXPECT_EQ(CHitArea::IsGroup(&Area(), bStrikes ? HITGROUP_ATTACK : HITGROUP_NEUTRAL), 1);
		AreaRect cArea = {97, 100, 8, 24};  // held
		if (nFrame == 1) cArea = {93, 80, 16, 32};  // grown by 4 at the start
		if (nFrame >= 2 && nFrame <= 9) cArea.y = 84 + 2 * (nFrame - 1);
		if (nFrame >= 17) cArea.y = 100 - 3 * (std::min(nFrame, 20) - 16);
		EXPECT_EQ(RectOf(Area()), cArea);
		const QuadCorners cBlade = CornersOf(Blade());
		if (nFrame == 1 || nFrame >= 21) { EXPECT_EQ(cBlade, cRest); }
		if (nFrame == 2) { EXPECT_EQ(cBlade, cStart); }
		if (nFrame >= 10 && nFrame <= 20) { EXPECT_EQ(cBlade, cEnd); }
		EXPECT_EQ(Swinging(), nFrame <= 20);
		EXPECT_EQ(gAPPWORK.PlayerState, (int32_t)gPLAYER.nState);
		EXPECT_EQ(State(), nFrame <= 21 ? &CPlayer::Swing : &CPlayer::Walk);
		EXPECT_EQ(SoundsPlayed(), nFrame == 1 ? std::vector<int>{SE_SWISH} : std::vector<int>{});
	}
}

TEST_F(SwordTest, EachFacingSweepsItsOwnWay)
{
	const struct {
		int nDir;
		QuadCorners cStart;  // frame 2
		QuadCorners cEnd;    // frame 10
		AreaRect cHit;       // frame 1, grown
		AreaRect cHeld;      // frame 12
	} cases[] = {
		{DIRVEC_D, Quad({98, 74, 74, 98}, {97, 97, 89, 89}), Quad({104, 104, 96, 96}, {95, 119, 119, 95}),
			{93, 80, 16, 32}, {97, 100, 8, 24}},
		{DIRVEC_U, Quad({98, 122, 122, 98}, {84, 84, 92, 92}), Quad({96, 96, 104, 104}, {88, 64, 64, 88}),
			{93, 70, 16, 32}, {97, 58, 8, 24}},
		{DIRVEC_L, Quad({96, 96, 104, 104}, {95, 71, 71, 95}), Quad({98, 74, 74, 98}, {97, 97, 89, 89}),
			{84, 84, 32, 16}, {72, 88, 24, 8}},
		{DIRVEC_R, Quad({95, 95, 103, 103}, {95, 71, 71, 95}), Quad({103, 127, 127, 103}, {89, 89, 97, 97}),
			{90, 84, 32, 16}, {110, 88, 24, 8}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		PlaceHero(POS_LINES[c.nDir]);
		Press(CTLBIT_A);
		EXPECT_EQ(RectOf(Area()), c.cHit);
		Frame();
		EXPECT_EQ(CornersOf(Blade()), c.cStart);
		Frames(8);
		EXPECT_EQ(CornersOf(Blade()), c.cEnd);
		Frames(2);
		EXPECT_EQ(RectOf(Area()), c.cHeld);
		EndStage();
	}
}

// Only a press queues a swing: in any swing, hold or retract frame it
// chains the next at the 21st without a rest between.
TEST_F(SwordTest, PressesDuringASwingQueueOneMore)
{
	const struct {
		const char* name;
		std::vector<int> presses;  // frames with A pressed after the first
		int nHeldTo;               // A held from frame 1 to this one
		int nBitsGone;
	} cases[] = {
		{"one press", {}, 1, 21},
		{"held", {}, 30, 21},
		{"in the swing", {5}, 1, 41},
		{"in the hold", {12}, 1, 41},
		{"in the retract", {18}, 1, 41},
		{"in its last frame", {21}, 1, 41},
		{"after the bits went", {22}, 1, 21},
		{"twice", {5, 25}, 1, 61},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		SoundsPlayed();
		std::vector<int> swings;
		int nBitsGone = -1;
		for (int nFrame = 1; nFrame <= 70; ++nFrame) {
			bool bA = nFrame <= c.nHeldTo;
			for (int n : c.presses) bA = bA || n == nFrame;
			Frames(1, bA ? CTLBIT_A : 0);
			for (int nSlot : SoundsPlayed())
				if (nSlot == SE_SWISH) swings.push_back(nFrame);
			if (nBitsGone < 0 && !Swinging()) nBitsGone = nFrame;
			if (nFrame == nBitsGone + 1) { EXPECT_EQ(State(), &CPlayer::Walk); }
		}
		EXPECT_EQ(nBitsGone, c.nBitsGone);
		std::vector<int> expected;
		for (int n = 1; n < c.nBitsGone; n += 20) expected.push_back(n);
		EXPECT_EQ(swings, expected);
		EndStage();
	}
}

// Each swing strikes a blow of its own, which hits an enemy that the blade
// lies on all along once: a swing from rest, one chained by a press during
// it, one from the dash and a jump attack's.
TEST_F(SwordTest, EachSwingIsABlowThatHitsAnEnemyOnce)
{
	gGAMEDATA.Item |= 1 << ITEM_DASH;
	gGAMEDATA.SelItem = ITEM_DASH;
	const struct {
		const char* name;
		std::vector<uint32_t> controls;  // pressed in frames 1, 2, ...
		int nSwings;
	} cases[] = {
		{"a swing", {CTLBIT_A}, 1},
		{"a swing and one chained to it", {CTLBIT_A, 0, 0, 0, CTLBIT_A}, 2},
		{"a swing from the dash", {CTLBIT_B, 0, 0, CTLBIT_A}, 1},
		{"a jump attack", {CTLBIT_C, CTLBIT_A}, 1},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		SoundsPlayed();
		TestArea cMons(80, 104, 40, 40, HITGROUP_MONS, 0);  // under the hero's feet
		int nHits = 0;
		for (int nFrame = 1; nFrame <= 60; ++nFrame) {
			const size_t i = (size_t)nFrame - 1;
			Frames(1, i < c.controls.size() ? c.controls[i] : 0);
			nHits += (cMons.cArea.nHit & HitFrom(HITGROUP_ATTACK)) != 0;
		}
		const std::vector<int> sounds = SoundsPlayed();
		EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_SWISH), c.nSwings);
		EXPECT_EQ(nHits, c.nSwings);
		EndStage();
	}
}

// A swing from the dash and one from the air end 21 frames after their
// press as well; the air's swing turns the blade at the feet while its area
// rises with the body.
TEST_F(SwordTest, DashCutsAndJumpAttacksEndOnTheirTwentyFirstFrame)
{
	gGAMEDATA.Item |= 1 << ITEM_DASH;
	gGAMEDATA.SelItem = ITEM_DASH;
	PlaceHero("@PLAYER POS 100 100 VEC_R");
	Press(CTLBIT_B);
	Frames(3);
	ASSERT_EQ(State(), &CPlayer::Dash);
	Press(CTLBIT_A);
	EXPECT_EQ(State(), &CPlayer::Swing);
	EXPECT_EQ(gPLAYER.nState, PLAYER_SWING);
	EXPECT_EQ(FrameBitsGo(1), 21);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EndStage();

	PlaceHero("@PLAYER POS 100 100 VEC_R");
	Press(CTLBIT_C);
	Press(CTLBIT_A);
	Frame();  // frame 2, 3 pixels up
	ASSERT_EQ(gPLAYER.pSprite->cPrm.oy, -3);
	EXPECT_EQ(CornersOf(Blade()), Quad({95, 95, 103, 103}, {95, 71, 71, 95}));  // as on the ground
	EXPECT_EQ(RectOf(Area()), (AreaRect{96, 85, 24, 8}));                       // 3 above the ground's
	EXPECT_EQ(FrameBitsGo(2), 21);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
}

TEST_F(SwordTest, TheLevelChoosesTheFramesButNotTheirSize)
{
	const struct {
		int32_t nItems;
		uint16_t nRestV;   // the upright row
		uint16_t nRightV;  // the row facing right, 24 x 8
	} cases[] = {
		{0, 224, 232},
		{SWORD2, 200, 208},
		{SWORD3, 176, 184},
		{SWORD2 | SWORD3, 176, 184},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nItems);
		gGAMEDATA.Item = c.nItems;
		PlaceHero("@PLAYER POS 100 100 VEC_R");
		const CMapSpritePrm& s = Sword()->pSprite->cPrm;
		EXPECT_EQ(s.u, 184);
		EXPECT_EQ(s.v, c.nRestV);
		Press(CTLBIT_A);
		Frames(4);
		EXPECT_EQ(s.u, 192);
		EXPECT_EQ(s.v, c.nRightV);
		EXPECT_EQ(RectOf(Area()).w, 24);
		EXPECT_EQ(RectOf(Area()).h, 8);
		EndStage();
	}

	// A sword taken in the area counts from spell 70 naming it.
	gGAMEDATA.Item = 0;
	PlaceHero("@PLAYER POS 100 100 VEC_R");
	const CMapSpritePrm& s = Sword()->pSprite->cPrm;
	gGAMEDATA.Item = SWORD2;
	Frame();
	EXPECT_EQ(s.v, 224);
	CastItemGet(26);
	Frame();
	EXPECT_EQ(s.v, 200);
	gGAMEDATA.Item |= SWORD3;
	CastItemGet(5);
	Frame();
	EXPECT_EQ(s.v, 200);
	CastItemGet(27);
	Frame();
	EXPECT_EQ(s.v, 176);
}

TEST_F(SwordTest, TheSwingsEndShootsTheBeamOnlyAtFullLifeWithTheSecondSword)
{
	const struct {
		int32_t nItems;
		int32_t nLife;
		bool bBeam;
	} cases[] = {
		{SWORD2, 6, true},
		{SWORD2 | SWORD3, 6, true},
		{SWORD3, 6, false},
		{SWORD2, 5, false},
		{0, 6, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nItems + c.nLife);
		gGAMEDATA.Item = c.nItems;
		gGAMEDATA.LifeMax = 6;
		gGAMEDATA.Life = c.nLife;
		PlaceHero("@PLAYER POS 100 100 VEC_R");
		Press(CTLBIT_A);
		Frames(8);
		SoundsPlayed();
		Frame();  // 10
		EXPECT_EQ(SoundsPlayed(), c.bBeam ? std::vector<int>{SE_BEAM} : std::vector<int>{});
		Frames(11);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{});
		EndStage();
	}
}

// What lies in the cell ahead when the swing ends: facing right from
// (100, 100) the probe is at (118, 92), cell (7, 5).
TEST_F(SwordTest, TheSwingsEndRingsOnAWallAndCutsGrass)
{
	const struct {
		const char* name;
		uint8_t nChip;
		bool bSolidWater;
		bool bRing;
		uint8_t nAfter;
	} cases[] = {
		{"a wall", CHIP_WALL, false, true, CHIP_WALL},
		{"grass", CHIP_GRASS, false, false, 1},
		{"deep water", CHIP_WATER, true, false, CHIP_WATER},
		{"floor", CHIP_FLOOR, false, false, CHIP_FLOOR},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		if (c.bSolidWater) HanteiData.SetShape(CHIP_WATER, 1);
		PlaceHero("@PLAYER POS 100 100 VEC_R", [&] { MapB.SetChip(c.nChip, 7, 5); });
		Press(CTLBIT_A);
		Frames(8);
		SoundsPlayed();
		EXPECT_EQ(MapB.GetChip(7, 5), c.nChip);
		Frame();  // 10
		EXPECT_EQ(SoundsPlayed(), c.bRing ? std::vector<int>{SE_DING} : std::vector<int>{});
		EXPECT_EQ(MapB.GetChip(7, 5), c.nAfter);
		EndStage();
		SetChipAttributes();
	}
}

// The hero starts dying in the fifth frame of a swing: the bits go at once
// and the area leaves the attack group; from then every fourth counted
// frame the frame sprite steps a pixel across the facing, shows the next
// row and turns the blade by 0.1; 60 counted frames end the spin.
TEST_F(SwordTest, TheDyingHeroEndsTheSwingAndTheSwordSpins)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	Press(CTLBIT_A);
	Frames(3);
	gPLAYER.SetState(PLAYER_DYING);
	Frame();  // 5
	EXPECT_FALSE(Swinging());
	EXPECT_EQ(gAPPWORK.PlayerState, (int32_t)PLAYER_DYING);
	EXPECT_TRUE(CHitArea::IsGroup(&Area(), HITGROUP_NEUTRAL));
	const struct {
		int nFrame;
		AreaRect cArea;
	} turns[] = {
		{9, {101, 92, 8, 24}},    // row 1, lifted 8
		{13, {94, 100, 24, 8}},   // row 2, 8 to the left
		{17, {95, 100, 24, 8}},   // row 3
		{21, {104, 92, 8, 24}},   // row 0
		{65, {107, 100, 24, 8}},  // the 15th turn, row 3
	};
	int nFrame = 5;
	QuadCorners cBlade = CornersOf(Blade());
	for (const auto& t : turns) {
		SCOPED_TRACE(t.nFrame);
		while (nFrame < t.nFrame) {
			Frame();
			++nFrame;
			const bool bTurn = (nFrame - 5) % 4 == 0;
			EXPECT_EQ(CornersOf(Blade()) != cBlade, bTurn) << nFrame;
			cBlade = CornersOf(Blade());
		}
		EXPECT_EQ(RectOf(Area()), t.cArea);
		EXPECT_FALSE(BladeHidden());
	}
	Frames(30);
	EXPECT_EQ(RectOf(Area()), turns[4].cArea);
	EXPECT_EQ(CornersOf(Blade()), cBlade);
}

TEST_F(SwordTest, TheSwordIsPutAwayWhileTheHandsAreFullAndBlinksWithTheBody)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	const QuadCorners cRest = CornersOf(Blade());
	for (uint32_t nBits : {PLAYER_HANDS_BUSY, PLAYER_ITEM_GET, PLAYER_ITEM_POSE}) {
		SCOPED_TRACE(nBits);
		gPLAYER.SetState(nBits);
		Frame();
		EXPECT_TRUE(BladeHidden());
		Frame();
		EXPECT_TRUE(BladeHidden());
		EXPECT_EQ(Sword()->pSprite->cPrm.x, 100);  // at the hero's feet
		EXPECT_EQ(Sword()->pSprite->cPrm.y, 100);
		gPLAYER.ClearState(nBits);
		Frame();
		EXPECT_FALSE(BladeHidden());
		EXPECT_EQ(CornersOf(Blade()), cRest);
	}
	gPLAYER.nInvincible = 20;
	for (int i = 0; i < 12; ++i) {
		Frame();
		EXPECT_EQ(BladeHidden(), (gPLAYER.pSprite->cPrm.flags & SPR_HIDE) != 0) << i;
	}
}

// Whatever the hero's arms are doing when it starts to die (at rest, the
// sword put away by full hands, a sub-item held up or an item got, a swing
// or a jump setting the shield aside) the swing ends, the blade shows and
// spins 15 turns from the sword's count, and the shield blocks no more.
TEST_F(SwordTest, DyingInAnyStateOfTheArmsSpinsTheSwordAndStopsTheShield)
{
	const struct {
		const char* pName;
		std::function<void()> fnBefore;
		uint32_t nState;  // the hero's then
	} cases[] = {
		{"at rest", [] {}, 0},
		{"carrying",
			[this] {
				MapB.SetChip(CHIP_STONE, 6, 7);  // before the hero's feet
				Press(CTLBIT_A);
				Frames(25);
			},
			PLAYER_HANDS_BUSY},
		{"holding a sub-item up", [this] { Press(CTLBIT_B); Frame(); }, PLAYER_ITEM_POSE},
		{"holding an item got up", [this] { CPlayer::SendMsg(PLAYER_REQ_ITEM_GET, 26, 0); Frames(2); },
			PLAYER_ITEM_GET},
		{"swinging", [this] { Press(CTLBIT_A); Frames(3); }, PLAYER_SWING},
		{"jumping", [this] { Press(CTLBIT_C); Frames(3); }, PLAYER_AIRBORNE},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		gGAMEDATA.Item = 1 << SUBITEM_BOOMERANG;
		gGAMEDATA.SelItem = SUBITEM_BOOMERANG;
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		c.fnBefore();
		ASSERT_EQ(gPLAYER.nState, c.nState);
		gPLAYER.SetState(PLAYER_DYING);
		Frame();
		EXPECT_FALSE(Swinging());
		EXPECT_TRUE(CHitArea::IsGroup(&Area(), HITGROUP_NEUTRAL));
		EXPECT_EQ(gPLAYER.pShield->cHitArea.nKind & HITKIND_HARD, 0u);
		int nTurns = 0;
		QuadCorners cBlade = CornersOf(Blade());
		for (int i = 0; i < 80; ++i) {
			Frame();
			EXPECT_FALSE(BladeHidden()) << i;
			nTurns += CornersOf(Blade()) != cBlade;
			cBlade = CornersOf(Blade());
		}
		EXPECT_EQ(nTurns, 15);
		// Stopped for good, also once the other bits have gone.
		gPLAYER.ClearState(~0u);
		Frames(15);
		EXPECT_EQ(gPLAYER.pShield->cHitArea.nKind & HITKIND_HARD, 0u);
		EndStage();
	}
}

// Without room for its frame sprite, blade, outline or draw task the sword
// gives back what it took: no sprite, task, area or receiver is left.
TEST_F(SwordTest, ASwordThatCannotHaveItsPartsLeavesNothing)
{
	BuildStage();
	const int nReceivers = CountReceivers(GAME_EVENT_ITEM_GET);
	for (int nFree : {0, 1, 2}) {
		SCOPED_TRACE(nFree);
		ExpectNothingLeft(nFree, false, [] { return CSword::Create(&gPLAYER); });
	}
	ExpectNothingLeft(3, true, [] { return CSword::Create(&gPLAYER); });
	EXPECT_EQ(CountReceivers(GAME_EVENT_ITEM_GET), nReceivers);
}

}  // namespace
