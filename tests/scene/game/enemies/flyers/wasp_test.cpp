#include <gtest/gtest.h>

#include <string>

#include "scene/game/items/drop.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

class WaspTest : public MonsTest {
protected:
	static constexpr int ITEM_LAYER = 7;
	static constexpr int FRAGMENT_LAYER = 8;
	static constexpr int EMERGE_FRAMES = 61;
	static constexpr int DIAGONAL_MOVES = 31;  // up-left until the counter first reaches 32
	// The wasps among a process's map sprites of layer 8.
	static std::vector<CMapSpritePrm> WaspsIn(CProcess* pProcess)
	{
		std::vector<CMapSpritePrm> wasps;
		for (const CMapSpritePrm& s : LayerOf(pProcess, MONS_BODY_LAYER).mapSprites)
			if (s.u == 64 && (s.v == 64 || s.v == 72) && s.w == 16 && s.h == 8) wasps.push_back(s);
		return wasps;
	}
	// An attack on the rectangle round (x, y) for a frame, and the frame it is answered in.
	void HitAt(int x, int y, uint32_t nKind)
	{
		{
			TestArea cAttack((float)x - 4, (float)y - 4, 16, 16, HITGROUP_ATTACK, nKind);
			Step();
		}
		Step();
	}
	// Table 0, the game's, read from nPos as the update of that frame reads it.
	static void StartTableZeroAt(int nPos)
	{
		ResetRandom();
		for (int n = 0; n < nPos; ++n) StepRandom();
	}
	// Whether DropItemOrWasp in the effects' process lets a wasp out at table 0's nPos.
	bool LetsAWaspOutAt(int nPos)
	{
		CProcess* pHome = Find("P_EFFECT");
		const size_t nBefore = WaspsIn(pHome).size();
		CContextScope scope(pHome);
		StartTableZeroAt(nPos);
		DropItemOrWasp(100, 80);
		return WaspsIn(pHome).size() > nBefore;
	}
	// The random draws from the start of table 0 where DropItemOrWasp lets a wasp out.
	void SeedForWasp()
	{
		int nPos = 0;
		while (nPos < RANDOM_TABLE_SZ && !LetsAWaspOutAt(nPos)) ++nPos;
		ASSERT_LT(nPos, RANDOM_TABLE_SZ) << "no wasp in the table";
		EndStage();
		BuildMons({});
		StartTableZeroAt(nPos);
	}
	void ExpectBeamBurstAt(const CMapSpritePrm& b)
	{
		const CLayerRecords r = LayerOf(Effect(), FRAGMENT_LAYER);
		ASSERT_EQ(r.mapSprites.size(), 2u);
		for (const CMapSpritePrm& s : r.mapSprites) {
			EXPECT_EQ(s.u, 104);  // beam fragments, flying up
			EXPECT_EQ(s.v, 64);
			EXPECT_NEAR(s.x, b.x, 3);
			EXPECT_LE(s.y, b.y);
			EXPECT_GE(s.y, b.y - 3);
		}
	}
};

TEST_F(WaspTest, APlacedWaspBuzzesAPixelAFrameWithItsShadowEightBelow)
{
	BuildMons({"@MONS WASP 100 80"});
	// Down, its first direction; its counter is the pixels flown.
	for (int n = Body().y - 80; n < 31; ++n) {
		SCOPED_TRACE(n);
		EXPECT_EQ(Body().x, 100);
		EXPECT_EQ(Body().y, 80 + n);
		EXPECT_EQ(Body().v, n / 2 % 2 ? 72 : 64);
		EXPECT_EQ(Shadow().x, Body().x);
		EXPECT_EQ(Shadow().y, Body().y + 8);
		Step();
	}
}

TEST_F(WaspTest, WallsTurnItAndItNeverEntersThem)
{
	BuildMons({"@MONS WASP 200 120"}, [] {
		Fill(11, 6, 14, 13, CHIP_WALL);
		Fill(12, 7, 13, 12, CHIP_FLOOR);
	});
	for (int i = 0; i < 600; ++i) {
		Step();
		ASSERT_FALSE(IsRectBlocked(Body().x, Body().y, 15, 15)) << i;
	}
}

TEST_F(WaspTest, AReleasedWaspFliesUpLeftAndTouchesNothingForSixtyFrames)
{
	BuildMons({"@MONS WASP 100 80 *DEAD BIT(0)"});
	const CMapSpritePrm b = Body();
	const int nFlown = 100 - b.x;
	ASSERT_EQ(80 - b.y, nFlown);
	for (int n = nFlown; n < DIAGONAL_MOVES; ++n) {
		EXPECT_EQ(Body().x, 100 - n);
		EXPECT_EQ(Body().y, 80 - n);
		Step();
	}
	Steps(EMERGE_FRAMES - DIAGONAL_MOVES - 8);
	HitAt(Body().x, Body().y, HITKIND_SWORD);  // the last frames it emerges
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(Bodies(), 1u);
	Steps(6);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(Bodies(), 0u);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

TEST_F(WaspTest, ItDiesIntoTwoBeamFragmentsAndDropsNothing)
{
	for (int i = 0; i < 8; ++i) {
		SCOPED_TRACE(i);
		BuildMons({"@MONS WASP 100 80"});
		SeedRandom(i * 3);
		const CMapSpritePrm b = Body();
		Hit(HITKIND_ARROW);
		EXPECT_EQ(Bodies(), 0u);
		EXPECT_TRUE(LayerOf(Mons(), ITEM_LAYER).mapSprites.empty());
		ExpectBeamBurstAt(b);
		EndStage();
	}
}

// Cut grass and broken walls let a wasp out where they are cut: the sword in
// P_PLAYER, an explosion in P_EFFECT. It lives there, not in P_MONS.
TEST_F(WaspTest, AWaspOutOfADropRollLivesInTheProcessCurrentAtTheCut)
{
	for (const char* pProcess : {"P_PLAYER", "P_EFFECT"}) {
		SCOPED_TRACE(pProcess);
		BuildMons({});
		SeedForWasp();
		CProcess* pHome = Find(pProcess);
		{
			CContextScope scope(pHome);
			DropItemOrWasp(100, 80);
		}

		ASSERT_EQ(WaspsIn(pHome).size(), 1u);
		EXPECT_EQ(Bodies(), 0u);
		Step();
		EXPECT_EQ(WaspsIn(pHome)[0].x, 99);  // it emerges
		EXPECT_EQ(WaspsIn(pHome)[0].y, 79);
		Steps(EMERGE_FRAMES);
		const CMapSpritePrm b = WaspsIn(pHome)[0];
		HitAt(b.x, b.y, HITKIND_SWORD);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
		EXPECT_TRUE(WaspsIn(pHome).empty());
		EndStage();
	}
}

// The game reads table 0 only: over its 300 positions a drop roll lets a wasp
// out about one time in 48.
TEST_F(WaspTest, TheGamesRandomTableLetsAWaspOutAboutOnceIn48Rolls)
{
	BuildMons({});
	int nOut = 0;
	for (int nPos = 0; nPos < RANDOM_TABLE_SZ; ++nPos) nOut += LetsAWaspOutAt(nPos);
	EXPECT_GE(nOut, 4);
	EXPECT_LE(nOut, 9);
	EndStage();
}

// The real sword cutting grass: one roll in 48 lets a wasp out of the cell,
// in the hero's process.
TEST_F(WaspTest, TheSwordCuttingGrassSometimesLetsAWaspOutInTheHerosProcess)
{
	bool bOut = false;
	for (int nPos = 0; nPos < RANDOM_TABLE_SZ && !bOut; ++nPos) {
		Build("@PLAYER POS 100 100 VEC_R", {}, {}, [] { MapB.SetChip(CHIP_GRASS, 7, 5); });
		StartTableZeroAt(nPos);
		Step(CTLBIT_A);
		Steps(9);  // the swing's end cuts the cell ahead, (7, 5)
		ASSERT_NE(MapB.GetChip(7, 5), CHIP_GRASS);
		bOut = !WaspsIn(Find("P_PLAYER")).empty();
		if (bOut) {
			EXPECT_EQ(WaspsIn(Find("P_PLAYER"))[0].x, 7 * 16);  // at the cell's corner
			EXPECT_EQ(WaspsIn(Find("P_PLAYER"))[0].y, 5 * 16);
			EXPECT_TRUE(WaspsIn(Mons()).empty());
			Step();
			EXPECT_EQ(WaspsIn(Find("P_PLAYER"))[0].x, 7 * 16 - 1);  // emerging up-left
		}
		EndStage();
	}
	EXPECT_TRUE(bOut);
}

}  // namespace
