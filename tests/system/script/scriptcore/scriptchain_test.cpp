#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/script/scriptcore/scrcom.h"

namespace {

// A command that takes a set word and returns a set result, recording runs.
class CTestCom : public CScrCom {
public:
	CTestCom(const char* pName, int nResult, std::vector<CTestCom*>* pRuns) : nResult_(nResult), pRuns_(pRuns)
	{
		SetName(pName);
	}
	int Execute(CExecCmdPrm*) override
	{
		pRuns_->push_back(this);
		return nResult_;
	}

private:
	int nResult_;
	std::vector<CTestCom*>* pRuns_;
};

class CTestVar : public CSectionVar {
public:
	CSectionVar* Find(const char*) override { return nullptr; }
	uint8_t Get() override { return nValue; }
	void Set(uint8_t n) override { nValue = n; }
	uint8_t nValue = 0;
};

// Answers one name with its own operand.
class CTestFlag : public CScrFlag {
public:
	explicit CTestFlag(const char* pName) : pName_(pName) {}
	CSectionVar* Find(const char* pName) override { return std::strcmp(pName, pName_) == 0 ? &cVar : nullptr; }
	uint8_t Get() override { return 0; }
	void Set(uint8_t) override {}
	CTestVar cVar;

private:
	const char* pName_;
};

CExecCmdPrm LineOf(const char* pWord)
{
	CExecCmdPrm cPrm = {};
	std::strcpy(cPrm.CmdDat.szToken0, pWord);
	return cPrm;
}

TEST(ScriptChain, FirstCommandTakingTheLineIsTheOnlyOneRun)
{
	std::vector<CTestCom*> runs;
	CTestCom cHead("@A", 1, &runs), cFails("@B", 0, &runs), cAlsoB("@B", 1, &runs);
	cHead.Append(&cFails);
	cHead.Append(&cAlsoB);

	CExecCmdPrm cPrm = LineOf("@A");
	EXPECT_EQ(cHead.Dispatch(&cPrm), 1);
	EXPECT_EQ(cPrm.CmdDat.pCommand, &cHead);
	EXPECT_EQ(cPrm.CmdDat.nKind, 1);

	cPrm = LineOf("@B");
	EXPECT_EQ(cHead.Dispatch(&cPrm), 0);
	EXPECT_EQ(cPrm.CmdDat.pCommand, &cFails);
	EXPECT_EQ(cPrm.CmdDat.nKind, 0);
	EXPECT_EQ(runs, (std::vector<CTestCom*>{&cHead, &cFails}));

	cPrm = LineOf("@C");
	cPrm.CmdDat.nKind = 1;
	EXPECT_EQ(cHead.Dispatch(&cPrm), 0);
	EXPECT_EQ(cPrm.CmdDat.pCommand, nullptr);
	EXPECT_EQ(cPrm.CmdDat.nKind, 0);
}

TEST(ScriptChain, NamesCompareWholeWords)
{
	std::vector<CTestCom*> runs;
	CTestCom cCom("@MAP", 1, &runs);
	for (const char* pWord : {"@MAPX", "@MA", "@map", ""}) {
		CExecCmdPrm cPrm = LineOf(pWord);
		EXPECT_EQ(cCom.Dispatch(&cPrm), 0) << pWord;
	}
	EXPECT_TRUE(runs.empty());
}

TEST(ScriptChain, RegisteredMeansLinkedOnward)
{
	std::vector<CTestCom*> runs;
	CTestCom cHead("@A", 1, &runs), cTail("@B", 1, &runs);
	EXPECT_FALSE(cHead.IsRegistered());
	cHead.Append(&cTail);
	EXPECT_TRUE(cHead.IsRegistered());
	EXPECT_FALSE(cTail.IsRegistered());
}

// Linking a member twice would close a loop and hang every unknown line.
TEST(ScriptChain, MemberAppendedAgainIsNotLinkedTwice)
{
	std::vector<CTestCom*> runs;
	CTestCom cHead("@A", 1, &runs), cTail("@B", 1, &runs);
	cHead.Append(&cTail);
	cHead.Append(&cTail);
	cHead.Append(&cHead);
	EXPECT_FALSE(cTail.IsRegistered());
	CExecCmdPrm cPrm = LineOf("@C");
	EXPECT_EQ(cHead.Dispatch(&cPrm), 0);

	CTestFlag cFlagHead("X"), cFlagTail("Y");
	cFlagHead.Append(&cFlagTail);
	cFlagHead.Append(&cFlagTail);
	EXPECT_FALSE(cFlagTail.IsRegistered());
	EXPECT_EQ(cFlagHead.FindInChain("Z"), nullptr);
}

TEST(ScriptChain, LookupAnswersWithTheOperandNearestTheHead)
{
	CTestFlag cFirst("V"), cSecond("V"), cOther("W");
	cFirst.Append(&cSecond);
	cFirst.Append(&cOther);
	EXPECT_EQ(cFirst.FindInChain("V"), &cFirst.cVar);
	EXPECT_EQ(cFirst.FindInChain("W"), &cOther.cVar);
	EXPECT_EQ(cFirst.FindInChain("U"), nullptr);
}

TEST(ScriptChain, DispatchingLineIsKnownDuringExecution)
{
	struct CProbe : CScrCom {
		int Execute(CExecCmdPrm*) override
		{
			pSeen = ScrDispatchingPrm();
			return 1;
		}
		const CExecCmdPrm* pSeen = nullptr;
	} cProbe;
	cProbe.SetName("@P");
	CExecCmdPrm cPrm = LineOf("@P");
	cProbe.Dispatch(&cPrm);
	EXPECT_EQ(cProbe.pSeen, &cPrm);
	EXPECT_EQ(ScrDispatchingPrm(), nullptr);
}

}  // namespace
