#include <gtest/gtest.h>

#include <memory>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/monsshottest.h"

namespace {

// What a thrower's record gives its boomerang.
struct Thrower {
	int16_t x = 200, y = 208;
	uint8_t nOut = 0;
};

class BoomerangTest : public MonsShotTest {
protected:
	CBoomerangMT* Throw(int nDir, int16_t x = 200, int16_t y = 200)
	{
		CBoomerangMT* p = nullptr;
		Shoot([&] { p = CBoomerangMT::Create(x, y, nDir, &thrower.x, &thrower.y, &thrower.nOut); });
		return p;
	}
	// The middle, from the shadow at (middle x - 8, middle y).
	static int MiddleX() { return ShotShadow().x + 8; }
	static int MiddleY() { return ShotShadow().y; }
	// Frames until the boomerang first comes back to the left.
	int FramesUntilBack(int nMax)
	{
		int x = MiddleX();
		for (int n = 1; n <= nMax; ++n) {
			Step();
			if (MiddleX() < x) return n;
			x = MiddleX();
		}
		return 0;
	}

	Thrower thrower;
};

TEST_F(BoomerangTest, ItFliesOutFor60FramesAlongItsDirectionSpinning)
{
	const struct {
		int nDir;
		float dx, dy;
	} THROWS[] = {
		{0, 1.75f, 0}, {1, 1.75f, 1}, {2, 0, 1.75f}, {3, -1.75f, 1},
		{4, -1.75f, 0}, {5, -1.75f, -1}, {6, 0, -1.75f}, {7, 1.75f, -1},
	};
	for (const auto& t : THROWS) {
		SCOPED_TRACE(t.nDir);
		BuildField();
		ASSERT_NE(Throw(t.nDir, 300, 300), nullptr);
		EXPECT_EQ(thrower.nOut, 1);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_WHIRL});
		EXPECT_EQ(Shots(), 1u);
		float fX = 308, fY = 308;
		std::vector<int> whirls;
		for (int n = 1; n <= 60; ++n) {
			Step();
			fX += t.dx;
			fY += t.dy;
			EXPECT_EQ(MiddleX(), (int)(fX - 8) + 8) << n;
			EXPECT_EQ(MiddleY(), (int)fY) << n;
			if (!SoundsPlayed().empty()) whirls.push_back(n);
		}
		EXPECT_EQ(whirls, (std::vector<int>{8, 16, 24, 32, 40, 48, 56}));
		// 105 across, 60 up or down on a diagonal; then it turns.
		EXPECT_EQ((int)(fX - 308), (int)(105 * (t.dx / 1.75f)));
		Step();
		EXPECT_EQ(MiddleX(), (int)(fX - 8) + 8);
		EXPECT_EQ(MiddleY(), (int)fY);
		EndStage();
	}
}

TEST_F(BoomerangTest, TheHeroTheShieldOrAWallTurnItBack)
{
	const struct {
		const char* pPartner;
		int nGroup;
		uint32_t nKind;
		int nBackOn;  // the first frame it comes back
		bool bClink;
	} PARTNERS[] = {
		{"nothing", -1, 0, 62, false},
		{"hero", HITGROUP_PLAYER, 0, 3, false},
		{"hero in the air", HITGROUP_PLAYER, HITKIND_AIRBORNE, 3, false},
		{"shield", HITGROUP_SHIELD, HITKIND_HARD, 3, true},
		{"solid tag", HITGROUP_TAGGED, 0, 62, false},
	};
	for (const auto& r : PARTNERS) {
		SCOPED_TRACE(r.pPartner);
		BuildField();
		std::unique_ptr<TestArea> pPartner;
		if (r.nGroup >= 0) pPartner = std::make_unique<TestArea>(192, 180, 32, 32, r.nGroup, r.nKind, 2);
		Throw(0);
		SoundsPlayed();
		const int nSparkles = Sparkles();
		EXPECT_EQ(FramesUntilBack(80), r.nBackOn);
		EXPECT_EQ(Played(SoundsPlayed(), SE_CLINK), r.bClink);
		EXPECT_EQ(Sparkles() > nSparkles, r.bClink);
		pPartner.reset();
		EndStage();
	}
}

TEST_F(BoomerangTest, AStraightThrowTurnsAtTheWallItEntersAHomingOneFliesThrough)
{
	// Wall from x 256: the probe right of the 4 x 4 square at (middle - 2)
	// reaches it when the middle is at 254, on frame 27, which turns it
	// without drawing it there; drawn at 253 on frames 26 to 28, it is back on 29.
	BuildField([] { Fill(16, 0, 16, 40, CHIP_WALL); });
	Throw(0);
	EXPECT_EQ(FramesUntilBack(80), 29);
	EndStage();

	BuildField([] { Fill(16, 0, 16, 40, CHIP_WALL); });
	gAPPWORK.PlayerX = 400;
	gAPPWORK.PlayerY = 100;
	Throw(-1);
	for (int n = 1; n <= 60; ++n) {
		Step();
		gAPPWORK.PlayerX = 400;
		gAPPWORK.PlayerY = 100;
		EXPECT_EQ(MiddleX(), 208 + n) << n;
		EXPECT_EQ(MiddleY(), 208 - n) << n;
	}
}

TEST_F(BoomerangTest, ItComesBackTwoPixelsAFrameAndIsCaughtWithinSevenPixels)
{
	BuildField();
	Throw(0);
	Steps(61);
	EXPECT_EQ(MiddleX(), 313);
	// The thrower has moved meanwhile.
	thrower.x = 250;
	thrower.y = 220;
	int n = 0;
	while (Shots() == 1 && n < 100) {
		const int x = MiddleX(), y = MiddleY();
		EXPECT_EQ(thrower.nOut, 1);
		Step();
		++n;
		if (Shots() == 0) {
			EXPECT_LE(std::abs(x - 250), 7);
			EXPECT_LE(std::abs(y - 220), 7);
			break;
		}
		EXPECT_FALSE(std::abs(x - 250) <= 7 && std::abs(y - 220) <= 7);
		EXPECT_EQ(std::abs(MiddleX() - x), 2);
		EXPECT_EQ(std::abs(MiddleY() - y), 2);
	}
	EXPECT_EQ(Shots(), 0u);
	EXPECT_EQ(ShotShadows(), 0u);
	EXPECT_EQ(thrower.nOut, 0);
	// (313 - 250) / 2 frames to within 7 across.
	EXPECT_EQ(n, 29);
}

TEST_F(BoomerangTest, ADyingThrowerCutsTheLinkAndTheBoomerangVanishes)
{
	BuildField();
	auto pThrower = std::make_unique<Thrower>();
	CBoomerangMT* p = nullptr;
	Shoot([&] { p = CBoomerangMT::Create(200, 200, 0, &pThrower->x, &pThrower->y, &pThrower->nOut); });
	ASSERT_NE(p, nullptr);
	Steps(70);  // on its way back
	// Another thrower's flag cuts nothing.
	CBoomerangMT::LoseThrower(p, &thrower.nOut);
	Step();
	EXPECT_EQ(Shots(), 1u);
	CBoomerangMT::LoseThrower(p, &pThrower->nOut);
	EXPECT_EQ(pThrower->nOut, 1);
	pThrower.reset();  // a read or write of it now is a fault the sanitiser reports
	Step();
	EXPECT_EQ(Shots(), 0u);
	EXPECT_EQ(ShotShadows(), 0u);
	Steps(3);
}

}  // namespace
