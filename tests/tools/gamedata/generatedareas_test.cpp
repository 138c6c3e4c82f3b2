#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maplayer.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/kerneltest.h"

// Every area of the generated stages (every script but the start-up and the
// scene scripts) is closed round on its map: wherever the hero enters an
// area, all it can walk to lies in the view the area keeps, so the hero is
// never drawn off the map.
namespace {

namespace fs = std::filesystem;

constexpr int SCREEN_W = 160;
constexpr int SCREEN_H = 120;
// The hero's picture, 16 x 24 from 8 left of and 22 above its position,
// reaches beyond its box on the map.
constexpr int PICTURE_REACH_SIDE = 8 + PLAYER_BOX_X;
constexpr int PICTURE_REACH_UP = 22 + PLAYER_BOX_Y;

// Where a label puts the hero, and the map it stands on then.
struct AreaEntry {
	std::string label;
	std::string ground, attributes;  // names of "@MAP LOAD"
	int view[4] = {0, 0, MAP_CELL_NUM, MAP_CELL_NUM};  // "@MAP SETLOCALVIEW", the whole grid without one
	int x = 0, y = 0;
};

typedef std::vector<std::string> Words;

// The script's labels, each with its lines as words.
std::map<std::string, std::vector<Words>> ReadLabels(const std::string& path)
{
	std::map<std::string, std::vector<Words>> labels;
	std::ifstream in(path);
	std::string line;
	std::vector<Words>* pBlock = nullptr;
	while (std::getline(in, line)) {
		std::istringstream words(line);
		Words w;
		for (std::string s; words >> s;) w.push_back(s);
		if (w.empty()) continue;
		if (w[0][0] == '*') pBlock = &labels[w[0]];
		else if (pBlock) pBlock->push_back(w);
	}
	return labels;
}

// Follows a label and what it calls, as the script would run it, noting each "@PLAYER POS".
void FollowLabel(const std::map<std::string, std::vector<Words>>& labels, const std::string& label,
	AreaEntry* pMap, std::vector<AreaEntry>* pEntries, int nDepth)
{
	const auto it = labels.find(label);
	if (it == labels.end() || nDepth > 8) return;
	for (const Words& w : it->second) {
		if (w[0] == "@GOSUB" && w.size() > 1) FollowLabel(labels, w[1], pMap, pEntries, nDepth + 1);
		if (w[0] == "@MAP" && w.size() > 5 && w[1] == "LOAD") {
			pMap->ground = w[2];
			pMap->attributes = w[5];
		}
		if (w[0] == "@MAP" && w.size() > 5 && w[1] == "SETLOCALVIEW")
			for (int i = 0; i < 4; ++i) pMap->view[i] = std::stoi(w[2 + i]);
		if (w[0] == "@PLAYER" && w.size() > 3 && w[1] == "POS" && !pMap->ground.empty()) {
			AreaEntry entry = *pMap;
			entry.label = label;
			entry.x = std::stoi(w[2]);
			entry.y = std::stoi(w[3]);
			pEntries->push_back(entry);
		}
	}
}

std::vector<AreaEntry> AreaEntries()
{
	std::vector<AreaEntry> entries;
	for (const fs::directory_entry& file : fs::directory_iterator(InGame("data/script"))) {
		const std::string name = file.path().filename().string();
		if (name == "app.txt" || name == "scene.txt") continue;  // no stage's
		const auto labels = ReadLabels(file.path().string());
		for (const auto& label : labels) {
			AreaEntry map;
			FollowLabel(labels, label.first, &map, &entries, 0);
		}
	}
	return entries;
}

// The map pixels the view shows at one scroll or another: x, y, right, bottom.
std::vector<int> DrawnRect(const int* pView)
{
	SetLocalView(pView[0], pView[1], pView[2], pView[3]);
	SetMapScroll(-MAP_CELL_NUM * MAP_CHIP_SZ, -MAP_CELL_NUM * MAP_CHIP_SZ);
	const int x = MapB.GetScrollX(), y = MapB.GetScrollY();
	SetMapScroll(2 * MAP_CELL_NUM * MAP_CHIP_SZ, 2 * MAP_CELL_NUM * MAP_CHIP_SZ);
	return {x, y, MapB.GetScrollX() + SCREEN_W, MapB.GetScrollY() + SCREEN_H};
}

class GeneratedAreasTest : public KernelTest {
protected:
	void TearDown() override
	{
		ResetLocalView();
		SetMapScroll(0, 0);
		KernelTest::TearDown();
	}
};

TEST_F(GeneratedAreasTest, TheHeroCanWalkNowhereTheViewDoesNotShow)
{
	const std::vector<AreaEntry> entries = AreaEntries();
	ASSERT_GE(entries.size(), 30u);  // the village, the yard, the garden, the meadow, the quarry ...
	for (const AreaEntry& e : entries) {
		SCOPED_TRACE(e.label + " on " + e.ground);
		CHanteiData attributes;
		ASSERT_EQ(attributes.Load(InGame(e.attributes).c_str()), 1);
		const auto pGround = std::make_unique<CMapLayer>();
		ASSERT_EQ(pGround->Load(InGame(e.ground).c_str()), 1);
		const std::vector<int> drawn = DrawnRect(e.view);
		// The cells the hero walks to from where it enters, on every floor that is not a whole wall.
		std::vector<bool> seen(MAP_LAYER_SZ);
		std::vector<std::pair<int, int>> todo = {{e.x / MAP_CHIP_SZ, e.y / MAP_CHIP_SZ}};
		int nOutside = 0;
		while (!todo.empty() && nOutside == 0) {
			const auto [cx, cy] = todo.back();
			todo.pop_back();
			if (!IsCellInGrid(cx, cy)) {
				ADD_FAILURE() << "the hero walks off the grid at cell " << cx << ", " << cy;
				++nOutside;
				continue;
			}
			if (seen[cx * MAP_CELL_NUM + cy] || attributes.GetShape(pGround->GetChip(cx, cy)) == 1) continue;
			seen[cx * MAP_CELL_NUM + cy] = true;
			const int left = cx * MAP_CHIP_SZ - PICTURE_REACH_SIDE, top = cy * MAP_CHIP_SZ - PICTURE_REACH_UP;
			const int right = (cx + 1) * MAP_CHIP_SZ + PICTURE_REACH_SIDE, bottom = (cy + 1) * MAP_CHIP_SZ;
			if (left < drawn[0] || top < drawn[1] || right > drawn[2] || bottom > drawn[3]) {
				ADD_FAILURE() << "the hero on cell " << cx << ", " << cy << " is drawn beyond the view of pixels "
							  << drawn[0] << ", " << drawn[1] << " to " << drawn[2] << ", " << drawn[3];
				++nOutside;
			}
			for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({cx + dx, cy + dy});
		}
	}
}

}  // namespace
