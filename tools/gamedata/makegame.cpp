/*
 * Turns a folder of text sources into the game's data files. Each kind of source is loaded,
 * converted and written through one CGameDir, which records the names for the clean-up at the end.
 * Faults travel as exceptions: a bad source ends the run before Finish, so files already written
 * stay, nothing is removed and the old manifest remains.
 */
#include "tools/gamedata/makegame.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/gamedata/canvas.h"
#include "tools/gamedata/gamedir.h"
#include "tools/gamedata/mapsource.h"
#include "tools/gamedata/messagesource.h"
#include "tools/gamedata/musicsource.h"
#include "tools/gamedata/picturesource.h"
#include "tools/gamedata/playerfiles.h"
#include "tools/gamedata/scriptsource.h"
#include "tools/gamedata/soundsource.h"
#include "tools/gamedata/sourcetext.h"

namespace {

namespace fs = std::filesystem;

// The sources of a folder as names relative to it without ".txt", in order.
std::vector<std::string> Sources(const fs::path& dir)
{
	std::vector<std::string> names;
	// A missing folder counts as empty, so a kind of source may be left out.
	if (!fs::is_directory(dir)) return names;
	for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
		if (!entry.is_regular_file()) continue;
		const fs::path relative = fs::relative(entry.path(), dir);
		if (relative.extension() != ".txt") throw CSourceError(entry.path().string() + ": a source ends in \".txt\"");
		// Subfolders stay in the name: "a/b.txt" becomes "a/b", and the output lands in the same
		// subfolder.
		names.push_back(relative.parent_path().empty() ? relative.stem().string()
			: (relative.parent_path() / relative.stem()).string());
	}
	// The directory iterator promises no order; sorting makes every run work through the sources
	// alike.
	std::sort(names.begin(), names.end());
	return names;
}

CSourceText Load(const fs::path& dir, const std::string& name)
{
	return CSourceText::Load((dir / (name + ".txt")).string());
}

void MakeMaps(const fs::path& dir, CGameDir* pGame)
{
	// Layers wait until all the chip tables are parsed, since a layer may use a table whose name
	// sorts after its own.
	std::map<std::string, ChipTable> tables;
	std::vector<std::string> layers;
	for (const std::string& name : Sources(dir)) {
		const CSourceText source = Load(dir, name);
		const std::string kind = MapSourceKind(source);
		if (kind == "chips") {
			tables[name] = ParseChipTable(source);
			pGame->Write("data/map/" + name + ".atr", ChipTableBytes(tables[name]));
		} else if (kind == "layer") {
			layers.push_back(name);
		} else {
			source.Fail(1, "a map source begins with \"chips\" or \"layer\"");
		}
	}
	for (const std::string& name : layers) {
		// Hands out a reference into tables, which no longer changes here. An unknown table is
		// reported with the layer that asked for it.
		const auto find = [&](const std::string& table) -> const ChipTable& {
			const auto it = tables.find(table);
			if (it == tables.end()) throw CSourceError((dir / (name + ".txt")).string() + ": no chip table " + table);
			return it->second;
		};
		pGame->Write("data/map/" + name + ".map", ConvertLayer(Load(dir, name), find));
	}
}

void MakePictures(const fs::path& dir, CGameDir* pGame)
{
	// Part names are relative to the picture folder, not to the picture that includes them.
	const auto include = [&](const std::string& part) {
		if (!fs::is_regular_file(dir / (part + ".txt"))) throw CSourceError((dir / part).string() + ".txt: no such part");
		return Load(dir, part);
	};
	for (const std::string& name : Sources(dir)) {
		const CSourceText source = Load(dir, name);
		// Parts lie in the same folder as the pictures and come up in the list too; they make no
		// file of their own.
		if (!IsPictureSource(source)) continue;
		const std::string out = "data/" + name + ".bmp";
		const Canvas canvas = DrawPicture(source, include);
		// SaveCanvasBmp writes the file itself, so Claim makes the folder and records the name;
		// without that, Finish would delete the picture if the last run listed it.
		if (!SaveCanvasBmp(canvas, pGame->Claim(out).string())) throw CSourceError(out + ": cannot be written");
	}
}

void MakeSources(const fs::path& source, CGameDir* pGame)
{
	// Needed because missing subfolders count as empty: a mistyped path would make nothing, and
	// Finish would then remove all that the last run made.
	if (!fs::is_directory(source)) throw CSourceError(source.string() + ": no such folder");
	if (fs::exists(source / "messages.txt"))
		pGame->Write("data/db/string.db", ConvertMessages(CSourceText::Load((source / "messages.txt").string())));
	for (const std::string& name : Sources(source / "script"))
		pGame->Write("data/script/" + name + ".txt", ConvertScript(Load(source / "script", name)));
	MakeMaps(source / "map", pGame);
	MakePictures(source / "picture", pGame);
	for (const std::string& name : Sources(source / "sound"))
		pGame->Write("data/sound/" + name + ".wav", SynthesiseSound(Load(source / "sound", name)));
	for (const std::string& name : Sources(source / "music"))
		pGame->Write("data/bgm/" + name + ".mid", ComposeMusic(Load(source / "music", name)));
	pGame->Finish();
}

// The options and the save slots are the player's: made once, when none is
// there, and never made again.
void MakePlayerFiles(const fs::path& game)
{
	// These files bypass CGameDir, so they enter no manifest and a later Finish does not take them
	// for leftovers.
	if (HasNoPlayerFiles(game) && !CreatePlayerFiles(game))
		throw CSourceError(game.string() + ": the save slots cannot be written");
}

}  // namespace

void MakeGame(const std::filesystem::path& source, const std::filesystem::path& game)
{
	CGameDir dir(game);
	// Goes first: Finish has written the manifest by its end, so the game folder exists when the
	// player's files are made, even if there were no sources.
	MakeSources(source, &dir);
	MakePlayerFiles(game);
}
