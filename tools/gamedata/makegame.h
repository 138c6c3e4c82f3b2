#pragma once

#include <filesystem>

// Makes the game folder's data from the readable sources in source, laid out
// as gamedata/ (gamedata/README.md), over what the folder holds: each file
// made is replaced whole, and what the last making listed in the folder's
// manifest and this one did not make goes. A folder without save slots gets
// new games in them and the default options. Throws a std::exception
// saying what failed, such as a CSourceError naming the source at fault.
void MakeGame(const std::filesystem::path& source, const std::filesystem::path& game);
