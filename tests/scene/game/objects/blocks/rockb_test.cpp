#include <gtest/gtest.h>

#include <cstring>

#include "scene/game/map/direction.h"
#include "scene/game/objects/blocks/rockb.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/objecttest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

constexpr int BOULDER_QUAD_LAYER = 8;

class RockBTest : public ObjectTest {
protected:
	void SetUp() override
	{
		ObjectTest::SetUp();
		gGAMEDATA.Item = 1 << ITEMBIT_POWER_GLOVE;
	}
	// A boulder at (160, 160), the hero far off; the map drawn before it steps.
	template <class F>
	void BuildRock(F&& drawMap, const char* pLine = "@MONS ROCKB 160 160 0", float fTagX = 170)
	{
		Build("@PLAYER POS 40 40 VEC_D", {pLine}, {}, drawMap);
		pTag = TagAt(fTagX, 170);
		ASSERT_NE(pTag, nullptr);
	}
	void BuildRock() { BuildRock([] {}); }
	void Push(int nDir, int n = 1)
	{
		for (int i = 0; i < n; ++i) {
			pTag->nFlags |= TAGFLAG_PUSHED;
			pTag->nMsg = (uint8_t)nDir;
			Step();
		}
	}
	std::vector<CQuadPrm> Quads()
	{
		CRecordVisitor r;
		Mons()->cSpriteMgr.DrawLayer(&r, BOULDER_QUAD_LAYER);
		return r.mapQuads;
	}
	// The middle of the drawn quad.
	CVec2 Middle()
	{
		const std::vector<CQuadPrm> q = Quads();
		if (q.empty()) return {-1, -1};
		return {(q[0].x[0] + q[0].x[2]) / 2.0f, (q[0].y[0] + q[0].y[2]) / 2.0f};
	}
	// The boulder's left edge, found through its tag.
	int32_t LeftEdge()
	{
		for (int32_t x = 150; x < 200; ++x)
			if (FindTagInRect((float)x, 170, 1, 1)) return x;
		return -1;
	}

	CHitTag* pTag = nullptr;
};

TEST_F(RockBTest, PushedOverThirtyFramesItRollsFortyOneFramesAndOnWhilePushed)
{
	BuildRock();
	EXPECT_EQ(Middle().x, 176);
	Push(DIRVEC_R, 31);  // the 31st push starts the roll
	for (int i = 1; i <= 41; ++i) Step();
	EXPECT_EQ(LeftEdge(), 168);  // 8.2 pixels
	Steps(20);
	EXPECT_EQ(LeftEdge(), 168);  // it stopped
	Push(DIRVEC_R, 31);
	Push(DIRVEC_R, 82);  // pushed all along: a second stretch
	EXPECT_EQ(LeftEdge(), 184);
	const CQuadPrm q = Quads()[0];
	EXPECT_EQ(q.bank, 2);
	EXPECT_EQ(q.u[0], 224);
	EXPECT_EQ(q.v[2], 143);
	EXPECT_NE(q.x[0], q.x[3]);  // turned as it rolls
}

TEST_F(RockBTest, WithoutTheGloveOrAgainstAWallOrTheMapsEdgeItStays)
{
	enum What { NO_GLOVE, WALL, EDGE };
	for (What w : {NO_GLOVE, WALL, EDGE}) {
		SCOPED_TRACE(w);
		gGAMEDATA.Item = w == NO_GLOVE ? 0 : 1 << ITEMBIT_POWER_GLOVE;
		const int nDir = w == EDGE ? DIRVEC_L : DIRVEC_R;
		BuildRock([&] { if (w == WALL) MapB.SetChip(CHIP_WALL, 12, 10); },
			w == EDGE ? "@MONS ROCKB 0 160 0" : "@MONS ROCKB 160 160 0", w == EDGE ? 10.f : 170.f);
		Push(nDir, 31 + 41);
		const std::vector<CQuadPrm> q = Quads();
		ASSERT_EQ(q.size(), 1u);
		// It turns where it stands.
		EXPECT_NEAR((q[0].x[0] + q[0].x[2]) / 2.0, w == EDGE ? 16 : 176, 1.0);
		EndStage();
	}
}

TEST_F(RockBTest, RolledOntoAPitItShrinksAndDarkensForEightyFramesAndIsGone)
{
	BuildRock([] { MapB.SetChip(CHIP_PIT, 11, 10); });
	Push(DIRVEC_R, 31);
	int nFrames = 0;
	while (FindTagByName("") && nFrames < 100) {  // the roll until its areas leave group 5
		Push(DIRVEC_R);
		++nFrames;
	}
	// Its middle (x + 15) reaches the pit's cell on the 6th frame: 0.2 a frame, the float sum short of 161 on the 5th.
	EXPECT_EQ(nFrames, 6);
	int nShown = 0;
	uint8_t nDark = 0;
	while (!Quads().empty() && nShown < 100) {
		nDark = (uint8_t)Quads()[0].a[0];
		Step();
		++nShown;
	}
	EXPECT_EQ(nShown, 80);
	EXPECT_EQ(nDark, 255);
}

TEST_F(RockBTest, OneMadeOverAPitFallsAtOnceWhereItIsWhateverThePoolHeld)
{
	Build("@PLAYER POS 40 40 VEC_D", {}, {}, [] { MapB.SetChip(CHIP_PIT, 10, 10); });
	{
		// Garbage where the record will be made.
		CContextScope scope(Mons());
		void* p = GosPoolAlloc(4096, &Mons()->cMcb);
		std::memset(p, 0x5A, 4096);
		GosPoolFree(p, &Mons()->cMcb);
		CRockB::Create(150, 150, 0);
	}
	Step();
	Steps(40);
	const CVec2 m = Middle();
	EXPECT_EQ(m.x, 166);  // no drift: it was never pushed
	EXPECT_EQ(m.y, 166);
	Steps(40);
	EXPECT_TRUE(Quads().empty());
}

}  // namespace
