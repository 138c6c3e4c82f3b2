#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scene/game/enemies/ground/blackman.h"
#include "scene/game/map/maplayer.h"
#include "system/gos.h"
#include "tests/fixtures/monstest.h"

namespace {

typedef std::vector<std::pair<int, int>> ChaserCells;

constexpr int CHASER_CELL_FRAMES = 25;
constexpr int CHASER_WAIT_FRAMES = 121;
constexpr int CHASER_BODY_DY = -8;

class ChaserTest : public MonsTest {
protected:
	// The cells of a path line.
	static ChaserCells CellsOf(const std::string& line)
	{
		ChaserCells cells;
		std::istringstream in(line);
		int x = 0, y = 0;
		char c = 0;
		while (in >> c && c == '(' && in >> x >> c >> y >> c) {
			cells.push_back({x, y});
			in.ignore(2);  // "->"
		}
		return cells;
	}
	// Steps taken on the shortest way through the free cells, by a walk of the grid.
	static int ShortestSteps(std::pair<int, int> from, std::pair<int, int> to)
	{
		std::vector<int> dist(MAP_CELL_NUM * MAP_CELL_NUM, -1);
		std::deque<std::pair<int, int>> open = {from};
		dist[from.first + MAP_CELL_NUM * from.second] = 0;
		while (!open.empty()) {
			const auto [x, y] = open.front();
			open.pop_front();
			for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, -1}, {0, 1}}) {
				const int nx = x + dx, ny = y + dy;
				if (!IsCellInGrid(nx, ny) || HanteiData.GetShape(MapB.GetChip(nx, ny))) continue;
				int& d = dist[nx + MAP_CELL_NUM * ny];
				if (d >= 0) continue;
				d = dist[x + MAP_CELL_NUM * y] + 1;
				open.push_back({nx, ny});
			}
		}
		return dist[to.first + MAP_CELL_NUM * to.second];
	}
};

// Five cells right of the hero's it plans the four steps along the row.
TEST_F(ChaserTest, ItWritesItsPlannedPathToTheDebugOutput)
{
	BuildMons({});
	debug.Clear();
	{
		CContextScope scope(Mons());
		CBlackman::Create(92, 36, nullptr);  // its hit area at (96, 40): cell (6, 2); the hero's (2, 2)
	}
	Step();
	EXPECT_EQ(debug.Text(), "(5,2)->(4,2)->(3,2)->(2,2)\n");
}

// Round a wall the plan is one of the shortest ways, each cell beside the
// one before, none in a wall, to the hero's cell.
TEST_F(ChaserTest, ItsPathGoesRoundWallsTheShortestWay)
{
	BuildMons({"@MONS BLACKMAN 156 36"}, [] {
		Fill(5, 0, 5, 6, CHIP_WALL);
		Fill(8, 3, 8, 9, CHIP_WALL);
	});
	ASSERT_FALSE(Plans().empty());
	const ChaserCells cells = CellsOf(Plans()[0]);
	ASSERT_FALSE(cells.empty());
	EXPECT_EQ((int)cells.size(), ShortestSteps({10, 2}, {2, 2}));
	std::pair<int, int> prev = {10, 2};
	for (const auto& c : cells) {
		EXPECT_EQ(std::abs(c.first - prev.first) + std::abs(c.second - prev.second), 1);
		EXPECT_EQ(MapB.GetChip(c.first, c.second), CHIP_FLOOR);
		prev = c;
	}
	EXPECT_EQ(prev, (std::pair<int, int>{2, 2}));
}

// From the start cell's corner to the next one's in 25 frames, its figure 8
// pixels over the hit area, its frame turning every 8 frames.
TEST_F(ChaserTest, ItWalksFromCellCornerToCellCornerInTwentyFiveFrames)
{
	BuildMons({});
	{
		CContextScope scope(Mons());
		CBlackman::Create(188, 36, nullptr);  // cell (12, 2)
	}
	Step();  // the plan
	float p = 0;
	uint16_t u = Body().u;
	for (int n = 1; n < CHASER_CELL_FRAMES; ++n) {
		SCOPED_TRACE(n);
		Step();
		p += 0.04f;
		const float x = 16.0f * 12 * (1 - p) + 16.0f * 11 * p;
		EXPECT_EQ(Body().x, (int)x);
		EXPECT_EQ(Body().y, 32 + CHASER_BODY_DY);
		EXPECT_EQ(Body().u != u, n % 8 == 0);
		u = Body().u;
	}
	Step();
	EXPECT_EQ(Body().x, 176);  // at the corner of cell (11, 2), and on toward (10, 2)
	Step();
	const float q = 0.04f;
	EXPECT_EQ(Body().x, (int)(16.0f * 11 * (1 - q) + 16.0f * 10 * q));
}

// It plans again at the first cell it reaches after 90 frames of walking:
// the fourth, in its 100th frame.
TEST_F(ChaserTest, ItPlansAgainAtTheFirstCellAfterNinetyFrames)
{
	BuildMons({});
	{
		CContextScope scope(Mons());
		CBlackman::Create(348, 36, nullptr);  // cell (22, 2)
	}
	Step();
	ASSERT_EQ(Plans().size(), 1u);
	Steps(4 * CHASER_CELL_FRAMES);
	EXPECT_EQ(Plans().size(), 1u);
	Step();
	ASSERT_EQ(Plans().size(), 2u);
	EXPECT_EQ(CellsOf(Plans()[1]).front(), (std::pair<int, int>{17, 2}));
}

// The hero's cell walled in, or the chaser's own: no path, no line; it
// stands 121 frames and tries again.
TEST_F(ChaserTest, WithoutAPathItStandsAndTriesAgain)
{
	BuildMons({"@MONS BLACKMAN 156 36"}, [] {
		Fill(1, 1, 3, 3, CHIP_WALL);
		MapB.SetChip(CHIP_FLOOR, 2, 2);
	});
	const CMapSpritePrm b = Body();
	for (int n = 0; n < 3 * CHASER_WAIT_FRAMES; ++n) {
		Step();
		ASSERT_EQ(Body().x, b.x);
		ASSERT_EQ(Body().y, b.y);
	}
	EXPECT_TRUE(Plans().empty());
	EndStage();
	BuildMons({"@MONS BLACKMAN 36 36"});
	Steps(CHASER_WAIT_FRAMES);
	EXPECT_TRUE(Plans().empty());
	EXPECT_EQ(Body().x, 36);
}

// The node map of its plans comes from its own process's pool, and ends with it.
TEST_F(ChaserTest, ItsPathFinderTakesItsMemoryFromItsProcessAndGoesWithIt)
{
	const uint32_t nRootFree = FreeBytes(GosGetGlobal());
	BuildMons({});
	const uint32_t nMonsFree = FreeBytes(Mons());
	{
		CContextScope scope(Mons());
		CBlackman::Create(348, 36, nullptr);
	}
	const uint32_t nWithChaser = FreeBytes(Mons());
	EXPECT_LT(nWithChaser, nMonsFree);  // its record
	Step();
	ASSERT_EQ(Plans().size(), 1u);
	EXPECT_LT(FreeBytes(Mons()), nWithChaser);  // its plan's nodes
	Steps(300);
	EndStage();
	EXPECT_EQ(Mons(), nullptr);
	EXPECT_EQ(FreeBytes(GosGetGlobal()), nRootFree);
}

}  // namespace
