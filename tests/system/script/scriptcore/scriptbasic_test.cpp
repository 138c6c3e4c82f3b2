/*
 * Runs the basic script commands line by line, without a frame loop: CScriptCore supplies the
 * lines, CScrComBasic executes them and CScrFlagBasic resolves names such as WVAR01 to values.
 * Load attaches a text, Step dispatches one command line, and Trace lists the lines that ran, so
 * jumps and skipped blocks show up as a string. Variables, flags and the wait count live outside
 * the fixture and outlast a test, so tests set the values they depend on. Errors that end the
 * program are checked in child processes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/memory/gosalloc.h"
#include "system/script/scriptcore/basiccmd.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrreport.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// Takes every line the basic commands leave, while it is on.
class CAnyLine : public CScrCom {
public:
	// When off, a word unknown to the basic commands makes the line fail; when on, invented words
	// such as "@A1" succeed and can serve as markers in a trace.
	int IsMatch(CExecCmdPrm*) override { return bOn; }
	int Execute(CExecCmdPrm*) override { return 1; }
	bool bOn = false;
};

// One engine's core, "@XXX" and basic resolver, run line by line.
class ScriptBasicTest : public ::testing::Test {
protected:
	ScriptBasicTest()
	{
		// Commands reach the text and the variables only through these two pointers, so both are
		// set before a line is dispatched.
		cPrm.pScriptCore = &core;
		cPrm.pScrFlag = &cFlag;
		cCom.Append(&cAnyLine);
	}
	void Load(const std::string& text)
	{
		// Assigning the new buffer frees the old one, so the core has to be attached to the new
		// text before it reads again.
		pBuff = MakeScript(text);
		core.Attach(pBuff.get());
	}
	// Dispatches the next command line: its result, or -1 at the end of the text.
	int Step()
	{
		CmdDat cLine = core.NextCommand();
		if (cLine.nKind == 0) return -1;
		cPrm.CmdDat = cLine;
		// The end flag is cleared for each line, so afterwards it tells whether this very line
		// ended the script.
		cPrm.bEnd = 0;
		return cCom.Dispatch(&cPrm);
	}
	// Runs one line of text on its own.
	int RunLine(const std::string& line)
	{
		cAnyLine.bOn = false;
		Load(line + "\r\n");
		return Step();
	}
	// Runs until a line fails or ends the script; the lines run, in order.
	std::string Trace(const std::string& text)
	{
		cAnyLine.bOn = true;
		Load(text);
		// A line is added only after it succeeded without ending the script, so "@END" and a
		// failing line never appear in the result.
		std::string trace;
		while (Step() == 1 && !cPrm.bEnd) trace += std::string(cPrm.CmdDat.szToken0) + " ";
		return trace;
	}

	std::unique_ptr<ScrTextBuff> pBuff;
	CScriptCore core;
	CScrComBasic cCom;
	CAnyLine cAnyLine;
	CScrFlagBasic cFlag;
	CExecCmdPrm cPrm = {};
	CAssertCapture asserts;
	CDebugCapture debug;
};

// Results stop at the limits of a byte: 200 + 100 gives 255 and 5 - 9 gives 0. A leading zero does
// not change the base, so 007 is 7.
TEST_F(ScriptBasicTest, ArithmeticOnBytes)
{
	struct Case {
		const char* pLine;
		int nBefore;
		int nAfter;
	} cases[] = {
		{"@ADD WVAR01 100", 200, 255}, {"@ADD WVAR01 5", 7, 12},     {"@ADD WVAR01 WVAR01", 100, 200},
		{"@SUB WVAR01 9", 5, 0},       {"@SUB WVAR01 3", 10, 7},     {"@SET WVAR01 255", 0, 255},
		{"@SET WVAR01 WVAR02", 9, 44}, {"@SET WVAR01 007", 0, 7},
	};
	for (const Case& c : cases) {
		ScrSetWvar(1, (uint8_t)c.nBefore);
		// 44 is the source value for the row that copies WVAR02.
		ScrSetWvar(2, 44);
		EXPECT_EQ(RunLine(c.pLine), 1) << c.pLine;
		EXPECT_EQ(ScrGetWvar(1), c.nAfter) << c.pLine;
		EXPECT_EQ(cPrm.CmdDat.pCommand, &cCom);
	}
}

TEST_F(ScriptBasicTest, LinesThatFail)
{
	const char* lines[] = {
		"@ADD WVAR16 1", "@SUB WVAR01", "@SET", "@SET X 1", "@FOO", "@add WVAR01 1",
		"@IF WVAR01 == 1", "@IF WVAR01 = X", "@IF Q = 1", "@WFLG32 ON", "@WFLG05 YES",
		"@WVAR03 7", "@WVAR03 = WVAR99", "@GOTO *NOWHERE", "@GOSUB *NOWHERE", "@RETURN",
	};
	// Each line fails by returning 0 and the program goes on. "@RETURN" with no pending call also
	// raises the assertion checked below.
	for (const char* pLine : lines) EXPECT_EQ(RunLine(pLine), 0) << pLine;
	EXPECT_TRUE(asserts.Has("StackLineNoTop>=0"));
}

// Ending the script counts as success: the result is 1, and the caller has to look at bEnd to
// stop.
TEST_F(ScriptBasicTest, EndSetsTheEndFlag)
{
	EXPECT_EQ(RunLine("@END"), 1);
	EXPECT_EQ(cPrm.bEnd, 1);
	EXPECT_EQ(cCom.IsWait(), 0);
}

TEST_F(ScriptBasicTest, WaitCountsPolls)
{
	struct Case {
		const char* pCount;
		int nWaitingPolls;
	} cases[] = {{"2", 1}, {"3", 2}, {"60", 59}, {"1", 0}, {"0", 0}, {"-3", 0}, {"", 0}, {"5x", 4}};
	for (const Case& c : cases) {
		ASSERT_EQ(RunLine(std::string("@WAIT ") + c.pCount), 1);
		// IsWait is itself the countdown, so a count of n gives n - 1 waiting polls. Counts of 1
		// or less, and an empty one, do not wait; "5x" is read as 5 and waits four polls.
		int nPolls = 0;
		while (cCom.IsWait()) ++nPolls;
		EXPECT_EQ(nPolls, c.nWaitingPolls) << c.pCount;
	}
}

// All engines share the one @WAIT: each one's poll counts it down.
TEST_F(ScriptBasicTest, WaitCountIsShared)
{
	CScrComBasic cOther;
	ASSERT_EQ(RunLine("@WAIT 3"), 1);
	// The second engine only matches the same line and executes nothing. The count of 3 is then
	// used up by three polls across both objects, answering 1, 1 and 0.
	CExecCmdPrm cOtherPrm = cPrm;
	ASSERT_TRUE(cOther.IsMatch(&cOtherPrm));
	EXPECT_EQ(cCom.IsWait(), 1);
	EXPECT_EQ(cOther.IsWait(), 1);
	EXPECT_EQ(cCom.IsWait(), 0);
}

TEST_F(ScriptBasicTest, GotoAndSubroutines)
{
	EXPECT_EQ(Trace("@GOTO *B\r\n*A\r\n@A1\r\n*B\r\n@B1\r\n@END\r\n"), "@GOTO @B1 ");
	// A return lands on the line after its "@GOSUB". Labels are no command lines, so they do not
	// appear in the trace.
	EXPECT_EQ(Trace("@GOSUB *S\r\n@AFTER\r\n@END\r\n*S\r\n@IN\r\n@RETURN\r\n"), "@GOSUB @IN @RETURN @AFTER ");
	EXPECT_EQ(Trace("@GOSUB *S\r\n@END\r\n*S\r\n@GOSUB *T\r\n@RETURN\r\n*T\r\n@T\r\n@RETURN\r\n"),
		"@GOSUB @GOSUB @T @RETURN @RETURN ");
	// @GOTO inside a subroutine keeps the pending return.
	EXPECT_EQ(Trace("@GOSUB *S\r\n@BACK\r\n@END\r\n*S\r\n@GOTO *U\r\n*U\r\n@RETURN\r\n"),
		"@GOSUB @GOTO @RETURN @BACK ");
	EXPECT_EQ(asserts.Count(), 0u);
}

// Subroutines nested nDepth deep; each marks the line its return lands on.
std::string NestedSubroutines(int nDepth)
{
	std::string text = "@GOSUB *S1\r\n@B0\r\n@END\r\n";
	// Each level calls the next before its own marker line, so the markers come out from the
	// deepest level back to the first. "@B0" follows the outermost call.
	for (int i = 1; i <= nDepth; ++i) {
		text += "*S" + std::to_string(i) + "\r\n";
		if (i < nDepth) text += "@GOSUB *S" + std::to_string(i + 1) + "\r\n";
		text += "@B" + std::to_string(i) + "\r\n@RETURN\r\n";
	}
	return text;
}

TEST_F(ScriptBasicTest, EightReturnsCanBePendingAndANinthGosubFails)
{
	std::string calls, returns;
	for (int i = 0; i < 8; ++i) calls += "@GOSUB ";
	for (int i = 8; i >= 1; --i) returns += "@B" + std::to_string(i) + " @RETURN ";
	EXPECT_EQ(Trace(NestedSubroutines(8)), calls + returns + "@B0 ");
	EXPECT_EQ(asserts.Count(), 0u);

	// The trace holds exactly eight calls, because the ninth fails before it can jump and the run
	// stops there.
	EXPECT_EQ(Trace(NestedSubroutines(9)), calls);
	EXPECT_STREQ(cPrm.CmdDat.szToken1, "*S9");  // the failed line is the ninth call
	EXPECT_EQ(std::vector<std::string>{"StackLineNoTop<STACK_LINENO_SIZE"}, asserts.Exprs());
}

TEST_F(ScriptBasicTest, LabelsAreNoBoundaries)
{
	// Running on from "@A1" passes the label "*B" without stopping, so a section ends only by a
	// command.
	EXPECT_EQ(Trace("@GOTO *A\r\n*A\r\n@A1\r\n*B\r\n@B1\r\n@END\r\n"), "@GOTO @A1 @B1 ");
}

TEST_F(ScriptBasicTest, JumpLabelWithoutStarEndsTheProgram)
{
	Load("@A\r\n@GOTO LABEL\r\n*LABEL\r\n");
	Step();
	// The failing step runs in a child process, so the exit does not take the test program with
	// it.
	EXPECT_EXIT(SCR_LOUD(Step()), ::testing::ExitedWithCode(1), "test\\.txt\\(2\\)");
}

TEST_F(ScriptBasicTest, IfComparesUnsignedBytes)
{
	// The pair 200 and 100 separates unsigned from signed comparison: as a signed byte 200 would
	// be -56 and the first row would be false.
	struct Case {
		int a;
		const char* pOp;
		int b;
		bool bTrue;
	} cases[] = {
		{200, ">", 100, true}, {100, ">", 200, false}, {5, "=", 5, true},   {5, "=", 6, false},
		{5, "!=", 6, true},    {5, "!=", 5, false},    {5, ">=", 5, true},  {4, ">=", 5, false},
		{4, "<", 5, true},     {5, "<", 5, false},     {5, "<=", 5, true},  {6, "<=", 5, false},
		{255, ">", 0, true},
	};
	for (const Case& c : cases) {
		ScrSetWvar(4, (uint8_t)c.a);
		std::string text = "@IF WVAR04 " + std::string(c.pOp) + " " + std::to_string(c.b) +
			"\r\n@THEN\r\n@ENDIF\r\n@AFTER\r\n@END\r\n";
		// A true condition runs on into the block, including "@ENDIF". A false one continues after
		// "@ENDIF", which therefore is missing from the trace.
		EXPECT_EQ(Trace(text), c.bTrue ? "@IF @THEN @ENDIF @AFTER " : "@IF @AFTER ")
			<< c.a << c.pOp << c.b;
	}
}

TEST_F(ScriptBasicTest, FalseIfSkipsNestedBlocks)
{
	ScrSetWvar(5, 0);
	// The inner "@IF" is only counted, not evaluated, so the first "@ENDIF" closes the inner block
	// and "@IN2" is still skipped.
	EXPECT_EQ(Trace("@IF WVAR05 = 1\r\n@IF 1 = 1\r\n@IN\r\n@ENDIF\r\n@IN2\r\n@ENDIF\r\n@AFTER\r\n@END\r\n"),
		"@IF @AFTER ");
	// A longer word beginning with "@IF" does not open a block while skipping.
	EXPECT_EQ(Trace("@IF WVAR05 = 1\r\n@IFX\r\n@ENDIF\r\n@AFTER\r\n@END\r\n"), "@IF @AFTER ");
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScriptBasicTest, FalseIfWithoutEndifFails)
{
	// The search for the end of the block happens inside the "@IF" itself, so that line fails and
	// the trace stays empty.
	EXPECT_EQ(Trace("@IF 0 = 1\r\n@A\r\n"), "");
	EXPECT_TRUE(asserts.Has("0"));
}

TEST_F(ScriptBasicTest, SkippedBlockNestedTooDeepFails)
{
	std::string deep = "@IF 0 = 1\r\n";
	// Eleven blocks inside the skipped one are too many, while ten are accepted. The second text
	// needs eleven "@ENDIF" lines, ten for the inner blocks and one for the outer.
	for (int i = 0; i < 11; ++i) deep += "@IF 1 = 1\r\n";
	EXPECT_EQ(Trace(deep), "");
	EXPECT_TRUE(asserts.Has("0"));
	asserts.Clear();
	std::string ten = "@IF 0 = 1\r\n";
	for (int i = 0; i < 10; ++i) ten += "@IF 1 = 1\r\n";
	for (int i = 0; i < 11; ++i) ten += "@ENDIF\r\n";
	EXPECT_EQ(Trace(ten + "@AFTER\r\n@END\r\n"), "@IF @AFTER ");
	EXPECT_EQ(asserts.Count(), 0u);
}

// An indexed kind is one object: both words of a line name the flag found last.
TEST_F(ScriptBasicTest, TwoFlagsOnOneLineShareTheObject)
{
	ASSERT_EQ(RunLine("@WFLG01 ON"), 1);
	ASSERT_EQ(RunLine("@WFLG02 OFF"), 1);
	ASSERT_EQ(RunLine("@SET WFLG02 WFLG01"), 1);
	// The mask 0x6 selects flags 1 and 2. The result 0x2 means flag 1 is on and flag 2 kept its
	// OFF, because the line wrote one flag to itself.
	EXPECT_EQ(ScrGetWflgBits() & 0x6u, 0x2u);
	// @IF reads each value before the next lookup, so it compares correctly.
	EXPECT_EQ(Trace("@IF WFLG01 != WFLG02\r\n@DIFF\r\n@ENDIF\r\n@END\r\n"), "@IF @DIFF @ENDIF ");
}

// The rows build on each other: INVERSE first turns the ON of the row before into off, then back
// into on.
TEST_F(ScriptBasicTest, FlagCommands)
{
	struct Case {
		const char* pLine;
		bool bSet;
	} cases[] = {
		{"@WFLG05 ON", true},     {"@WFLG05 INVERSE", false}, {"@WFLG05 INVERSE", true},
		{"@WFLG05 OFF", false},   {"@WFLG31 ON", true},       {"@WFLG31 OFF", false},
	};
	for (const Case& c : cases) {
		ASSERT_EQ(RunLine(c.pLine), 1) << c.pLine;
		// Index 5 is the first digit after "@WFLG", so a 3 there means flag 31 and a 0 means flag
		// 5.
		int nBit = c.pLine[5] == '3' ? 31 : 5;
		EXPECT_EQ((ScrGetWflgBits() >> nBit & 1u) != 0, c.bSet) << c.pLine;
	}
}

TEST_F(ScriptBasicTest, VariableAssignment)
{
	ScrSetWvar(3, 0);
	EXPECT_EQ(RunLine("@WVAR03 = 7"), 1);
	EXPECT_EQ(ScrGetWvar(3), 7);
	// Only the beginning of the sign is compared, so "=x" still assigns; here the variable
	// receives its own value and stays 7.
	EXPECT_EQ(RunLine("@WVAR03 =x WVAR03"), 1);
	EXPECT_EQ(ScrGetWvar(3), 7);
	EXPECT_EQ(RunLine("@WVAR03 7"), 0);
}

TEST_F(ScriptBasicTest, OperandNames)
{
	struct Case {
		const char* pName;
		bool bFound;
	} cases[] = {
		{"WVAR00", true}, {"WVAR15", true}, {"WVAR16", false}, {"WVAR3", true}, {"WVAR", true},
		{"WFLG31", true}, {"WFLG32", false}, {"0", true},       {"255", true},  {"12abc", true},
		{"X", false},     {"", false},      {"wvar01", false},
	};
	for (const Case& c : cases) EXPECT_EQ(cFlag.FindInChain(c.pName) != nullptr, c.bFound) << c.pName;
}

// The number is the two characters after the kind's name.
TEST_F(ScriptBasicTest, OperandNumberIsTwoCharacters)
{
	ScrSetWvar(12, 99);
	ScrSetWvar(0, 11);
	// The third digit is ignored, so this is variable 12 with its 99. Characters that are not
	// digits give index 0, hence the 11 below.
	CSectionVar* pVar = cFlag.FindInChain("WVAR123");
	ASSERT_NE(pVar, nullptr);
	EXPECT_EQ(pVar->Get(), 99);
	EXPECT_EQ(cFlag.FindInChain("WVARab")->Get(), 11);
	EXPECT_EQ(cFlag.FindInChain("WVAR3"), cFlag.FindInChain("WVAR03"));
}

TEST_F(ScriptBasicTest, ResolverActsOnTheOperandFoundLast)
{
	ScrSetWvar(7, 0);
	ASSERT_NE(cFlag.Find("WVAR07"), nullptr);
	cFlag.Set(42);
	EXPECT_EQ(ScrGetWvar(7), 42);
	EXPECT_EQ(cFlag.Get(), 42);
	// A failed lookup also drops the operand found before, so the following Get returns 0 and not
	// 42.
	EXPECT_EQ(cFlag.Find("NOPE"), nullptr);
	EXPECT_EQ(cFlag.Get(), 0);
}

TEST_F(ScriptBasicTest, ConstantAbove255EndsTheProgram)
{
	Load("@A\r\n@SET WVAR01 300\r\n");
	Step();
	EXPECT_EXIT(SCR_LOUD(Step()), ::testing::ExitedWithCode(1), "test\\.txt\\(2\\)");
}

TEST_F(ScriptBasicTest, ConstantMessageIsThePlainText)
{
	EXPECT_EXIT(
		{
			CDebugCapture cOut;
			RunLine("@SET WVAR01 256");
		},
		::testing::ExitedWithCode(1), "");
	// The message goes out before the program ends.
	struct CCheck {
		// The sink leaves with code 3 as soon as it sees the exact text. The regular end would
		// give 1, so a 3 proves that the message is sent first, even for a constant far beyond the
		// range of int.
		static void Sink(const char* pText, void*)
		{
			if (std::string(pText) == "@@@ 定数が正しくありません。０～２５５の範囲ですか？\n ") std::_Exit(3);
		}
	};
	EXPECT_EXIT(
		{
			PlatformSetDebugSink(&CCheck::Sink, nullptr, true);
			RunLine("@SET WVAR01 99999999999999");
		},
		::testing::ExitedWithCode(3), "");
}

TEST_F(KernelTest, ProgramEndedInTheUpdateByAScriptErrorFreesItsStaticsOnTheCHeap)
{
	struct CCheck {
		static void Sink(const char* pText, void*)
		{
			// This sink works the other way round: code 3 would mean that the heap check reported
			// an error while the program was ending, so the expected code 1 shows that the report
			// did not appear.
			if (std::strstr(pText, "マジックナンバーチェックエラー")) std::_Exit(3);
		}
	};
	EXPECT_EXIT(
		{
			PlatformSetDebugSink(&CCheck::Sink, nullptr, true);
			GosSetAllocRoute(1);  // as in a task step
			ScrFatal("test.txt", 2, "%s", "end");
		},
		::testing::ExitedWithCode(1), "");
}

TEST_F(ScriptBasicTest, ProgramAccessToVariables)
{
	ScrSetWvar(15, 4);
	EXPECT_EQ(ScrGetWvar(15), 4);
	EXPECT_EQ(cFlag.FindInChain("WVAR15")->Get(), 4);
	// An index past 15 raises an assertion and is not stored, and reading one gives 0. The last
	// line confirms that variable 15 was left alone.
	ScrSetWvar(16, 9);
	EXPECT_TRUE(asserts.Has("idx<16"));
	asserts.Clear();
	EXPECT_EQ(ScrGetWvar(99), 0);
	EXPECT_TRUE(asserts.Has("idx<16"));
	EXPECT_EQ(ScrGetWvar(15), 4);
}

TEST_F(ScriptBasicTest, PrefixWordsAreTakenByTheBasicCommands)
{
	EXPECT_EQ(Trace("@ENDIFX\r\n@IFX 1 = 1\r\n@END\r\n"), "@ENDIFX @IFX ");
	// RunLine turns the catch-all off, so this failure means that "@END" does not match as a mere
	// prefix.
	EXPECT_EQ(RunLine("@ENDX"), 0);
}

TEST_F(ScriptBasicTest, OverlongLineIsASyntaxError)
{
	Load("@A\r\n@" + std::string(900, 'x') + "\r\n@END\r\n");
	// "@A" also returns 0, as no command knows it here, so the line number is what identifies the
	// overlong line. The last step shows that reading continues properly after it.
	EXPECT_EQ(Step(), 0);
	EXPECT_EQ(Step(), 0);
	EXPECT_EQ(cPrm.CmdDat.nLine, 2);
	EXPECT_EQ(Step(), 1);
}

}  // namespace
