/*
 * Builds a message database in memory from lines of id and text and returns it as the bytes of a
 * database file. ConvertMessages checks each line, converts its text to Shift-JIS and inserts it,
 * all in one transaction that is committed before the bytes are taken. Errors in SQLite and in the
 * source both end the conversion, and CMemoryDb closes the database on either way out.
 */
#include "tools/gamedata/messagesource.h"

#include <sqlite3.h>

#include <cstdint>
#include <set>

#include "platform/textcode.h"
#include "scene/game/ui/msgwin.h"
#include "tools/gamedata/sourcetext.h"

namespace {

// A database in memory, closed when it goes.
class CMemoryDb {
public:
	CMemoryDb() { sqlite3_open(":memory:", &pDb_); }
	~CMemoryDb() { sqlite3_close(pDb_); }
	CMemoryDb(const CMemoryDb&) = delete;
	CMemoryDb& operator=(const CMemoryDb&) = delete;

	void Exec(const char* pSql)
	{
		if (sqlite3_exec(pDb_, pSql, nullptr, nullptr, nullptr) != SQLITE_OK) Throw();
	}
	void Insert(long nId, const std::string& text)
	{
		// Stays null if preparing fails, which sqlite3_finalize accepts, so one clean-up serves
		// both outcomes. The text is bound as a blob because Shift-JIS bytes are not the UTF-8
		// that SQLite expects of text.
		sqlite3_stmt* pInsert = nullptr;
		bool bOk = sqlite3_prepare_v2(pDb_, "insert into t_msg values(?, ?, '')", -1, &pInsert, nullptr) == SQLITE_OK &&
			sqlite3_bind_int64(pInsert, 1, nId) == SQLITE_OK &&
			sqlite3_bind_blob(pInsert, 2, text.data(), (int)text.size(), SQLITE_TRANSIENT) == SQLITE_OK &&
			sqlite3_step(pInsert) == SQLITE_DONE;
		sqlite3_finalize(pInsert);
		if (!bOk) Throw();
	}
	std::string Bytes()
	{
		sqlite3_int64 nSize = 0;
		// SQLite allocates this buffer, so it is copied and then released with sqlite3_free.
		unsigned char* pData = sqlite3_serialize(pDb_, "main", &nSize, 0);
		if (!pData) Throw();
		std::string bytes(reinterpret_cast<const char*>(pData), (size_t)nSize);
		sqlite3_free(pData);
		return bytes;
	}

private:
	[[noreturn]] void Throw() { throw CSourceError(std::string("message database: ") + sqlite3_errmsg(pDb_)); }

	sqlite3* pDb_ = nullptr;
};

}  // namespace

std::string ConvertMessages(CSourceText source)
{
	CMemoryDb db;
	db.Exec("create table t_msg(id integer primary key, text text, note text); begin;");
	std::set<long> ids;
	std::string line;
	int nLine = 0;
	while (source.NextRawLine(&line, &nLine)) {
		if (line.empty() || line[0] == '#') continue;
		const size_t tab = line.find('\t');
		long nId = 0;
		if (tab == std::string::npos || !ParseInteger(line.substr(0, tab), &nId) || nId < 0 || nId > INT32_MAX)
			source.Fail(nLine, "expected id, tab, text");
		// Caught here, before the primary key would refuse it, so the message can name the line.
		if (!ids.insert(nId).second) source.Fail(nLine, "id " + std::to_string(nId) + " given twice");
		std::string sjis;
		if (!PlatformUtf8ToSjis(line.substr(tab + 1).c_str(), &sjis))
			source.Fail(nLine, "a character without a Shift-JIS form");
		if (sjis.size() >= (size_t)MSGWIN_TEXT_SZ)
			source.Fail(nLine, "longer than a line of the message window, " + std::to_string(MSGWIN_TEXT_SZ - 1) + " bytes");
		db.Insert(nId, sjis);
	}
	db.Exec("commit;");
	return db.Bytes();
}
