#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/objects/blocks/movemchr.h"
#include "system/control/controlid.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/objecttest.h"

namespace {

constexpr int BLOCK_LAYER = 10;
constexpr int BLOCK_FLAME_LAYER = 8;
// "*B_D" .. "*B_R" leave 1 .. 4 in WVAR00 and count in WVAR01; "*B_FIRE" counts in WVAR02.
const std::initializer_list<const char*> BLOCK_LABELS = {"*B_D", "@SET WVAR00 1", "@ADD WVAR01 1", "@ENDEVENT", "*B_U",
	"@SET WVAR00 2", "@ADD WVAR01 1", "@ENDEVENT", "*B_L", "@SET WVAR00 3", "@ADD WVAR01 1", "@ENDEVENT", "*B_R",
	"@SET WVAR00 4", "@ADD WVAR01 1", "@ENDEVENT", "*B_FIRE", "@ADD WVAR02 1", "@ENDEVENT"};

class MoveMchrTest : public ObjectTest {
protected:
	// A block named B on cell (10, 10) with the options, the hero far off.
	void BuildBlock(const char* pOptions, const char* pName = "B")
	{
		line = std::string("@EFFECT MOVEMCHR ") + pName + " 10 10 (2,64,160,16,16) " + pOptions;
		Build(HERO_AWAY, {line.c_str()}, BLOCK_LABELS);
		pTag = TagAt(160, 155);
		ASSERT_NE(pTag, nullptr);
	}
	// A frame in which the hero has pushed facing nDir.
	void Push(int nDir, int n = 1)
	{
		for (int i = 0; i < n; ++i) {
			pTag->nFlags |= TAGFLAG_PUSHED;
			pTag->nMsg = (uint8_t)nDir;
			Step();
		}
	}
	// Pushes until the slide has ended; its frames, 0 when it never started.
	int PushThroughSlide(int nDir)
	{
		Push(nDir, 30);
		int nFrames = 0;
		while (IsSliding() && nFrames < 100) {
			Push(nDir);
			++nFrames;
		}
		return nFrames;
	}
	CMapSpritePrm Block() { return SpriteOf(Effect(), BLOCK_LAYER); }

	std::string line;
	CHitTag* pTag = nullptr;
};

TEST_F(MoveMchrTest, TheHeroPushesABlockOneCellInFortyFramesWhileTheEnemiesWait)
{
	Build("@PLAYER POS 140 166 VEC_R", {"@EFFECT MOVEMCHR B 10 10 (2,64,160,16,16) BIT(1,2,3,4)"}, BLOCK_LABELS);
	const CMapSpritePrm rest = Block();
	EXPECT_EQ(rest.x, 160);
	EXPECT_EQ(rest.y, 160);
	EXPECT_EQ(rest.bank, 2);
	EXPECT_EQ(rest.u, 64);
	EXPECT_EQ(rest.v, 160);
	EXPECT_EQ(rest.flags, 0u);
	int nStart = 0;
	for (int i = 1; i <= 120 && !nStart; ++i) {
		Step(CTLBIT_RIGHT);
		if (IsSliding()) nStart = i;
	}
	ASSERT_NE(nStart, 0);
	// The hero walks up to it, presses 21 frames, then pushes; the 30th push moves it.
	EXPECT_EQ(State(), &CPlayer::Push);
	std::vector<int16_t> xs;
	while (IsSliding() && xs.size() < 60) {
		xs.push_back(Block().x);
		Step(CTLBIT_RIGHT);
	}
	// 0.4 pixels a frame: the 40th leaves it a hair short of the cell, the 41st puts it there.
	ASSERT_EQ(xs.size(), 41u);
	EXPECT_EQ(xs[0], 160);
	EXPECT_EQ(xs[3], 161);
	EXPECT_EQ(xs[40], 175);
	EXPECT_EQ(Block().x, 176);
	EXPECT_TRUE(IsEvent());  // its label, which pauses P_MONS on
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 4);
	EXPECT_FALSE(IsProcessPaused("P_MONS"));
	EXPECT_EQ(TagAt(177, 155), FindTagByName("B"));
	EXPECT_EQ(TagAt(160, 155), nullptr);
}

TEST_F(MoveMchrTest, EachWayItSlidesRunsItsLabelAndEndsOnTheCell)
{
	const struct {
		int nDir;
		int16_t x, y;
		uint8_t nLabel;
	} CASES[] = {
		{DIRVEC_D, 160, 176, 1},
		{DIRVEC_U, 160, 144, 2},
		{DIRVEC_L, 144, 160, 3},
		{DIRVEC_R, 176, 160, 4},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nDir);
		BuildBlock("BIT(1,2,3,4,5)");
		const int nFrames = PushThroughSlide(c.nDir);
		EXPECT_GE(nFrames, 40);
		EXPECT_LE(nFrames, 41);
		EXPECT_EQ(Block().x, c.x);
		EXPECT_EQ(Block().y, c.y);
		Steps(3);
		EXPECT_EQ(ScrGetWvar(0), c.nLabel);
		// With option 0x20 it goes on from the new cell.
		EXPECT_GT(PushThroughSlide(c.nDir), 0);
		Steps(3);
		EXPECT_EQ(ScrGetWvar(1), 2);
		EndStage();
		ScrSetWvar(1, 0);
	}
}

TEST_F(MoveMchrTest, NothingMovesItOntoASolidWarpTaggedOrHostileCellNorOffTheMap)
{
	enum What { WALL, WARP, TAGGED, ENEMY, EDGE };
	for (What w : {WALL, WARP, TAGGED, ENEMY, EDGE}) {
		SCOPED_TRACE(w);
		const int nCellX = w == EDGE ? 0 : 10;
		line = "@EFFECT MOVEMCHR B " + std::to_string(nCellX) + " 10 (2,64,160,16,16) BIT(1,2,3,4,5)";
		Build(HERO_AWAY, {line.c_str()}, BLOCK_LABELS, [&] {
			if (w == WALL) MapB.SetChip(CHIP_WALL, 9, 10);
			if (w == WARP) MapB.SetChip(CHIP_WARP, 9, 10);
		});
		pTag = FindTagByName("B");
		ASSERT_NE(pTag, nullptr);
		{
			std::unique_ptr<TestArea> pOther;
			if (w == TAGGED) pOther = std::make_unique<TestArea>(150.f, 166.f, 4.f, 4.f, HITGROUP_TAGGED, 0, TAGID_SOLID);
			if (w == ENEMY) pOther = std::make_unique<TestArea>(140.f, 150.f, 4.f, 4.f, HITGROUP_MONS, 0);
			EXPECT_EQ(PushThroughSlide(DIRVEC_L), 0);
			Push(DIRVEC_L, 30);  // it keeps trying while pushed
			EXPECT_FALSE(IsSliding());
			EXPECT_EQ(Block().x, nCellX * 16);
		}
		if (w != EDGE) {  // the way is free again: the next push moves it at once
			MapB.SetChip(CHIP_FLOOR, 9, 10);
			Push(DIRVEC_L);
			EXPECT_TRUE(IsSliding());
		}
		EndStage();
	}
}

TEST_F(MoveMchrTest, ThePushMustLastThirtyFramesWithoutABreakInAnAllowedWay)
{
	BuildBlock("BIT(3)");  // left only
	Push(DIRVEC_L, 29);
	Step();
	Push(DIRVEC_L, 29);
	EXPECT_FALSE(IsSliding());
	Push(DIRVEC_L);
	EXPECT_TRUE(IsSliding());
	Steps(45);
	for (int nDir : {DIRVEC_D, DIRVEC_U, DIRVEC_R}) EXPECT_EQ(PushThroughSlide(nDir), 0) << nDir;
}

TEST_F(MoveMchrTest, ABlockPushedOnceStaysUntilMessageFourFreesItFromWhereItStands)
{
	BuildBlock("BIT(4)");  // right, once
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 41);
	Steps(3);
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 0);
	pTag->nFlags |= TAGFLAG_TOUCHED;
	Step();
	EXPECT_EQ(pTag->nFlags, 0u);  // a touch of a held block is forgotten
	pTag->nFlags |= TAGFLAG_MSG2;  // "SENDMSG" with bit 2, or a dash
	Step();
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 41);
	EXPECT_EQ(Block().x, 192);
}

TEST_F(MoveMchrTest, AMessageThatCameBeforeTheSlideDoesNotFreeTheBlockAfterIt)
{
	BuildBlock("BIT(4)");
	pTag->nFlags |= TAGFLAG_MSG2;  // a dash into the pushable block: nothing to free
	Step();
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 41);
	Steps(3);
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 0);
	EXPECT_EQ(Block().x, 176);
}

TEST_F(MoveMchrTest, LockedOrWithoutWaysItWaitsForMessageFour)
{
	for (const char* pOptions : {"BIT(0,4)", "BIT(5)"}) {
		SCOPED_TRACE(pOptions);
		BuildBlock(pOptions);
		EXPECT_EQ(PushThroughSlide(DIRVEC_R), 0);
		pTag->nFlags |= TAGFLAG_MSG2;
		Step();
		EXPECT_EQ(PushThroughSlide(DIRVEC_R), pOptions[4] == '0' ? 41 : 0);
		EndStage();
	}
}

TEST_F(MoveMchrTest, ABlockNamedNullRunsNoLabel)
{
	BuildBlock("BIT(4)", "NULL");
	EXPECT_EQ(pTag->szName[0], '\0');
	EXPECT_EQ(PushThroughSlide(DIRVEC_R), 41);
	EXPECT_FALSE(IsEvent());
	EXPECT_FALSE(IsProcessPaused("P_MONS"));
}

TEST_F(MoveMchrTest, ItsAreasLetShotsPassAndTheLowerOnePressesWhatLiesUnderIt)
{
	BuildBlock("BIT(4)");
	TestArea cUnder(160, 170, 2, 2, HITGROUP_NEUTRAL, 0);
	Step();
	EXPECT_EQ(cUnder.cArea.nKindRecv, HITKIND_THROWN);  // from the lower area only
	TestArea cAbove(160, 154, 2, 2, HITGROUP_NEUTRAL, 0);
	Step();
	EXPECT_EQ(cAbove.cArea.nKindRecv, 0u);  // the upper area has no kind, not even the shot stop
}

TEST_F(MoveMchrTest, FireLightsABurnableBlockOnceAndItsFlameGoesWithIt)
{
	for (bool bBurnable : {false, true}) {
		SCOPED_TRACE(bBurnable);
		BuildBlock(bBurnable ? "BIT(4,5,10)" : "BIT(4,5)");
		{
			TestArea cSword(160, 154, 4, 4, HITGROUP_ATTACK, HITKIND_SWORD);
			Steps(3);
		}
		Steps(2);  // gone, so that the fire starts to touch
		EXPECT_EQ(LayerOf(Effect(), BLOCK_FLAME_LAYER).mapSprites.size(), 0u);
		{
			TestArea cFire(160, 154, 4, 4, HITGROUP_ATTACK, HITKIND_FIRE);
			Steps(20);
		}
		EXPECT_EQ(ScrGetWvar(2), bBurnable ? 1 : 0);
		const CLayerRecords flames = LayerOf(Effect(), BLOCK_FLAME_LAYER);
		ASSERT_EQ(flames.mapSprites.size(), bBurnable ? 1u : 0u);
		TestArea cTouch(160, 154, 4, 4, HITGROUP_NEUTRAL, 0);
		Step();
		EXPECT_EQ(cTouch.cArea.nKindRecv & HITKIND_FIRE, bBurnable ? HITKIND_FIRE : 0u);
		if (bBurnable) {
			const CMapSpritePrm f = flames.mapSprites[0];
			EXPECT_EQ(f.flags, SPR_PAL8 | SPR_ADD);
			EXPECT_EQ(f.x, 160);
			EXPECT_EQ(f.y, 146);
			EXPECT_EQ(f.w, 24);
			// A frame of the 16 a frame, four to a row of 24 x 24.
			const auto Cell = [this] {
				const CMapSpritePrm g = SpriteOf(Effect(), BLOCK_FLAME_LAYER);
				return g.u / 24 + 4 * (g.v / 24);
			};
			for (int i = 0; i < 17; ++i) {
				const int k = Cell();
				Step();
				EXPECT_EQ(Cell(), (k + 1) % 16);
			}
			EXPECT_EQ(PushThroughSlide(DIRVEC_R), 41);
			Step();  // the burning task steps before the block's
			const CMapSpritePrm h = SpriteOf(Effect(), BLOCK_FLAME_LAYER);
			EXPECT_EQ(h.x, 176);
			EXPECT_EQ(h.y, 146);
		}
		EndStage();
		ScrSetWvar(2, 0);
	}
}

TEST_F(MoveMchrTest, AFullPoolLeavesNothingOfTheBlock)
{
	BuildBlock("BIT(4)");
	CProcess* pEffect = Effect();
	const int nTasks = pEffect->cTaskPool.GetLiveCount();
	const int nSprites = pEffect->cSpriteMgr.GetFreeCount();
	CAssertCapture asserts;
	FillPool(pEffect);
	{
		CContextScope scope(pEffect);
		CMoveMchr::Create("C", 20, 20, 2, 64, 160, 16, 16, 0x10);
	}
	GiveBack(pEffect);
	EXPECT_GT(asserts.Count(), 0u);
	Step();
	EXPECT_EQ(pEffect->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_EQ(pEffect->cSpriteMgr.GetFreeCount(), nSprites);
	EXPECT_EQ(FindTagByName("C"), nullptr);
}

}  // namespace
