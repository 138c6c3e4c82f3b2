#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/enemies/casters/witch.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int WITCH_HIDDEN = 181;  // frames from the last of the vanish to the placing
constexpr int WITCH_BLINK = 61;
constexpr int WITCH_CAST = 30;     // frames into the attack
constexpr int WITCH_SE_FIREBALL = 16, WITCH_SE_BOLT = 28;
constexpr int WITCH_LAYER_FALL = 4;  // falling slimes and rocks
constexpr uint16_t WITCH_U = 192, WITCH_V = 64;

class WitchTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		LoadSounds({WITCH_SE_FIREBALL, WITCH_SE_BOLT});
	}

	static bool IsShown() { return !(Body().flags & SPR_HIDE); }
	static bool IsTouchable() { return IsMonsInRect(-1e5f, -1e5f, 2e5f, 2e5f); }
	// Its facing, 0 down .. 3 right, from the picture.
	static int Facing() { return (Body().u - WITCH_U) / 32 * 2 + (Body().v - WITCH_V) / 32; }
	// Steps until the witch is placed beside the hero: it leaves its corner.
	int StepUntilPlaced(int nMax = 400)
	{
		const CMapSpritePrm b = Body();
		for (int n = 1; n <= nMax; ++n) {
			Step();
			if (Body().x != b.x || Body().y != b.y) return n;
		}
		ADD_FAILURE() << "never placed";
		return 0;
	}
	// The witch stands and can be hit: it was placed and blinked in.
	void StepIntoTheAttack()
	{
		StepUntilPlaced();
		Steps(WITCH_BLINK);
		ASSERT_TRUE(IsTouchable());
	}
	// The layer-8 sprites after the body: its spells.
	static std::vector<CMapSpritePrm> Spells()
	{
		std::vector<CMapSpritePrm> s = LayerOf(Mons(), MONS_BODY_LAYER).mapSprites;
		if (!s.empty()) s.erase(s.begin());
		return s;
	}
};

// A whole cycle from the placing on: 61 frames blinking in (two shown, two
// hidden, untouchable), 61 standing (touchable; the spell on the 30th), 61
// blinking out, then hidden until the next placing 364 frames after the first.
TEST_F(WitchTest, ItHidesBlinksInStandsCastingAndBlinksOutEvery364Frames)
{
	BuildMons({"@MONS WITCH 0 200 120"});
	EXPECT_FALSE(IsShown());
	StepUntilPlaced();
	std::string blinks, touchable;
	int nCastAt = 0;
	for (int n = 1; n <= 3 * WITCH_BLINK; ++n) {
		Step();
		blinks += IsShown() ? '#' : '.';
		touchable += IsTouchable() ? '#' : '.';
		if (!nCastAt && !Spells().empty()) nCastAt = n;
	}
	std::string blinkIn, blinkOut;  // two frames on, two off, from the second and the first
	for (int k = 1; k <= 60; ++k) {
		blinkIn += k % 4 >= 2 ? '#' : '.';
		blinkOut += k == 1 || k % 4 <= 1 ? '#' : '.';
	}
	EXPECT_EQ(blinks, blinkIn + '#' + std::string(61, '#') + blinkOut + '.');
	EXPECT_EQ(touchable, std::string(60, '.') + std::string(61, '#') + std::string(62, '.'));
	EXPECT_EQ(nCastAt, WITCH_BLINK + WITCH_CAST);
	EXPECT_EQ(StepUntilPlaced() + 3 * WITCH_BLINK, 364);
}

// It comes back facing the hero: above or below it within 63 pixels, 8
// left of its point, or 24 higher within 79 to the right or left.
TEST_F(WitchTest, ItComesBackBesideTheHeroFacingIt)
{
	bool seen[4] = {};
	for (uint32_t nSeed = 0; nSeed < 40; ++nSeed) {
		BuildMons({"@MONS WITCH 0 200 120"});
		Steps(WITCH_HIDDEN - 10);
		SeedRandom(nSeed);
		StepUntilPlaced();
		const int x = Body().x, y = Body().y, px = gAPPWORK.PlayerX, py = gAPPWORK.PlayerY;
		SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
		const int nFacing = Facing();
		ASSERT_GE(nFacing, 0);
		ASSERT_LE(nFacing, 3);
		seen[nFacing] = true;
		switch (nFacing) {
		case 0:
		case 1:
			EXPECT_EQ(x, px - 8);
			EXPECT_LE(nFacing == 0 ? py - y : y - py, 63);
			EXPECT_GE(nFacing == 0 ? py - y : y - py, 0);
			break;
		default:
			EXPECT_EQ(y, py - 24);
			EXPECT_LE(nFacing == 2 ? x - px : px - x, 79);
			EXPECT_GE(nFacing == 2 ? x - px : px - x, 0);
		}
		EndStage();
	}
	for (bool b : seen) EXPECT_TRUE(b);
}

// Each type's tint, and its spell on the attack's 30th frame: the bolt and
// the fireball and beam from 16 under its corner straight ahead, the slime
// and the rock falling within 16 pixels of the hero. Another type casts the bolt.
TEST_F(WitchTest, EachTypeCastsItsSpellWithItsTint)
{
	const struct {
		int nType;
		uint32_t nColour;
		bool bTint;
		uint16_t u, v;  // the spell's picture
		int nLayer;
		std::vector<int> sounds;
	} TYPES[] = {
		{0, 0x80FFFFFF, false, 192, 48, MONS_BODY_LAYER, {WITCH_SE_BOLT}},
		{1, 0x80FF0000, true, 64, 240, MONS_BODY_LAYER, {WITCH_SE_FIREBALL}},
		{2, 0x8000FF00, true, 144, 48, WITCH_LAYER_FALL, {}},
		{3, 0x800000FF, true, 128, 240, MONS_BODY_LAYER, {}},
		{4, 0x80FF00FF, true, 224, 112, WITCH_LAYER_FALL, {}},
		{7, 0x80FFFFFF, false, 192, 48, MONS_BODY_LAYER, {WITCH_SE_BOLT}},
	};
	for (const auto& t : TYPES) {
		SCOPED_TRACE(t.nType);
		BuildMons({("@MONS WITCH " + std::to_string(t.nType) + " 200 120").c_str()});
		EXPECT_EQ(Body().color, t.nColour);
		EXPECT_EQ((Body().flags & SPR_COLOR) != 0, t.bTint);
		StepIntoTheAttack();
		const CMapSpritePrm b = Body();
		Steps(WITCH_CAST - 1);
		EXPECT_TRUE(Spells().empty());
		EXPECT_TRUE(LayerOf(Mons(), WITCH_LAYER_FALL).mapSprites.empty());
		SoundsPlayed();
		Step();
		EXPECT_EQ(SoundsPlayed(), t.sounds);
		const std::vector<CMapSpritePrm> spells =
			t.nLayer == MONS_BODY_LAYER ? Spells() : LayerOf(Mons(), t.nLayer).mapSprites;
		ASSERT_EQ(spells.size(), 1u);
		const CMapSpritePrm s = spells[0];
		EXPECT_EQ(s.u, t.u);
		EXPECT_EQ(s.v, t.v);
		if (t.nLayer == MONS_BODY_LAYER) {
			EXPECT_EQ(s.x, b.x);
			EXPECT_EQ(s.y, b.y + 16);
		} else {
			const int nHalf = s.w / 2;  // the rock is centred on its spot
			const int dx = s.x + (s.w == 32 ? nHalf : 0) - gAPPWORK.PlayerX;
			const int dy = s.y + (s.w == 32 ? nHalf : 0) - gAPPWORK.PlayerY;
			EXPECT_GE(dx, -16);
			EXPECT_LT(dx, 16);
			EXPECT_GE(dy, -16);
			EXPECT_LT(dy, 16);
		}
		EndStage();
	}
}

// The bolt, the fireball and the beam fly the way it faces, toward the
// hero, which ends those that start on it.
TEST_F(WitchTest, ItsShotsFlyTheWayItFaces)
{
	const int STEP[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
	for (int nType : {0, 1, 3}) {
		int nFlown = 0;
		for (uint32_t nSeed = 0; nSeed < 6; ++nSeed) {
			SCOPED_TRACE(std::to_string(nType) + " seed " + std::to_string(nSeed));
			BuildMons({("@MONS WITCH " + std::to_string(nType) + " 200 120").c_str()});
			Steps(WITCH_HIDDEN - 10);
			SeedRandom(nSeed * 3);
			StepUntilPlaced();
			Steps(WITCH_BLINK + WITCH_CAST);
			ASSERT_EQ(Spells().size(), 1u);
			const CMapSpritePrm s0 = Spells()[0];
			Steps(2);
			if (!Spells().empty()) {
				const CMapSpritePrm s1 = Spells()[0];
				const int dx = s1.x - s0.x, dy = s1.y - s0.y, nFacing = Facing();
				EXPECT_GT(dx * STEP[nFacing][0] + dy * STEP[nFacing][1], 0);
				EXPECT_EQ(dx * STEP[nFacing][1] - dy * STEP[nFacing][0], 0);
				++nFlown;
			}
			EndStage();
		}
		EXPECT_GE(nFlown, 3) << nType;
	}
}

// Hidden, blinking in and blinking out it is out of reach: hits do nothing
// and its cycle goes on; its touch hurts only while it stands.
TEST_F(WitchTest, OnlyWhileItStandsItIsHitAndItsTouchHurts)
{
	BuildMons({"@MONS WITCH 0 200 120"});
	Hit(HITKIND_SWORD, -8, -8, 40, 48);
	StepUntilPlaced();
	for (int n = 0; n < WITCH_BLINK - 1; n += 2) Hit(HITKIND_SWORD, -8, -8, 40, 48);  // blinking in
	EXPECT_TRUE(SoundsPlayed().empty());
	Step();
	ASSERT_TRUE(IsTouchable());
	std::string felt;
	const CMapSpritePrm b = Body();
	for (int n = 1; n <= WITCH_BLINK; ++n) {
		TestArea cHero(b.x, b.y, 16, 32, HITGROUP_PLAYER, 0);
		Step();
		felt += cHero.cArea.nHit & HitFrom(HITGROUP_MONS) ? '#' : '.';
	}
	EXPECT_EQ(felt, std::string(60, '#') + '.');
	SoundsPlayed();
	for (int n = 0; n < WITCH_BLINK - 1; n += 2) Hit(HITKIND_SWORD, -8, -8, 40, 48);  // blinking out
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(StepUntilPlaced(), 364 - 3 * WITCH_BLINK + 1);
}

// A boomerang stuns it for 60 frames from the last boomerang hit, then it
// blinks out; struck before its 30th frame it casts nothing in that cycle.
TEST_F(WitchTest, ABoomerangStunsItSixtyFramesFromTheLastAndTheSpellIsLost)
{
	BuildMons({"@MONS WITCH 0 200 120"});
	StepIntoTheAttack();
	Steps(5);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	Steps(30);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	const CMapSpritePrm b = Body();
	int nStill = 0;
	while (IsTouchable() && nStill < 100) {
		Step();
		++nStill;
		ASSERT_EQ(Body().x, b.x);
	}
	EXPECT_EQ(nStill, 61);  // 60 after the hit's answer, and the one it leaves in
	EXPECT_TRUE(Spells().empty());
	Steps(WITCH_BLINK);
	EXPECT_FALSE(IsShown());
	EXPECT_TRUE(Spells().empty());
}

// A hurt witch of any tint flashes white while it is pushed back for five
// frames, gets its tint back on the sixth and blinks out.
TEST_F(WitchTest, AHurtWitchFlashesWhiteAndGetsItsTintBack)
{
	BuildMons({"@MONS WITCH 1 200 120"});
	StepIntoTheAttack();
	Hit(HITKIND_SWORD, -4, 8, 9, 8);  // from its left
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_EQ(Body().color, 0x80FFFFFFu);
	EXPECT_TRUE(IsFlashing());
	int x = Body().x;
	for (int n = 1; n <= 5; ++n) {
		SCOPED_TRACE(n);
		Step();
		EXPECT_GT(Body().x, x);
		x = Body().x;
		EXPECT_EQ(Body().color, 0x80FFFFFFu);
	}
	Step();
	EXPECT_EQ(Body().x, x);
	EXPECT_EQ(Body().color, 0x80FF0000u);
	EXPECT_TRUE(IsFlashing());
	EXPECT_FALSE(IsTouchable());
	Steps(WITCH_BLINK);
	EXPECT_FALSE(IsShown());
}

}  // namespace
