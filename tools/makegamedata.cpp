// Builds the game's data directory from the readable sources in gamedata/.
//
//   makegamedata SOURCE_DIR GAME_DIR
//
// messages.txt ("id<TAB>text" lines, UTF-8) becomes the message database
// GAME_DIR/data/db/string.db, its texts in Shift-JIS.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/textcode.h"

namespace {

int Fail(const std::string& why)
{
	std::fprintf(stderr, "makegamedata: %s\n", why.c_str());
	return 1;
}

std::string Unescape(const std::string& text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
			out += '\n';
			++i;
		} else {
			out += text[i];
		}
	}
	return out;
}

int BuildMessages(const std::filesystem::path& source, const std::filesystem::path& game)
{
	std::ifstream in(source / "messages.txt");
	if (!in) return Fail("cannot read " + (source / "messages.txt").string());
	const std::filesystem::path dbDir = game / "data" / "db";
	std::filesystem::create_directories(dbDir);
	const std::filesystem::path temp = dbDir / "string.db.tmp";
	std::filesystem::remove(temp);
	sqlite3* pDb = nullptr;
	if (sqlite3_open(temp.c_str(), &pDb) != SQLITE_OK) return Fail(sqlite3_errmsg(pDb));
	bool bOk = sqlite3_exec(pDb, "create table t_msg(id integer primary key, text text, note text);"
		"begin;", nullptr, nullptr, nullptr) == SQLITE_OK;
	sqlite3_stmt* pInsert = nullptr;
	bOk = bOk && sqlite3_prepare_v2(pDb, "insert into t_msg values(?, ?, '')", -1, &pInsert, nullptr) == SQLITE_OK;
	std::string line;
	int nLine = 0;
	while (bOk && std::getline(in, line)) {
		++nLine;
		if (line.empty() || line[0] == '#') continue;
		const size_t tab = line.find('\t');
		std::string sjis;
		if (tab == std::string::npos || !PlatformUtf8ToSjis(Unescape(line.substr(tab + 1)).c_str(), &sjis)) {
			sqlite3_finalize(pInsert);
			sqlite3_close(pDb);
			return Fail("messages.txt line " + std::to_string(nLine) + ": expected id, tab, text");
		}
		sqlite3_bind_int(pInsert, 1, std::atoi(line.substr(0, tab).c_str()));
		sqlite3_bind_blob(pInsert, 2, sjis.data(), (int)sjis.size(), SQLITE_TRANSIENT);
		bOk = sqlite3_step(pInsert) == SQLITE_DONE;
		sqlite3_reset(pInsert);
	}
	sqlite3_finalize(pInsert);
	bOk = bOk && sqlite3_exec(pDb, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
	const std::string error = sqlite3_errmsg(pDb);
	sqlite3_close(pDb);
	if (!bOk) return Fail(error);
	std::filesystem::rename(temp, dbDir / "string.db");
	return 0;
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc != 3) return Fail("usage: makegamedata SOURCE_DIR GAME_DIR");
	return BuildMessages(argv[1], argv[2]);
}
