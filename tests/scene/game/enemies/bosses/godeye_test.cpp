#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/game/enemies/bosses/godeye.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int GODEYE_X = 200, GODEYE_Y = 120;
constexpr int GODEYE_BODY_LAYER = 7;

class GodEyeTest : public MonsTest {
protected:
	// The hero's line, then an eye made now in P_MONS, stepping from the next frame.
	void BuildEye(const char* pHero = HERO_AWAY)
	{
		Build(pHero, {});
		PlatformAudioTakeLog();
		CContextScope scope(Mons());
		CGodEye::Create(GODEYE_X, GODEYE_Y);
	}
	static CMapSpritePrm EyeBody() { return SpriteOf(Mons(), GODEYE_BODY_LAYER); }
	// Layer 8: the pupil, then the three flail parts.
	static std::vector<CMapSpritePrm> PupilAndFlail() { return LayerOf(Mons(), MONS_BODY_LAYER).mapSprites; }
	static CMapSpritePrm Pupil() { return PupilAndFlail().at(0); }
	// An attack on the middle of the eye, where the flail never comes.
	static TestArea* StrikeMiddle(uint32_t nKind)
	{
		const CMapSpritePrm b = EyeBody();
		return new TestArea(b.x + 14, b.y + 10, 4, 4, HITGROUP_ATTACK, nKind);
	}
};

// Every blow rings once when it comes and never harms it; a flail part rings too.
TEST_F(GodEyeTest, EveryAttackOnlyRingsOnTheFirstFrameOfItsContact)
{
	BuildEye();
	GuardedSteps(8);
	for (uint32_t nKind : {HITKIND_SWORD, HITKIND_ARROW, HITKIND_EXPLOSION, HITKIND_BOOMERANG, HITKIND_FIRE,
			 HITKIND_SWORD | HITKIND_AIRBORNE}) {
		SCOPED_TRACE(nKind);
		TestArea* pStrike = StrikeMiddle(nKind);
		GuardedSteps(4);
		delete pStrike;
		GuardedSteps(2);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
		EXPECT_EQ(LayerOf(Mons(), GODEYE_BODY_LAYER).mapSprites.size(), 1u);
	}
	const CMapSpritePrm part = PupilAndFlail().at(3);
	{
		TestArea cStrike(part.x + 6, part.y + 6, 4, 4, HITGROUP_ATTACK, HITKIND_SWORD);
		GuardedSteps(1);
	}
	GuardedSteps(1);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
	EXPECT_TRUE(IsMonsInRect(EyeBody().x + 14, EyeBody().y + 10, 4, 4));
}

// Made while its process waits (a message), it must look whole until it
// first moves: the pupil leaning to the hero up and to the left, the shadow
// under it and the flail on its ray at angle 0, 16, 28 and 40 pixels right of
// (x + 16, y + 14), their bodies with them; its first three frames keep them there.
TEST_F(GodEyeTest, FromWhenItIsMadeEveryPartStandsWhereItBelongs)
{
	BuildEye();
	for (int f = 0; f < 4; ++f) {
		SCOPED_TRACE(f);
		const std::vector<CMapSpritePrm> parts = PupilAndFlail();
		ASSERT_EQ(parts.size(), 4u);
		EXPECT_EQ(parts[0].x, GODEYE_X + 12 - 2);
		EXPECT_EQ(parts[0].y, GODEYE_Y + 8 - 1);
		const CMapSpritePrm shadow = LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.at(0);
		EXPECT_EQ(shadow.x, GODEYE_X);
		EXPECT_EQ(shadow.y, GODEYE_Y + 22);
		for (int i = 1; i <= 3; ++i) {
			const int nCentreX = GODEYE_X + 16 + 16 + 12 * (i - 1), nCentreY = GODEYE_Y + 14;
			EXPECT_EQ(parts[i].x, nCentreX - 4) << i;
			EXPECT_EQ(parts[i].y, nCentreY - 4) << i;
			EXPECT_TRUE(IsMonsInRect((float)nCentreX, (float)nCentreY, 1, 1)) << i;
		}
		EXPECT_FALSE(IsMonsInRect(0, 0, 100, 100));
		GuardedSteps(1);
	}
}

// A pixel every fourth frame, down at first, without a wall test; every
// 128 frames it turns to the hero's side on one axis or the other.
TEST_F(GodEyeTest, ItDriftsAPixelEveryFourFramesThroughWallsAndTurnsEvery128)
{
	Build(HERO_AWAY, {}, {}, [] { Fill(10, 8, 16, 12, CHIP_WALL); });
	{
		CContextScope scope(Mons());
		CGodEye::Create(GODEYE_X, GODEYE_Y);
	}
	for (int n = 1; n < 128; ++n) {
		GuardedSteps(1);
		ASSERT_EQ(EyeBody().x, GODEYE_X) << n;
		ASSERT_EQ(EyeBody().y, GODEYE_Y + n / 4) << n;
		if (n >= 4) {
			EXPECT_EQ(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.at(0).y, EyeBody().y + 22);
		}
	}
	// The hero is up and to the left: it turns left or up.
	GuardedSteps(1);
	const int dx = EyeBody().x - GODEYE_X, dy = EyeBody().y - (GODEYE_Y + 31);
	EXPECT_EQ(std::abs(dx) + std::abs(dy), 1);
	EXPECT_TRUE(dx == -1 || dy == -1);
	for (int n = 129; n <= 256; ++n) {
		const CMapSpritePrm b = EyeBody();
		GuardedSteps(1);
		const int nMoved = std::abs(EyeBody().x - b.x) + std::abs(EyeBody().y - b.y);
		ASSERT_EQ(nMoved, n % 4 == 0 && n < 256 ? 1 : (n == 256 ? nMoved : 0)) << n;
	}
}

// The pupil leans 2 pixels toward the hero from its place in the eye, seen
// from (x + 8, y + 18); straight on the point it leans right.
TEST_F(GodEyeTest, ThePupilLeansTowardTheHero)
{
	const struct {
		int dx, dy;      // the hero from the eye's point (x + 8, y + 19: its place after 4 frames)
		int nLeanX, nLeanY;
	} CASES[] = {
		{80, 0, 2, 0}, {-80, 0, -2, 0}, {0, 60, 0, 2}, {0, -60, 0, -2}, {60, 60, 1, 1}, {0, 0, 2, 0},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
		const std::string hero = "@PLAYER POS " + std::to_string(GODEYE_X + 8 + c.dx) + " " +
			std::to_string(GODEYE_Y + 19 + c.dy) + " VEC_D";
		BuildEye(hero.c_str());
		GuardedSteps(4);
		ASSERT_EQ(EyeBody().y, GODEYE_Y + 1);
		ASSERT_EQ(gAPPWORK.PlayerX, GODEYE_X + 8 + c.dx);
		EXPECT_EQ(Pupil().x, GODEYE_X + 12 + c.nLeanX);
		EXPECT_EQ(Pupil().y, GODEYE_Y + 1 + 8 + c.nLeanY);
		EndStage();
	}
}

// After 300 frames it rests 120, still, blinking every 8 frames, the flail
// turning every frame; then it drifts again with its pupil open. The flail
// parts lie on a ray from (x + 16, y + 14) at 16, 28 and 40 pixels, each a
// frame behind the one before.
TEST_F(GodEyeTest, EveryThreeHundredFramesItRestsBlinkingWhileTheFlailSpinsFaster)
{
	BuildEye();
	GuardedSteps(301);  // the 301st frame turns it to rest
	const CMapSpritePrm b = EyeBody();
	float fAngle = 0;
	std::vector<float> angles;  // the flail's angle frame by frame: turned every 4th frame while it drifted
	for (int i = 0; i < 75; ++i) angles.push_back(fAngle += 0.1f);
	angles.push_back(fAngle);  // the frame it turned to rest
	const uint16_t BLINK_U[] = {128, 136, 144, 152};
	for (int k = 1; k <= 120; ++k) {
		SCOPED_TRACE(k);
		GuardedSteps(1);
		angles.push_back(fAngle += 0.1f);
		EXPECT_EQ(EyeBody().x, b.x);
		EXPECT_EQ(EyeBody().y, b.y);
		EXPECT_EQ(Pupil().u, k < 8 ? 152 : BLINK_U[k / 8 % 4]);  // open until its first blink
		const std::vector<CMapSpritePrm> parts = PupilAndFlail();
		ASSERT_EQ(parts.size(), 4u);
		for (int i = 1; i <= 3; ++i) {
			const float a = angles[angles.size() - 1 - i];
			const float r = 16 + 12 * (i - 1);
			EXPECT_NEAR(parts[i].x + 4, b.x + 16 + r * std::cos(a), 1.01) << i;
			EXPECT_NEAR(parts[i].y + 4, b.y + 14 + r * std::sin(a), 1.01) << i;
		}
	}
	GuardedSteps(1);
	EXPECT_EQ(Pupil().u, 152);
	GuardedSteps(4);
	EXPECT_NE(std::abs(EyeBody().x - b.x) + std::abs(EyeBody().y - b.y), 0);
}

}  // namespace
