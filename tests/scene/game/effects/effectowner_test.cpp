/*
 * Checks who owns an effect once its maker is gone. Effects made from P_PLAYER must run on to
 * their ends and still act on the map after that process is killed and its memory is overwritten,
 * whereas a price lives in the caller's own process and must die with it. Both tests make their
 * objects first, then call the helper that swaps the process, then run frames and compare the
 * effect process's counts with those taken at the start.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "system/gosservice/dirtables.h"
#include "system/memory/mcb.h"
#include "system/process.h"
#include "system/processsize.h"
#include "tests/fixtures/effecttest.h"

namespace {


// Effects whose makers end while they live: the caller's process is killed
// and another one takes its memory and fills it with other bytes.
class EffectOwnerTest : public EffectTest {
protected:
	// The order matters: the address is noted while the process still exists, the kill is carried
	// out by a kernel update, and only then is the new process started.
	void KillCallerAndReuseItsMemory()
	{
		void* pMemory = pProcess_->Mcb1Buff;
		KillProcess("P_PLAYER", 0);
		GosUpdate();
		ASSERT_EQ(nullptr, Find("P_PLAYER"));
		// The same sizes as P_PLAYER let the new process fit the memory just given back; the
		// address check below proves that it really got it.
		StartProcess("P_OTHER", P_PLAYER_SIZE.nPoolBytes, P_PLAYER_SIZE.nTcbCount, P_PLAYER_SIZE.nTcbWorkSize,
			P_PLAYER_SIZE.nSpriteCount, P_PLAYER_SIZE.nSpriteWorkSize, nullptr, &CTaskPool::EndTaskProc, 0,
			nullptr, 0);
		GosUpdate();
		CProcess* pOther = Find("P_OTHER");
		ASSERT_NE(nullptr, pOther);
		ASSERT_EQ(pMemory, pOther->Mcb1Buff);
		// Takes blocks of each size until none is left, halving from 4096 down to 32 bytes, so the
		// pool is almost wholly filled with 0xA5. An effect still reading the old caller's memory
		// would then show wrong values instead of stale but correct ones.
		for (size_t n = 4096; n >= 32; n /= 2)
			while (void* p = pOther->cMcb.Alloc(n)) std::memset(p, 0xA5, n);
	}
};

TEST_F(EffectOwnerTest, EffectsRunToTheirEndsAfterTheProcessThatMadeThemIsGone)
{
	HanteiData.SetAttr(CHIP_BUSH, MAPCHR_ATR_BURN);
	HanteiData.SetAttr(CHIP_CRACKED, MAPCHR_ATR_BREAK);
	MapB.SetChip(CHIP_BUSH, 2, 2);
	MapB.SetChip(CHIP_CRACKED, 6, 2);
	const uint32_t nPool = EffectPoolUsed();
	const int nSprites = EffectFreeSprites();
	// The picture the after-image shows is held by the caller.
	FrameCell* pRow = nullptr;
	// The fire at (30, 28) looks at (34, 36), (42, 36), (42, 44) and (34, 44) when it goes out,
	// all in the bush's cell (2, 2). The blast at (88, 24) has sample points at x 96 and 104 and y
	// 32 and 40, all in the cracked cell (6, 2), which gives one pair of stones.
	InProcess([&] {
		// The row lies in the caller's pool so that the overwriting hits it; the after-image must
		// keep showing 96, 0 all the same.
		pRow = static_cast<FrameCell*>(pProcess_->cMcb.Alloc(sizeof(FrameCell)));
		*pRow = FrameCell{0, 96, 0, 16, 24};
		CZanzou::Create(60.0f, 60.0f, 20, *pRow, 4);
		CStoneHahen::Create(60, 60, DIR8_R);
		CRipple::Create(60, 60);
		CMeatHahen::Create(60, 60, 1.4f, 1.4f);
		CFireObj::Create(30, 28, -1, FIREOBJ_LONG);
		CExplosion::Create(88, 24);
	});
	EXPECT_EQ(8, nSprites - EffectFreeSprites()) << "six effects and the two stones of the blast";
	KillCallerAndReuseItsMemory();  // two frames

	const CLayerRecords cImages = EffectLayer(4);
	ASSERT_EQ(1u, cImages.mapSprites.size());
	ExpectPicture(cImages.mapSprites[0], 96, 0, 16, 24, 0);
	EXPECT_EQ(nSprites - 8, EffectFreeSprites());
	// Long enough for the slowest chain: the blast takes 64 frames, and the long fire 31 plus 32
	// for the puff it leaves.
	Frames(100);
	EXPECT_EQ(1, MapB.GetChip(2, 2)) << "the fire burnt the bush";
	EXPECT_EQ(1, MapB.GetChip(6, 2)) << "the explosion broke the wall";
	EXPECT_EQ(nSprites, EffectFreeSprites());
	EXPECT_EQ(nPool, EffectPoolUsed());
	EXPECT_EQ(0, EffectLiveTasks());
}

// The effect process's free sprites are counted before and after: they must be the same, since the
// price takes its three sprites from the item's process.
TEST_F(EffectOwnerTest, APriceDiesWithTheProcessOfItsItemAndNothingElse)
{
	const int nEffectSprites = EffectFreeSprites();
	CEffNumeral* pPrice = nullptr;
	InProcess([&] { pPrice = CEffNumeral::Create(40, 48, 30, 0, 7); });
	ASSERT_NE(nullptr, pPrice);
	EXPECT_EQ(3u, Layer(7).mapSprites.size()) << "made in the item's process";
	KillCallerAndReuseItsMemory();
	Frames(40);
	EXPECT_EQ(nEffectSprites, EffectFreeSprites());
	EXPECT_EQ(0, EffectLiveTasks());
}

}  // namespace
