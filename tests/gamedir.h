#pragma once

#include <filesystem>
#include <string>

// The path of a file of the generated game.
inline std::string InGame(const std::string& name)
{
	return (std::filesystem::path(GAME_DIR_PATH) / name).string();
}
