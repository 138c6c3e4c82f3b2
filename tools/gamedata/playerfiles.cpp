/*
 * Names the files the game saves, makes them in a folder and checks a folder for them. PlayerFiles
 * builds the one list that IsPlayerFile and HasNoPlayerFiles both search, so the two agree on what
 * counts.
 */
#include "tools/gamedata/playerfiles.h"

#include <system_error>
#include <vector>

#include "system/gamedata/savefile.h"

namespace {

std::vector<std::string> PlayerFiles()
{
	std::vector<std::string> names = {OPTDATA_FILE};
	for (int no = 0; no < GAMEDATA_SLOT_MAX; ++no) names.push_back(GetGameDataFile(no));
	return names;
}

}  // namespace

bool IsPlayerFile(const std::string& name)
{
	for (const std::string& file : PlayerFiles())
		if (name == file) return true;
	return false;
}

bool CreatePlayerFiles(const std::filesystem::path& game)
{
	// The game's own writer names its files relative to the game folder.
	std::error_code error;
	const std::filesystem::path saved = std::filesystem::current_path(error);
	std::filesystem::create_directories(game / "data", error);
	// The working directory belongs to the whole process, so it is put back below even when
	// CreateGameData reports failure.
	std::filesystem::current_path(game, error);
	if (error) return false;
	const bool bMade = CreateGameData() == 1;
	std::filesystem::current_path(saved, error);
	return bMade && !error;
}

bool HasNoPlayerFiles(const std::filesystem::path& game)
{
	for (const std::string& file : PlayerFiles())
		if (std::filesystem::exists(game / file)) return false;
	return true;
}
