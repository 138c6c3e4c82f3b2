#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ROOT(SOURCE_DIR_PATH);

std::vector<fs::path> SourcesUnder(const char* pFolder)
{
	std::vector<fs::path> files;
	for (const fs::directory_entry& e : fs::recursive_directory_iterator(ROOT / pFolder)) {
		const std::string ext = e.path().extension().string();
		if (ext == ".h" || ext == ".cpp") files.push_back(e.path());
	}
	return files;
}

std::vector<std::string> Lines(const fs::path& file)
{
	std::ifstream in(file);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);) lines.push_back(line);
	return lines;
}

// The kernel, the image library and the platform layer build without the game.
TEST(SourceRules, NoKernelFileIncludesTheGame)
{
	size_t nFiles = 0;
	for (const char* pFolder : {"system", "libimgp", "platform"}) {
		for (const fs::path& file : SourcesUnder(pFolder)) {
			++nFiles;
			const std::vector<std::string> lines = Lines(file);
			for (size_t i = 0; i < lines.size(); ++i)
				EXPECT_NE(lines[i].rfind("#include \"scene/", 0), 0u) << file.string() << ":" << i + 1 << ": " << lines[i];
		}
	}
	EXPECT_GT(nFiles, 100u);
}

// A module whose code is a few lines does nothing yet, and its header says so.
TEST(SourceRules, PlaceholdersSayTheyAreNotBuilt)
{
	constexpr size_t PLACEHOLDER_LINES_MAX = 5;
	const std::vector<fs::path> files = SourcesUnder("scene");
	EXPECT_GT(files.size(), 100u);
	for (const fs::path& file : files) {
		if (file.extension() != ".cpp") continue;
		const std::vector<std::string> code = Lines(file);
		const size_t nCode = std::count_if(code.begin(), code.end(), [](const std::string& s) {
			return std::any_of(s.begin(), s.end(), [](unsigned char c) { return !std::isspace(c); });
		});
		if (nCode > PLACEHOLDER_LINES_MAX) continue;
		fs::path header = file;
		header.replace_extension(".h");
		std::string text;
		for (const std::string& line : Lines(header)) text += line + "\n";
		std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
		EXPECT_NE(text.find("not built"), std::string::npos) << header.string();
	}
}

// An enemy's record is made only by the enemy frame's creators, which check
// at compile time that it fits its task's work area or P_MONS's pool block:
// no other enemy file makes one with a new or a record task of its own.
TEST(SourceRules, EnemyRecordsAreMadeByTheFramesCreators)
{
	const std::regex allocation(R"(\bnew\s*[\w(]|\bCreateRecordTask\b)");
	const std::set<fs::path> creators = {
		ROOT / "scene/game/enemies/monscreate.h", ROOT / "scene/game/enemies/monsblock.h"};
	const std::vector<fs::path> files = SourcesUnder("scene/game/enemies");
	EXPECT_GT(files.size(), 50u);
	for (const fs::path& file : files) {
		if (creators.count(file)) continue;
		const std::vector<std::string> lines = Lines(file);
		for (size_t i = 0; i < lines.size(); ++i) {
			const std::string code = lines[i].substr(0, lines[i].find("//"));
			EXPECT_FALSE(std::regex_search(code, allocation)) << file.string() << ":" << i + 1 << ": " << lines[i];
		}
	}
}

// Test files are compiled several to a unit: a constant or a type at a test
// file's scope is named by that file alone.
TEST(SourceRules, TestFilesNameTheirOwnConstantsAndTypes)
{
	const std::regex definition(
		R"(^(?:(?:constexpr|const)\s+[\w:<>, *&]+?[\s*&](\w+)\s*(?:\[[^\]]*\])?\s*[=({]|(?:struct|class|enum(?:\s+class)?)\s+(\w+)\b|using\s+(\w+)\s*=))");
	std::map<std::string, fs::path> owners;
	for (const fs::path& file : SourcesUnder("tests")) {
		if (file.extension() != ".cpp") continue;
		for (const std::string& line : Lines(file)) {
			std::smatch m;
			if (!std::regex_search(line, m, definition)) continue;
			const std::string name = m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : m[3].str();
			const auto [it, bNew] = owners.emplace(name, file);
			EXPECT_TRUE(bNew || it->second == file) << name << " in " << file.string() << " and " << it->second.string();
		}
	}
	EXPECT_GT(owners.size(), 100u);
}

}  // namespace
