/*
 * Walks the system, libimgp and platform folders and reports each source line that starts with an
 * include from scene/.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// The kernel, the image library and the platform layer build without the game.
TEST(KernelHeaders, NoneIsTheGames)
{
	const fs::path root(SOURCE_DIR_PATH);
	int nFiles = 0;
	for (const char* pFolder : {"system", "libimgp", "platform"}) {
		for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / pFolder)) {
			const std::string ext = e.path().extension().string();
			if (ext != ".h" && ext != ".cpp") continue;
			++nFiles;
			std::ifstream in(e.path());
			std::string line;
			for (int nLine = 1; std::getline(in, line); ++nLine)
				EXPECT_NE(line.rfind("#include \"scene/", 0), 0u) << e.path().string() << ":" << nLine << ": " << line;
		}
	}
	// A floor on the count, so that folders with few or no sources cannot pass with nothing
	// checked.
	EXPECT_GT(nFiles, 100);
}
