#pragma once

#include <filesystem>
#include <string>

// The files the game writes itself as it is played: the options file and the
// save slots. A fresh game folder holds them as "@APP GAMEDATA CREATE" makes
// them, so every run that starts from one starts alike.

// A name relative to the game folder, such as "data/00.dat".
bool IsPlayerFile(const std::string& name);
// New games in every save slot and the default options, made in the folder;
// false when one cannot be written.
bool CreatePlayerFiles(const std::filesystem::path& game);
// Whether the folder holds none of them yet.
bool HasNoPlayerFiles(const std::filesystem::path& game);
