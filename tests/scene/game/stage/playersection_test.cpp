#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scene/game/stage/playersection.h"
#include "system/processsize.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// Processes in the order they run and draw.
int CollectName(CProcess* pProcess, void* pArg)
{
	static_cast<std::vector<std::string>*>(pArg)->push_back(pProcess->GetName());
	return 1;
}

CmdDat Line(const std::vector<const char*>& words)
{
	// Value-initialised, so tokens past the given words stay empty; that is how the cases leave
	// arguments out. Each word must fit its token together with the NUL.
	CmdDat cmd{};
	for (size_t i = 0; i < words.size(); ++i) std::strcpy(cmd.Token((int)i), words[i]);
	return cmd;
}

// P_PLAYER and P_PLAYER2 under a stand-in P_AREA.
class PlayerSectionTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Start("P_AREA", &Idle);
		GosUpdate();
		// Makes P_AREA the current process, so that the player processes become its children; the
		// first test checks this through pParent.
		CContextScope scope(Find("P_AREA"));
		StartPlayerProcess();
	}
};

TEST_F(PlayerSectionTest, BothProcessesComeInOrderWithTheirSizes)
{
	GosUpdate();
	std::vector<std::string> order;
	GosGetGlobal()->Walk(&CollectName, &order);
	EXPECT_EQ(order, (std::vector<std::string>{"GLOBAL", "P_AREA", "P_PLAYER", "P_PLAYER2"}));
	CProcess* pPlayer = Find("P_PLAYER");
	ASSERT_NE(pPlayer, nullptr);
	ASSERT_EQ(Find("P_PLAYER2")->pParent, Find("P_AREA"));
	const struct {
		CProcess* pProcess;
		ProcessSize size;
	} cases[] = {{pPlayer, P_PLAYER_SIZE}, {Find("P_PLAYER2"), P_PLAYER2_SIZE}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pProcess->GetName());
		EXPECT_EQ(c.pProcess->cTaskPool.GetTcbCount(), c.size.nTcbCount);
		EXPECT_EQ(c.pProcess->GetTcbWorkSize(), c.size.nTcbWorkSize);
		// No sprite has been taken yet, so the free count equals the size of the whole pool.
		EXPECT_EQ(c.pProcess->cSpriteMgr.GetFreeCount(), c.size.nSpriteCount);
		EXPECT_EQ(c.pProcess->cSpriteMgr.RESOURCESPRITE_WORKSIZE, c.size.nSpriteWorkSize);
		EXPECT_EQ(c.pProcess->nFlags, 0u);
	}
	GosUpdate();  // each first step has ended itself
	for (const auto& c : cases) EXPECT_EQ(c.pProcess->cTaskPool.GetLiveCount(), 0) << c.pProcess->GetName();

	CmdDat cmd = Line({"@PLAYER", "POS"});
	CommandQuery query{&cmd, nullptr, nullptr};
	FindCommandOwner(&query);
	EXPECT_EQ(query.pOwner, pPlayer);
	// Compares pointers: the lookup through the processes and the direct call must hand out the
	// same object.
	EXPECT_EQ(query.pAnswer, PlayerFindCmd(&cmd));
}

TEST_F(PlayerSectionTest, OnlyPlayerLinesAreAnswered)
{
	// The first word must match whole and in its case: one letter more, one less or lower case
	// finds nothing.
	for (const char* p : {"@PLAYERS", "@PLAYE", "@player", "@MONS"}) {
		CmdDat cmd = Line({p, "POS"});
		EXPECT_EQ(PlayerFindCmd(&cmd), nullptr) << p;
	}
	CExecCmdPrm prm{};
	// A line without a request is still claimed here; it fails only in Exec, which returns 0 for
	// it in the next test.
	prm.CmdDat = Line({"@PLAYER"});
	CSectionCmd* pCmd = PlayerFindCmd(&prm.CmdDat);
	ASSERT_NE(pCmd, nullptr);
	EXPECT_EQ(pCmd->Match(&prm), pCmd);
	EXPECT_EQ(pCmd->Wait(), 0);
}

TEST_F(PlayerSectionTest, PosAndSendMsgAreCarriedOutAnythingElseIsAnError)
{
	const struct {
		std::vector<const char*> words;
		int nWant;
	} cases[] = {
		{{"@PLAYER", "POS", "80", "64", "VEC_L", "BIT(0)"}, 1},
		{{"@PLAYER", "POS", "80", "64"}, 1},
		{{"@PLAYER", "SENDMSG", "1"}, 1},
		{{"@PLAYER", "SENDMSG"}, 1},
		{{"@PLAYER", "pos", "80", "64"}, 0},
		{{"@PLAYER", "POSX"}, 0},
		{{"@PLAYER"}, 0},
	};
	for (const auto& c : cases) {
		CExecCmdPrm prm{};
		prm.CmdDat = Line(c.words);
		EXPECT_EQ(PlayerFindCmd(&prm.CmdDat)->Exec(&prm), c.nWant) << c.words[c.words.size() - 1];
	}
}

TEST_F(PlayerSectionTest, PosReadsPositionFacingAndOptions)
{
	// Facings come out as down 0, up 1, left 2, right 3. BIT sets one bit per listed number, so
	// BIT(0,1) gives 1 + 2 = 3 and BIT(1) gives 2; NONE gives 0 in either place. A rejected
	// coordinate becomes 0 while the facing is still read.
	const struct {
		std::vector<const char*> words;
		PlayerPosArgs want;
	} cases[] = {
		{{"@PLAYER", "POS", "100.5", "-8"}, {100.5f, -8.0f, 0, 0}},  // no facing: down
		{{"@PLAYER", "POS", "16", "32", "VEC_U"}, {16.0f, 32.0f, 1, 0}},
		{{"@PLAYER", "POS", "16", "32", "VEC_R", "BIT(0,1)"}, {16.0f, 32.0f, 3, 3}},
		{{"@PLAYER", "POS", "16", "32", "NONE", "BIT(1)"}, {16.0f, 32.0f, 0, 2}},
		{{"@PLAYER", "POS", "16", "32", "VEC_L", "NONE"}, {16.0f, 32.0f, 2, 0}},
		// Past the 16-bit pixel coordinates, or no number: no position.
		{{"@PLAYER", "POS", "32767", "-32768", "VEC_U"}, {32767.0f, -32768.0f, 1, 0}},
		{{"@PLAYER", "POS", "4e10", "-32769", "VEC_U"}, {0.0f, 0.0f, 1, 0}},
		{{"@PLAYER", "POS", "nan", "-inf", "VEC_U"}, {0.0f, 0.0f, 1, 0}},
	};
	for (const auto& c : cases) {
		const PlayerPosArgs got = ParsePlayerPos(Line(c.words));
		SCOPED_TRACE(c.words[c.words.size() - 1]);
		EXPECT_FLOAT_EQ(got.x, c.want.x);
		EXPECT_FLOAT_EQ(got.y, c.want.y);
		EXPECT_EQ(got.nDir, c.want.nDir);
		EXPECT_EQ(got.nOption, c.want.nOption);
	}
}

TEST_F(PlayerSectionTest, AnUnknownRequestIsReportedWithItsLine)
{
	GosUpdate();
	auto pScript = MakeScript("*T\r\n@PLAYER POS 80 64 VEC_D\r\n@PLAYER SENDMSG 0\r\n@PLAYER JUMP\r\n@END\r\n");
	CDebugCapture debug;
	CContextScope scope(Find("P_AREA"));
	EXPECT_EQ(g_SyncScript.Run(pScript.get(), "*T", 0), 0);
	EXPECT_NE(debug.Text().find("/test.txt(4) : スクリプトコマンドシンタックスエラー"), std::string::npos) << debug.Text();
}

}  // namespace
