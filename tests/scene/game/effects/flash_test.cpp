/*
 * Steps two screen effects a frame at a time and compares what they draw with pictures worked out
 * beforehand. ExpectLayers creates a flash, checks its sound at once, then advances to each listed
 * frame and compares the string that Layers builds from the sprite flags. The light circle draws
 * map quads instead, so its test collects them through a visitor and checks corners and lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/effects/effect.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/effecttest.h"

namespace {

// The flash and the light circle are made in the process current for their
// creator (P_EFFECT for the @EFFECT line; here P_PLAYER).
class FlashTest : public EffectTest {
protected:
	// The flags of the 13 layers, '.' hidden and '+' added, in order.
	std::string Layers()
	{
		std::string s;
		for (const CSpritePrm& c : Layer(0).sprites) {
			EXPECT_EQ(8, c.bank);
			EXPECT_EQ(160, c.w);
			EXPECT_EQ(120, c.h);
			// The flags are compared whole, so a layer with any other combination gives '?' and
			// fails the comparison.
			s += c.flags == SPR_HIDE ? '.' : c.flags == SPR_ADD ? '+' : '?';
		}
		return s;
	}
	// The looks must come in rising frame order and end before nGone, since only differences are
	// stepped: from 48 to a gone of 52 it runs 3 frames, checks, then 1 more.
	void ExpectLayers(int nOption, const std::vector<std::pair<int, std::string>>& looks, int nGone)
	{
		InProcess([&] { CFlash::Create(nOption); });
		EXPECT_EQ(std::vector<int>{SE_FLASH}, SoundsPlayed());
		int nFrame = 0;
		for (const auto& [nAt, layers] : looks) {
			Frames(nAt - nFrame);
			nFrame = nAt;
			EXPECT_EQ(layers, Layers()) << "frame " << nFrame;
		}
		Frames(nGone - 1 - nFrame);
		EXPECT_EQ(13u, Layer(0).sprites.size()) << "there in frame " << nGone - 1;
		Frames(1);
		EXPECT_TRUE(Layer(0).sprites.empty()) << "gone in frame " << nGone;
	}
};

TEST_F(FlashTest, TheSlowFlashAddsALayerEvery4FramesButNeverTheFirst)
{
	ExpectLayers(0,
		{{0, "............."}, {3, "............."}, {4, ".+..........."}, {8, ".++.........."},
			{48, ".++++++++++++"}},
		52);
}

TEST_F(FlashTest, TheFastFlashStartsWithEveryLayerAndHidesOneAFrame)
{
	ExpectLayers(1,
		{{0, "+++++++++++++"}, {1, ".++++++++++++"}, {12, "............+"}, {13, "............."}}, 32);
}

TEST_F(FlashTest, TheLightCircleTurnsAndGrowsFor20Frames)
{
	InProcess([] { CLightCircle::Create(40, 40); });
	auto Quads = [&] {
		struct : CIgnoreVisitor {
			std::vector<CQuadPrm> quads;
			void DrawMapQuad(CQuadPrm* p) override { quads.push_back(*p); }
		} cQuads;
		pProcess_->cSpriteMgr.DrawLayer(&cQuads, 3);
		return cQuads.quads;
	};
	std::vector<CQuadPrm> q = Quads();
	ASSERT_EQ(1u, q.size());
	EXPECT_EQ(1, q[0].bank);
	EXPECT_EQ(128, q[0].u[0]);
	EXPECT_EQ(160, q[0].u[2]);
	EXPECT_EQ(32, q[0].v[2]);
	EXPECT_EQ(39, q[0].x[0]);  // half a side of 0.1 about (40, 40)
	EXPECT_EQ(40, q[0].x[2]);
	Frames(1);
	q = Quads();
	// The corner (-2.1, -2.1) turned by 0.2 radians is about (-1.64, -2.48), so 38.36 and 37.52
	// are cut to 38 and 37.
	EXPECT_EQ(38, q[0].x[0]);  // 2.1, turned by 0.2
	EXPECT_EQ(37, q[0].y[0]);
	Frames(19);
	EXPECT_EQ(1u, Quads().size());
	Frames(1);
	EXPECT_TRUE(Quads().empty());
}

}  // namespace
