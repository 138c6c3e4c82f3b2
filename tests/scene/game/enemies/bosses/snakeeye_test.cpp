#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "scene/game/enemies/bosses/snakeeye.h"
#include "scene/soundslot.h"
#include "tests/fixtures/chaintest.h"

namespace {

constexpr int EYE_TEST_LAG = 8;  // records between one eye and the next

class SnakeEyeTest : public ChainTest {
protected:
	CSnakeEye* MakeChain(const char* pLabel = nullptr)
	{
		CSnakeEye* p = Make([&] { return CSnakeEye::Create(200, 120, pLabel); });
		EXPECT_NE(p, nullptr);
		return p;
	}
	static std::vector<CSnakeEye*> Links(CSnakeEye* pHead)
	{
		std::vector<CSnakeEye*> links;
		for (CSnakeEye* p = pHead; p; p = p->pFollower) links.push_back(p);
		return links;
	}
	// A blow on the middle of an eye's 8 x 8 area.
	void StrikeEye(const CSnakeEye* p, uint32_t nKind)
	{
		Strike(p->cHitArea.x + 3, p->cHitArea.y + 3, 2, 2, nKind);
	}
	// Steps until the eye stands clear of the others.
	void StepUntilClear(CSnakeEye* pHead, const CSnakeEye* pEye)
	{
		for (int n = 0; n < 1000; ++n) {
			int nOver = 0;
			for (const CSnakeEye* o : Links(pHead))
				nOver += IsRectOverlap((int)pEye->cHitArea.x + 3, (int)pEye->cHitArea.y + 3, 2, 2, (int)o->cHitArea.x,
					(int)o->cHitArea.y, 8, 8);
			if (nOver == 1) return;
			Step();
		}
		ADD_FAILURE() << "the eye never stood clear";
	}
};

TEST_F(SnakeEyeTest, FiveEyesAreMadeOnOnePointTheLabelOnTheLast)
{
	CSnakeEye* p = MakeChain("*DEAD");
	const std::vector<CSnakeEye*> links = Links(p);
	ASSERT_EQ(links.size(), (size_t)SNAKEEYE_LINKS);
	const std::vector<CMapSpritePrm> sprites = Sprites();
	ASSERT_EQ(sprites.size(), 5u);
	for (const CMapSpritePrm& s : sprites) {
		EXPECT_EQ(s.x, 200);
		EXPECT_EQ(s.y, 120);
		EXPECT_EQ(s.u, 128);
		EXPECT_EQ(s.v, 136);
		EXPECT_EQ(s.w, 8);
	}
	for (size_t i = 0; i < links.size(); ++i) {
		EXPECT_EQ(links[i]->nHp, 1);
		EXPECT_EQ(links[i]->pLeader, i ? links[i - 1] : nullptr);
		EXPECT_STREQ(links[i]->szLabel, i + 1 == links.size() ? "*DEAD" : "");
	}
}

// The head a pixel a frame, turning every 64 frames and at walls, its eye
// opening a frame every 8; each eye behind it lies where the one before it
// was 8 frames ago, its own eye as it was made.
TEST_F(SnakeEyeTest, TheHeadWandersAPixelAFrameAndEachEyeFollowsEightRecordsLate)
{
	CSnakeEye* p = MakeChain();
	Fill(11, 8, 14, 8, CHIP_WALL);  // a wall below it
	const std::vector<CSnakeEye*> links = Links(p);
	std::vector<std::vector<CMapSpritePrm>> frames = {Sprites()};
	bool bTurned = false;
	for (int n = 1; n <= 300; ++n) {
		SCOPED_TRACE(n);
		Step();
		const std::vector<CMapSpritePrm> now = Sprites();
		const CMapSpritePrm& was = frames.back()[0];
		const int nMoved = std::abs(now[0].x - was.x) + std::abs(now[0].y - was.y);
		ASSERT_LE(nMoved, 1);
		bTurned |= nMoved == 0;  // a wall turned it
		ASSERT_GE(now[0].y + 7, 0);
		ASSERT_LT(now[0].y + 7, 128);  // never into the wall's row
		ASSERT_EQ(now[0].u, 128 + 8 * (n / 8 % 4));
		for (size_t k = 1; k < now.size(); ++k) {
			const CMapSpritePrm& lead = frames[(size_t)std::max(0, n - EYE_TEST_LAG)][k - 1];
			ASSERT_EQ(now[k].x, lead.x) << "eye " << k;
			ASSERT_EQ(now[k].y, lead.y) << "eye " << k;
			ASSERT_EQ(now[k].u, 128) << "eye " << k;
			ASSERT_EQ(links[k]->cHitArea.x, now[k].x);
		}
		frames.push_back(now);
	}
	EXPECT_TRUE(bTurned);
}

// A head alive for longer than a 16-bit count: the eye opens a frame every
// 8 frames straight on, and the counter counts on without wrapping.
TEST_F(SnakeEyeTest, TheEyeKeepsItsEightFramePeriodPastASixteenBitCount)
{
	CSnakeEye* p = MakeChain();
	p->nCount = INT16_MAX - 35;  // it shows its next frame in its 4th step, its 44th passes 16 bits
	uint16_t u = Sprites()[0].u;
	for (int n = 1; n <= 80; ++n) {
		SCOPED_TRACE(n);
		Step();
		const uint16_t now = Sprites()[0].u;
		EXPECT_EQ(now != u, n % 8 == 4);
		u = now;
	}
	EXPECT_EQ(p->nCount, INT16_MAX - 35 + 80);
}

// Only the front eye can be hurt: any blow but fire alone kills it. A blow
// on an eye behind it clinks once.
TEST_F(SnakeEyeTest, AnyBlowButFireKillsTheFrontEyeAndTheOthersOnlyClink)
{
	const struct {
		uint32_t nKind;
		bool bKills;
	} CASES[] = {
		{HITKIND_FIRE, false},
		{HITKIND_SWORD, true},
		{HITKIND_SWORD | HITKIND_FIRE, true},
		{HITKIND_ARROW, true},
		{HITKIND_BOOMERANG, true},
		{HITKIND_EXPLOSION, true},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nKind);
		CSnakeEye* p = MakeChain();
		StepUntilClear(p, p);
		PlatformAudioTakeLog();
		StrikeEye(p, c.nKind);
		EXPECT_EQ(Sprites().size(), c.bKills ? 4u : 5u);
		EXPECT_EQ(SoundsPlayed(), c.bKills ? std::vector<int>{SE_KILL} : std::vector<int>{});
		EndStage();
	}
	CSnakeEye* p = MakeChain();
	CSnakeEye* pTail = Links(p).back();
	StepUntilClear(p, pTail);
	PlatformAudioTakeLog();
	{
		TestArea cAttack(pTail->cHitArea.x + 3, pTail->cHitArea.y + 3, 2, 2, HITGROUP_ATTACK, HITKIND_SWORD);
		Steps(2);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
		Steps(3);
		EXPECT_TRUE(SoundsPlayed().empty());
	}
	EXPECT_EQ(Sprites().size(), 5u);
}

// The front eye dies: the one behind it, marked in its own record, stands a
// frame (never reading the freed one, whose memory is poisoned here) and then
// leads from where it stands, with its own direction and counter; the eyes
// behind follow it. The label runs when the fifth eye dies.
TEST_F(SnakeEyeTest, WhenTheFrontEyeDiesTheNextLeadsAndTheLabelWaitsForTheLast)
{
	CSnakeEye* p = MakeChain("*DEAD");
	for (int nKilled = 0; nKilled < SNAKEEYE_LINKS; ++nKilled) {
		SCOPED_TRACE(nKilled);
		StepUntilClear(p, p);
		CSnakeEye* pNext = p->pFollower;
		StrikeEye(p, HITKIND_SWORD);
		ASSERT_EQ(Sprites().size(), (size_t)(SNAKEEYE_LINKS - 1 - nKilled));
		PoisonFreeMemory(Mons());
		if (!pNext) break;
		EXPECT_EQ(ScrGetWvar(0), 0);
		const CMapSpritePrm was = Sprites()[0];
		const int16_t nCount = pNext->nCount;
		Step();
		EXPECT_EQ(pNext->pLeader, nullptr);
		EXPECT_EQ(Sprites()[0].x, was.x);  // it stands this frame
		EXPECT_EQ(Sprites()[0].y, was.y);
		EXPECT_EQ(pNext->nCount, nCount);
		Step();
		EXPECT_EQ(pNext->nCount, nCount + 1);  // counting on as the head
		EXPECT_EQ(std::abs(Sprites()[0].x - was.x) + std::abs(Sprites()[0].y - was.y), 1);
		p = pNext;
	}
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_TRUE(Sprites().empty());
}

}  // namespace
