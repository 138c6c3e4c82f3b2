#pragma once

#include <filesystem>
#include <set>
#include <string>

// The game folder's list of the files the last run made, one a line; not
// part of the game.
extern const char* const GAMEDIR_MANIFEST;

// The game folder being made. Every file goes through Write, which makes its
// folders and replaces it whole; Finish removes what an earlier run made
// that this run did not, so a removed source leaves nothing behind.
class CGameDir {
public:
	explicit CGameDir(std::filesystem::path root);

	// A path inside the game folder such as "data/title.bmp". Throws
	// CSourceError when it cannot be written.
	void Write(const std::string& name, const std::string& bytes);
	// The folder of a file that its writer makes itself, counted as written.
	std::filesystem::path Claim(const std::string& name);
	void Finish();

private:
	std::filesystem::path root_;
	std::set<std::string> written_;
};
