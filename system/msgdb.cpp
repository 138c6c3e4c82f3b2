#include "system/msgdb.h"

#include <sqlite3.h>

#include <cstring>

#include "system/font/sjis.h"
#include "system/gosassert.h"
#include "system/util/curdir.h"
#include "system/util/dbgprintf.h"

namespace {

const char* const MSGDB_FILE = "data/db/string.db";
const char* const MSGDB_QUERY = "select * from t_msg where id=?";

sqlite3* db = nullptr;
sqlite3_stmt* gpMsgQuery = nullptr;
char gMsgText[MSGDB_TEXT_SZ];

// Copies as much of the text as fits before the NUL, never half a
// double-byte character.
void CopyText(char* pDest, int nDestSz, const char* pText, int nBytes)
{
	const size_t n = pText ? SjisFitLength(pText, (size_t)nBytes, (size_t)nDestSz - 1) : 0;
	if (n) std::memcpy(pDest, pText, n);
	pDest[n] = '\0';
}

void MsgDbReadRow(sqlite3_stmt* pStmt)
{
	const int argc = sqlite3_column_count(pStmt);
	GOS_ASSERT(3==argc);
	const char* pText = argc > 1 ? reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1)) : nullptr;
	const int nBytes = pText ? sqlite3_column_bytes(pStmt, 1) : 0;
	CopyText(gMsgText, sizeof(gMsgText), pText, nBytes);
}

// Failures name the database file.
void ReportError(sqlite3* pDb)
{
	DbgPrintf("%s/%s : %s\n", GetCurDir(), MSGDB_FILE, sqlite3_errmsg(pDb));
	GOS_ASSERT(0);
}

// The library's page cache takes its pages one at a time as the few queries
// need them, not a block of twenty up front (a no-op once it has started).
void TakeCachePagesAsNeeded()
{
	static const bool bDone = (sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0), true);
	(void)bDone;
}

}  // namespace

void MsgDbOpen()
{
	TakeCachePagesAsNeeded();
	if (db) MsgDbClose();
	gMsgText[0] = '\0';
	// Read-only: a missing file is an error, not a new empty database.
	sqlite3* pDb = nullptr;
	int rc = sqlite3_open_v2(MSGDB_FILE, &pDb, SQLITE_OPEN_READONLY, nullptr);
	if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(pDb, MSGDB_QUERY, -1, &gpMsgQuery, nullptr);
	if (rc != SQLITE_OK) {
		ReportError(pDb);
		sqlite3_finalize(gpMsgQuery);
		gpMsgQuery = nullptr;
		sqlite3_close(pDb);
		return;
	}
	db = pDb;
}

void MsgDbClose()
{
	if (!GOS_VERIFY(db)) return;
	sqlite3_finalize(gpMsgQuery);
	gpMsgQuery = nullptr;
	sqlite3_close(db);
	db = nullptr;
}

const char* MsgDbGet(int id)
{
	if (!gpMsgQuery) {
		DbgPrintf("%s/%s : メッセージ %d を読めません\n", GetCurDir(), MSGDB_FILE, id);
		return "";
	}
	sqlite3_reset(gpMsgQuery);
	int rc = sqlite3_bind_int(gpMsgQuery, 1, id);
	if (rc == SQLITE_OK)
		while ((rc = sqlite3_step(gpMsgQuery)) == SQLITE_ROW) MsgDbReadRow(gpMsgQuery);
	sqlite3_reset(gpMsgQuery);
	if (rc != SQLITE_DONE) {
		ReportError(db);
		return "";
	}
	return gMsgText;
}
