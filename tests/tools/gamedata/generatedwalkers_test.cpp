#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/monstest.h"

// Every walking enemy the generated stages place starts on floor it can
// walk from: made alone on its area's map, it leaves its place.
namespace {

namespace fs = std::filesystem;

// The kinds that walk from their first frames; a goblin made standing (flag 0) waits until struck.
const std::set<std::string> FLOOR_WALKERS = {"GOBURIN", "SOLDIER", "SKELETON", "SNAKE", "SAIKUROPUSU", "GOBURINKING"};
constexpr char GOBLIN_STANDS[] = "BIT(0)";
constexpr int WALKER_LEAVES_WITHIN = 256;  // frames

struct WalkerScriptLine {
	int nLine;
	std::vector<std::string> words;
};

// A walker's line and the map of the area it is made in ("@MAP LOAD"'s ground and attributes).
struct PlacedWalker {
	std::string file;
	WalkerScriptLine line;
	std::string ground, attributes;
};

std::map<std::string, std::vector<WalkerScriptLine>> WalkerScriptLabels(const fs::path& path)
{
	std::map<std::string, std::vector<WalkerScriptLine>> labels;
	std::ifstream in(path);
	std::vector<WalkerScriptLine>* pBlock = nullptr;
	int nLine = 0;
	for (std::string text; std::getline(in, text);) {
		++nLine;
		std::istringstream words(text);
		WalkerScriptLine l{nLine, {}};
		for (std::string w; words >> w;) l.words.push_back(w);
		if (l.words.empty() || l.words[0].rfind("//", 0) == 0) continue;
		if (l.words[0][0] == '*') pBlock = &labels[l.words[0]];
		else if (pBlock) pBlock->push_back(l);
	}
	return labels;
}

bool IsFloorWalker(const std::vector<std::string>& w)
{
	if (w.size() < 3 || w[0] != "@MONS" || !FLOOR_WALKERS.count(w[1])) return false;
	return !(w[1] == "GOBURIN" && w.size() > 6 && w[6] == GOBLIN_STANDS);
}

// Runs a label as the area would, with what it calls and the events its
// objects name (which run later in the same area), noting the walkers made
// once a map is loaded.
void FollowWalkerLabel(const std::map<std::string, std::vector<WalkerScriptLine>>& labels, const std::string& file,
	const std::string& label, PlacedWalker* pMap, std::map<std::pair<std::string, int>, PlacedWalker>* pFound,
	int nDepth)
{
	const auto it = labels.find(label);
	if (it == labels.end() || nDepth > 8) return;
	for (const WalkerScriptLine& l : it->second) {
		const std::vector<std::string>& w = l.words;
		if (w[0] == "@GOSUB" && w.size() > 1) FollowWalkerLabel(labels, file, w[1], pMap, pFound, nDepth + 1);
		if (w[0] == "@MAP" && w.size() > 5 && w[1] == "LOAD") {
			pMap->ground = w[2];
			pMap->attributes = w[5];
		}
		if (pMap->ground.empty() || (w[0] != "@MONS" && w[0] != "@EFFECT")) continue;
		if (IsFloorWalker(w)) pFound->emplace(std::pair{file, l.nLine}, PlacedWalker{file, l, pMap->ground, pMap->attributes});
		for (size_t n = 2; n < w.size(); ++n) {
			if (w[n][0] != '*') continue;
			PlacedWalker cEventMap = *pMap;
			FollowWalkerLabel(labels, file, w[n], &cEventMap, pFound, nDepth + 1);
		}
	}
}

std::vector<PlacedWalker> PlacedWalkers()
{
	std::map<std::pair<std::string, int>, PlacedWalker> found;
	for (const fs::directory_entry& entry : fs::directory_iterator(InGame("data/script"))) {
		const std::string file = entry.path().filename().string();
		const auto labels = WalkerScriptLabels(entry.path());
		for (const auto& label : labels) {
			PlacedWalker cMap;
			FollowWalkerLabel(labels, file, label.first, &cMap, &found, 0);
		}
	}
	std::vector<PlacedWalker> walkers;
	for (const auto& f : found) walkers.push_back(f.second);
	return walkers;
}

std::vector<std::pair<int, int>> MonsSpritePlaces(const CLayerRecords& r)
{
	std::vector<std::pair<int, int>> places;
	for (const CMapSpritePrm& s : r.mapSprites) places.push_back({(int)s.x, (int)s.y});
	return places;
}

class GeneratedWalkersTest : public MonsTest {};

// One made in a wall has every step undone and turns on the spot for ever:
// some sprite of it (the body; a weapon shows at the body by its facing)
// stays where it was made.
TEST_F(GeneratedWalkersTest, EachWalkerAStagePlacesLeavesWhereItIsMade)
{
	const std::vector<PlacedWalker> walkers = PlacedWalkers();
	ASSERT_GE(walkers.size(), 15u);  // the fort's goblins, soldiers, snakes, skeletons, cyclops and king
	for (const PlacedWalker& p : walkers) {
		std::string text;
		for (const std::string& w : p.line.words) text += (text.empty() ? "" : " ") + w;
		SCOPED_TRACE(p.file + " line " + std::to_string(p.line.nLine) + ": " + text + " on " + p.ground);
		BuildMons({text.c_str()}, [&] {
			ASSERT_EQ(HanteiData.Load(InGame(p.attributes).c_str()), 1);
			ASSERT_EQ(MapB.Load(InGame(p.ground).c_str()), 1);
		});
		std::vector<std::pair<int, int>> still = MonsSpritePlaces(LayerOf(Mons(), MONS_BODY_LAYER));
		ASSERT_FALSE(still.empty());
		for (int n = 0; n < WALKER_LEAVES_WITHIN && !still.empty(); ++n) {
			Step();
			const std::vector<std::pair<int, int>> now = MonsSpritePlaces(LayerOf(Mons(), MONS_BODY_LAYER));
			still.erase(std::remove_if(still.begin(), still.end(),
							[&](const std::pair<int, int>& at) {
								return std::find(now.begin(), now.end(), at) == now.end();
							}),
				still.end());
		}
		EXPECT_TRUE(still.empty()) << "it never leaves where it is made";
	}
}

}  // namespace
