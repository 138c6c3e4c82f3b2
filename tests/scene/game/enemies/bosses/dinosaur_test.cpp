#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/chaintest.h"

namespace {

constexpr int DINO_TEST_PIECE_LAG = 12;  // records between one part and the next

class DinosaurTest : public ChainTest {
protected:
	CDinosaur* MakeDinosaur(const char* pLabel = nullptr)
	{
		CDinosaur* p = Make([&] { return CDinosaur::Create(200, 120, pLabel); });
		EXPECT_NE(p, nullptr);
		return p;
	}
	// The head's body sprite and the pieces', head first: the enemies' sprites
	// of layer 8 without the fireballs.
	static std::vector<CMapSpritePrm> Parts()
	{
		std::vector<CMapSpritePrm> parts;
		for (const CMapSpritePrm& s : Sprites())
			if (!(s.flags & SPR_ADD)) parts.push_back(s);
		return parts;
	}
	// A blow on the head's 8 x 8 area.
	void StrikeHead(uint32_t nKind)
	{
		const CMapSpritePrm h = Parts()[0];
		Strike(h.x + 4, h.y + 4, 8, 8, nKind);
	}
	// Steps until the wander has spread the pieces and the head stands clear of them.
	void SpreadOut(CDinosaur* p)
	{
		Steps(120);
		for (int n = 0; n < 1000; ++n) {
			bool bClear = true;
			for (const CBody* b : p->apPieces)
				bClear &= !IsRectOverlap((int)b->cHitArea.x, (int)b->cHitArea.y, 8, 8, (int)p->cHitArea.x,
					(int)p->cHitArea.y, 8, 8);
			if (bClear) return;
			Step();
		}
		ADD_FAILURE() << "the head never stood clear of its pieces";
	}
};

TEST_F(DinosaurTest, ItIsMadeWithFivePiecesStackedOnItsHead)
{
	CDinosaur* p = MakeDinosaur();
	const std::vector<CMapSpritePrm> parts = Parts();
	ASSERT_EQ(parts.size(), 6u);
	EXPECT_EQ(p->nHp, 30);
	for (size_t i = 0; i < parts.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(parts[i].x, 200);
		EXPECT_EQ(parts[i].y, 120);
		EXPECT_EQ(parts[i].u, i == 0 ? 96 : 160);  // each facing down, frame 0
		EXPECT_EQ(parts[i].v, 80);
		EXPECT_EQ(parts[i].w, 16);
	}
	EXPECT_EQ(p->cHitArea.x, 204);
	EXPECT_EQ(p->cHitArea.w, 8);
	EXPECT_EQ(p->cHitArea.nKind & ~HITKIND_SHOTSTOP, 0u);
	for (const CBody* b : p->apPieces) {
		EXPECT_EQ(b->cHitArea.nKind & ~HITKIND_SHOTSTOP, HITKIND_HARD);
		EXPECT_TRUE(CHitArea::IsGroup(&b->cHitArea, HITGROUP_MONS));
	}
	EXPECT_EQ(p->apPieces[3]->bBody, 1);
	EXPECT_EQ(p->apPieces[4]->bBody, 0);
}

// A pixel every fourth frame, a new direction every 64 (and at walls), each
// step recorded; each piece takes the pose recorded 12 records after the
// part before it. At its 181st frame it stops to spit three fireballs, and
// wanders again for 119 frames.
TEST_F(DinosaurTest, ItWalksAPixelEveryFourFramesItsPiecesTwelveRecordsApartThenSpits)
{
	CDinosaur* p = MakeDinosaur();
	std::vector<DinosaurPose> records = {{0, 200, 120}};
	int nShots = 0, nFrame = 0;
	for (int n = 1; n <= 362; ++n) {
		SCOPED_TRACE(n);
		// Wander to frame 180, its exit at 181; spitting at counters 1 to 60, its
		// exit at 61 (frame 242); wandering on from counter 62.
		const bool bWander = n <= 180 || (n >= 243 && n <= 361);
		const bool bShoot = n >= 182 && n <= 241;
		const int nCount = n <= 180 ? n : n - 181;
		if ((bWander || bShoot) && nCount % 8 == 0) nFrame ^= 1;
		const size_t nRecorded = records.size() - 1;  // what the pieces read in this frame
		const CMapSpritePrm h = Parts()[0];
		const int32_t nWrite = p->cHistory.nWrite;
		const size_t nFlying = Shots().size();
		Step();
		const CMapSpritePrm now = Parts()[0];
		const bool bStep = bWander && nCount % 4 == 0;
		ASSERT_EQ(p->cHistory.nWrite != nWrite, bStep);
		if (bStep) records.push_back({p->nDir, now.x, now.y});
		ASSERT_LE(std::abs(now.x - h.x) + std::abs(now.y - h.y), bStep ? 1 : 0);
		ASSERT_EQ(now.u % 32 / 16, nFrame);
		const std::vector<CMapSpritePrm> parts = Parts();
		for (size_t i = 1; i < parts.size(); ++i) {
			const size_t nBack = DINO_TEST_PIECE_LAG * i - 1;
			const DinosaurPose& r = records[nRecorded < nBack ? 0 : nRecorded - nBack];
			ASSERT_EQ(parts[i].x, r.x) << "piece " << i;
			ASSERT_EQ(parts[i].y, r.y) << "piece " << i;
			ASSERT_EQ(parts[i].v, r.nDir % 2 == 0 ? 80 : 96) << "piece " << i;  // down and left, up and right
		}
		const bool bShot = Shots().size() > nFlying;
		ASSERT_EQ(bShot, bShoot && nCount % 16 == 0);
		if (bShot) {
			++nShots;
			EXPECT_EQ(Shots().back().x, now.x);
			EXPECT_EQ(Shots().back().y, now.y);
		}
	}
	EXPECT_EQ(nShots, 3);
}

// Fire alone does nothing and makes no sound; any other blow takes the
// common damage (a bomb's blast every point), SE_HIT and a knock-back.
TEST_F(DinosaurTest, FireAloneIsIgnoredAnyOtherBlowHurtsAndABlastKills)
{
	const struct {
		uint32_t nKind;
		int32_t nSwordBit;
		int32_t nHpAfter;  // 0: killed
	} CASES[] = {
		{HITKIND_FIRE, -1, 30},
		{HITKIND_SWORD, -1, 29},
		{HITKIND_SWORD, ITEMBIT_SWORD3, 27},
		{HITKIND_SWORD | HITKIND_FIRE, ITEMBIT_SWORD2, 28},
		{HITKIND_ARROW, -1, 29},
		{HITKIND_BOOMERANG, -1, 29},
		{HITKIND_BEAM, -1, 29},
		{HITKIND_EXPLOSION, -1, 0},
		{HITKIND_EXPLOSION | HITKIND_FIRE, -1, 0},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nKind);
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		CDinosaur* p = MakeDinosaur();
		SpreadOut(p);
		PlatformAudioTakeLog();
		const size_t nParts = Parts().size();
		StrikeHead(c.nKind);
		const std::vector<int> sounds = SoundsPlayed();
		if (c.nHpAfter == 0) {
			EXPECT_EQ(sounds, std::vector<int>{SE_KILL});
			EXPECT_EQ(Parts().size(), nParts - 1);
		} else {
			EXPECT_EQ(p->nHp, c.nHpAfter);
			EXPECT_EQ(sounds, c.nHpAfter < 30 ? std::vector<int>{SE_HIT} : std::vector<int>{});
			EXPECT_EQ(Parts()[0].flags & SPR_COLOR, 0u);  // the head does not flash
		}
		EndStage();
		gGAMEDATA.Item = 0;
	}
}

// Three frames of push-back by half the vector, recorded for the pieces; then
// it faces the hero and spits for 53 frames, at counters 16, 32 and 48.
TEST_F(DinosaurTest, AKnockBackPushesItThreeFramesThenItFacesTheHeroAndSpitsThrice)
{
	CDinosaur* p = MakeDinosaur();
	SpreadOut(p);
	StrikeHead(HITKIND_SWORD);
	ASSERT_EQ(p->nHp, 29);
	const int16_t nPushX = p->cHitArea.nPushX, nPushY = p->cHitArea.nPushY;
	for (int n = 1; n <= 3; ++n) {
		const CMapSpritePrm h = Parts()[0];
		const int32_t nWrite = p->cHistory.nWrite;
		Step();
		EXPECT_EQ(Parts()[0].x, h.x + (nPushX >> 1)) << n;
		EXPECT_EQ(Parts()[0].y, h.y + (nPushY >> 1)) << n;
		EXPECT_NE(p->cHistory.nWrite, nWrite);
	}
	const size_t nFlying = Shots().size();
	Step();  // the push-back is over: it turns to the hero at (40, 40), up and to its left
	EXPECT_EQ(p->nDir, 2);
	EXPECT_EQ(p->nCount, 7);
	std::vector<int> shots;
	for (int c = 8; c <= 61; ++c) {
		const size_t n = Shots().size();
		Step();
		if (Shots().size() > n) shots.push_back(c);
	}
	EXPECT_EQ(shots, (std::vector<int>{16, 32, 48}));
	EXPECT_GE(Shots().size(), nFlying);
}

// The pieces cannot be hurt: a new blow clinks once.
TEST_F(DinosaurTest, ABlowOnAPieceOnlyClinksOnItsFirstFrame)
{
	CDinosaur* p = MakeDinosaur();
	SpreadOut(p);
	// A piece clear of the other parts.
	const auto clear = [&](const CBody* b) {
		int n = 0;
		for (const CHitArea* o : {&p->cHitArea, &p->apPieces[0]->cHitArea, &p->apPieces[1]->cHitArea,
				 &p->apPieces[2]->cHitArea, &p->apPieces[3]->cHitArea, &p->apPieces[4]->cHitArea})
			n += IsRectOverlap((int)b->cHitArea.x + 3, (int)b->cHitArea.y + 3, 2, 2, (int)o->x, (int)o->y, 8, 8);
		return n == 1;
	};
	const CBody* const* pClear = std::find_if(std::begin(p->apPieces), std::end(p->apPieces), clear);
	ASSERT_NE(pClear, std::end(p->apPieces));
	const CHitArea& a = (*pClear)->cHitArea;
	PlatformAudioTakeLog();
	{
		TestArea cAttack(a.x + 3, a.y + 3, 2, 2, HITGROUP_ATTACK, HITKIND_EXPLOSION);
		Steps(2);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
		Steps(3);
		EXPECT_TRUE(SoundsPlayed().empty());
	}
	EXPECT_EQ(p->nHp, 30);
	EXPECT_EQ(Parts().size(), 6u);
}

// Killed, the head goes with its drop roll, four fragments and the label;
// the pieces, marked dead in their own records, go in their next step with
// SE_KILL each, without reading the freed head (its memory poisoned here),
// each bursting where it stood.
TEST_F(DinosaurTest, ABlastKillsTheHeadAndThePiecesFollowNextFrameWithoutReadingIt)
{
	BuildMons({});
	const int32_t nTasks = LiveMonsTasks();
	const int nSprites = Mons()->cSpriteMgr.GetFreeCount();
	CDinosaur* p = nullptr;
	{
		CContextScope scope(Mons());
		p = CDinosaur::Create(200, 120, "*DEAD");
	}
	SpreadOut(p);
	const std::vector<CMapSpritePrm> parts = Parts();
	{
		TestArea cAttack(parts[0].x + 4, parts[0].y + 4, 8, 8, HITGROUP_ATTACK, HITKIND_EXPLOSION);
		Step();
	}
	PlatformAudioTakeLog();
	Step();  // the head dies: its event is asked for
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(Parts().size(), 5u);
	PoisonFreeMemory(Mons());
	for (int n = 0; n < 10 && Parts().size() == 5u; ++n) Step();  // after the event
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_TRUE(Parts().empty());
	EXPECT_EQ(SoundsPlayed(), std::vector<int>(5, SE_KILL));
	const std::vector<CMapSpritePrm> fragments = Fragments();
	ASSERT_EQ(fragments.size(), 24u);
	for (size_t i = 0; i < parts.size(); ++i) {
		const auto near = [&](const CMapSpritePrm& f) {
			return std::abs(f.x - parts[i].x) <= 6 && std::abs(f.y - parts[i].y) <= 6;
		};
		EXPECT_GE(std::count_if(fragments.begin(), fragments.end(), near), 4) << "part " << i;
	}
	Steps(400);  // the fragments end, and the drops vanish
	EXPECT_EQ(LiveMonsTasks(), nTasks);
	EXPECT_EQ(Mons()->cSpriteMgr.GetFreeCount(), nSprites);
}

}  // namespace
