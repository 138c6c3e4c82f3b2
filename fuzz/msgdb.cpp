// Message database rows made from the input, one a line: "ID<TAB>TEXT", or
// just TEXT for the id after the one before; a first line "!N" gives t_msg
// N columns instead of 3. Every id is fetched, and a few without a row: each
// text comes back as whole Shift-JIS characters that fit the text buffer,
// the start of what its row holds.

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "system/font/sjis.h"
#include "system/msgdb.h"
#include "tests/fixtures/scratchdir.h"

namespace {

constexpr int COLUMNS_MAX = 5;
constexpr long ID_MAX = 1000000000;

struct Rows {
	int nColumns = 3;
	std::map<int, std::string> texts;  // the last row of each id
};

Rows ParseRows(const std::string& bytes)
{
	Rows rows;
	size_t nAt = 0;
	if (bytes.size() >= 2 && bytes[0] == '!' && bytes[1] >= '1' && bytes[1] <= '0' + COLUMNS_MAX) {
		rows.nColumns = bytes[1] - '0';
		nAt = bytes.find('\n');
		nAt = nAt == std::string::npos ? bytes.size() : nAt + 1;
	}
	int nId = 0;
	while (nAt < bytes.size()) {
		size_t nEnd = bytes.find('\n', nAt);
		if (nEnd == std::string::npos) nEnd = bytes.size();
		std::string line = bytes.substr(nAt, nEnd - nAt);
		const size_t nTab = line.find('\t');
		if (nTab == std::string::npos) {
			++nId;
		} else {
			nId = (int)std::clamp(std::strtol(line.c_str(), nullptr, 10), -ID_MAX, ID_MAX);
			line.erase(0, nTab + 1);
		}
		rows.texts[nId] = line;
		nAt = nEnd + 1;
	}
	return rows;
}

bool Exec(sqlite3* pDb, const std::string& sql)
{
	return sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void WriteDatabase(const Rows& rows)
{
	std::filesystem::create_directories("data/db");
	sqlite3* pDb = nullptr;
	FUZZ_CHECK(sqlite3_open("data/db/string.db", &pDb) == SQLITE_OK);
	std::string columns = "id integer primary key";
	for (int i = 2; i <= rows.nColumns; ++i) columns += i == 2 ? ", text text" : ", c" + std::to_string(i) + " text";
	// Nothing of this file needs to survive a crash: no journal, no syncs.
	FUZZ_CHECK(Exec(pDb, "pragma journal_mode=off; pragma synchronous=off;"));
	FUZZ_CHECK(Exec(pDb, "create table t_msg(" + columns + "); begin;"));
	const char* pInsert =
		rows.nColumns > 1 ? "insert into t_msg(id, text) values(?, ?)" : "insert into t_msg(id) values(?)";
	sqlite3_stmt* pStmt = nullptr;
	FUZZ_CHECK(sqlite3_prepare_v2(pDb, pInsert, -1, &pStmt, nullptr) == SQLITE_OK);
	for (const auto& [nId, text] : rows.texts) {
		sqlite3_bind_int(pStmt, 1, nId);
		if (rows.nColumns > 1) sqlite3_bind_blob(pStmt, 2, text.data(), (int)text.size(), SQLITE_STATIC);
		FUZZ_CHECK(sqlite3_step(pStmt) == SQLITE_DONE);
		sqlite3_reset(pStmt);
	}
	sqlite3_finalize(pStmt);
	FUZZ_CHECK(Exec(pDb, "commit;"));
	sqlite3_close(pDb);
}

// No lead byte stands without the byte that completes it.
bool IsWhole(const char* pText)
{
	for (const char* p = pText; *p; ++p)
		if (IsSjisLeadByte((uint8_t)*p) && !*++p) return false;
	return true;
}

void CheckText(const char* pText, const std::string& row)
{
	const size_t nLen = std::strlen(pText);
	FUZZ_CHECK(nLen < MSGDB_TEXT_SZ);
	FUZZ_CHECK(IsWhole(pText));
	FUZZ_CHECK(row.compare(0, nLen, pText) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	const Rows rows = ParseRows(FuzzBytes(pData, nSize));
	WriteDatabase(rows);
	MsgDbOpen();
	for (const auto& [nId, row] : rows.texts) {
		const std::string text = MsgDbGet(nId);
		CheckText(text.c_str(), rows.nColumns > 1 ? row : "");
		// An id without a row gives the text fetched last.
		if (!rows.texts.count(nId + 1)) FUZZ_CHECK(text == MsgDbGet(nId + 1));
	}
	MsgDbGet(-1);
	MsgDbClose();
	return 0;
}
