/*
 * Holds each creator to a budget of sprites, tasks and pool memory. A table says in which process
 * the effect is made, what it takes and how long it lives, and the tests compare snapshots of the
 * processes' pools before the call, after it and at the end. The other tests take away what a
 * creator needs: sprites, tasks or memory, the effect process itself, or the room to switch to it.
 * A creator must then leave no trace: no resource taken, no sound and, where probed, no hit area.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/framecell.h"
#include "scene/game/effects/bom.h"
#include "scene/game/effects/effect.h"
#include "scene/game/stage/effectfactory.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/memory/mcb.h"
#include "system/process.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/effecttest.h"

namespace {


// Every creator, what it takes and how long what it makes lives: the frame
// of the kernel in which its sprites go back, counted from the call made
// before the first frame.
struct EffectCase {
	const char* pName;
	void (*pMake)();
	bool bInEffect;  // made in P_EFFECT, else in the caller's process
	int nSprites;
	bool bBlock;     // its record takes a pool block
	int nLife;       // 0: it stays (a torch puffs smoke)
	// These are still held in frame nLife: a fire is gone in frame 11, but its puff then holds one
	// sprite.
	int nLeft;       // sprites of what it leaves behind when it ends
};

// The torch must stay the last case made in P_EFFECT: it lives on and its puffs keep changing that
// process's counts, which would upset the exact comparisons of an effect after it. The price stays
// too, but holds a constant three sprites in the caller's process, so the later cases can still be
// measured against it.
const EffectCase EFFECT_CASES[] = {
	{"slime", [] { CSlimHahen::Create(40, 40, 1.4f, -1.4f); }, true, 1, false, 9, 0},
	{"flesh", [] { CMeatHahen::Create(40, 40, -1.4f, 1.4f); }, true, 1, false, 9, 0},
	{"beam", [] { CBeamHahen::Create(40, 40, 1.0f, 1.0f); }, true, 1, false, 16, 0},
	{"hero's shot", [] { CPlayerBeamHahen::Create(40, 40, -1.0f, 1.0f); }, true, 1, false, 16, 0},
	{"stone", [] { CStoneHahen::Create(40, 40, 4); }, true, 1, false, 48, 0},
	{"spark", [] { CSwordHit::Create(40, 40); }, true, 1, false, 12, 0},
	{"slash", [] { CSwordZan::Create(40, 40, 3); }, true, 1, false, 11, 0},
	{"small explosion", [] { CExplosionMin::Create(40, 40); }, true, 1, false, 16, 0},
	{"smoke", [] { CSmoke::Create(40, 40); }, true, 1, false, 56, 0},
	{"puff", [] { CSmokeMin::Create(40, 40, 0); }, true, 1, false, 32, 0},
	{"drop", [] { CMizushibuki::Create(40, 40, 1, 0, 0); }, true, 1, false, 16, 0},
	{"ripple", [] { CRipple::Create(40, 40); }, true, 1, false, 49, 0},
	{"leaf", [] { CFallenLeaf::Create(40, 40, 1); }, true, 1, false, 61, 0},
	{"sparkle", [] { CBrightness::Create(40, 40); }, true, 1, false, 31, 0},
	{"after-image", [] { CZanzou::Create(40.5f, 40.5f, 10, BODY_ROW, 4); }, true, 1, false, 11, 0},
	{"explosion", [] { CExplosion::Create(40, 40); }, true, 1, true, 64, 0},
	{"fire", [] { CFireObj::Create(40, 40, -1, 0); }, true, 1, true, 11, 1},
	{"torch", [] { CFireObj::Create(40, 40, -1, FIREOBJ_TORCH); }, true, 1, true, 0, 0},
	{"rising number", [] { CEffNumeral::Create(40, 40, 105, 1, 7); }, false, 3, false, 31, 0},
	{"price", [] { CEffNumeral::Create(40, 40, 105, 0, 7); }, false, 3, false, 0, 0},
	{"slow flash", [] { CFlash::Create(0); }, false, FLASH_LAYER_NUM, false, 52, 0},
	{"fast flash", [] { CFlash::Create(1); }, false, FLASH_LAYER_NUM, false, 32, 0},
	{"light circle", [] { CLightCircle::Create(40, 40); }, false, 1, false, 21, 0},
	{"hero's bomb", [] { CBom::Create(40, 40, -1, BOM_HERO); }, false, 2, false, 145, 0},
};

// What a process holds: free sprites, live tasks, pool bytes in use.
struct Holding {
	int nSprites;
	int nTasks;
	uint32_t nPool;

	// Compares all three members, so a single leaked sprite, task or byte makes two snapshots
	// differ.
	bool operator==(const Holding&) const = default;
};

Holding HoldingOf(const CProcess* p)
{
	uint32_t nUsed = 0, nFree = 0;
	p->cMcb.GetUsage(&nUsed, &nFree);
	return Holding{p->cSpriteMgr.GetFreeCount(), p->cTaskPool.GetLiveCount(), nUsed};
}

// Used in failure messages to show the counts found.
std::string Text(const Holding& h)
{
	return std::to_string(h.nSprites) + " sprites free, " + std::to_string(h.nTasks) + " tasks, " +
		std::to_string(h.nPool) + " bytes";
}

class EffectPoolsTest : public EffectTest {
protected:
	// The process whose pools the case is expected to draw on.
	CProcess* Home(const EffectCase& c) { return c.bInEffect ? pEffect_ : pProcess_; }

	// Calls the creator as a step of P_PLAYER; the caller's process is current again after it.
	void Make(const EffectCase& c)
	{
		InProcess([&] {
			c.pMake();
			EXPECT_EQ(pProcess_, GOS.GetContext()) << c.pName;
		});
	}

	// Leaves nFree sprite nodes of the process.
	static void TakeSprites(CProcess* p, int nFree)
	{
		// Sprites are created with p as the current process, and the scope ends the switch on
		// return.
		CContextScope cScope(p);
		while (p->cSpriteMgr.GetFreeCount() > nFree) p->cSpriteMgr.Create<CMapSprite>();
	}
	static void TakeTasks(CProcess* p)
	{
		// Fills each task slot of the process with an idle task, so that the next creation finds
		// none.
		CContextScope cScope(p);
		while (p->cTaskPool.GetLiveCount() < p->cTaskPool.GetTcbCount()) CreateTask(&Idle, 3);
	}
	// Takes every byte of the pool, largest blocks first.
	static void TakeMemory(CProcess* p)
	{
		// Starts at 1 MiB and halves down to single bytes, so that gaps too small for one size are
		// taken by a later one. The loop ends because 1 / 2 is 0.
		for (size_t n = 1u << 20; n >= 1; n /= 2)
			while (p->cMcb.Alloc(n)) {}
	}
	// No probe of the hero's or the enemies' group meets an area of what was
	// made, only the other probe.
	void ExpectNoArea(const char* pName)
	{
		// Bits 1 to 8 of the hit word; other bits are left out of the comparison.
		constexpr uint32_t GROUP_BITS = 0x1FE;
		// Both probes cover 160 x 120 pixels from the origin and so the place at (40, 40) where
		// the table makes things. They also overlap each other, so each must carry exactly the bit
		// of the other's group; a further bit would come from an area left behind.
		Probe cHero(HITGROUP_PLAYER, 0, 0, 160, 120);
		Probe cMons(HITGROUP_MONS, 0, 0, 160, 120);
		ResolveHits();
		EXPECT_EQ(HitFrom(HITGROUP_MONS), cHero.cArea.nHit & GROUP_BITS) << pName;
		EXPECT_EQ(HitFrom(HITGROUP_PLAYER), cMons.cArea.nHit & GROUP_BITS) << pName;
	}
};

// The snapshots are taken anew for each case, because cases that stay are still holding their
// resources when the next one starts.
TEST_F(EffectPoolsTest, EachEffectLivesInItsProcessForItsFramesAndGivesAllBack)
{
	for (const EffectCase& c : EFFECT_CASES) {
		SCOPED_TRACE(c.pName);
		CProcess* pHome = Home(c);
		const Holding cCaller = HoldingOf(pProcess_);
		const Holding cBefore = HoldingOf(pHome);
		Make(c);
		if (c.bInEffect) {
			EXPECT_EQ(cCaller, HoldingOf(pProcess_)) << "the caller's pools are not used";
		}
		const Holding cMade = HoldingOf(pHome);
		EXPECT_EQ(cBefore.nSprites - c.nSprites, cMade.nSprites);
		EXPECT_EQ(cBefore.nTasks + 1, cMade.nTasks);
		// The pool must grow exactly when the table says that a block is taken, so an unexpected
		// allocation fails as well.
		EXPECT_EQ(c.bBlock, cMade.nPool > cBefore.nPool);
		if (c.nLife == 0) {
			Frames(300);
			// Bounds instead of equality, since the torch adds a sprite and a task for each puff
			// while it burns.
			EXPECT_LE(HoldingOf(pHome).nSprites, cMade.nSprites) << "it stays";
			EXPECT_GE(HoldingOf(pHome).nTasks, cMade.nTasks) << "it stays";
			continue;
		}
		Frames(c.nLife - 1);
		EXPECT_EQ(cMade.nSprites, HoldingOf(pHome).nSprites) << "still there in frame " << c.nLife - 1;
		Frames(1);
		// For the fire, one sprite fewer than before is free here, because its puff has just
		// begun.
		EXPECT_EQ(cBefore.nSprites - c.nLeft, HoldingOf(pHome).nSprites) << "gone in frame " << c.nLife;
		EXPECT_EQ(cBefore.nPool, HoldingOf(pHome).nPool);
		// A puff lives 32 frames, so 40 are enough for the fire's to end before the full
		// comparison.
		Frames(40);  // and anything it left
		EXPECT_EQ(cBefore, HoldingOf(pHome)) << Text(HoldingOf(pHome));
	}
}

// Runs each case once for each shortage, and for sprites once for each number below what it needs:
// the bomb with 0 and with 1 free. A creator that gets some of its sprites but not all must give
// the first ones back.
TEST_F(EffectPoolsTest, ACreatorWithoutTheSpritesTaskOrBlockItNeedsMakesNothing)
{
	enum Lack { NO_SPRITE, NO_TASK, NO_MEMORY };
	for (const EffectCase& c : EFFECT_CASES) {
		for (Lack eLack : {NO_SPRITE, NO_TASK, NO_MEMORY}) {
			// Every number of free sprites short of what it needs.
			for (int nFree = 0; nFree < (eLack == NO_SPRITE ? c.nSprites : 1); ++nFree) {
				SCOPED_TRACE(std::string(c.pName) + " lacking " +
					(eLack == NO_SPRITE ? "sprites, free " + std::to_string(nFree) :
					 eLack == NO_TASK   ? std::string("tasks") :
										  std::string("memory")));
				// Emptied pools would spoil the next combination, so each one starts with new
				// processes. The process is looked up after SetUp, as a pointer read before
				// TearDown would be out of date.
				TearDown();
				SetUp();
				CProcess* pHome = Home(c);
				if (eLack == NO_SPRITE) TakeSprites(pHome, nFree);
				if (eLack == NO_TASK) TakeTasks(pHome);
				if (eLack == NO_MEMORY) TakeMemory(pHome);
				// Lets the filling settle before the snapshots are taken.
				Frames(1);
				const Holding cBefore = HoldingOf(pHome);
				const Holding cCaller = HoldingOf(pProcess_);
				// The counters of the hero's bombs and fires. One raised by a creator that then
				// fails would use up a shot of the hero's without anything to bring it down again.
				const int nShots = gAPPWORK.nShotBom + gAPPWORK.nShotFire;
				// Begins only after the pools are filled, so the assertions counted come from the
				// creator and the frame after it, not from using up the pools.
				CAssertCapture cAsserts;
				Make(c);
				Frames(1);
				// An empty memory pool does not stop an effect that needs no block; there is
				// nothing to compare then.
				const bool bMade = eLack == NO_MEMORY && !c.bBlock;
				if (bMade) continue;  // its record needs no block
				EXPECT_EQ(cBefore, HoldingOf(pHome)) << Text(HoldingOf(pHome));
				if (c.bInEffect) {
					EXPECT_EQ(cCaller, HoldingOf(pProcess_));
				}
				EXPECT_EQ(nShots, gAPPWORK.nShotBom + gAPPWORK.nShotFire);
				EXPECT_TRUE(SoundsPlayed().empty());
				EXPECT_GT(cAsserts.Count(), 0u) << "the shortage is reported";
				ExpectNoArea(c.pName);
			}
		}
	}
}

// With P_EFFECT gone the creators must give up, not fall back on the process that is current.
// Cases made in the caller's process do not depend on it and are skipped.
TEST_F(EffectPoolsTest, WithoutAnEffectProcessTheEffectsAreNotMadeAnywhere)
{
	KillProcess("P_EFFECT", 0);
	// The kill takes effect in the kernel update, which the assertion below confirms.
	GosUpdate();
	ASSERT_EQ(nullptr, GetEffectProcess());
	for (const EffectCase& c : EFFECT_CASES) {
		if (!c.bInEffect) continue;
		SCOPED_TRACE(c.pName);
		const Holding cCaller = HoldingOf(pProcess_);
		Make(c);
		Frames(1);
		EXPECT_EQ(cCaller, HoldingOf(pProcess_));
		EXPECT_TRUE(SoundsPlayed().empty());
		ExpectNoArea(c.pName);
	}
}

// The effect process exists here, but the context stack is full, so a creator cannot switch to it.
// One that went on regardless would take its sprite from the caller.
TEST_F(EffectPoolsTest, WhenTheKernelRefusesTheSwitchTheEffectsAreNotMadeInTheCaller)
{
	for (const EffectCase& c : EFFECT_CASES) {
		if (!c.bInEffect) continue;
		SCOPED_TRACE(c.pName);
		const Holding cCaller = HoldingOf(pProcess_);
		const Holding cEffect = HoldingOf(pEffect_);
		CAssertCapture cAsserts;
		// The stack is filled with the caller itself, so the current process stays the same;
		// afterwards it is emptied again, before the next frame runs.
		InProcess([&] {
			while (GOS.GetContextDepth() < GOS_CONTEXT_MAX) GOS.PushContext(pProcess_);
			c.pMake();
			EXPECT_EQ(pProcess_, GOS.GetContext());
			// An unchanged depth shows that the creator did not pop a level it had failed to push.
			EXPECT_EQ(GOS_CONTEXT_MAX, GOS.GetContextDepth());
			while (GOS.GetContextDepth() > 0) GOS.PopContext();
		});
		Frames(1);
		EXPECT_EQ(cCaller, HoldingOf(pProcess_));
		EXPECT_EQ(cEffect, HoldingOf(pEffect_));
		EXPECT_TRUE(SoundsPlayed().empty());
	}
}

}  // namespace
