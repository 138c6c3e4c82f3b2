#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/game/enemies/demons/demomask.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int MASK_WALK = 121;  // frames from the walk's start to the ring
constexpr int MASK_REST = 61;
constexpr int MASK_SE_FAN = 29;
constexpr uint16_t MASK_FIRE_V = 240;
constexpr uint16_t MASK_U = 96, MASK_V = 176;
constexpr int MASK_PARTS = 4;  // the mouth, the pupils and the mask of layer 8

class DemoMaskTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		LoadSounds({MASK_SE_FAN});
	}

	// A mask made at (x, y) by a step of P_MONS, over the map the test draws: its first step is the next frame's.
	template <class F>
	void MakeMask(float x, float y, F&& drawMap)
	{
		BuildMons({}, drawMap);
		CContextScope scope(Mons());
		CDemoMask::Create(x, y, "*DEAD");
	}
	void MakeMask(float x, float y)
	{
		MakeMask(x, y, [] {});
	}
	// Layer 8's face: the mouth, the left and the right pupil, the mask.
	static std::vector<CMapSpritePrm> Face()
	{
		std::vector<CMapSpritePrm> face;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (!(s.flags & SPR_ADD)) face.push_back(s);
		return face;
	}
	static CMapSpritePrm Mask() { return Face().at(3); }
	static int Fireballs()
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			n += (s.flags & SPR_ADD) && s.v == MASK_FIRE_V;
		return n;
	}
	// The mask's rectangle for one frame with the hero's attack of that kind.
	void Strike(uint32_t nKind)
	{
		const CMapSpritePrm m = Mask();
		TestArea cAttack(m.x, m.y, 32, 32, HITGROUP_ATTACK, nKind);
		Step();
	}
	static bool IsTouchable() { return IsMonsInRect(-1e5f, -1e5f, 2e5f, 2e5f); }
};

// Made of the mouth, two pupils and the mask over them, the shadow 32 below;
// the pupils look toward a point 12 over the hero's feet.
TEST_F(DemoMaskTest, ItsPupilsLookAtTheHeroThroughTheMask)
{
	MakeMask(200, 120);
	const std::vector<CMapSpritePrm> face = Face();
	ASSERT_EQ(face.size(), (size_t)MASK_PARTS);
	EXPECT_EQ(face[0].u, 96);
	EXPECT_EQ(face[0].v, 200);
	EXPECT_EQ(face[1].u, 152);
	EXPECT_EQ(face[2].u, 152);
	EXPECT_EQ(face[3].u, MASK_U);
	EXPECT_EQ(face[3].v, MASK_V);
	const float ux = 40 - 208.0f, uy = 40 - 12 - 126.0f, fLen = std::sqrt(ux * ux + uy * uy);
	EXPECT_EQ(face[1].x, 200 + (int)(2.25f * ux / fLen) + 4);
	EXPECT_EQ(face[2].x, 200 + (int)(2.25f * ux / fLen) + 20);
	EXPECT_EQ(face[1].y, 120 + (int)(2 * uy / fLen) + 6);
	EXPECT_EQ(face[0].y, 120 + 16);
	const CMapSpritePrm shadow = Shadow();
	EXPECT_EQ(shadow.x, 200);
	EXPECT_EQ(shadow.y, 120 + 32);
	EXPECT_TRUE(shadow.flags & SPR_ALPHA);
	EXPECT_EQ(shadow.alpha, 128);
}

// It drifts a pixel every second frame toward the hero, over walls; after
// 121 frames a ring of eight fireballs with SE_WOBBLE, then 61 frames of
// rest, still, with the eyes rolling every 8, and it drifts again.
TEST_F(DemoMaskTest, ItDriftsOverWallsFiresARingOfEightAndRestsRollingItsEyes)
{
	MakeMask(200, 120, [] { Fill(0, 0, 30, 30, CHIP_WALL); });
	std::string moves;
	CMapSpritePrm m = Mask();
	for (int n = 1; n < MASK_WALK; ++n) {
		Step();
		const int d = std::abs(Mask().x - m.x) + std::abs(Mask().y - m.y);
		moves += (char)('0' + d);
		m = Mask();
	}
	std::string expected;
	for (int n = 1; n < MASK_WALK; ++n) expected += n % 2 ? '1' : '0';
	EXPECT_EQ(moves, expected);
	EXPECT_LT(Mask().x + Mask().y, 320);  // toward the hero at (40, 40)
	EXPECT_EQ(Fireballs(), 0);
	SoundsPlayed();
	Step();
	EXPECT_EQ(Fireballs(), 8);
	EXPECT_EQ(SoundsPlayed()[0], MASK_SE_FAN);
	const CMapSpritePrm rest = Mask();
	std::string eyes;
	for (int n = 1; n < MASK_REST; ++n) {
		Step();
		ASSERT_EQ(Mask().x, rest.x);
		ASSERT_EQ(Mask().y, rest.y);
		eyes += (char)('0' + (Face()[1].u - 128) / 8);
	}
	EXPECT_EQ(eyes.substr(0, 34), "3333333111111112222222233333333000");
	Step();
	EXPECT_EQ(Face()[1].u, 152);
	Steps(2);
	EXPECT_NE(Mask().x * 1000 + Mask().y, rest.x * 1000 + rest.y);
}

// The fireballs of the ring leave from under its eyes, one an eighth of a turn apart.
TEST_F(DemoMaskTest, TheRingsFireballsFlyOutEveryEighthOfATurn)
{
	MakeMask(200, 120);
	Steps(MASK_WALK);
	const CMapSpritePrm m = Mask();
	Steps(40);
	std::vector<std::pair<int, int>> dirs;
	for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
		if ((s.flags & SPR_ADD) && s.v == MASK_FIRE_V) dirs.push_back({s.x - (m.x + 8), s.y - (m.y + 10)});
	ASSERT_EQ(dirs.size(), 8u);
	const int EXPECTED[8][2] = {{20, 0}, {14, 14}, {0, 20}, {-14, 14}, {-20, 0}, {-14, -14}, {0, -20}, {14, -14}};
	for (const auto& e : EXPECTED) {
		bool bFound = false;
		for (const auto& d : dirs) bFound |= std::abs(d.first - e[0]) <= 1 && std::abs(d.second - e[1]) <= 1;
		EXPECT_TRUE(bFound) << e[0] << ", " << e[1];
	}
}

// A held sword costs it one hit only: the next needs a new contact. The
// knock-back ends on the 11th frame with another ring.
TEST_F(DemoMaskTest, AHeldSwordHurtsItOnceAndTheKnockBackEndsInARing)
{
	MakeMask(200, 120);
	Step();
	{
		const CMapSpritePrm m = Mask();
		TestArea cSword(m.x - 4, m.y, 12, 32, HITGROUP_ATTACK, HITKIND_SWORD);  // from its left
		Step();
		Step();
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
		const std::vector<CMapSpritePrm> face = Face();
		for (int i = 0; i < MASK_PARTS; ++i) EXPECT_TRUE(face[i].flags & SPR_COLOR) << i;
		EXPECT_FALSE(Shadow().flags & SPR_COLOR);
		int x = Mask().x;
		for (int n = 1; n <= 10; ++n) {
			Step();
			EXPECT_GT(Mask().x, x) << n;
			x = Mask().x;
			EXPECT_EQ(Fireballs(), 0);
		}
		Step();
		EXPECT_EQ(Fireballs(), 8);
		EXPECT_FALSE(Face()[0].flags & SPR_COLOR);
		Steps(20);
	}
	const std::vector<int> sounds = SoundsPlayed();
	EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_BOSS_HIT), 0);
}

// Pushed back, it carries its pupils along in its eye holes, still looking
// where they looked when it was struck.
TEST_F(DemoMaskTest, AKnockedBackMaskKeepsItsPupilsInItsEyeHoles)
{
	MakeMask(200, 120);
	Step();
	{
		const CMapSpritePrm m = Mask();
		TestArea cSword(m.x - 4, m.y + 20, 12, 12, HITGROUP_ATTACK, HITKIND_SWORD);  // from its lower left
		Step();
	}
	Step();
	const int dx = Face()[1].x - Mask().x, dy = Face()[1].y - Mask().y;
	const CMapSpritePrm m = Mask();
	for (int n = 1; n <= 10; ++n) {
		Step();
		ASSERT_EQ(Face()[1].x - Mask().x, dx) << n;
		ASSERT_EQ(Face()[1].y - Mask().y, dy) << n;
		ASSERT_EQ(Face()[2].x - Face()[1].x, 16) << n;
	}
	EXPECT_NE(Mask().x * 1000 + Mask().y, m.x * 1000 + m.y);  // it moved
}

// A killed mask burns in small explosions every 16 counts, counting on from
// the state it was killed in, still hurting to touch and taking no hits;
// past 150 it is gone with SE_KILL, four fragments and its label, and no drop.
TEST_F(DemoMaskTest, AKilledMaskBurnsOnFromItsCountAndDropsNothing)
{
	const struct {
		int nKillAt;  // the burning's first count: the walk's goes on
		int nFrames;  // of the burning, the last with the death
		int nBlasts;
	} CASES[] = {{100, 52, 3}, {4, 148, 9}};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nKillAt);
		MakeMask(400, 300);
		for (int i = 0; i < 2; ++i) {
			Strike(HITKIND_ARROW);
			Steps(12);  // the answer, the knock-back and the ring
		}
		Steps(c.nKillAt - 2);
		Strike(HITKIND_ARROW);
		Step();  // the walk's count nKillAt
		EXPECT_EQ(SoundsPlayed().back(), SE_BOSS_HIT);
		int nBlasts = 0, nFrames = 0;
		size_t nEffects = LayerOf(Effect(), 0).mapSprites.size();
		while (Face().size() == (size_t)MASK_PARTS && nFrames < 200) {
			EXPECT_TRUE(IsTouchable());
			Strike(HITKIND_SWORD);
			++nFrames;
			nBlasts += LayerOf(Effect(), 0).mapSprites.size() > nEffects;
			nEffects = LayerOf(Effect(), 0).mapSprites.size();
		}
		EXPECT_EQ(nFrames, c.nFrames);
		EXPECT_EQ(nBlasts, c.nBlasts);
		const std::vector<int> sounds = SoundsPlayed();
		EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_BOSS_HIT), 0);
		EXPECT_EQ(sounds.back(), SE_KILL);
		EXPECT_TRUE(LayerOf(Mons(), 7).mapSprites.empty());
		EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
		EXPECT_FALSE(IsTouchable());
		Steps(3);
		EXPECT_EQ(ScrGetWvar(0), 1);
		EndStage();
		ScrSetWvar(0, 0);
	}
}

// Short of sprites for its five parts it leaves nothing behind.
TEST_F(DemoMaskTest, ShortOfSpritesForItsPartsItMakesNothing)
{
	BuildMons({});
	CProcess* pMons = Mons();
	CContextScope scope(pMons);
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	for (int nLeft = 0; nLeft < 5; ++nLeft) {
		SCOPED_TRACE(nLeft);
		std::vector<CMapSprite*> taken;
		while (pMons->cSpriteMgr.GetFreeCount() > nLeft) taken.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
		{
			CAssertCapture cAsserts;
			CDemoMask::Create(200, 120, nullptr);
		}
		EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nLeft);
		for (CMapSprite* p : taken) pMons->cSpriteMgr.Release(p);
	}
	Step();
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_FALSE(IsTouchable());
}

}  // namespace
