#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/monstest.h"

namespace {

struct AimPoint {
	int x, y;
};

// A kind that aims its shots at the hero: its line, the ground it needs,
// what its shots show, where its next shot starts as its sprites or area
// show it, how fast its shots fly, and how many shots not aimed at the hero
// it makes before its first aimed one.
struct AimerCase {
	const char* pName;
	const char* pLine;
	void (*pDrawMap)();
	bool (*pIsShot)(const CMapSpritePrm& s);
	AimPoint (*pStart)();
	float fSpeed;
	size_t nOtherShots = 0;
	int nMaxWait = 1500;
};

constexpr int AIMER_X = 400, AIMER_Y = 400;
constexpr int AIM_RANGE = 60;
constexpr int AIM_START_SLACK = 3;  // the shooter may move a little in the frame it shoots
constexpr int AIM_RISE = 24;        // the shot's way may be longer than the range by as much
// Far off the shooters, on a line from them between two of the eight
// directions, so that what they shoot at it passes the box left behind.
constexpr AimPoint AIM_AWAY = {1139, 706};
constexpr const char* AIM_AWAY_LINE = "@PLAYER POS 1139 706 VEC_D";

class AimedShotTest : public MonsTest {
protected:
	static bool IsBeam(const CMapSpritePrm& s) { return s.u == MONS_BEAM_U && s.v == MONS_BEAM_V; }
	static bool IsStone(const CMapSpritePrm& s) { return s.u == MONS_STONE_U && s.v == MONS_STONE_V; }
	static bool IsFireball(const CMapSpritePrm& s) { return s.v == 240 && s.u < 112; }

	static void DrawNothing() {}
	// The cells round the shooter's; the hero 60 pixels off stands beyond them.
	static void DrawPatch(uint8_t nChip)
	{
		Fill(AIMER_X / 16 - 1, AIMER_Y / 16 - 1, AIMER_X / 16 + 1, AIMER_Y / 16 + 1, nChip);
	}
	static void DrawPond() { DrawPatch(CHIP_WATER); }
	static void DrawGrass() { DrawPatch(CHIP_GRASS); }

	// The body's drawn corner moved by (dx, dy).
	template <int DX, int DY>
	static AimPoint FromBody()
	{
		const CMapSpritePrm b = Body();
		return {b.x + DX, b.y + b.oy + DY};
	}
	// The tentacle's tip: its last link, the beam 8 in from its corner.
	static AimPoint FromTip()
	{
		AimPoint tip = {0, 0};
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.bank == 2 && s.u == 240 && s.v == 224) tip = {s.x + 8, s.y + 8};
		return tip;
	}
	// The unseen wizard shows itself only by its area, the one of the enemies
	// (at its corner plus (4, 4)); its shots start at (10, 32).
	static AimPoint FromWizardArea()
	{
		const AimPoint a = MonsAreaCorner();
		return {a.x - 4 + 10, a.y - 4 + 32};
	}
	// The least x and y the enemies' areas reach, found by halving the map.
	static AimPoint MonsAreaCorner()
	{
		constexpr int MAP_PX = MAP_CELL_NUM * MAP_CHIP_SZ;
		const auto least = [](auto&& isWithin) {
			int lo = 0, hi = MAP_PX - 1;
			while (lo < hi) {
				const int mid = (lo + hi) / 2;
				isWithin(mid) ? hi = mid : lo = mid + 1;
			}
			return lo;
		};
		return {least([](int x) { return IsMonsInRect(0, 0, (float)x + 1, MAP_PX) != 0; }),
			least([](int y) { return IsMonsInRect(0, 0, MAP_PX, (float)y + 1) != 0; })};
	}

	// The kind's shots, in the order they were made.
	static std::vector<CMapSpritePrm> ShotsOf(const AimerCase& c)
	{
		std::vector<CMapSpritePrm> shots;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (c.pIsShot(s)) shots.push_back(s);
		return shots;
	}
	static bool IsNear(const CMapSpritePrm& s, AimPoint at)
	{
		return std::abs(s.x - at.x) <= AIM_START_SLACK && std::abs(s.y - at.y) <= AIM_START_SLACK;
	}
	// The hero stands at the point, as it does after a step there.
	static void PutHero(AimPoint at)
	{
		gPLAYER.nX = at.x * ONE;
		gPLAYER.nY = at.y * ONE;
		gAPPWORK.PlayerX = at.x;
		gAPPWORK.PlayerY = at.y;
	}
};

// From 60 pixels in each of the eight directions round the hero, the first
// shot a kind aims at it meets its body box. Until the shot leaves, the hero
// is kept at its place from where the shot will start; then it goes far off,
// so that only that shot comes, and leaves a box of its body's group where
// its body was.
TEST_F(AimedShotTest, EveryAimedShotMeetsTheHerosBodyFromEachOfEightDirections)
{
	const AimerCase aimers[] = {
		{"melon bat", "@MONS MERONBAT 400 400", &DrawNothing, &IsBeam, &FromBody<20, 16>, 1.5f},
		{"crab", "@MONS CRAB 400 400 *DEAD", &DrawNothing, &IsBeam, &FromBody<8, 12>, 1.2f},
		{"iron fish", "@MONS IRONFISH 400 400", &DrawPond, &IsBeam, &FromBody<0, 0>, 1.5f, 0, 5000},
		{"water lurker", "@MONS WATERHISOMO 400 400", &DrawPond, &IsBeam, &FromBody<0, 0>, 1.5f, 0, 5000},
		{"tentacle", "@MONS INVKINE 400 400", &DrawNothing, &IsBeam, &FromTip, 1.5f, 0, 8000},
		{"big spider", "@MONS BIGSPIDER 400 400", &DrawNothing, &IsBeam, &FromBody<8, 8>, 1.5f},
		{"floating skull", "@MONS SKELETONHEAD 400 400", &DrawNothing, &IsBeam, &FromBody<0, 0>, 1.5f},
		// Three sprayed beams, then a fourth in the frame of the aimed one.
		{"wizard", "@MONS WIZARD 400 400 *DEAD", &DrawNothing, &IsBeam, &FromWizardArea, 1.5f, 4},
		{"fire bat", "@MONS BATMIN 400 400 NULL BIT(0)", &DrawNothing, &IsFireball, &FromBody<0, 0>, 0.5f, 0, 3000},
		{"snail", "@MONS MAIMAI 400 400", &DrawNothing, &IsStone, &FromBody<0, 0>, 1.5f},
		{"grass bug", "@MONS GRASSBUG 400 400", &DrawGrass, &IsStone, &FromBody<0, 0>, 1.5f},
	};
	for (const AimerCase& c : aimers) {
		for (int nDir8 = 0; nDir8 < 8; ++nDir8) {
			// The shot's start, from the hero.
			const double fAngle = nDir8 * std::numbers::pi / 4;
			const AimPoint off = {
				(int)std::lround(AIM_RANGE * std::cos(fAngle)), (int)std::lround(AIM_RANGE * std::sin(fAngle))};
			SCOPED_TRACE(std::string(c.pName) + " from (" + std::to_string(off.x) + ", " + std::to_string(off.y) + ")");
			Build(AIM_AWAY_LINE, {c.pLine}, {"*DEAD", "@ENDEVENT"}, c.pDrawMap);
			// A kind's first step comes before its area knows it is off the screen:
			// what it shot then flies out first.
			for (int n = 0; n < 400 && !ShotsOf(c).empty(); ++n) Step();
			ASSERT_TRUE(ShotsOf(c).empty());
			AimPoint start = {0, 0};
			int nWaited = 0;
			for (; nWaited < c.nMaxWait && ShotsOf(c).size() <= c.nOtherShots; ++nWaited) {
				start = c.pStart();
				PutHero({start.x - off.x, start.y - off.y});
				Step();
			}
			ASSERT_LT(nWaited, c.nMaxWait) << "no aimed shot";
			EXPECT_TRUE(IsNear(ShotsOf(c).back(), start));  // the last one made: the wizard sprays first
			bool bMet = false;
			{
				const CHitArea& b = gPLAYER.cHitArea;
				const TestArea cBody(b.x, b.y, b.w, b.h, HITGROUP_PLAYER, 0);
				PutHero(AIM_AWAY);
				const int nFlight = (int)((AIM_RANGE + AIM_RISE) / c.fSpeed);
				for (int n = 0; n < nFlight && !bMet; ++n) {
					Step();
					bMet = (cBody.cArea.nHit & HitFrom(HITGROUP_MONS_ATTACK)) != 0;
				}
			}
			EXPECT_TRUE(bMet);
			EndStage();
		}
	}
}

}  // namespace
