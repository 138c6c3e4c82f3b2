#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/game/objects/triggers/warpmchr.h"
#include "system/control/controlid.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/triggertest.h"

namespace {

constexpr int WARP_LAYER = 10;

class WarpMchrTest : public TriggerTest {
protected:
	// A warp over cells (10, 10) and (11, 10) with the options, the hero far off.
	void BuildWarp(const char* pOptions, const char* pHero = HERO_AWAY)
	{
		line = std::string("@EFFECT WARPMCHR 10 10 2 1 (2,128,224,32,16) ") + pOptions;
		BuildWith(pHero, {line.c_str()});
		pTag = FindTagByName("WARP1010");
		ASSERT_NE(pTag, nullptr);
	}
	// A body of the hero's group at (x, y) while it lives, on foot or in the air.
	static std::unique_ptr<TestArea> Body(float x, float y, uint32_t nKind = 0)
	{
		return std::make_unique<TestArea>(x, y, 10.f, 10.f, HITGROUP_PLAYER, nKind);
	}
	static std::unique_ptr<TestArea> BodyOn(uint32_t nKind = 0) { return Body(180, 163, nKind); }
	static CMapSpritePrm Picture() { return SpriteOf(Effect(), WARP_LAYER); }
	// The script's resume of the hero and the enemies has been seen.
	static bool IsHeroPaused() { return IsProcessPaused("P_PLAYER") != 0; }

	std::string line;
	CHitTag* pTag = nullptr;
};

TEST_F(WarpMchrTest, ItIsAPictureOnItsCornerCellAndATagNoOneTouches)
{
	for (bool bHidden : {false, true}) {
		SCOPED_TRACE(bHidden);
		BuildWarp(bHidden ? "BIT(0)" : "0");
		const CMapSpritePrm s = Picture();
		EXPECT_EQ(s.x, 160);
		EXPECT_EQ(s.y, 160);
		EXPECT_EQ(s.bank, 2);
		EXPECT_EQ(s.u, 128);
		EXPECT_EQ(s.v, 224);
		EXPECT_EQ(s.w, 32);
		EXPECT_EQ(s.h, 16);
		EXPECT_EQ(s.flags, bHidden ? SPR_HIDE : 0u);
		EXPECT_EQ(pTag->nId, TAGID_SOLID);
		EXPECT_EQ(pTag->nMsg, HITTAG_NO_MSG);
		EXPECT_EQ(pTag->nFlags, TAGFLAG_DISABLED);
		EXPECT_EQ(FindTagInRect(160, 160, 32, 16), nullptr);  // neither blocks nor is touched
		EndStage();
	}
}

TEST_F(WarpMchrTest, TheHerosBodyOnFootAnywhereOnItsCellsRunsTheLabel)
{
	const struct {
		float x, y;
		uint32_t nKind;
		bool bRuns;
	} CASES[] = {
		{152, 163, 0, true},                // reaching into the first cell
		{188, 163, 0, true},                // on the second
		{200, 163, 0, false},               // beside it
		{180, 177, 0, false},               // below it
		{180, 163, HITKIND_AIRBORNE, false},  // jumping over it
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
		BuildWarp("0");
		auto pBody = Body(c.x, c.y, c.nKind);
		Ticks(10);
		EXPECT_EQ(Runs(WARP), c.bRuns ? 1u : 0u);
		pBody.reset();
		EndStage();
		ScrSetWvar(WARP, 0);
	}
}

TEST_F(WarpMchrTest, ItAsksOnceEachTimeTheHeroComesIn)
{
	BuildWarp("0");
	for (int nEntry = 1; nEntry <= 3; ++nEntry) {
		auto pBody = BodyOn();
		// In the first frame's hits, read and asked for in the second, run two frames on.
		EXPECT_EQ(TicksUntilRun(WARP), 4);
		Ticks(60);  // standing on it after the label
		EXPECT_EQ(Runs(WARP), (uint32_t)nEntry);
		EXPECT_FALSE(IsHeroPaused());
		pBody.reset();
		Ticks(2);
	}
	// A jump on the spot is no new entry.
	auto pBody = BodyOn();
	Ticks(10);
	pBody.reset();
	auto pAir = BodyOn(HITKIND_AIRBORNE);
	Ticks(10);
	pAir.reset();
	pBody = BodyOn();
	Ticks(10);
	EXPECT_EQ(Runs(WARP), 4u);
}

TEST_F(WarpMchrTest, TheRealHeroWalkingOnItRunsItOnce)
{
	BuildWarp("0", "@PLAYER POS 170 200 VEC_U");
	Ticks(80, CTLBIT_UP);  // up across row 10 and on
	EXPECT_EQ(Runs(WARP), 1u);
	EXPECT_LT(Py(), 176);
}

TEST_F(WarpMchrTest, MessageFourSwitchesItOffAndOnAgainWhileTheHeroStandsOnIt)
{
	BuildWarp("0");
	pTag->nFlags |= TAGFLAG_MSG2;
	Tick();
	EXPECT_EQ(pTag->nFlags, TAGFLAG_DISABLED);
	auto pBody = BodyOn();
	Ticks(20);
	EXPECT_EQ(Runs(WARP), 0u);  // off: the hero may stand on it
	pTag->nFlags |= TAGFLAG_MSG2;
	// Taken at its next step, it asks at the one after, run two frames on.
	EXPECT_EQ(TicksUntilRun(WARP), 4);
	EXPECT_EQ(Runs(WARP), 1u);
}

TEST_F(WarpMchrTest, AWarpOffFromTheStartWaitsForMessageFour)
{
	BuildWarp("BIT(1)");
	auto pBody = BodyOn();
	Ticks(20);
	EXPECT_EQ(Runs(WARP), 0u);
	pTag->nFlags |= TAGFLAG_MSG2;
	EXPECT_EQ(TicksUntilRun(WARP), 4);
}

TEST_F(WarpMchrTest, MessageTwoShowsOrHidesThePictureOneMessageAStep)
{
	BuildWarp("BIT(0)");
	pTag->nFlags |= TAGFLAG_MSG1 | TAGFLAG_MSG2;
	Tick();
	EXPECT_EQ(Picture().flags, 0u);
	EXPECT_EQ(pTag->nFlags, TAGFLAG_DISABLED | TAGFLAG_MSG2);
	Tick();  // then the switch: off
	EXPECT_EQ(pTag->nFlags, TAGFLAG_DISABLED);
	pTag->nFlags |= TAGFLAG_MSG1;
	Tick();
	EXPECT_EQ(Picture().flags, SPR_HIDE);
	auto pBody = BodyOn();
	Ticks(10);
	EXPECT_EQ(Runs(WARP), 0u);
}

TEST_F(WarpMchrTest, MessagesWaitWhileTheHeroStandsOnAWarpThatIsOn)
{
	BuildWarp("0");
	auto pBody = BodyOn();
	Ticks(10);
	pTag->nFlags |= TAGFLAG_MSG1;
	Ticks(10);
	EXPECT_EQ(Picture().flags, 0u);
	pBody.reset();
	Ticks(2);
	EXPECT_EQ(Picture().flags, SPR_HIDE);
}

TEST_F(WarpMchrTest, TheHerosShotsStopAtIt)
{
	BuildWarp("0");
	TestArea cShot(170, 164, 4, 4, HITGROUP_ATTACK, 0);
	Tick();
	EXPECT_EQ(cShot.cArea.nHit & HitFrom(HITGROUP_TAGGED), HitFrom(HITGROUP_TAGGED));
	EXPECT_EQ(cShot.cArea.nKindRecv & HITKIND_SHOTSTOP, HITKIND_SHOTSTOP);
}

TEST_F(WarpMchrTest, AFullPoolLeavesNothingOfTheWarp)
{
	BuildWith(HERO_AWAY, {});
	ExpectFullPoolLeavesNothing(Effect(), [] { CWarpMchr::Create(10, 10, 1, 1, 2, 128, 224, 32, 32, 0); });
	EXPECT_EQ(FindTagByName("WARP1010"), nullptr);
}

}  // namespace
