/*
 * Tests the fire in its forms: burning in place, burning long, travelling, the hero's own, and the
 * torch. Options passed to the creator choose whom it hurts, how long it burns and whether it
 * counts towards the hero's limit of two. A fire that ends removes its flame, leaves a puff and
 * burns the bushes under it in the same frame, so the tests look just before and just after that
 * frame. The fixture makes the bush burnable, and flames and puffs are told apart by their layers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/effecttest.h"

namespace {

constexpr int FIRE_LAYER = 7;
constexpr int PUFF_LAYER = 0;

class FireTest : public EffectTest {
protected:
	void SetUp() override
	{
		EffectTest::SetUp();
		HanteiData.SetAttr(CHIP_BUSH, MAPCHR_ATR_BURN);
	}
	// Static, so that lambdas without a capture can call it.
	static void Fire(int16_t x, int16_t y, int nDir, int nOption)
	{
		CFireObj::Create(x, y, nDir, nOption);
	}
	// Reads the layer anew on each call, so it must be called again after frames have run.
	std::vector<CMapSpritePrm> Flames() { return EffectLayer(FIRE_LAYER).mapSprites; }
	std::vector<CMapSpritePrm> Puffs() { return EffectLayer(PUFF_LAYER).mapSprites; }
};

// The enemy's probe covers 50 to 57 and the hero's 60 to 67, so they do not meet each other and
// what they receive comes from the fire. A neutral area can be met without any kind being
// received, as for the hero's own fire in place; the same fire travelling does pass on its kind.
TEST_F(FireTest, ItsOptionsDecideWhomItBurns)
{
	const struct {
		int nOption;
		bool bEnemies;  // an enemy gets the fire's hero-attack hit
		bool bHero;     // the hero gets its enemy-attack hit
		bool bNeutral;  // the hero meets a neutral area of it
		uint32_t nKinds;  // what the hero's body receives
	} cases[] = {
		{0, true, true, false, HITKIND_FIRE},
		{FIREOBJ_LONG, true, true, false, HITKIND_FIRE},
		{FIREOBJ_HERO, true, false, true, 0},
		{FIREOBJ_HERO | FIREOBJ_TRAVEL, true, false, true, HITKIND_FIRE},
		{FIREOBJ_SPARE_MONS, false, true, true, HITKIND_FIRE},
		{FIREOBJ_SPARE_HERO, true, false, true, HITKIND_FIRE},
		{FIREOBJ_SPARE_MONS | FIREOBJ_SPARE_HERO, false, false, true, HITKIND_FIRE},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nOption);
		TearDown();
		SetUp();
		InProcess([&] { Fire(40, 40, -1, c.nOption); });
		Probe cMons(HITGROUP_MONS, 50, 50, 8, 8);
		Probe cHero(HITGROUP_PLAYER, 60, 60, 8, 8);  // the fire's 24 x 24 ends at 63
		// The hits are read after one frame has run with both probes in place.
		Frames(1);
		EXPECT_EQ(c.bEnemies ? HitFrom(HITGROUP_ATTACK) : 0u, cMons.cArea.nHit & 0x1FE);
		EXPECT_EQ(c.bEnemies ? HITKIND_FIRE : 0u, cMons.cArea.nKindRecv);
		EXPECT_EQ(c.bHero, (cHero.cArea.nHit & HitFrom(HITGROUP_MONS_ATTACK)) != 0);
		EXPECT_EQ(c.bNeutral, (cHero.cArea.nHit & HitFrom(HITGROUP_NEUTRAL)) != 0);
		EXPECT_EQ(c.nKinds, cHero.cArea.nKindRecv) << "no shot-stop bit from the fire";
	}
}

// Pictures are 24 pixels wide, four to a row, and last two frames each: frame 9 shows picture 4,
// the first of the second row, and frame 10 picture 5. In frame 11 the flame is gone and the puff
// stands 4 pixels lower than the fire did.
TEST_F(FireTest, AFireInPlaceBurns10FramesAndGoesOutInAPuff)
{
	InProcess([] { Fire(40, 40, -1, 0); });
	EXPECT_EQ(std::vector<int>{SE_RUMBLE}, SoundsPlayed());
	const struct {
		int nFrame;
		uint16_t u, v;
	} looks[] = {{0, 0, 0}, {1, 0, 0}, {2, 24, 0}, {9, 0, 24}, {10, 24, 24}};
	int nFrame = 0;
	for (const auto& l : looks) {
		Frames(l.nFrame - nFrame);
		nFrame = l.nFrame;
		ASSERT_EQ(1u, Flames().size()) << "frame " << nFrame;
		const CMapSpritePrm f = Flames()[0];
		ExpectPicture(f, l.u, l.v, 24, 24);
		EXPECT_EQ(40, f.x);
		EXPECT_EQ(-4, f.oy);
		EXPECT_EQ(SPR_PAL8 | SPR_ADD, f.flags);
	}
	EXPECT_TRUE(Puffs().empty());
	Frames(1);
	EXPECT_TRUE(Flames().empty());
	ASSERT_EQ(1u, Puffs().size());
	EXPECT_EQ(40, Puffs()[0].x);
	EXPECT_EQ(44, Puffs()[0].y);
}

TEST_F(FireTest, AFirePotsFireBurns30Frames)
{
	InProcess([] { Fire(40, 40, -1, FIREOBJ_LONG); });
	Frames(30);
	EXPECT_EQ(1u, Flames().size());
	ExpectPicture(Flames()[0], 0, 0, 24, 24);  // the 15 pictures round again
	Frames(1);
	EXPECT_TRUE(Flames().empty());
}

// Direction 0 goes down, 1 up, 2 left and 3 right, while -1 stays in place even with the travel
// option. Ten frames move it ten pixels; in the eleventh it ends without a further step, so the
// puff has the same x.
TEST_F(FireTest, ATravellingFireRunsAPixelAFrameWithItsAreasAndStopsInAPuff)
{
	const struct {
		int nDir;
		int16_t x, y;
	} cases[] = {{0, 40, 50}, {1, 40, 30}, {2, 30, 40}, {3, 50, 40}, {-1, 40, 40}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		TearDown();
		SetUp();
		InProcess([&] { Fire(40, 40, c.nDir, FIREOBJ_HERO | FIREOBJ_TRAVEL); });
		Frames(9);
		// One pixel at the bottom right corner of the 24 x 24 area as it will be in frame 10.
		// Going right, the area ends at 72 in frame 9 and reaches the probe at 73 only with its
		// tenth step.
		Probe cMons(HITGROUP_MONS, c.x + 23, c.y + 23, 1, 1);
		Frames(1);
		ASSERT_EQ(1u, Flames().size());
		EXPECT_EQ(c.x, Flames()[0].x);
		EXPECT_EQ(c.y, Flames()[0].y);
		EXPECT_NE(0u, cMons.cArea.nHit & HitFrom(HITGROUP_ATTACK)) << "its area goes with it";
		Frames(1);
		EXPECT_TRUE(Flames().empty());
		ASSERT_EQ(1u, Puffs().size());
		EXPECT_EQ(c.x, Puffs()[0].x);
		EXPECT_EQ(c.y + 4, Puffs()[0].y);
	}
}

// The limit covers fires in place and travelling ones together. A third is refused without a
// sound, and the count falls again when the fires end.
TEST_F(FireTest, TheHeroHasTwoFiresAtOnce)
{
	InProcess([] {
		Fire(40, 40, -1, FIREOBJ_HERO);
		Fire(80, 40, 3, FIREOBJ_HERO | FIREOBJ_TRAVEL);
	});
	EXPECT_EQ(2, gAPPWORK.nShotFire);
	// Clears the sounds of the first two fires, so that the empty list below speaks for the third
	// alone.
	SoundsPlayed();
	InProcess([] { Fire(120, 40, -1, FIREOBJ_HERO); });
	EXPECT_EQ(2u, Flames().size());
	EXPECT_TRUE(SoundsPlayed().empty());
	InProcess([] { Fire(120, 40, -1, 0); });  // others' fires are not counted
	EXPECT_EQ(3u, Flames().size());
	EXPECT_EQ(2, gAPPWORK.nShotFire);
	// Both of the hero's fires are gone in frame 11, and each must have taken itself off the
	// count, which makes room for a new one.
	Frames(11);
	EXPECT_EQ(0, gAPPWORK.nShotFire);
	InProcess([] { Fire(120, 40, -1, FIREOBJ_HERO); });
	EXPECT_EQ(1u, Flames().size());
	EXPECT_EQ(1, gAPPWORK.nShotFire);
}

// Cells are 16 pixels wide, so the points fall into (0, 1) and (1, 1), two in each. The three
// other bushes touch these cells but hold no point and must stay.
TEST_F(FireTest, AFireGoingOutBurnsTheCellsUnderItsFourPoints)
{
	// A fire at (8, 8) looks at (12, 16), (20, 16), (20, 24) and (12, 24).
	for (const auto& [x, y] : {std::pair{0, 1}, {1, 1}, {0, 0}, {2, 1}, {1, 2}}) MapB.SetChip(CHIP_BUSH, x, y);
	InProcess([] { Fire(8, 8, -1, 0); });
	Frames(10);
	EXPECT_EQ(CHIP_BUSH, MapB.GetChip(0, 1)) << "not while it burns";
	Frames(1);
	EXPECT_EQ(1, MapB.GetChip(0, 1));
	EXPECT_EQ(1, MapB.GetChip(1, 1));
	EXPECT_EQ(CHIP_BUSH, MapB.GetChip(0, 0));
	EXPECT_EQ(CHIP_BUSH, MapB.GetChip(2, 1));
	EXPECT_EQ(CHIP_BUSH, MapB.GetChip(1, 2));
}

// The bush is under the torch, at points where an ordinary fire would burn it when going out; a
// torch does not go out, so the bush stays.
TEST_F(FireTest, ATorchBurnsForEverWithAPuffEvery16FramesAndBurnsNothing)
{
	MapB.SetChip(CHIP_BUSH, 3, 3);
	InProcess([] { Fire(48, 48, -1, FIREOBJ_TORCH); });
	EXPECT_TRUE(SoundsPlayed().empty());
	// Frame 15 shows the sixteenth picture, at 3 x 24 = 72 on both axes; the next frame starts
	// again at the first and makes the first puff.
	Frames(15);
	ExpectPicture(Flames().at(0), 72, 72, 24, 24);  // one picture a frame, all sixteen
	EXPECT_TRUE(Puffs().empty());
	Frames(1);
	ExpectPicture(Flames().at(0), 0, 0, 24, 24);
	ASSERT_EQ(1u, Puffs().size());
	EXPECT_EQ(52, Puffs()[0].x);
	EXPECT_EQ(42, Puffs()[0].y);
	Frames(1);
	EXPECT_EQ(41, Puffs()[0].y) << "it rises every frame";
	// Far longer than an ordinary fire burns; one flame must still be there, and the bush
	// untouched.
	Frames(600);
	EXPECT_EQ(1u, Flames().size());
	EXPECT_EQ(CHIP_BUSH, MapB.GetChip(3, 3));
}

}  // namespace
