/*
 * Tests the lookup of message texts by id in an SQLite file. A test first writes the file through
 * its own short connections, then opens it with MsgDbOpen and reads texts with MsgDbGet. The texts
 * come back in one shared buffer, which explains much of what is checked: a later call overwrites
 * an earlier result, long texts are cut, and a missing id leaves the last text in place. The rest
 * covers files that cannot be opened or read, and closing.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/msgdb.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// The path is relative, so it leads into the scratch folder only while that is the current
// directory.
const char* const DB_FILE = "data/db/string.db";

// Each test runs in its own scratch folder; the database is made there.
class MsgDbTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(scratch.IsMade());
		std::filesystem::create_directories("data/db");
	}
	void TearDown() override
	{
		// Closes only what Open opened: MsgDbClose without a database raises an assert. Tests that
		// expect the open to fail call MsgDbOpen directly and leave bOpen false.
		if (bOpen) MsgDbClose();
	}

	void Exec(const char* pSql)
	{
		sqlite3* pDb = nullptr;
		ASSERT_EQ(sqlite3_open(DB_FILE, &pDb), SQLITE_OK);
		ASSERT_EQ(sqlite3_exec(pDb, pSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
		sqlite3_close(pDb);
	}
	// Three columns are needed, because MsgDbGet checks that a row has exactly three.
	void MakeTable() { Exec("create table t_msg(id integer, text text, note text)"); }
	// The text's bytes go in unchanged; NULL stores NULL.
	void Add(int id, const char* pText)
	{
		sqlite3* pDb = nullptr;
		ASSERT_EQ(sqlite3_open(DB_FILE, &pDb), SQLITE_OK);
		sqlite3_stmt* pStmt = nullptr;
		ASSERT_EQ(sqlite3_prepare_v2(pDb, "insert into t_msg values(?, ?, 'x')", -1, &pStmt, nullptr), SQLITE_OK);
		sqlite3_bind_int(pStmt, 1, id);
		// A parameter that is left unbound is stored as NULL by SQLite.
		if (pText) sqlite3_bind_text(pStmt, 2, pText, -1, SQLITE_TRANSIENT);
		EXPECT_EQ(sqlite3_step(pStmt), SQLITE_DONE);
		sqlite3_finalize(pStmt);
		sqlite3_close(pDb);
	}
	void Open()
	{
		MsgDbOpen();
		bOpen = true;
	}

	CScratchDir scratch{"msgdb_test"};
	bool bOpen = false;
	CAssertCapture asserts;
};

TEST_F(MsgDbTest, TextsComeByIdInOneBuffer)
{
	MakeTable();
	Add(1, "はじめまして");
	Add(5, "five");
	Add(-3, "minus three");
	Open();
	EXPECT_STREQ(MsgDbGet(42), "");  // nothing fetched yet
	const char* p1 = MsgDbGet(1);
	EXPECT_STREQ(p1, "はじめまして");
	const char* p5 = MsgDbGet(5);
	// Both calls return the same address, so a caller that needs a text beyond the next MsgDbGet
	// has to copy it.
	EXPECT_EQ(p5, p1);
	EXPECT_STREQ(p1, "five");
	EXPECT_STREQ(MsgDbGet(6), "five");  // no row: the text fetched last
	EXPECT_STREQ(MsgDbGet(-3), "minus three");
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MsgDbTest, LongTextsAreCutBetweenCharacters)
{
	// At most 255 bytes are kept, and a double-byte character is kept whole or dropped. For
	// example, 300 bytes of \x82 make 127 whole pairs within that limit, so 254 bytes remain.
	struct Case {
		std::string text;
		std::string want;
	};
	const std::string a253(253, 'a'), a254(254, 'a'), a255(255, 'a');
	const Case cases[] = {
		{a255, a255},
		{std::string(300, 'b'), std::string(255, 'b')},
		{a254 + "あ", a254},                      // the double-byte character would need byte 256
		{a253 + "あい", a253 + "あ"},
		{std::string(300, '\xB1'), std::string(255, '\xB1')},  // half-width kana are single bytes
		{std::string(300, '\x82'), std::string(254, '\x82')},  // lead and trail bytes alike
		{"abc\x82", "abc"},                       // a lead byte without its trail byte
		{a254 + "\x82", a254},
	};
	MakeTable();
	for (size_t i = 0; i < std::size(cases); i++) Add((int)i, cases[i].text.c_str());
	Add(100, nullptr);
	Open();
	for (size_t i = 0; i < std::size(cases); i++) EXPECT_EQ(std::string(MsgDbGet((int)i)), cases[i].want) << i;
	// A row with a NULL text empties the buffer, unlike a missing row, which would have left the
	// previous case's text there.
	EXPECT_STREQ(MsgDbGet(100), "");  // a NULL text
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MsgDbTest, TheLastOfSeveralRowsWins)
{
	MakeTable();
	Add(7, "first");
	Add(7, "second");
	Open();
	// Both rows match, and the later one overwrites the earlier one in the buffer.
	EXPECT_STREQ(MsgDbGet(7), "second");
}

TEST_F(MsgDbTest, AMissingDatabaseFailsToOpenAndIsNotCreated)
{
	MsgDbOpen();
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"0"});
	EXPECT_FALSE(std::filesystem::exists(DB_FILE));
	EXPECT_STREQ(MsgDbGet(1), "");
	MsgDbClose();
	EXPECT_TRUE(asserts.Has("db"));
}

TEST_F(MsgDbTest, FilesWithoutTheMessageTableFailToOpen)
{
	std::ofstream(DB_FILE) << "not a database at all, just some text that is long enough";
	MsgDbOpen();
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"0"});
	EXPECT_STREQ(MsgDbGet(1), "");

	asserts.Clear();
	std::filesystem::remove(DB_FILE);
	// This is a valid database without t_msg, so the open has to look for the table and not just
	// for a readable file.
	Exec("create table other(id integer, text text, note text)");
	MsgDbOpen();
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"0"});
}

// The reports name the database: at the open, and at every text it cannot give.
TEST_F(MsgDbTest, ADamagedDatabaseIsNamedWhereItFails)
{
	std::ofstream(DB_FILE) << std::string(100, '\x5A');
	CDebugCapture debug;
	MsgDbOpen();
	EXPECT_NE(debug.Text().find("data/db/string.db : file is not a database"), std::string::npos) << debug.Text();
	debug.Clear();
	EXPECT_STREQ(MsgDbGet(12), "");
	EXPECT_NE(debug.Text().find("data/db/string.db : "), std::string::npos) << debug.Text();
	EXPECT_NE(debug.Text().find("12"), std::string::npos) << debug.Text();
}

TEST_F(MsgDbTest, ARowOfAnotherShapeIsReported)
{
	Exec("create table t_msg(id integer, text text); insert into t_msg values(1, 'two columns')");
	// The table's name is enough for the open to succeed; the missing third column shows up when a
	// row is read.
	Open();
	MsgDbGet(1);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"3==argc"});
}

TEST_F(MsgDbTest, CloseEndsTheConnection)
{
	MakeTable();
	Add(1, "one");
	Open();
	EXPECT_STREQ(MsgDbGet(1), "one");
	MsgDbClose();
	// Keeps TearDown from closing a second time.
	bOpen = false;
	// Closing empties the buffer as well: \"one\" is not returned again, and the call raises no
	// assert.
	EXPECT_STREQ(MsgDbGet(1), "");
	EXPECT_EQ(asserts.Count(), 0u);
}

}  // namespace
