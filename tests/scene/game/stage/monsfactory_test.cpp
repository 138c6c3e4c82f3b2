/*
 * Runs @MONS script lines through the fixture, which records the creator each one reaches and its
 * arguments as text, and compares them with tables. One table holds the lines that make something,
 * another those that must be refused. The chain tests run several lines in a row, because each
 * TAKANSETU part takes the tail left by the line before, a state that lasts until MAKE or the end
 * of P_MONS. The remaining tests check what the process owns while it lives and which section word
 * its command lookup answers.
 */
#include <gtest/gtest.h>

#include "scene/game/enemies/flyers/bat.h"
#include "scene/game/enemies/flyers/batmin.h"
#include "scene/game/enemies/flyers/beamhead.h"
#include "scene/game/enemies/bosses/bigant.h"
#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/game/enemies/flyers/bigbird.h"
#include "scene/game/enemies/ground/bigspider.h"
#include "scene/game/enemies/ground/blackman.h"
#include "scene/game/effects/bom.h"
#include "scene/game/enemies/bosses/box3d.h"
#include "scene/game/enemies/ground/bug.h"
#include "scene/game/objects/triggers/button.h"
#include "scene/game/enemies/bosses/crab.h"
#include "scene/game/enemies/flyers/demoeye.h"
#include "scene/game/enemies/demons/demohead.h"
#include "scene/game/enemies/demons/demomask.h"
#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/enemies/bosses/dragon.h"
#include "scene/game/objects/triggers/event.h"
#include "scene/game/items/fairy.h"
#include "scene/game/objects/triggers/firetimer.h"
#include "scene/game/enemies/flyers/flyflower.h"
#include "scene/game/enemies/flyers/flyhead.h"
#include "scene/game/enemies/flyers/flyhead2.h"
#include "scene/game/enemies/armed/goburin.h"
#include "scene/game/enemies/armed/goburinking.h"
#include "scene/game/enemies/bosses/godeye.h"
#include "scene/game/enemies/ground/grassbug.h"
#include "scene/game/enemies/ground/hisomo.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/objects/hazards/invkine.h"
#include "scene/game/enemies/water/ironfish.h"
#include "scene/game/items/item.h"
#include "scene/game/items/itemkey.h"
#include "scene/game/objects/hazards/jamar.h"
#include "scene/game/objects/hazards/jamarb.h"
#include "scene/game/objects/hazards/jamarfire.h"
#include "scene/game/enemies/ground/maimai.h"
#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/ground/mushroom.h"
#include "scene/game/objects/people/npc.h"
#include "scene/game/enemies/ground/octopus.h"
#include "scene/game/objects/hazards/rock.h"
#include "scene/game/objects/blocks/rockb.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/enemies/armed/saikuropusu.h"
#include "scene/game/objects/people/signboard.h"
#include "scene/game/enemies/armed/skeleton.h"
#include "scene/game/enemies/flyers/skeletonhead.h"
#include "scene/game/enemies/ground/slim.h"
#include "scene/game/enemies/ground/slimking.h"
#include "scene/game/enemies/armed/snake.h"
#include "scene/game/enemies/bosses/snakeeye.h"
#include "scene/game/enemies/armed/soldier.h"
#include "scene/game/enemies/ground/spider.h"
#include "scene/game/objects/hazards/takansetu.h"
#include "scene/game/enemies/flyers/wasp.h"
#include "scene/game/enemies/water/waterhisomo.h"
#include "scene/game/enemies/casters/witch.h"
#include "scene/game/enemies/casters/wizard.h"
#include "scene/game/enemies/ground/yadokari.h"
#include "system/meshbank.h"
#include "system/processsize.h"
#include "tests/fixtures/factoryfixture.h"

namespace {

using MonsFactory = FactoryTest;

TEST_F(MonsFactory, EveryLineFormReachesItsCreatorInPMons)
{
	// A label that is left out arrives as an empty string, as for BAT and MAIMAI, and not as null;
	// null comes from the word NULL, which GOBURIN, BIGANT, RYUU and BATMIN accept. BLUE after
	// DEMOHEAD's position sets the first argument to 1 and moves the label one word on. KEY reads
	// the digits behind its name: none give 0, and a letter after them is ignored, so KEY127X is
	// 127. BIT(31) sets the sign bit and shows as -2147483648.
	ExpectCalls({
		{"@MONS SLIM 16 32", MakeCreatorId(&CSlim::Create), "16f 32f"},
		{"@MONS SLIM 16 32 MID", MakeCreatorId(&CSlimMid::Create), "16f 32f"},
		{"@MONS SLIM 16 32 MIN", MakeCreatorId(&CSlimMin::Create), "16f 32f"},
		{"@MONS SLIM 16 32 HISOMO", MakeCreatorId(&CSlimHisomo::Create), "16f 32f"},
		{"@MONS SLIM 16 32 KING", MakeCreatorId(&CSlim::Create), "16f 32f"},
		{"@MONS INVKINE 8.5 -9.25", MakeCreatorId(&CInvKine::Create), "8.5f -9.25f"},
		{"@MONS YADOKARI 1 2 *Y_DEAD", MakeCreatorId(&CYadokari::Create), "1f 2f '*Y_DEAD'"},
		{"@MONS GOBURIN 3 40 50 NULL BIT(0,2)", MakeCreatorId(&CGoburin::Create), "3 40f 50f null 5"},
		{"@MONS GOBURIN 1 40 50 *G_DEAD", MakeCreatorId(&CGoburin::Create), "1 40f 50f '*G_DEAD' 0"},
		{"@MONS SOLDIER 2 10 20 *S", MakeCreatorId(&CSoldier::Create), "2 10f 20f '*S'"},
		{"@MONS SKELETON 1 2 *L", MakeCreatorId(&CSkeletonBody::Create), "1f 2f '*L'"},
		{"@MONS SKELETONHEAD 1 2 *L", MakeCreatorId(&CSkeletonHead::Create), "1f 2f '*L'"},
		{"@MONS WITCH 4 1 2 *L", MakeCreatorId(&CWitch::Create), "4 1f 2f '*L'"},
		{"@MONS OCTOPUS 1 2 *L", MakeCreatorId(&COctopus::Create), "1f 2f '*L'"},
		{"@MONS BLACKMAN 1 2 L", MakeCreatorId(&CBlackman::Create), "1f 2f 'L'"},
		{"@MONS SPIDER 1 2", MakeCreatorId(&CSpider::Create), "1f 2f"},
		{"@MONS BIGSPIDER 1 2", MakeCreatorId(&CBigSpider::Create), "1f 2f"},
		{"@MONS SNAKE 1 2 *L", MakeCreatorId(&CSnake::Create), "1f 2f '*L'"},
		{"@MONS CRAB 1 2 *L", MakeCreatorId(&CCrab::Create), "1f 2f '*L'"},
		{"@MONS DINOSAUR 1 2 *L", MakeCreatorId(&CDinosaur::Create), "1f 2f '*L'"},
		{"@MONS SNAKEEYE 1 2 *L", MakeCreatorId(&CSnakeEye::Create), "1f 2f '*L'"},
		{"@MONS BUG 1 2", MakeCreatorId(&CBug::Create), "1f 2f"},
		{"@MONS WASP 1 2 *W BIT(0)", MakeCreatorId(&CWasp::Create), "1f 2f '*W' 1"},
		{"@MONS DEMOEYE 1 2", MakeCreatorId(&CDemoEye::Create), "1f 2f"},
		{"@MONS DEMOMASK 1 2 *L", MakeCreatorId(&CDemoMask::Create), "1f 2f '*L'"},
		{"@MONS GODEYE 1 2", MakeCreatorId(&CGodEye::Create), "1f 2f"},
		{"@MONS HISOMO 1 2 *L", MakeCreatorId(&CHisomo::Create), "1f 2f '*L'"},
		{"@MONS BEAMHEAD 9 1 2", MakeCreatorId(&CBeamHead::Create), "9 1f 2f"},
		{"@MONS BAT 12.5 30 *BAT_DEAD", MakeCreatorId(&CBat::Create), "12.5f 30f '*BAT_DEAD'"},
		{"@MONS BAT 12.5 30 *ABCDEFGHIJK", MakeCreatorId(&CBat::Create), "12.5f 30f '*ABCDEFGHIJK'"},
		{"@MONS BAT", MakeCreatorId(&CBat::Create), "0f 0f ''"},
		{"@MONS BOX3D 1 2 *L", MakeCreatorId(&CBox3D::Create), "1f 2f '*L'"},
		{"@MONS BIGANT 1 2 NULL BIT(1)", MakeCreatorId(&CBigAnt::Create), "1f 2f null 2"},
		{"@MONS BIGANT 1 2 *ANT BIT(0,2)", MakeCreatorId(&CBigAnt::Create), "1f 2f '*ANT' 5"},
		{"@MONS RYUU 1 2 *R", MakeCreatorId(&CRyuu::Create), "1f 2f '*R' 0"},
		{"@MONS RYUU 1 2 NULL BIT(0)", MakeCreatorId(&CRyuu::Create), "1f 2f null 1"},
		{"@MONS BATMIN 1 2 NULL BIT(31)", MakeCreatorId(&CBatMin::Create), "1f 2f null -2147483648"},
		{"@MONS BATMIN 1 2 *B BIT(0)", MakeCreatorId(&CBatMin::Create), "1f 2f '*B' 1"},
		{"@MONS BIGBIRD 1 2 *L", MakeCreatorId(&CBigBird::Create), "1f 2f '*L'"},
		{"@MONS GOBURINKING 1 2 *L", MakeCreatorId(&CGoburinKing::Create), "1f 2f '*L'"},
		{"@MONS SAIKUROPUSU 1 2 *L", MakeCreatorId(&CSaikuropusu::Create), "1f 2f '*L'"},
		{"@MONS MERONBAT 1 2 *L", MakeCreatorId(&CMeronBat::Create), "1f 2f '*L'"},
		{"@MONS BIGBEE 1 2 *L", MakeCreatorId(&CBigBee::Create), "1f 2f '*L'"},
		{"@MONS SLIMKING 1 2 *L", MakeCreatorId(&CSlimKing::Create), "1f 2f '*L'"},
		{"@MONS WIZARD 1 2 *L", MakeCreatorId(&CWizard::Create), "1f 2f '*L'"},
		{"@MONS FLYFLOWER 1 2", MakeCreatorId(&CFlyflower::Create), "1f 2f"},
		{"@MONS DEMOHEAD 1 2 BLUE *D", MakeCreatorId(&CDemohead::Create), "1 1f 2f '*D'"},
		{"@MONS DEMOHEAD 1 2 BLUE", MakeCreatorId(&CDemohead::Create), "1 1f 2f ''"},
		{"@MONS DEMOHEAD 1 2 *D", MakeCreatorId(&CDemohead::Create), "0 1f 2f '*D'"},
		{"@MONS GRASSBUG 1 2 *G", MakeCreatorId(&CGrassBug::Create), "1f 2f '*G'"},
		{"@MONS DRAGON 1 2 *L", MakeCreatorId(&CDragon::Create), "1f 2f '*L'"},
		{"@MONS FLYHEAD 1 2 3", MakeCreatorId(&CFlyhead::Create), "1f 2f 3"},
		{"@MONS FLYHEAD2 1 2 3", MakeCreatorId(&CFlyhead2::Create), "1f 2f 3"},
		{"@MONS MUSHROOM 1 2 *L", MakeCreatorId(&CMushroom::Create), "1f 2f '*L'"},
		{"@MONS WATERHISOMO 1 2 *L", MakeCreatorId(&CWaterHisomo::Create), "1f 2f '*L'"},
		{"@MONS IRONFISH 1 2 *L", MakeCreatorId(&CIronFish::Create), "1f 2f '*L'"},
		{"@MONS MAIMAI 1 2 *L", MakeCreatorId(&CMaimai::Create), "1f 2f '*L'"},
		{"@MONS MAIMAI 1 2", MakeCreatorId(&CMaimai::Create), "1f 2f ''"},
		{"@MONS JAMAR 1 2 3", MakeCreatorId(&CJamar::Create), "1f 2f 3"},
		{"@MONS JAMARB 1 2 3", MakeCreatorId(&CJamarB::Create), "1f 2f 3"},
		{"@MONS JAMARFIRE 1 2 3 1.5", MakeCreatorId(&CJamarFire::Create), "1f 2f 3 1.5f"},
		{"@MONS JAMARFIRE ROT 10 20 8 0.25", MakeCreatorId(&CJamarFire::CreateRot), "10f 20f 8f 0.25f"},
		{"@MONS JAMARFIRE ROT nan inf 1e39 -1e-3", MakeCreatorId(&CJamarFire::CreateRot), "0f 0f 0f -0.00100000005f"},
		{"@MONS JAMARFIRE ROT 32767 -32768 32768 -4e10", MakeCreatorId(&CJamarFire::CreateRot), "32767f -32768f 0f 0f"},
		{"@MONS ROCK 1 2 BIT(1)", MakeCreatorId(&CRock::Create), "1f 2f 2"},
		{"@MONS ROCKB 1 2", MakeCreatorId(&CRockB::Create), "1f 2f 0"},
		{"@MONS ITEM 6 1 2 -1", MakeCreatorId(&CItem::Create), "6 1f 2f -1 0"},
		{"@MONS IMPORTANTITEM 13 1 2 0 BIT(0)", MakeCreatorId(&CImportantItem::Create), "13 1f 2f 0 1"},
		{"@MONS KEY007 1 2", MakeCreatorId(&CItemKey::Create), "7 1f 2f"},
		{"@MONS KEY127X 1 2", MakeCreatorId(&CItemKey::Create), "127 1f 2f"},
		{"@MONS KEY 1 2", MakeCreatorId(&CItemKey::Create), "0 1f 2f"},
		{"@MONS FAIRY 1 2", MakeCreatorId(&CFairy::Create), "1f 2f 1"},
		{"@MONS ROCKFALL 10.75 20 BIT(0)", MakeCreatorId(&CRockFall::Create), "10f 20f 1"},
		{"@MONS SLIMFALL 1 2 BIT(0,1)", MakeCreatorId(&CSlimFall::Create), "1f 2f 3"},
		{"@MONS BOM 1.5 2 IVAL_LU BIT(0)", MakeCreatorId(&CBom::Create), "1f 2f 5 1"},
		{"@MONS BOM 1 2", MakeCreatorId(&CBom::Create), "1f 2f -1 0"},
		{"@MONS NPC 2 1 2 OLDMAN VEC_L BIT(0)", MakeCreatorId(&CNpc::Create), "2 1f 2f 'OLDMAN' 2 1"},
		{"@MONS NPC 2 1 2 OLDMAN", MakeCreatorId(&CNpc::Create), "2 1f 2f 'OLDMAN' 0 0"},
		{"@MONS SIGNBOARD 1 2 SIGN BIT(0)", MakeCreatorId(&CSignboard::Create), "1f 2f 'SIGN' 1"},
		{"@MONS BUTTON B1 1 2 BIT(0)", MakeCreatorId(&CButton::Create), "'B1' 1f 2f 1"},
		{"@MONS EVENT PC 1 2 70000 -4 EV BIT(3)", MakeCreatorId(&CEvent::Create), "'PC' 1 2 4464 -4 'EV' 8"},
		{"@MONS FIRETIMER 1 2 300 FT BIT(0)", MakeCreatorId(&CFireTimer::Create), "1 2 300 'FT' 1"},
	}, "P_MONS");
}

// Names must match whole and in upper case, so bat and BATS find nothing. KEY stops at 127, and
// TAKANSETU knows the parts 00 to 03. Most of the table guards the label rule: the word starts
// with a star, has at least one character after it and is at most 12 characters long. *ABCDEFGHIJK
// has 12 and is accepted for BAT in the table above; *ABCDEFGHIJKL has 13 and is refused.
TEST_F(MonsFactory, LinesThatMakeNothingAreSyntaxErrorsOfTheirLine)
{
	// NULL is refused here for enemies that need a real label, such as BAT and SOLDIER, though
	// GOBURIN and RYUU take it. BLACKMAN is missing from this table because its label passes
	// without a star. For DEMOHEAD the rule is tried in both places the label can stand, with and
	// without BLUE.
	ExpectSyntaxErrors({
		"@MONS NOSUCH 1 2",
		"@MONS bat 1 2",
		"@MONS BATS 1 2",
		"@MONS",
		"@MONS KEY128 1 2",
		"@MONS KEY-01 1 2",
		"@MONS TAKANSETU 04 1 2",
		"@MONS TAKANSETU",
		"@MONS SENDMSG NOBODY BIT(1)",
		"@MONS WASP 1 2 *W BIT(0",
		"@MONS WASP 1 2 W BIT(0)",
		"@MONS BATMIN 1 2 W BIT(0)",
		"@MONS NPC 2 1 2 OLDMAN VEC_L BIT(",
		"@MONS BAT 1 2 BAT_DEAD",
		"@MONS BAT 1 2 NULL",
		"@MONS BAT 1 2 *",
		"@MONS BAT 1 2 *ABCDEFGHIJKL",
		"@MONS SKELETONHEAD 1 2 L",
		"@MONS BIGBEE 1 2 BEE_DEAD",
		"@MONS MERONBAT 1 2 NULL",
		"@MONS BIGBIRD 1 2 *ABCDEFGHIJKL",
		"@MONS MAIMAI 1 2 L",
		"@MONS YADOKARI 1 2 NULL",
		"@MONS OCTOPUS 1 2 *ABCDEFGHIJKL",
		"@MONS WATERHISOMO 1 2 L",
		"@MONS IRONFISH 1 2 *",
		"@MONS CRAB 1 2 CRAB_DEAD",
		"@MONS BIGANT 1 2 ANT BIT(0)",
		"@MONS GOBURIN 1 40 50 G_DEAD",
		"@MONS SOLDIER 2 10 20 NULL",
		"@MONS SKELETON 1 2 L",
		"@MONS SNAKE 1 2 *ABCDEFGHIJKL",
		"@MONS GOBURINKING 1 2 L",
		"@MONS SAIKUROPUSU 1 2 L",
		"@MONS BOX3D 1 2 L",
		"@MONS DRAGON 1 2 *ABCDEFGHIJKL",
		"@MONS WITCH 0 1 2 W_DEAD",
		"@MONS WIZARD 1 2 *ABCDEFGHIJKL",
		"@MONS DEMOHEAD 1 2 D_DEAD",
		"@MONS DEMOHEAD 1 2 BLUE D_DEAD",
		"@MONS DEMOMASK 1 2 NULL",
		"@MONS HISOMO 1 2 L",
		"@MONS GRASSBUG 1 2 NULL",
		"@MONS MUSHROOM 1 2 *ABCDEFGHIJKL",
		"@MONS SLIMKING 1 2 KING_DEAD",
		"@MONS DINOSAUR 1 2 DINO_DEAD",
		"@MONS SNAKEEYE 1 2 *",
		"@MONS RYUU 1 2 RYUU_DEAD",
	});
	// A refused line is reported as a syntax error only; none of them may trip an assert on the
	// way.
	EXPECT_EQ(asserts_.Count(), 0u);
	EXPECT_EQ(Run("@MONS BAT 1 2 *L"), 1);  // the script engine goes on
}

// The first argument of a chain creator is the part made before it, named by the number of the
// creator call that made it. MAKE forgets the tail without calling a creator, so the seven lines
// give five calls.
TEST_F(MonsFactory, EachChainPartHangsOnThePartBeforeIt)
{
	// The second MAKE comes while part 4 is the tail. The 02 line after it must therefore get
	// null, where the earlier 02 line got part2.
	for (const char* pLine : {"@MONS TAKANSETU MAKE", "@MONS TAKANSETU 00 1 2", "@MONS TAKANSETU 01 3 4",
			 "@MONS TAKANSETU 02 5 6", "@MONS TAKANSETU 03 7 8", "@MONS TAKANSETU MAKE", "@MONS TAKANSETU 02 9 10"})
		EXPECT_EQ(Run(pLine), 1) << pLine;
	const std::vector<std::pair<CreatorId, std::string>> expected = {
		{MakeCreatorId(&CTakansetu::Create00), "null 1f 2f"},
		{MakeCreatorId(&CTakansetu::Create01), "part1 3f 4f"},
		{MakeCreatorId(&CTakansetu::Create02), "part2 5f 6f"},
		{MakeCreatorId(&CTakansetu::Create03), "part3 7f 8f"},
		{MakeCreatorId(&CTakansetu::Create02), "null 9f 10f"},
	};
	// The loop below indexes the recorded calls, so a wrong count has to stop the test here.
	ASSERT_EQ(Calls().size(), expected.size());
	for (size_t i = 0; i < expected.size(); ++i) {
		EXPECT_TRUE(Calls()[i].pCreator == expected[i].first) << i;
		EXPECT_EQ(Calls()[i].args, expected[i].second) << i;
	}
	// The part made last is the tail even when it began a new chain: the fifth call made it, so it
	// is part 5.
	EXPECT_EQ(CTakansetu::GetTail(), Part(5));
}

// The tail is shared by all chain lines and would outlast the process if nothing cleared it. The
// next area's first part would then hang on a part that is gone.
TEST_F(MonsFactory, TheChainTailEndsWithItsProcess)
{
	// A 00 line starts a chain without MAKE before it and becomes the tail like any other part.
	ASSERT_EQ(Run("@MONS TAKANSETU 00 1 2"), 1);
	EXPECT_EQ(CTakansetu::GetTail(), Part(1));
	KillProcess("P_MONS", 0);
	GosUpdate();
	EXPECT_EQ(CTakansetu::GetTail(), nullptr);
	// No MAKE runs in the new process, so the null below can only come from the clearing at the
	// old one's end.
	StartMonsProcess();
	GosUpdate();
	ASSERT_EQ(Run("@MONS TAKANSETU 01 3 4"), 1);
	EXPECT_EQ(Calls().back().args, "null 3f 4f");  // a new area's chain hangs on nothing of the old one
}

// The meshes lie in the process's own memory, so the bank may offer them only as long as the
// process lives.
TEST_F(MonsFactory, ProcessHoldsTheMeshesOfTheThreeDEnemiesUntilItEnds)
{
	CProcess* pMons = Find("P_MONS");
	ASSERT_NE(pMons, nullptr);
	EXPECT_EQ(pMons->pParent, GosGetGlobal());
	EXPECT_EQ(pMons->GetTcbWorkSize(), P_MONS_SIZE.nTcbWorkSize);
	EXPECT_EQ(pMons->cTaskPool.GetTcbCount(), P_MONS_SIZE.nTcbCount);
	EXPECT_EQ(pMons->nFlags, 0u);
	// The process answers script commands and nothing else: it has no hook for flags or for
	// messages.
	EXPECT_EQ(pMons->pHooks->pFindCommand, &MonsFindCmd);
	EXPECT_EQ(pMons->pHooks->pFindFlag, nullptr);
	EXPECT_EQ(pMons->pHooks->pReceive, nullptr);
	// One task stays alive here, the one whose step turns idle after loading.
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), 1);
	// The count is asserted first because the next line reads the last entry, index 9.
	ASSERT_EQ(GetMeshBankCount(MONS_MESH_BANK), 10);
	EXPECT_EQ(GetMeshBankMesh(MONS_MESH_BANK, 9)->nVerticesNum, 0);
	Mesh* pFirst = GetMeshBankMesh(MONS_MESH_BANK, 0);
	// Shows that the mesh was allocated from the process's memory block, which ties its life to
	// the process.
	EXPECT_TRUE(pMons->cMcb.Contains(pFirst));
	GosUpdate();  // the first step ran once; the idle step makes nothing more
	EXPECT_EQ(GetMeshBankCount(MONS_MESH_BANK), 10);
	// The same pointer as before the update means that the bank was not filled a second time.
	EXPECT_EQ(GetMeshBankMesh(MONS_MESH_BANK, 0), pFirst);

	KillProcess("P_MONS", 0);
	GosUpdate();
	// An empty bank keeps later code from being handed a mesh of the ended process.
	EXPECT_EQ(GetMeshBankCount(MONS_MESH_BANK), 0);
}

// The lookup compares the whole word with its case, so neither a shorter nor a longer word is
// taken for @MONS.
TEST_F(MonsFactory, OnlyTheMonsSectionWordIsAnswered)
{
	// Only the first word is ever filled in; the rest stays zero. The answer therefore cannot
	// depend on what follows @MONS, and a bad line is refused later, when it runs.
	CmdDat cmd{};
	const struct {
		const char* pWord;
		bool bAnswered;
	} cases[] = {{"@MONS", true}, {"@MON", false}, {"@MONSX", false}, {"@mons", false}, {"@EFFECT", false}};
	for (const auto& c : cases) {
		std::snprintf(cmd.szToken0, sizeof(cmd.szToken0), "%s", c.pWord);
		CSectionCmd* pCmd = MonsFindCmd(&cmd);
		EXPECT_EQ(pCmd != nullptr, c.bAnswered) << c.pWord;
		// A word that is not answered gives no command object, so there is nothing to call Match
		// on.
		if (!pCmd) continue;
		CExecCmdPrm prm{};
		prm.CmdDat = cmd;
		// Match returns the command itself even for a bare @MONS, which is a syntax error once it
		// is run. Wait returns 0.
		EXPECT_EQ(pCmd->Match(&prm), pCmd);
		EXPECT_EQ(pCmd->Wait(), 0);
	}
}

}  // namespace
