/*
 * Writes files below the root and records their names, then deletes what the previous manifest
 * lists and this run did not record. Finish therefore has to come after the last Write and Claim.
 */
#include "tools/gamedata/gamedir.h"

#include <fstream>

#include "system/util/file.h"
#include "tools/gamedata/sourcetext.h"

const char* const GAMEDIR_MANIFEST = ".makegamedata";

CGameDir::CGameDir(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path CGameDir::Claim(const std::string& name)
{
	const std::filesystem::path path = root_ / name;
	std::error_code error;
	std::filesystem::create_directories(path.parent_path(), error);
	if (error) throw CSourceError(path.parent_path().string() + ": cannot be made");
	written_.insert(name);
	return path;
}

void CGameDir::Write(const std::string& name, const std::string& bytes)
{
	const std::filesystem::path path = Claim(name);
	if (!WriteFileReplacing(path.c_str(), bytes.data(), (uint32_t)bytes.size()))
		throw CSourceError(path.string() + ": cannot be written");
}

void CGameDir::Finish()
{
	std::ifstream last(root_ / GAMEDIR_MANIFEST);
	for (std::string name; std::getline(last, name);) {
		std::error_code error;
		// Names that could lead out of the root are passed over.
		const bool bInside = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
		// The error is ignored, so a file that is already gone does not stop the run.
		if (bInside && !written_.count(name)) std::filesystem::remove(root_ / name, error);
	}
	// Built before Write records the manifest's own name, so the list does not contain it.
	std::string manifest;
	for (const std::string& name : written_) manifest += name + "\n";
	Write(GAMEDIR_MANIFEST, manifest);
}
