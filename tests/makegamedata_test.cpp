/*
 * Runs the makegamedata program through the shell and checks its exit status and the message
 * database it leaves, once with the game's own sources and twice with bad ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "system/msgdb.h"
#include "tests/scratchdir.h"

namespace {

int MakeGameData(const std::string& source, const std::string& game)
{
	const std::string command = std::string(MAKEGAMEDATA_PATH) + " " + source + " " + game + " 2>/dev/null";
	return WEXITSTATUS(std::system(command.c_str()));
}

TEST(MakeGameData, MessagesReachTheGameAsShiftJis)
{
	CScratchDir dir("makegamedata");
	ASSERT_EQ(MakeGameData(GAMEDATA_SOURCE_DIR, "."), 0);
	MsgDbOpen();
	EXPECT_STREQ(MsgDbGet(1), "ようこそ、ヴェルノアの村へ。");
	EXPECT_STREQ(MsgDbGet(2), "北の森には　スライムが　出るそうだ。\n気をつけて行きなさい。");
	MsgDbClose();
}

TEST(MakeGameData, BadSourcesFail)
{
	CScratchDir dir("makegamedata");
	EXPECT_NE(MakeGameData("missing", "."), 0);
	std::system("mkdir -p src && printf '1 no tab here\\n' > src/messages.txt");
	EXPECT_NE(MakeGameData("src", "."), 0);
	// A failed run must leave no database either, or the game could open a half-made one.
	std::ifstream db("data/db/string.db");
	EXPECT_FALSE(db.good());
}

}  // namespace
