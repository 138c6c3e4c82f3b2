#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrreport.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

class ScriptCoreTest : public ::testing::Test {
protected:
	void Load(const std::string& text)
	{
		pBuff = MakeScript(text);
		core.Attach(pBuff.get());
	}

	// Reads the next command line and checks its word and number.
	CmdDat ExpectNext(const char* pWord, int32_t nLine)
	{
		CmdDat cLine = core.NextCommand();
		EXPECT_EQ(cLine.nKind, 1);
		EXPECT_STREQ(cLine.szToken0, pWord);
		EXPECT_EQ(cLine.nLine, nLine);
		return cLine;
	}

	std::unique_ptr<ScrTextBuff> pBuff;
	CScriptCore core;
	CAssertCapture asserts;
	CDebugCapture debug;
};

std::string ProblemsBlock()
{
	return SCR_FRAME_LINE + "++ 現在の問題点・制限事項 ++++++++++++++++++++++++++\n"
		" ア）スクリプトの最後のコマンドに改行されていない場合に起こる\n"
		" イ）スクリプトの最後の行は改行でなければならず、スペースや、タブも不可\n"
		"\t\tスペースやタブの空白文字ではありませんか？\n"
		" ウ）ラベルが見つから無かった。指定したラベルはありますか？\n"
		" エ）コメントの書き方として //△コメント　のように//の後にスペースを１つ空ける\n"
		" オ）ラベル名が１２文字を超えていませんか？\n" +
		SCR_FRAME_LINE;
}

TEST_F(ScriptCoreTest, SingleCommandThenEnd)
{
	Load("@END\r\n");
	CmdDat cLine = core.NextCommand();
	EXPECT_EQ(cLine.nKind, 1);
	EXPECT_EQ(cLine.nLine, 1);
	EXPECT_STREQ(cLine.szToken0, "@END");
	EXPECT_EQ(cLine.pCommand, nullptr);
	EXPECT_EQ(core.NextCommand().nKind, 0);
	EXPECT_EQ(core.NextCommand().nKind, 0);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScriptCoreTest, SkippedLinesAreCounted)
{
	Load("// one\r\n//two\r\n@A\r\n#x y\r\n\r\n \t \r\n*LABEL word\r\n  // indented\r\n@B\r\n");
	ExpectNext("@A", 3);
	ExpectNext("@B", 9);
}

TEST_F(ScriptCoreTest, BlanksAndTabsSeparateWords)
{
	Load("   @WAIT  \t \t60\t\r\n");
	CmdDat cLine = ExpectNext("@WAIT", 1);
	EXPECT_STREQ(cLine.szToken1, "60");
	EXPECT_STREQ(cLine.szToken2, "");
}

TEST_F(ScriptCoreTest, FourteenWordsAreKept)
{
	Load("@A 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n");
	CmdDat cLine = core.NextCommand();
	ASSERT_EQ(cLine.nKind, 1);
	for (int i = 1; i < CMDDAT_TOKEN_NUM; ++i) EXPECT_EQ(cLine.Token(i), std::to_string(i));
}

TEST_F(ScriptCoreTest, ShiftJisBytesBelongToWords)
{
	Load("@MSG 名前　です\r\n");
	CmdDat cLine = core.NextCommand();
	EXPECT_STREQ(cLine.szToken1, "名前　です");
}

// Each field holds its width less one characters; one more is the problems block.
TEST_F(ScriptCoreTest, TokenFieldWidths)
{
	struct Case {
		int nToken;
		int nLimit;
	} cases[] = {{0, 12}, {1, 50}, {2, 200}, {3, 50}, {13, 50}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.nToken);
		auto line = [&](int nChars) {
			std::string s;
			for (int i = 0; i < c.nToken; ++i) s += i == 0 ? "@A " : "w ";
			std::string word(nChars, 'x');
			if (c.nToken == 0) word[0] = '@';
			return s + word + "\r\n";
		};
		Load(line(c.nLimit));
		CmdDat cFits = core.NextCommand();
		EXPECT_EQ(cFits.nKind, 1);
		EXPECT_EQ(std::strlen(cFits.Token(c.nToken)), (size_t)c.nLimit);
		EXPECT_EQ(asserts.Count(), 0u);
		EXPECT_EQ(debug.Text(), "");

		Load(line(c.nLimit + 1));
		EXPECT_EQ(core.NextCommand().nKind, 0);
		EXPECT_TRUE(asserts.Has("0"));
		EXPECT_TRUE(StartsWith(debug.Text(), ProblemsBlock()));
		asserts.Clear();
		debug.Clear();
	}
}

TEST_F(ScriptCoreTest, OverlongWordIsCutToItsField)
{
	Load(std::string("@A ") + std::string(60, 'y') + "\r\n");
	ASSERT_TRUE(core.ReadLine());
	EXPECT_EQ(core.Tokenize(), 0);
	char szField[TOKEN1_SIZE];
	std::memset(szField, '#', sizeof(szField));
	Load(std::string(60, 'y') + "\r\n");
	ASSERT_TRUE(core.ReadLine());
	EXPECT_EQ(core.ReadToken(szField, TOKEN1_SIZE - 1), 0);
	EXPECT_EQ(std::string(szField), std::string(50, 'y'));
}

TEST_F(ScriptCoreTest, LastLineWithoutLineEndEndsTheText)
{
	Load("@A\r\n@END");
	EXPECT_STREQ(core.NextCommand().szToken0, "@A");
	EXPECT_EQ(core.NextCommand().nKind, 0);
	EXPECT_TRUE(StartsWith(debug.Text(), ProblemsBlock()));
	EXPECT_TRUE(asserts.Has("0"));
}

TEST_F(ScriptCoreTest, BareLineFeedIsAnOrdinaryByte)
{
	Load("@A x\ny z\r\n@B\r\n");
	CmdDat cFirst = ExpectNext("@A", 1);
	EXPECT_STREQ(cFirst.szToken1, "x");
	EXPECT_STREQ(cFirst.szToken2, "");
	ExpectNext("@B", 2);
}

// The LF after a CR of the line replaces the byte just before it.
TEST_F(ScriptCoreTest, LineEndsAtLineFeedAfterEarlierCarriageReturn)
{
	Load("@A bc\rd\n@B\r\n");
	CmdDat cFirst = core.NextCommand();
	EXPECT_STREQ(cFirst.szToken1, "bc\r");
	EXPECT_STREQ(core.NextCommand().szToken0, "@B");
}

TEST_F(ScriptCoreTest, LineOfMaximumLengthFits)
{
	std::string line = "@A" + std::string(817, ' ') + "x";
	ASSERT_EQ(line.size(), 820u);
	Load(line + "\r\n@B\r\n");
	CmdDat cLine = core.NextCommand();
	EXPECT_STREQ(cLine.szToken0, "@A");
	EXPECT_STREQ(cLine.szToken1, "x");
	EXPECT_STREQ(core.NextCommand().szToken0, "@B");
}

// A longer line comes back as a line no command takes; reading goes on after it.
TEST_F(ScriptCoreTest, OverlongLineIsPassedOverToItsEnd)
{
	const std::string cases[] = {
		"@A" + std::string(819, ' ') + "x\r\n",
		"@A x\r" + std::string(2000, 'z') + "\n",
		std::string(5000, '@') + "\r\n",
	};
	for (const std::string& longLine : cases) {
		Load("@FIRST\r\n" + longLine + "@B\r\n");
		EXPECT_STREQ(core.NextCommand().szToken0, "@FIRST");
		CmdDat cLong = core.NextCommand();
		EXPECT_EQ(cLong.nKind, 1);
		EXPECT_EQ(cLong.nLine, 2);
		EXPECT_STREQ(cLong.szToken0, "");
		ExpectNext("@B", 3);
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScriptCoreTest, OverlongLastLineWithoutLineEnd)
{
	Load(std::string(900, '@'));
	CmdDat cLong = core.NextCommand();
	EXPECT_EQ(cLong.nKind, 1);
	EXPECT_STREQ(cLong.szToken0, "");
	EXPECT_EQ(core.NextCommand().nKind, 0);
}

TEST_F(ScriptCoreTest, LineKinds)
{
	struct Case {
		const char* pToken0;
		int nKind;
	} cases[] = {
		{"", SCR_LINE_BLANK},     {"@MAP", SCR_LINE_COMMAND}, {"*label", SCR_LINE_LABEL},
		{"#", SCR_LINE_SHARP},    {"//x", SCR_LINE_COMMENT},  {"/x", SCR_LINE_BAD},
		{"MAP", SCR_LINE_BAD},    {"名", SCR_LINE_BAD},
	};
	for (const Case& c : cases) EXPECT_EQ(CScriptCore::LineKind(c.pToken0), c.nKind) << c.pToken0;
}

TEST_F(ScriptCoreTest, BadFirstCharacterEndsTheProgram)
{
	Load("@A\r\n\r\nfoo bar\r\n");
	core.NextCommand();
	EXPECT_EXIT(SCR_LOUD(core.NextCommand()), ::testing::ExitedWithCode(1), "test\\.txt\\(3\\)");
}

TEST_F(ScriptCoreTest, LabelSearchFindsTheFirstLabel)
{
	Load("@A\r\nfoo\r\n*L1 ignored words\r\n@B\r\n*L1\r\n@C\r\n");
	EXPECT_EQ(core.JumpLabel("*L1"), 1);
	ExpectNext("@B", 4);
	// No rewind: the search goes on from here.
	EXPECT_EQ(core.JumpLabel("*L1"), 1);
	EXPECT_STREQ(core.NextCommand().szToken0, "@C");
	EXPECT_EQ(core.JumpLabel("*L1"), 0);
}

TEST_F(ScriptCoreTest, LabelsCompareByteForByte)
{
	Load("*label\r\n@A\r\n");
	EXPECT_EQ(core.JumpLabel("*LABEL"), 0);
	core.Rewind();
	EXPECT_EQ(core.JumpLabel("*lab"), 0);
	EXPECT_EQ(debug.Text(), "");
}

TEST_F(ScriptCoreTest, LabelOfTwelveCharactersIsFoundThirteenAreAProblem)
{
	Load("*ABCDEFGHIJK\r\n@A\r\n");
	EXPECT_EQ(core.JumpLabel("*ABCDEFGHIJK"), 1);
	EXPECT_EQ(debug.Text(), "");

	Load("*ABCDEFGHIJKL\r\n@A\r\n");
	EXPECT_EQ(core.JumpLabel("*ABCDEFGHIJKL"), 0);
	EXPECT_TRUE(StartsWith(debug.Text(), ProblemsBlock()));
	EXPECT_TRUE(asserts.Has("0"));
}

TEST_F(ScriptCoreTest, LabelSearchPassesOverlongLines)
{
	Load("*" + std::string(1000, 'x') + "\r\n*L\r\n@A\r\n");
	EXPECT_EQ(core.JumpLabel("*L"), 1);
	EXPECT_EQ(core.NextCommand().nLine, 3);
}

TEST_F(ScriptCoreTest, LabelWithoutStarEndsTheProgram)
{
	Load("@GOTO L\r\n*L\r\n");
	core.NextCommand();
	EXPECT_EXIT(SCR_LOUD(core.JumpLabel("L")), ::testing::ExitedWithCode(1), "test\\.txt\\(1\\)");
}

TEST_F(ScriptCoreTest, SeekLineThenNextCommandReadsTheLineAfter)
{
	Load("@L1\r\n@L2\r\n// c\r\n@L4\r\n");
	EXPECT_EQ(core.SeekLine(2), 1);
	ExpectNext("@L4", 4);
	EXPECT_EQ(core.SeekLine(5), 0);
}

TEST_F(ScriptCoreTest, PopLineReturnsBehindThePushedLine)
{
	Load("@L1\r\n@L2\r\n@L3\r\n@L4\r\n@L5\r\n#x\r\n@L7\r\n*SUB\r\n@L9\r\n");
	for (int i = 0; i < 5; ++i) core.NextCommand();
	core.PushLine();
	core.Rewind();
	ASSERT_EQ(core.JumpLabel("*SUB"), 1);
	EXPECT_STREQ(core.NextCommand().szToken0, "@L9");
	EXPECT_EQ(core.PopLine(), 1);
	ExpectNext("@L7", 7);
}

TEST_F(ScriptCoreTest, ReturnStackHoldsEightLines)
{
	std::string text;
	for (int i = 1; i <= 12; ++i) text += "@L" + std::to_string(i) + "\r\n";
	Load(text);
	for (int i = 1; i <= 9; ++i) {
		core.NextCommand();
		EXPECT_EQ(core.PushLine(), i <= 8 ? 1 : 0) << i;
	}
	EXPECT_TRUE(asserts.Has("StackLineNoTop<STACK_LINENO_SIZE"));
	asserts.Clear();
	for (int nExpect = 8; nExpect >= 1; --nExpect) {
		ASSERT_EQ(core.PopLine(), 1);
		EXPECT_EQ(core.NextCommand().nLine, nExpect + 1);
	}
	EXPECT_EQ(asserts.Count(), 0u);
	EXPECT_EQ(core.PopLine(), 0);
	EXPECT_TRUE(asserts.Has("StackLineNoTop>=0"));
}

TEST_F(ScriptCoreTest, RewindKeepsTheStackResetAndAttachEmptyIt)
{
	Load("@L1\r\n@L2\r\n@L3\r\n");
	core.NextCommand();
	core.PushLine();
	core.Rewind();
	EXPECT_EQ(core.GetLineNo(), 0);
	EXPECT_EQ(core.PopLine(), 1);
	EXPECT_STREQ(core.NextCommand().szToken0, "@L2");

	core.PushLine();
	core.Reset();
	EXPECT_EQ(core.GetLineNo(), -1);
	EXPECT_EQ(core.PopLine(), 0);
	EXPECT_TRUE(asserts.Has("StackLineNoTop>=0"));
	asserts.Clear();

	core.PushLine();
	EXPECT_EQ(core.Attach(pBuff.get()), 1);
	EXPECT_EQ(core.GetLineNo(), 0);
	EXPECT_EQ(core.PopLine(), 0);
	EXPECT_TRUE(asserts.Has("StackLineNoTop>=0"));
}

TEST_F(ScriptCoreTest, UnattachedCoreHasNoLines)
{
	CScriptCore cFresh;
	EXPECT_EQ(cFresh.GetLineNo(), -1);
	EXPECT_EQ(cFresh.NextCommand().nKind, 0);
	cFresh.Rewind();
	EXPECT_EQ(cFresh.NextCommand().nKind, 0);
	EXPECT_STREQ(cFresh.GetFileName(), "");
}

TEST(ScriptReader, CharactersAndPositions)
{
	auto pBuff = MakeScript("ab");
	CScriptReader cReader;
	EXPECT_TRUE(cReader.IsEnd());
	EXPECT_EQ(cReader.GetChar(), 0);
	cReader.Attach(pBuff.get());
	EXPECT_FALSE(cReader.IsEnd());
	EXPECT_EQ(cReader.GetChar(), 'a');
	EXPECT_EQ(cReader.GetChar(), 'b');
	EXPECT_EQ(cReader.GetChar(), 0);
	EXPECT_TRUE(cReader.IsEnd());
	cReader.Seek(1);
	EXPECT_EQ(cReader.GetChar(), 'b');
	for (int32_t n : {-1, TEXTBUFF_SIZE, TEXTBUFF_SIZE + 5}) {
		cReader.Seek(n);
		EXPECT_EQ(cReader.GetChar(), 0) << n;
	}
}

class ScrLoadFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		char szTemplate[] = "/tmp/scrloadXXXXXX";
		int nFd = mkstemp(szTemplate);
		ASSERT_GE(nFd, 0);
		close(nFd);
		path = szTemplate;
		pBuff = std::make_unique<ScrTextBuff>();
		std::memset(pBuff.get(), 'Z', sizeof(ScrTextBuff));
	}
	void TearDown() override { std::remove(path.c_str()); }
	void Write(const std::string& data)
	{
		FILE* pFile = std::fopen(path.c_str(), "wb");
		std::fwrite(data.data(), 1, data.size(), pFile);
		std::fclose(pFile);
	}

	std::string path;
	std::unique_ptr<ScrTextBuff> pBuff;
	CAssertCapture asserts;
};

TEST_F(ScrLoadFileTest, LoadsTextAndName)
{
	Write("@END\r\n");
	EXPECT_EQ(ScrLoadFile(pBuff.get(), path.c_str()), 1);
	EXPECT_STREQ(pBuff->szText, "@END\r\n");
	EXPECT_EQ(pBuff->szName, path);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScrLoadFileTest, LargestFileLoadsFollowedByNul)
{
	Write(std::string(TEXTBUFF_SIZE - 1, 'a'));
	EXPECT_EQ(ScrLoadFile(pBuff.get(), path.c_str()), 1);
	EXPECT_EQ(pBuff->szText[TEXTBUFF_SIZE - 2], 'a');
	EXPECT_EQ(pBuff->szText[TEXTBUFF_SIZE - 1], 0);
}

TEST_F(ScrLoadFileTest, TooLargeFileIsRefused)
{
	Write(std::string(TEXTBUFF_SIZE, 'a'));
	EXPECT_EQ(ScrLoadFile(pBuff.get(), path.c_str()), 0);
	EXPECT_TRUE(asserts.Has("dwSize<TEXTBUFF_SIZE"));
	EXPECT_EQ(pBuff->szText[0], 0);
	EXPECT_EQ(pBuff->szName[0], 0);
}

TEST_F(ScrLoadFileTest, MissingFileFails)
{
	EXPECT_EQ(ScrLoadFile(pBuff.get(), "/tmp/no/such/script.txt"), 0);
	EXPECT_TRUE(asserts.Has("0"));
	EXPECT_EQ(pBuff->szText[0], 0);
}

TEST(ScrLoadFileName, LongNameIsCut)
{
	std::string dir = "/tmp/" + std::string(60, 'd');
	ASSERT_EQ(mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST, true);
	std::string path = dir + "/s.txt";
	FILE* pFile = std::fopen(path.c_str(), "wb");
	std::fputs("@END\r\n", pFile);
	std::fclose(pFile);
	auto pBuff = std::make_unique<ScrTextBuff>();
	EXPECT_EQ(ScrLoadFile(pBuff.get(), path.c_str()), 1);
	EXPECT_EQ(std::string(pBuff->szName), path.substr(0, SCR_FILENAME_SIZE - 1));
	std::remove(path.c_str());
	rmdir(dir.c_str());
}

TEST(ScrReport, FramedTexts)
{
	CDebugCapture debug;
	ScrReportLabelNotFound("/game", "data/script/stage.txt", "*EV01");
	EXPECT_EQ(debug.Text(),
		SCR_FRAME_LINE + "/game/data/script/stage.txt(*EV01) : 指定のラベルが見つかりません\n" + SCR_FRAME_LINE);
	debug.Clear();
	ScrReportSyntaxError("/game", "scene.txt", 42);
	EXPECT_EQ(debug.Text(),
		SCR_FRAME_LINE + "/game/scene.txt(42) : スクリプトコマンドシンタックスエラー\n" + SCR_FRAME_LINE);
}

}  // namespace
