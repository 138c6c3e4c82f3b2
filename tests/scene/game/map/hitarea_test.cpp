#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scene/game/map/hitarea.h"
#include "system/gos.h"
#include "system/process.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"

namespace {

constexpr uint32_t HIT_GROUP_BITS = 0x1FE;  // the partner bits, without the off-screen ones

// Hit groups live for the program: every test starts and ends with them empty,
// so no area of a finished test stays linked.
class HitAreaTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		ResetHitGroups();
	}
	void TearDown() override
	{
		ResetHitGroups();
		KernelTest::TearDown();
	}

	static void Place(CHitArea* pArea, float x, float y, float w, float h, int32_t nGroup, uint32_t nKind = 0)
	{
		CHitArea::Init(pArea, x, y, w, h, nKind);
		ASSERT_EQ(1, CHitArea::Register(pArea, nGroup));
	}

	static uint32_t UsedUnits()
	{
		uint32_t nUsed = 0, nFree = 0;
		GOS.GetContext()->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}
};

TEST_F(HitAreaTest, RegistrationKeepsOneGroupAtATime)
{
	CAssertCapture asserts;
	CHitArea a;
	EXPECT_EQ(HIT_GROUP_MAX, a.nGroup);  // a fresh area is in no group
	EXPECT_EQ(0, CHitArea::ChangeGroup(&a, 2));
	EXPECT_EQ(HIT_GROUP_MAX, a.nGroup);
	EXPECT_EQ(0, CHitArea::Unregister(&a));
	for (int32_t nBad : {-1, 8, 100}) EXPECT_EQ(0, CHitArea::Register(&a, nBad)) << nBad;
	EXPECT_EQ(0u, asserts.Count());

	EXPECT_EQ(1, CHitArea::Register(&a, 3));
	EXPECT_TRUE(CHitArea::IsGroup(&a, 3));
	// A second registration would link the area twice: refused, the first stays.
	EXPECT_EQ(0, CHitArea::Register(&a, 5));
	EXPECT_TRUE(asserts.Has("HIT_GROUP_MAX==pArea->nGroup"));
	EXPECT_TRUE(CHitArea::IsGroup(&a, 3));

	EXPECT_EQ(1, CHitArea::ChangeGroup(&a, 7));
	EXPECT_TRUE(CHitArea::IsGroup(&a, 7));
	// A bad group leaves the area out of every group.
	EXPECT_EQ(0, CHitArea::ChangeGroup(&a, 9));
	EXPECT_EQ(HIT_GROUP_MAX, a.nGroup);
	EXPECT_EQ(1, CHitArea::Register(&a, 0));
	EXPECT_EQ(1, CHitArea::Unregister(&a));
	EXPECT_EQ(HIT_GROUP_MAX, a.nGroup);
	EXPECT_EQ(nullptr, a.prev);
}

TEST_F(HitAreaTest, InitKeepsGroupAndPushAndClearsTheRest)
{
	CHitArea a;
	Place(&a, 0, 0, 8, 8, 1);
	a.nPushX = 3;
	a.nPushY = -4;
	a.nHit = a.nHitOld = a.nHitNew = a.nKindRecv = 0xFF;
	a.nBlow = 9;
	CHitArea::AttachTag(&a, 0, "x");
	CHitArea::Init(&a, 1.5f, 2.5f, 3, 4, 0x20);
	EXPECT_EQ(1, a.nGroup);
	EXPECT_NE(nullptr, a.prev);
	EXPECT_EQ(3, a.nPushX);
	EXPECT_EQ(-4, a.nPushY);
	EXPECT_EQ(nullptr, a.pTag);
	EXPECT_EQ(0x20u | HITKIND_SHOTSTOP, a.nKind);
	EXPECT_EQ(0u, a.nHit | a.nHitOld | a.nHitNew | a.nKindRecv | a.nBlow);
	EXPECT_FLOAT_EQ(1.5f, a.x);
	EXPECT_FLOAT_EQ(4.0f, a.h);
	CHitArea::ClearShotStop(&a);
	EXPECT_EQ(0x20u, a.nKind);
}

// The eight groups by their numbers, and the bit that a partner of each sets
// in a hit word, written out so that a renumbering shows.
TEST(HitGroupTest, GroupsAndPartnerBitsKeepTheirNumbers)
{
	const struct {
		int32_t nGroup;
		int32_t nNumber;
		uint32_t nBit;
	} groups[] = {
		{HITGROUP_PLAYER, 0, 0x2},
		{HITGROUP_MONS, 1, 0x4},
		{HITGROUP_ATTACK, 2, 0x8},
		{HITGROUP_SHIELD, 3, 0x10},
		{HITGROUP_MONS_ATTACK, 4, 0x20},
		{HITGROUP_TAGGED, 5, 0x40},
		{HITGROUP_ITEM, 6, 0x80},
		{HITGROUP_NEUTRAL, 7, 0x100},
	};
	for (const auto& g : groups) {
		EXPECT_EQ(g.nGroup, g.nNumber);
		EXPECT_EQ(HitFrom(g.nGroup), g.nBit) << "group " << g.nNumber;
	}
	EXPECT_EQ(HIT_GROUP_MAX, 8);
}

TEST(HitOverlapTest, RectanglesShareAPixel)
{
	struct Case {
		int32_t x1, y1, w1, h1, x2, y2, w2, h2;
		int expect;
	};
	const Case cases[] = {
		{0, 0, 10, 10, 9, 9, 5, 5, 1},      // one pixel in common
		{0, 0, 10, 10, 10, 0, 5, 10, 0},    // edge to edge
		{0, 0, 10, 10, 0, 10, 10, 5, 0},
		{5, 5, 0, 4, 3, 5, 4, 4, 1},        // width 0 at 5 against 3..6
		{6, 5, 0, 4, 3, 5, 4, 4, 1},        // ... at its last pixel
		{7, 5, 0, 4, 3, 5, 4, 4, 0},        // ... one past it
		{3, 5, 0, 4, 3, 5, 4, 4, 0},        // ... at its first pixel
		{-10, -10, 5, 5, -6, -6, 1, 1, 1},  // signed
		{-10, -10, 5, 5, -5, -6, 1, 1, 0},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(c.expect, IsRectOverlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2)) << c.x1 << "," << c.y1;
		EXPECT_EQ(c.expect, IsRectOverlap(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1));
	}
}

TEST_F(HitAreaTest, AreasTestAsTruncatedPixels)
{
	struct Case {
		float x, w;    // the hero's area on x; the enemy's covers pixel nOther only
		int32_t nOther;
		bool bTouch;
	};
	const Case cases[] = {
		{10.9f, 1, 10, true}, {10.9f, 1, 11, false},  // 10.9 is pixel 10
		{11.2f, 1, 11, true}, {11.2f, 1, 12, false},
		{-0.5f, 1, 0, true},  {-0.5f, 1, -1, false},  // -0.5 is pixel 0, not -1
		{0, 7.9f, 6, true},   {0, 7.9f, 7, false},    // width 7.9 covers 7 pixels
	};
	for (const Case& c : cases) {
		ResetHitGroups();
		CHitArea hero, mons;
		Place(&hero, c.x, 20, c.w, 4, 0);
		Place(&mons, (float)c.nOther, 20, 1, 4, 1);
		ResolveHits();
		EXPECT_EQ(c.bTouch ? 0x4u : 0u, hero.nHit & HIT_GROUP_BITS) << c.x << " w " << c.w << " against " << c.nOther;
		EXPECT_EQ(c.bTouch ? 0x2u : 0u, mons.nHit & HIT_GROUP_BITS);
	}
}

TEST(HitPushTest, PushVectorFromFloatCentres)
{
	struct Case {
		float ax, ay, aw, ah, bx, by, bw, bh;
		int16_t nX, nY;
	};
	const Case cases[] = {
		{20, 20, 0, 0, 0, 0, 0, 0, 6, 6},          // d = 20 + 20 - 10
		{30.5f, 0, 0, 0, 0, 0, 0, 0, 10, 0},
		{0, 0, 8, 8, 30, 0, 9, 8, -10, 0},         // centres 4 and 34.5
		{7, 3, 0, 0, 0, 0, 0, 0, 7, 3},            // d = 9: 7.77 and 3.33
		{-7, -3, 0, 0, 0, 0, 0, 0, -7, -3},        // truncated toward zero
		{0.6f, 5, 0, 0, 0, 0, 0, 0, 1, 10},        // 0.6 of x counts, not a whole pixel
		{0.9f, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0},      // closer than a pixel on both axes
		{10, 10, 4, 4, 10, 10, 4, 4, 0, 0},
	};
	for (const Case& c : cases) {
		int16_t nX = 99, nY = 99;
		CalcPushVector(&nX, &nY, c.ax, c.ay, c.aw, c.ah, c.bx, c.by, c.bw, c.bh);
		EXPECT_EQ(c.nX, nX) << c.ax << "," << c.ay;
		EXPECT_EQ(c.nY, nY) << c.ax << "," << c.ay;
	}
}

// One area in every group, all over one spot with centres apart: each gets the
// bits of the groups it is paired with and keeps the push of its last pair;
// the hero's body that of its last blow.
TEST_F(HitAreaTest, TwelvePairsSetBitsKindsAndTheLastPush)
{
	CHitArea area[HIT_GROUP_MAX];
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g)
		Place(&area[g], 40.0f + 2.0f * g, 60.0f - 2.0f * (g % 3), 20, 20, g, 1u << g);
	ResolveHits();

	struct Expect {
		int32_t nPartners[5];  // groups it touches, -1 ending the list
		int32_t nLast;         // the partner of its last pair in order
	};
	const Expect expect[HIT_GROUP_MAX] = {
		{{1, 4, 5, 6, 7}, 4},    // pairs 1, 2, 6, 9, 10; blows in 2 and 6
		{{0, 2, 3, -1}, 3},      // pairs 2, 3, 5
		{{1, 5, 6, 7, -1}, 5},   // pairs 3, 7, 8, 12
		{{1, 4, -1}, 1},         // pairs 4, 5
		{{0, 3, -1}, 0},         // pairs 4, 6
		{{0, 2, 7, -1}, 2},      // pairs 1, 11, 12
		{{0, 2, -1}, 0},         // pairs 8, 9
		{{0, 2, 5, -1}, 5},      // pairs 7, 10, 11
	};
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g) {
		uint32_t nBits = 0, nKinds = 0;
		for (int32_t p : expect[g].nPartners) {
			if (p < 0) break;
			nBits |= HitFrom(p);
			nKinds |= (1u << p) | HITKIND_SHOTSTOP;
		}
		const CHitArea& a = area[g];
		EXPECT_EQ(nBits, a.nHit) << "group " << g;
		EXPECT_EQ(nBits, a.nHitNew) << "group " << g;
		EXPECT_EQ(nKinds, a.nKindRecv) << "group " << g;
		const CHitArea& b = area[expect[g].nLast];
		int16_t nX, nY;
		CalcPushVector(&nX, &nY, a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h);
		EXPECT_EQ(nX, a.nPushX) << "group " << g;
		EXPECT_EQ(nY, a.nPushY) << "group " << g;
	}
}

TEST_F(HitAreaTest, LaterPairPushWinsAndPartnersPushApart)
{
	CHitArea hero, mons, chest;
	Place(&hero, 50, 50, 10, 10, 0);
	Place(&chest, 40, 50, 12, 10, 5);  // pair 1: centre 9 pixels to the left
	Place(&mons, 50, 58, 10, 10, 1);   // pair 2: 8 pixels below
	ResolveHits();
	EXPECT_EQ(0, hero.nPushX);
	EXPECT_EQ(-10, hero.nPushY);
	EXPECT_EQ(0, mons.nPushX);
	EXPECT_EQ(10, mons.nPushY);
	EXPECT_EQ(-10, chest.nPushX);  // away from the hero
	EXPECT_EQ(0, chest.nPushY);
}

// A knock-back goes away from the blow, whatever else the hero stands on:
// a tagged object, a pickup or a neutral area (its own sword at rest) pushes
// only its own side.
TEST_F(HitAreaTest, TheHerosPushComesFromItsBlowsOnly)
{
	for (int32_t nGroup : {HITGROUP_TAGGED, HITGROUP_ITEM, HITGROUP_NEUTRAL}) {
		SCOPED_TRACE(nGroup);
		ResetHitGroups();
		CHitArea hero, mons, other;
		Place(&hero, 50, 50, 10, 10, HITGROUP_PLAYER);
		Place(&mons, 42, 50, 10, 10, HITGROUP_MONS);   // 8 to the left
		Place(&other, 50, 44, 10, 10, nGroup);          // 6 above
		ResolveHits();
		EXPECT_EQ(10, hero.nPushX);
		EXPECT_EQ(0, hero.nPushY);
		EXPECT_EQ(0, other.nPushX);
		EXPECT_EQ(-10, other.nPushY);
		// Alone with it, the hero keeps the push it had.
		mons.x = 0;
		ResolveHits();
		EXPECT_EQ(10, hero.nPushX);
		EXPECT_EQ(0, hero.nPushY);
		ResetHitGroups();
	}
}

TEST_F(HitAreaTest, HitWordsAcrossFrames)
{
	CHitArea hero, mons;
	Place(&hero, 20, 20, 10, 10, 0);
	Place(&mons, 25, 25, 10, 10, 1, 0x40);
	ResolveHits();
	EXPECT_EQ(0x4u, hero.nHitNew);
	EXPECT_EQ(0x40u | HITKIND_SHOTSTOP, hero.nKindRecv);
	EXPECT_EQ(-6, hero.nPushX);  // centres 5 apart on both axes: d = 8
	EXPECT_EQ(-6, hero.nPushY);
	ResolveHits();  // held: no longer new
	EXPECT_EQ(0x4u, hero.nHit);
	EXPECT_EQ(0x4u, hero.nHitOld);
	EXPECT_EQ(0u, hero.nHitNew);
	mons.x = 60;
	ResolveHits();
	EXPECT_EQ(0u, hero.nHit);
	EXPECT_EQ(0u, hero.nKindRecv);
	EXPECT_EQ(-6, hero.nPushX);  // the last push stays
	EXPECT_EQ(-6, hero.nPushY);
	mons.x = 25;
	ResolveHits();
	EXPECT_EQ(0x4u, hero.nHitNew);

	// An unregistered area keeps its last words.
	CHitArea::Unregister(&hero);
	mons.x = 60;
	ResolveHits();
	EXPECT_EQ(0x4u, hero.nHit);
	EXPECT_EQ(0u, mons.nHit);
}

// A blow hits each enemy at its first touch only, however long it stays or
// often it comes back; the pushes still come from it and it still sees the
// enemy. A second enemy is hit at its own first touch, a new blow hits
// again, and an attack that strikes no blow, or a blow's touch of another
// group, counts at every touch.
TEST_F(HitAreaTest, ABlowHitsEachEnemyAtItsFirstTouchOnly)
{
	CHitArea sword, beam, mons, other, neutral;
	Place(&sword, 20, 20, 10, 10, HITGROUP_ATTACK, HITKIND_SWORD);
	Place(&beam, 100, 100, 10, 10, HITGROUP_ATTACK, HITKIND_BEAM);
	Place(&mons, 25, 25, 10, 10, HITGROUP_MONS);
	Place(&other, 60, 20, 10, 10, HITGROUP_MONS);
	Place(&neutral, 15, 15, 10, 10, HITGROUP_NEUTRAL);
	CHitArea::StartBlow(&sword);
	const auto Hit = [](const CHitArea& a) { return a.nHit & HIT_GROUP_BITS; };
	ResolveHits();
	EXPECT_EQ(0x8u, Hit(mons));
	EXPECT_EQ(HITKIND_SWORD | HITKIND_SHOTSTOP, mons.nKindRecv);
	mons.nPushX = mons.nPushY = 0;
	for (int n = 0; n < 2; ++n) {
		ResolveHits();
		EXPECT_EQ(0u, Hit(mons));
		EXPECT_EQ(0u, mons.nKindRecv);
		EXPECT_EQ(6, mons.nPushX);
		EXPECT_EQ(6, mons.nPushY);
		EXPECT_EQ(0x4u | 0x100u, Hit(sword));
		EXPECT_EQ(0x8u, Hit(neutral));
	}
	mons.x = 45;
	ResolveHits();
	mons.x = 25;
	ResolveHits();
	EXPECT_EQ(0u, Hit(mons));

	sword.x = 55;
	ResolveHits();
	EXPECT_EQ(0x8u, Hit(other));
	ResolveHits();
	EXPECT_EQ(0u, Hit(other));

	CHitArea::StartBlow(&sword);
	ResolveHits();
	EXPECT_EQ(0x8u, other.nHitNew);
	ResolveHits();
	EXPECT_EQ(0u, Hit(other));

	beam.x = 25;
	beam.y = 25;
	for (int n = 0; n < 2; ++n) {
		ResolveHits();
		EXPECT_EQ(0x8u, Hit(mons));
		EXPECT_EQ(HITKIND_BEAM | HITKIND_SHOTSTOP, mons.nKindRecv);
	}
}

TEST_F(HitAreaTest, OffScreenBitsAreNewWhenAnAreaLeaves)
{
	CHitArea mons;
	Place(&mons, 20, 20, 10, 10, 1);
	const uint32_t NEAR_LEFT = HIT_OFFSCREEN | HIT_OFFSCREEN_NEAR | HIT_OFFSCREEN_LEFT;
	struct Frame {
		float x;
		uint32_t nHit, nHitNew;
	};
	const Frame frames[] = {
		{20, 0, 0},
		{-50, NEAR_LEFT, NEAR_LEFT},
		{-60, NEAR_LEFT, 0},
		{-300, HIT_OFFSCREEN | HIT_OFFSCREEN_FAR, HIT_OFFSCREEN_FAR},
		{20, 0, 0},
	};
	for (const Frame& f : frames) {
		mons.x = f.x;
		ResolveHits();
		EXPECT_EQ(f.nHit, mons.nHit) << f.x;
		EXPECT_EQ(f.nHitNew, mons.nHitNew) << f.x;
	}
}

TEST_F(HitAreaTest, NotificationsReachEnemiesAndNeutralsOnce)
{
	CHitArea area[HIT_GROUP_MAX];
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g) Place(&area[g], 10.0f + 30 * (g % 4), 10.0f + 30 * (g / 4), 8, 8, g);
	PostHitNotify(HITKIND_QUAKE);
	PostHitNotify(0x1);
	ResolveHits();
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g) {
		const bool bGets = g == 1 || g == 7;
		EXPECT_EQ(bGets ? HIT_NOTIFY : 0u, area[g].nHit) << g;
		EXPECT_EQ(bGets ? HITKIND_QUAKE | 0x1 : 0u, area[g].nKindRecv) << g;
	}
	ResolveHits();  // delivered once: the mask is empty again
	EXPECT_EQ(0u, area[1].nHit);
	EXPECT_EQ(0u, area[7].nKindRecv);
}

TEST_F(HitAreaTest, ResetEmptiesTheGroups)
{
	CHitArea hero, mons;
	Place(&hero, 20, 20, 10, 10, 0);
	Place(&mons, 20, 20, 10, 10, 1);
	ResetHitGroups();
	ResolveHits();
	EXPECT_EQ(0u, hero.nHit);
	EXPECT_EQ(0, IsMonsInRect(20, 20, 10, 10));
}

TEST_F(HitAreaTest, TagsComeFromTheCurrentPool)
{
	CHitArea a;
	const uint32_t nBefore = UsedUnits();
	CHitTag* pTag = CHitArea::AttachTag(&a, 2, "DOOR001");
	ASSERT_NE(nullptr, pTag);
	EXPECT_TRUE(GOS.GetContext()->cMcb.Contains(pTag));
	EXPECT_EQ(pTag, CHitArea::GetTag(&a));
	EXPECT_EQ(2, pTag->nId);
	EXPECT_STREQ("DOOR001", pTag->szName);
	EXPECT_EQ(0u, pTag->nFlags);
	EXPECT_EQ(HITTAG_NO_MSG, pTag->nMsg);
	EXPECT_TRUE(CHitArea::IsTagEnabled(&a));
	CHitArea::DisableTag(&a);
	EXPECT_EQ(TAGFLAG_DISABLED, pTag->nFlags);
	EXPECT_FALSE(CHitArea::IsTagEnabled(&a));
	CHitArea::EnableTag(&a);
	EXPECT_TRUE(CHitArea::IsTagEnabled(&a));
	CHitArea::FreeTag(&a);
	EXPECT_EQ(nullptr, a.pTag);
	EXPECT_EQ(nBefore, UsedUnits());
}

TEST_F(HitAreaTest, TagNamesAreCutAndAlwaysEnded)
{
	struct Case {
		const char* pName;
		const char* pExpect;
	};
	const std::string s24(24, 'A');
	const std::string s30 = std::string(24, 'B') + "CDEFGH";
	const Case cases[] = {
		{nullptr, ""}, {"", ""}, {"NPC_1", "NPC_1"}, {s24.c_str(), s24.c_str()},
		{s30.c_str(), "BBBBBBBBBBBBBBBBBBBBBBBB"},
	};
	for (const Case& c : cases) {
		CHitArea a;
		CHitTag* pTag = CHitArea::AttachTag(&a, 0, c.pName);
		ASSERT_NE(nullptr, pTag);
		EXPECT_LT(strnlen(pTag->szName, HITTAG_NAME_SZ), (size_t)HITTAG_NAME_SZ);
		EXPECT_STREQ(c.pExpect, pTag->szName);
		CHitArea::FreeTag(&a);
	}
}

TEST_F(HitAreaTest, TagQueriesWalkGroupFiveInOrder)
{
	CHitArea chest, sign, door, mons;
	Place(&chest, 10, 10, 16, 16, 5);
	CHitTag* pChest = CHitArea::AttachTag(&chest, 1, "SAME");
	Place(&sign, 20, 10, 16, 16, 5);
	CHitTag* pSign = CHitArea::AttachTag(&sign, 0, "SAME");
	Place(&door, 100, 10, 16, 16, 5);
	CHitTag* pDoor = CHitArea::AttachTag(&door, 2, "DOOR");
	Place(&mons, 100, 10, 16, 16, 1);
	CHitArea::AttachTag(&mons, 0, "MONS");

	EXPECT_EQ(pChest, FindTagInRect(22, 12, 2, 2));  // both overlap: the first registered
	EXPECT_EQ(pSign, FindTagInRectExcept(22, 12, 2, 2, &chest));
	EXPECT_EQ(nullptr, FindTagInRectExcept(8, 12, 4, 2, &chest));
	EXPECT_EQ(pChest, FindTagInRect(25.9f, 12, 1, 1));  // pixel 25, the chest's last
	EXPECT_EQ(pSign, FindTagInRect(26.1f, 12, 1, 1));
	EXPECT_EQ(pDoor, FindTagInRect(110, 20, 1, 1));
	EXPECT_EQ(nullptr, FindTagInRect(50, 50, 4, 4));
	EXPECT_EQ(pChest, FindTagByName("SAME"));
	EXPECT_EQ(nullptr, FindTagByName("same"));
	EXPECT_EQ(nullptr, FindTagByName("MONS"));  // only group 5
	EXPECT_EQ(nullptr, FindTagByName(nullptr));

	// A disabled tag is found by name but not by place.
	CHitArea::DisableTag(&door);
	EXPECT_EQ(pDoor, FindTagByName("DOOR"));
	EXPECT_EQ(nullptr, FindTagInRect(110, 20, 1, 1));

	EXPECT_EQ(1, IsMonsInRect(115.5f, 25.5f, 1, 1));
	EXPECT_EQ(0, IsMonsInRect(116, 25, 1, 1));
	EXPECT_EQ(0, IsMonsInRect(20, 10, 16, 16));  // group 5 is no enemy
}

void CollectArea(const CHitArea* pArea, void* pUser)
{
	static_cast<std::vector<const CHitArea*>*>(pUser)->push_back(pArea);
}

TEST_F(HitAreaTest, EachAreaOfAGroupIsWalkedInOrder)
{
	CHitArea a, b, c;
	Place(&a, 0, 0, 4, 4, 4);
	Place(&b, 10, 0, 4, 4, 1);
	Place(&c, 20, 0, 4, 4, 4);
	std::vector<const CHitArea*> seen;
	ForEachHitArea(4, &CollectArea, &seen);
	EXPECT_EQ(seen, (std::vector<const CHitArea*>{&a, &c}));
	for (int32_t nBad : {-1, 8}) {
		seen.clear();
		ForEachHitArea(nBad, &CollectArea, &seen);
		EXPECT_TRUE(seen.empty()) << nBad;
	}
}

}  // namespace
