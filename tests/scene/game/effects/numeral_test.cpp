/*
 * Checks how a number becomes three digit sprites on a layer chosen by its creator: which picture
 * each digit takes, which are hidden, how they move and when they end. Make runs the creator
 * inside the process and hands its pointer out, and the tests then read the sprites back from that
 * process's layer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/effects/effect.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/effecttest.h"

namespace {

constexpr int PRICE_LAYER = 7;

// Numbers are made in the process current for their creator: here P_PLAYER.
class NumeralTest : public EffectTest {
protected:
	CEffNumeral* Make(int nValue, int nMode)
	{
		CEffNumeral* p = nullptr;
		InProcess([&] { p = CEffNumeral::Create(40, 48, nValue, nMode, PRICE_LAYER); });
		return p;
	}
};

TEST_F(NumeralTest, ThreeDigitsWithTheLeadingZerosHidden)
{
	const struct {
		int nValue;
		int nMode;
		// A digit's picture is 4 wide, so u is 4 times the digit, plus 40 in mode 1: for 72, 40 +
		// 28 = 68 and 40 + 8 = 48. A hidden zero keeps its u.
		uint16_t u[3];
		// The last digit is never hidden, so a value of 0 still shows one zero.
		bool bHidden[3];
	} cases[] = {
		{0, 0, {0, 0, 0}, {true, true, false}},
		{5, 0, {0, 0, 20}, {true, true, false}},
		{40, 0, {0, 16, 0}, {true, false, false}},
		{105, 0, {4, 0, 20}, {false, false, false}},
		{999, 0, {36, 36, 36}, {false, false, false}},
		{72, 1, {40, 68, 48}, {true, false, false}},  // the rising font
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nValue);
		// The fixture is rebuilt for each case, or the digits of earlier cases would still be in
		// the layer and break the count of three.
		TearDown();
		SetUp();
		ASSERT_NE(nullptr, Make(c.nValue, c.nMode));
		const std::vector<CMapSpritePrm> digits = Layer(PRICE_LAYER).mapSprites;
		ASSERT_EQ(3u, digits.size());
		for (int i = 0; i < 3; ++i) {
			EXPECT_EQ(40 + 4 * i, digits[i].x);
			EXPECT_EQ(48, digits[i].y);
			ExpectPicture(digits[i], c.u[i], 0, 4, 8, 0);
			EXPECT_EQ(c.bHidden[i] ? SPR_HIDE : 0u, digits[i].flags);
		}
		EXPECT_TRUE(EffectLayer(PRICE_LAYER).mapSprites.empty()) << "not in P_EFFECT";
	}
}

TEST_F(NumeralTest, APriceStaysWhereItIs)
{
	CEffNumeral* p = Make(30, 0);
	ASSERT_NE(nullptr, p);
	Frames(500);
	ASSERT_EQ(3u, Layer(PRICE_LAYER).mapSprites.size());
	EXPECT_EQ(48, Layer(PRICE_LAYER).mapSprites[2].y);
	EXPECT_EQ(48, p->pDigit[2]->cPrm.y);
}

TEST_F(NumeralTest, ARisingNumberRisesAPixelEvery4FramesAndEndsAfter30)
{
	ASSERT_NE(nullptr, Make(72, 1));
	const struct {
		int nFrame;
		// y is 48 less a quarter of the frame, rounded down: at frame 30, 48 - 7 = 41.
		int16_t y;
	} looks[] = {{3, 48}, {4, 47}, {8, 46}, {30, 41}};
	int nFrame = 0;
	for (const auto& l : looks) {
		Frames(l.nFrame - nFrame);
		nFrame = l.nFrame;
		for (const CMapSpritePrm& d : Layer(PRICE_LAYER).mapSprites) EXPECT_EQ(l.y, d.y) << "frame " << nFrame;
	}
	Frames(1);
	EXPECT_TRUE(Layer(PRICE_LAYER).mapSprites.empty());
}

TEST_F(NumeralTest, AValueBeyondThreeDigitsShowsNothing)
{
	// The capture must exist before the bad calls, as each of the two raises one assertion that it
	// counts.
	CAssertCapture cAsserts;
	EXPECT_EQ(nullptr, Make(1000, 0));
	EXPECT_EQ(nullptr, Make(-1, 0));
	EXPECT_TRUE(Layer(PRICE_LAYER).mapSprites.empty());
	EXPECT_EQ(2u, cAsserts.Count());
}

}  // namespace
