#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <vector>

#include "scene/game/draw/rotatedquad.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/chaintest.h"

namespace {

constexpr CVec2 RYUU_TEST_CORNERS[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr float RYUU_TEST_SCALES[RYUU_SEGMENTS] = {1, 1, 1, 1, 1, 1, 1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
constexpr int RYUU_TEST_FIRE_LAYER = 7;

// The corners a part of the scale shows at the pose.
CQuadPrm RyuuCornersAt(float fScale, float fAngle, float x, float y)
{
	CQuadPrm q;
	PlaceQuadCorners(&q, RYUU_TEST_CORNERS, 16 * fScale, fAngle, x, y);
	return q;
}

bool RyuuSameCorners(const CQuadPrm& a, const CQuadPrm& b)
{
	for (int i = 0; i < 4; ++i)
		if (a.x[i] != b.x[i] || a.y[i] != b.y[i]) return false;
	return true;
}

class RyuuTest : public ChainTest {
protected:
	CRyuu* MakeRyuu(const char* pLabel = nullptr)
	{
		CRyuu* p = Make([&] { return CRyuu::Create(200, 120, pLabel, 0); });
		EXPECT_NE(p, nullptr);
		return p;
	}
	// The segments, first to last, found through the marks their leaders write.
	static std::vector<CRyuuBody*> Segments(CRyuu* p)
	{
		std::vector<CRyuuBody*> segments;
		for (uint32_t* pMark = p->cTrail.pFollowerMark; pMark;) {
			CRyuuBody* pSegment = reinterpret_cast<CRyuuBody*>(
				reinterpret_cast<char*>(pMark) - offsetof(CRyuuBody, nLeaderMark));
			segments.push_back(pSegment);
			pMark = pSegment->cTrail.pFollowerMark;
		}
		return segments;
	}
	// Steps until the head hangs still for a frame: the first frame of a hover.
	int StepUntilHovering(CRyuu* p)
	{
		for (int n = 1; n < 2000; ++n) {
			const float x = p->fX, y = p->fY;
			Step();
			if (p->fX == x && p->fY == y && p->nCount == 1) return n;
		}
		ADD_FAILURE() << "it never hovers";
		return 0;
	}
	// A blow on the head's leading point, clear of the body.
	void StrikeHeadFront(CRyuu* p, uint32_t nKind)
	{
		const float x = p->fX + 15 * std::cos(p->fHeading), y = p->fY + 15 * std::sin(p->fHeading);
		Strike(x - 1, y - 1, 2, 2, nKind);
	}
	static size_t Flames() { return LayerOf(Effect(), RYUU_TEST_FIRE_LAYER).mapSprites.size(); }
};

TEST_F(RyuuTest, ItIsMadeWithTwelveSegmentsStackedOnTheHeadTheHeadShowingItsSecondFrame)
{
	CRyuu* p = MakeRyuu();
	const std::vector<CQuadPrm> quads = Quads();
	ASSERT_EQ(quads.size(), 13u);
	EXPECT_EQ(p->nHp, 30);
	EXPECT_TRUE(RyuuSameCorners(quads[0], RyuuCornersAt(1, 0.1f, 200, 120)));
	EXPECT_EQ(quads[0].u[0], 160);  // the first placing flipped it to frame 1
	EXPECT_EQ(quads[0].u[1], 191);
	EXPECT_EQ(quads[0].v[0], 224);
	EXPECT_EQ(quads[0].v[2], 255);
	for (size_t i = 0; i < quads.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(quads[i].bank, 3);
		EXPECT_EQ(quads[i].flags, 0u);
		EXPECT_EQ(quads[i].a[0], 128);
		EXPECT_EQ(quads[i].r[2], 255);
		EXPECT_EQ(quads[i].g[1], 0);
		EXPECT_EQ(quads[i].b[3], 0);
		for (float z : quads[i].z) EXPECT_EQ(z, 0.0f);
		if (i == 0) continue;
		EXPECT_EQ(quads[i].u[0], 192);
		EXPECT_EQ(quads[i].u[1], 207);
		EXPECT_EQ(quads[i].v[2], 239);
		// On the head's first pose, which the trail holds without a heading.
		EXPECT_TRUE(RyuuSameCorners(quads[i], RyuuCornersAt(RYUU_TEST_SCALES[i - 1], 0, 200, 120)));
	}
	const std::vector<CRyuuBody*> segments = Segments(p);
	ASSERT_EQ(segments.size(), (size_t)RYUU_SEGMENTS);
	EXPECT_EQ(p->cHitArea.nKind & ~HITKIND_SHOTSTOP, HITKIND_HEAVY);
	EXPECT_EQ(segments[0]->cHitArea.nKind & ~HITKIND_SHOTSTOP, HITKIND_HARD);
	for (CRyuuBody* s : segments) EXPECT_TRUE(CHitArea::IsGroup(&s->cHitArea, HITGROUP_MONS));
}

// 0.8 pixels a frame along a heading that turns 0.2 each frame: a circle of
// about 4 pixels, walls ignored; the frame flips every 8th frame.
TEST_F(RyuuTest, ItCircles120FramesThenChasesTurningAtMost0Point08TowardTheHero)
{
	CRyuu* p = MakeRyuu();
	Fill(11, 6, 14, 9, CHIP_WALL);  // walls under its circle
	float h = 0.1f, x = 200, y = 120;
	for (int n = 1; n <= 120; ++n) {
		SCOPED_TRACE(n);
		Step();
		h += 0.2f;
		x += std::cos(h) * 0.8f;
		y += std::sin(h) * 0.8f;
		ASSERT_FLOAT_EQ(p->fHeading, h);
		ASSERT_FLOAT_EQ(p->fX, x);
		ASSERT_FLOAT_EQ(p->fY, y);
		ASSERT_LT(std::hypot(p->fX - 200, p->fY - 124), 5.0f);  // about the point 4 pixels right of its heading
		ASSERT_TRUE(RyuuSameCorners(Quads()[0], RyuuCornersAt(1, p->fHeading, p->fX, p->fY)));
		ASSERT_EQ(p->cHitArea.x, p->fX - 16);
		ASSERT_EQ(p->cHitArea.y, p->fY - 16);
		ASSERT_EQ(Quads()[0].u[0], n / 8 % 2 ? 128 : 160);
	}
	Step();  // the counter passes 120: the chase begins next frame
	EXPECT_EQ(p->fX, x);
	EXPECT_EQ(p->fHeading, h);
	EXPECT_EQ(p->nCount, 0);
	float fTurn = 0.2f;
	for (int n = 1; n <= 120; ++n) {
		SCOPED_TRACE(n);
		const CVec2 cTarget((float)gAPPWORK.PlayerX - p->fX, (float)gAPPWORK.PlayerY - p->fY);
		const int nSide = TurnSide(CVec2(std::cos(p->fHeading), std::sin(p->fHeading)), cTarget);
		fTurn = nSide < 0 ? std::fmin(fTurn + 0.005f, 0.08f) : std::fmax(fTurn - 0.005f, -0.08f);
		const float fHeading = p->fHeading + fTurn;
		Step();
		ASSERT_FLOAT_EQ(p->fTurn, fTurn);
		ASSERT_FLOAT_EQ(p->fHeading, fHeading);
	}
	EXPECT_LT(std::hypot(p->fX - 40, p->fY - 40), std::hypot(200 - 40.0f, 124 - 40.0f) - 40);  // it came closer
}

// Each segment takes the pose its leader pushed 16 pushes before: the head
// pushes only while it moves, the segments every frame, so each segment lies
// where the one before it lay 16 frames ago.
TEST_F(RyuuTest, EachSegmentReplaysThePartBeforeIt16PushesLate)
{
	CRyuu* p = MakeRyuu();
	const std::vector<CRyuuBody*> s = Segments(p);
	std::vector<RyuuPose> pushes = {{200, 120, 0}};  // the trail's first pose
	std::vector<std::vector<RyuuPose>> poses;          // of every segment after every frame
	bool bStood = false;
	for (int n = 1; n <= 400; ++n) {
		SCOPED_TRACE(n);
		const size_t nPushed = pushes.size() - 1;  // the pushes the segments read in this frame
		const int32_t nWrite = p->cTrail.cPoses.nWrite;
		Step();
		if (p->cTrail.cPoses.nWrite != nWrite) pushes.push_back({(int32_t)p->fX, (int32_t)p->fY, p->fHeading});
		bStood |= p->cTrail.cPoses.nWrite == nWrite;
		std::vector<RyuuPose> now;
		for (const CRyuuBody* b : s) now.push_back({(int32_t)b->fX, (int32_t)b->fY, b->fAngle});
		const RyuuPose& cFirst = pushes[nPushed < 15 ? 0 : nPushed - 15];
		ASSERT_EQ(now[0].x, cFirst.x);
		ASSERT_EQ(now[0].y, cFirst.y);
		ASSERT_EQ(now[0].fAngle, cFirst.fAngle);
		for (size_t k = 1; k < now.size(); ++k) {
			const RyuuPose& cWas = n > 16 ? poses[(size_t)n - 17][k - 1] : pushes[0];
			ASSERT_EQ(now[k].x, cWas.x) << "segment " << k + 1;
			ASSERT_EQ(now[k].y, cWas.y) << "segment " << k + 1;
		}
		const std::vector<CQuadPrm> quads = Quads();
		for (size_t k = 0; k < now.size(); ++k)
			ASSERT_TRUE(RyuuSameCorners(quads[k + 1],
				RyuuCornersAt(RYUU_TEST_SCALES[k], now[k].fAngle, (float)now[k].x, (float)now[k].y)));
		poses.push_back(now);
	}
	EXPECT_TRUE(bStood);  // the head stood in some frames, pushing nothing
}

// While the head stands (hover and breath), the first segment stands 16
// pushes behind it and the others close up onto it one every 16 frames.
TEST_F(RyuuTest, WhileTheHeadHangsStillTheBodyGathersOntoTheFirstSegment)
{
	CRyuu* p = MakeRyuu();
	StepUntilHovering(p);
	const std::vector<CRyuuBody*> s = Segments(p);
	const float x1 = s[0]->fX, y1 = s[0]->fY;
	for (int n = 1; n <= 70; ++n) {
		SCOPED_TRACE(n);
		Step();
		ASSERT_EQ(s[0]->fX, x1);
		ASSERT_EQ(s[0]->fY, y1);
		for (int k = 2; k <= 5; ++k) {
			if (n < 16 * (k - 1)) continue;
			ASSERT_TRUE(s[(size_t)k - 1]->fX == x1 && s[(size_t)k - 1]->fY == y1) << "segment " << k;
		}
	}
}

// Only a blow with arrow and fire at once counts: SE_BOSS_HIT, the common damage
// (the sword's level with it), the head red; anything else is silent.
TEST_F(RyuuTest, OnlyABurningArrowHurtsTheHeadAndNothingElseMakesASound)
{
	const struct {
		uint32_t nKind;
		int32_t nSwordBit;
		int32_t nHpAfter;
	} CASES[] = {
		{HITKIND_ARROW, -1, 30},
		{HITKIND_FIRE, -1, 30},
		{HITKIND_SWORD, -1, 30},
		{HITKIND_EXPLOSION, -1, 30},
		{HITKIND_BOOMERANG, -1, 30},
		{HITKIND_BEAM, -1, 30},
		{HITKIND_ARROW | HITKIND_SWORD, -1, 30},
		{HITKIND_FIRE | HITKIND_SWORD, -1, 30},
		{HITKIND_ARROW | HITKIND_FIRE, -1, 29},
		{HITKIND_ARROW | HITKIND_FIRE | HITKIND_SWORD, ITEMBIT_SWORD3, 27},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nKind);
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		CRyuu* p = MakeRyuu();
		StepUntilHovering(p);
		PlatformAudioTakeLog();
		StrikeHeadFront(p, c.nKind);
		EXPECT_EQ(p->nHp, c.nHpAfter);
		const bool bHurt = c.nHpAfter < 30;
		const std::vector<int> sounds = SoundsPlayed();  // segments under the blow may clink
		EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_BOSS_HIT), bHurt ? 1 : 0);
		EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_CLINK), (long)sounds.size() - (bHurt ? 1 : 0));
		EXPECT_EQ((Quads()[0].flags & SPR_COLOR) != 0, bHurt);
		EXPECT_EQ((p->cTrail.nStatus & RYUU_FLASH) != 0, bHurt);
		EndStage();
		gGAMEDATA.Item = 0;
	}
}

// The segments take no damage: a blow clinks once on its first frame of
// contact, whatever its kind, burning arrows too.
TEST_F(RyuuTest, ABlowOnTheBodyClinksOnItsFirstFrameAndHurtsNothing)
{
	CRyuu* p = MakeRyuu();
	Steps(160);  // the head chased 31 pixels away; the last segments still lie at the start
	PlatformAudioTakeLog();
	{
		TestArea cAttack(199, 119, 2, 2, HITGROUP_ATTACK, HITKIND_ARROW | HITKIND_FIRE);
		Step();
		Step();
		const std::vector<int> sounds = SoundsPlayed();
		ASSERT_FALSE(sounds.empty());
		for (int n : sounds) EXPECT_EQ(n, SE_CLINK);
		Steps(4);
		EXPECT_TRUE(SoundsPlayed().empty());
	}
	EXPECT_EQ(p->nHp, 30);
	for (const CQuadPrm& q : Quads()) EXPECT_FALSE(q.flags & SPR_COLOR);
}

// Hurt, the head hangs red for 10 frames; the red runs down the body one
// segment a frame and leaves it the same way.
TEST_F(RyuuTest, TheHurtHeadHangsTenFramesAndItsFlashRunsDownTheBodyALinkAFrame)
{
	CRyuu* p = MakeRyuu();
	StepUntilHovering(p);
	StrikeHeadFront(p, HITKIND_ARROW | HITKIND_FIRE);
	ASSERT_EQ(p->nHp, 29);
	const float x = p->fX, y = p->fY;
	for (int n = 1; n <= 24; ++n) {
		SCOPED_TRACE(n);
		Step();
		const std::vector<CQuadPrm> quads = Quads();
		ASSERT_EQ((quads[0].flags & SPR_COLOR) != 0, n <= 10);
		if (n <= 10) {
			ASSERT_EQ(p->fX, x);
			ASSERT_EQ(p->fY, y);
		}
		for (int k = 1; k <= RYUU_SEGMENTS; ++k)
			ASSERT_EQ((quads[k].flags & SPR_COLOR) != 0, n >= k && n <= 10 + k) << "segment " << k;
	}
}

// A hover of 30 frames hands over to the breath, which lays ten flames 26 to
// 116 pixels ahead of the middle, one every 4 frames from its first frame;
// then the chase goes on.
TEST_F(RyuuTest, ItHovers30FramesThenBreathesTenFlamesOneEvery4FramesAlongItsHeading)
{
	CRyuu* p = MakeRyuu();
	StepUntilHovering(p);  // the hover's first frame
	const float x = p->fX, y = p->fY, h = p->fHeading;
	size_t nBefore = Flames();
	int nFlames = 0;
	for (int c = 2; c <= 72; ++c) {
		SCOPED_TRACE(c);
		Step();
		ASSERT_EQ(p->fX, x);
		const bool bFlame = c >= 32 && c % 4 == 0 && c <= 68;
		const std::vector<CMapSpritePrm> flames = LayerOf(Effect(), RYUU_TEST_FIRE_LAYER).mapSprites;
		ASSERT_EQ(flames.size() > nBefore, bFlame);
		if (bFlame) {
			++nFlames;
			const float d = 10.0f * (float)nFlames + 16;
			EXPECT_EQ(flames.back().x, (int16_t)(x - 8 + std::cos(h) * d));
			EXPECT_EQ(flames.back().y, (int16_t)(y - 8 + std::sin(h) * d));
		}
		nBefore = flames.size();
	}
	EXPECT_EQ(nFlames, 10);
	Step();
	EXPECT_NE(p->fX, x);  // chasing again at counter 73
	EXPECT_EQ(p->nCount, 73);
}

// Thirty burning arrows: it then hangs exploding for 120 frames, and each
// segment, told a frame after the one before it, leaves the enemies' group
// and bursts for as long; the head raises the label as it goes.
TEST_F(RyuuTest, ThirtyBurningArrowsKillItAndTheBodyDiesLinkByLinkAfterIt)
{
	CRyuu* p = MakeRyuu();
	const int32_t nTasks = LiveMonsTasks() - 1 - RYUU_SEGMENTS;
	int nHurts = 0;
	for (int n = 0; n < 3000 && !(p->cTrail.nStatus & RYUU_DEAD); ++n) {
		if (p->cTrail.nStatus & RYUU_FLASH) {
			Step();
			continue;
		}
		Strike(p->fX - 16, p->fY - 16, 32, 32, HITKIND_ARROW | HITKIND_FIRE);
		for (int s : SoundsPlayed()) nHurts += s == SE_BOSS_HIT;
	}
	ASSERT_TRUE(p->cTrail.nStatus & RYUU_DEAD);
	EXPECT_EQ(nHurts, 30);
	const std::vector<CRyuuBody*> segments = Segments(p);
	for (int n = 1; n <= 12; ++n) {
		Step();
		for (int k = 1; k <= RYUU_SEGMENTS; ++k)
			ASSERT_EQ(CHitArea::IsGroup(&segments[(size_t)k - 1]->cHitArea, HITGROUP_NEUTRAL), n >= k);
	}
	EXPECT_TRUE(CHitArea::IsGroup(&p->cHitArea, HITGROUP_MONS));  // the head stays where it hangs
	EXPECT_EQ(LiveMonsTasks(), nTasks + 1 + RYUU_SEGMENTS);
	EXPECT_EQ(ScrGetWvar(0), 0);
	Steps(108);  // the 120th frame of its death
	EXPECT_EQ(Quads().size(), 13u);
	Step();  // the 121st: it goes
	EXPECT_EQ(Quads().size(), 12u);
	for (int k = 1; k <= RYUU_SEGMENTS; ++k) {
		Step();  // each segment a frame after the one before it
		ASSERT_EQ(Quads().size(), (size_t)(RYUU_SEGMENTS - k));
	}
	Step();  // the last task is freed
	EXPECT_EQ(LiveMonsTasks(), nTasks);
}

TEST_F(RyuuTest, DyingTheHeadExplodesEvery32FramesAndGoesAt121WithFourFragments)
{
	CRyuu* p = MakeRyuu();
	StepUntilHovering(p);
	p->nHp = 1;
	StrikeHeadFront(p, HITKIND_ARROW | HITKIND_FIRE);
	ASSERT_EQ(p->cTrail.nStatus, RYUU_DEAD);
	PlatformAudioTakeLog();
	const CProcess* pEffect = Effect();
	int nBlasts = 0;
	for (int n = 1; n <= 120; ++n) {
		const int32_t nBefore = pEffect->cTaskPool.GetLiveCount();
		Step();
		if (n % 32 == 0) {
			++nBlasts;
			EXPECT_GT(pEffect->cTaskPool.GetLiveCount(), nBefore) << n;
		}
	}
	EXPECT_EQ(nBlasts, 3);
	EXPECT_EQ(Quads().size(), 13u);
	EXPECT_TRUE(Fragments().empty());
	const float x = p->fX, y = p->fY;
	Step();
	EXPECT_EQ(Quads().size(), 12u);
	const std::vector<CMapSpritePrm> fragments = Fragments();
	ASSERT_EQ(fragments.size(), 4u);
	for (const CMapSpritePrm& f : fragments) {  // from its middle, flown a frame
		EXPECT_LE(std::abs(f.x - (int)x), 2);
		EXPECT_LE(std::abs(f.y - (int)y), 2);
	}
	EXPECT_TRUE(SoundsPlayed().empty());                       // the head goes without a sound
	// The first segment, told a frame after the head, goes a frame after it with SE_KILL.
	Step();
	EXPECT_EQ(Quads().size(), 11u);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
}

// The head's block is freed 121 frames after its death, when every segment
// has long left its trail; poisoned then, it is read by none of them, and
// they go one a frame, leaving the pools as before the dragon came.
TEST_F(RyuuTest, NoSegmentReadsTheFreedHeadAndTheDeadDragonLeavesThePoolsAsBefore)
{
	BuildMons({});
	const int32_t nTasks = LiveMonsTasks();
	const int nSprites = Mons()->cSpriteMgr.GetFreeCount();
	CRyuu* p = nullptr;
	{
		CContextScope scope(Mons());
		p = CRyuu::Create(200, 120, "*DEAD", 0);
	}
	StepUntilHovering(p);
	p->nHp = 1;
	StrikeHeadFront(p, HITKIND_ARROW | HITKIND_FIRE);
	Steps(120);
	const std::vector<CQuadPrm> quads = Quads();
	Step();  // the head goes; its label's event is asked for
	ASSERT_EQ(Quads().size(), 12u);
	PoisonFreeMemory(Mons());
	size_t nLeft = 12;
	for (int n = 0; n < 200 && nLeft; ++n) {
		Step();
		const std::vector<CQuadPrm> now = Quads();
		ASSERT_LE(nLeft - now.size(), 1u);  // one at a time, the first first
		for (size_t i = 0; i < now.size(); ++i) ASSERT_TRUE(RyuuSameCorners(now[i], quads[13 - now.size() + i]));
		nLeft = now.size();
	}
	EXPECT_EQ(nLeft, 0u);
	EXPECT_EQ(ScrGetWvar(0), 1);
	Steps(60);  // the fragments and explosions end
	EXPECT_EQ(LiveMonsTasks(), nTasks);
	EXPECT_EQ(Mons()->cSpriteMgr.GetFreeCount(), nSprites);
}

}  // namespace
