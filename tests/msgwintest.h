#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libimgp/image.h"
#include "scene/game/ui/msgwin.h"
#include "system/gostext.h"
#include "system/msgdb.h"
#include "system/script/asyncscript.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/texturebank.h"
#include "tests/scriptfixture.h"
#include "tests/uitest.h"

// P_MSG under a stand-in P_AREA that runs the asynchronous script, over a
// message database of the test's own texts. Bank 9 holds a picture in which
// every pixel differs. Frame 0 is the first frame after P_MSG's first step.
class MsgWinTest : public UiTest {
protected:
	MsgWinTest() : UiTest({2, 5, 13, 15}) {}

public:
	static constexpr uint32_t KEY = 0x00FF00;
	// A pixel's colour without its alpha.
	static uint32_t Pixel(const CImage32& img, int x, int y)
	{
		return ((const uint32_t*)img.GetLine((uint32_t)y))[x] & 0xFFFFFF;
	}

protected:

	void SetUp() override
	{
		UiTest::SetUp();
		MakeDatabase({{1, "ようこそ、村へ。"}, {7, "はい"}, {8, "いいえ"}, {12, "北の森へ"}});
		MsgDbOpen();
		CImage32* pWindows = GetTexture(9);
		for (uint32_t y = 0; y < 256; ++y)
			for (uint32_t x = 0; x < 256; ++x) ((uint32_t*)pWindows->GetLine(y))[x] = 0x400000 + y * 256 + x;
		Start("P_AREA", &Idle);
		Frame();
		{
			CContextScope scope(Find("P_AREA"));
			StartMsgProcess();
			g_AsyncScript.Start();
		}
		Frame();
		nFrame = 0;
		SoundsPlayed();
	}
	void TearDown() override
	{
		g_AsyncScript.Stop();
		MsgDbClose();
		UiTest::TearDown();
	}

	static void Idle(TCB*) {}

	void MakeDatabase(const std::vector<std::pair<int, const char*>>& rows)
	{
		std::filesystem::create_directories("data/db");
		sqlite3* pDb = nullptr;
		ASSERT_EQ(sqlite3_open("data/db/string.db", &pDb), SQLITE_OK);
		ASSERT_EQ(sqlite3_exec(pDb, "create table t_msg(id integer, text text, note text)", nullptr, nullptr, nullptr),
			SQLITE_OK);
		for (const auto& row : rows) {
			sqlite3_stmt* pStmt = nullptr;
			ASSERT_EQ(sqlite3_prepare_v2(pDb, "insert into t_msg values(?, ?, '')", -1, &pStmt, nullptr), SQLITE_OK);
			sqlite3_bind_int(pStmt, 1, row.first);
			sqlite3_bind_text(pStmt, 2, row.second, -1, SQLITE_TRANSIENT);
			EXPECT_EQ(sqlite3_step(pStmt), SQLITE_DONE);
			sqlite3_finalize(pStmt);
		}
		sqlite3_close(pDb);
	}

	// Queues the label "*T" of a script given line by line.
	void RunScript(const std::vector<std::string>& lines)
	{
		std::string text = "*T\r\n";
		for (const std::string& line : lines) text += line + "\r\n";
		pScript = MakeScript(text);
		ASSERT_EQ(g_AsyncScript.Request(pScript.get(), "*T", &nStatus, 0), 1);
	}

	// The width of a text in the window's font.
	static int32_t TextWidth(const char* pText)
	{
		GosBeginText();
		const int32_t n = GosGetTextExtent(pText).nWidth;
		GosEndText(-1);
		return n;
	}

	// The widths a line shows at its typing steps: 24 pixels more each, then
	// the whole line and 2 pixels.
	static std::vector<int> TypingWidths(int32_t nWidth)
	{
		std::vector<int> widths;
		for (int k = 1; 24 * k <= nWidth + 2; ++k) widths.push_back(24 * k);
		widths.push_back(nWidth + 2);
		return widths;
	}

	static CSpritePrm Msg(int n) { return Sprites("P_MSG")[n]; }
	static CSpritePrm Line(int i) { return Msg(1 + i); }
	static CSpritePrm Page() { return Msg(4); }
	static CSpritePrm Cursor() { return Msg(5); }
	static bool Shown(const CSpritePrm& s) { return !(s.flags & 1u); }

	std::unique_ptr<ScrTextBuff> pScript;
	uint8_t nStatus = 0;
};
