/*
 * Checks the text GetCurDir gives for the process's working directory, including the root, a path
 * that is too long and names beyond ASCII. The fixture makes a scratch folder, and each test moves
 * the process to a folder and compares the result. The working directory belongs to the whole
 * process, so the fixture has to put it back.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "system/util/curdir.h"

namespace {
// A scratch folder per test; the working directory is restored after it.
class CurDir : public ::testing::Test {
protected:
	void SetUp() override
	{
		saved = std::filesystem::current_path();
		// The process id keeps test programs that run at the same time out of each other's
		// folders.
		base = std::filesystem::temp_directory_path() / ("curdir_test_" + std::to_string(getpid()));
		std::filesystem::create_directories(base);
	}
	void TearDown() override
	{
		// Leave the folder before deleting it, or the process would stand in a directory that no
		// longer exists.
		std::filesystem::current_path(saved);
		std::filesystem::remove_all(base);
	}

	std::filesystem::path saved;
	std::filesystem::path base;
};
}

TEST_F(CurDir, WorkingDirectoryWithoutTrailingSlash)
{
	std::filesystem::current_path(base);
	char expected[PATH_MAX];
	ASSERT_TRUE(getcwd(expected, sizeof(expected)));
	EXPECT_STREQ(GetCurDir(), expected);
}

TEST_F(CurDir, RootIsEmpty)
{
	std::filesystem::current_path("/");
	EXPECT_STREQ(GetCurDir(), "");
}

TEST_F(CurDir, LongPathIsCutAt260)
{
	std::filesystem::path dir = base;
	// Six names of 60 letters with their slashes add 366 characters, enough to pass 260 whatever
	// the base is.
	for (int i = 0; i < 6; i++) dir /= std::string(60, 'a' + i);
	std::filesystem::create_directories(dir);
	std::filesystem::current_path(dir);
	std::string full = std::filesystem::current_path().string();
	ASSERT_GT(full.size(), 260u);
	EXPECT_EQ(std::string(GetCurDir()), full.substr(0, 260));
}

TEST_F(CurDir, NamesAreShiftJis)
{
	std::filesystem::path dir = base / std::filesystem::u8path(u8"フォルダ");
	std::filesystem::create_directories(dir);
	std::filesystem::current_path(dir);
	std::string text = GetCurDir();
	const std::string name = "フォルダ";  // compiled as Shift-JIS
	ASSERT_GE(text.size(), name.size());
	EXPECT_EQ(text.substr(text.size() - name.size()), name);
}

TEST_F(CurDir, CharactersOutsideShiftJisBecomeQuestionMarks)
{
	// U+1F600 has no Shift-JIS code; its four UTF-8 bytes become one question mark, not four.
	std::filesystem::path dir = base / std::filesystem::u8path(u8"a\U0001F600b");
	std::filesystem::create_directories(dir);
	std::filesystem::current_path(dir);
	std::string text = GetCurDir();
	ASSERT_GE(text.size(), 3u);
	EXPECT_EQ(text.substr(text.size() - 4), "/a?b");
}
