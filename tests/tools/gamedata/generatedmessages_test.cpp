#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/textcode.h"
#include "scene/game/ui/msgwin.h"
#include "system/gostext.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/kerneltest.h"

// The generated message database, measured in the window's font.
namespace {

// Every id and text of data/db/string.db.
std::vector<std::pair<int, std::string>> GameMessages()
{
	std::vector<std::pair<int, std::string>> texts;
	sqlite3* pDb = nullptr;
	if (sqlite3_open_v2(InGame("data/db/string.db").c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
		sqlite3_stmt* pSelect = nullptr;
		if (sqlite3_prepare_v2(pDb, "select id, text from t_msg order by id", -1, &pSelect, nullptr) == SQLITE_OK) {
			while (sqlite3_step(pSelect) == SQLITE_ROW)
				texts.emplace_back(sqlite3_column_int(pSelect, 0),
					std::string(reinterpret_cast<const char*>(sqlite3_column_blob(pSelect, 1)), (size_t)sqlite3_column_bytes(pSelect, 1)));
		}
		sqlite3_finalize(pSelect);
	}
	sqlite3_close(pDb);
	return texts;
}

using GeneratedMessagesTest = KernelTest;

// A text is one line of the message window (or of a menu, as wide): all of
// it is drawn inside the line's sprite.
TEST_F(GeneratedMessagesTest, EveryTextFitsALineOfTheWindow)
{
	const std::vector<std::pair<int, std::string>> texts = GameMessages();
	ASSERT_GT(texts.size(), 100u);
	GosBeginText();
	for (const auto& [nId, text] : texts) {
		const int32_t nWidth = GosGetTextExtent(text.c_str()).nWidth;
		EXPECT_LE(MSGWIN_TEXT_X + nWidth, MSGWIN_LINE_W) << nId << " " << PlatformSjisToUtf8(text.c_str()) << ": " << nWidth << " px";
	}
	GosEndText(-1);
}

}  // namespace
