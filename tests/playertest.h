#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "scene/framecell.h"
#include "scene/game/stage/area.h"
#include "scene/game/map/direction.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/hero/player.h"
#include "system/control/ctldev.h"
#include "system/control/controlid.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "tests/debugcapture.h"
#include "tests/kerneltest.h"
#include "tests/scratchdir.h"
#include "tests/spritevisitors.h"
#include "tests/testpad.h"

// One pixel in the hero's fixed point, and its walking speed.
constexpr int32_t ONE = 16384;
constexpr int32_t WALK = 14745;

// A hit area of the test's in P_MONS: an enemy (group 1), or a tagged object
// (group 5) with a tag of the id and message.
struct TestArea {
	TestArea(float x, float y, float w, float h, int32_t nGroup, uint32_t nKind, int32_t nId = 0,
		uint8_t nMsg = HITTAG_NO_MSG)
	{
		CContextScope scope(CProcess::FindProcess("P_MONS"));
		CHitArea::Init(&cArea, x, y, w, h, nKind);
		CHitArea::Register(&cArea, nGroup);
		if (nGroup != HITGROUP_TAGGED) return;
		pTag = CHitArea::AttachTag(&cArea, nId, "OBJ");
		pTag->nMsg = nMsg;
	}
	~TestArea() { CHitArea::Unregister(&cArea); }
	TestArea(const TestArea&) = delete;
	TestArea& operator=(const TestArea&) = delete;

	CHitArea cArea;
	CHitTag* pTag = nullptr;
};

// Receivers of the spell on the area's field "ROOT".
inline int CountReceivers(uint32_t nSpell)
{
	CSpellField* pRoot = GetAreaSpellSystem()->FindField("ROOT");
	int n = 0;
	CStructEntryTable<CSpellReceiver, RECEIVER_MAX>::Iterator cIt;
	for (CSpellReceiver* p = cIt.Begin(&pRoot->cReceivers, (int)nSpell); p; p = cIt.Next()) ++n;
	cIt.End();
	return n;
}

// Chips of the test maps and their attributes.
enum TestChip : uint8_t {
	CHIP_FLOOR = 0,
	CHIP_WALL = 2,
	CHIP_POT = 5,
	CHIP_STONE = 6,
	CHIP_LOG = 7,
	CHIP_WATER = 10,
	CHIP_GRASS = 11,
	CHIP_DAMAGE = 12,
	CHIP_PIT = 13,
	CHIP_WARP = 14,
	CHIP_CONVEYOR_L = 15,
	CHIP_CONVEYOR_R = 16,
	CHIP_CONVEYOR_U = 17,
	CHIP_CONVEYOR_D = 18,
	CHIP_CONVEYOR_LR = 19,
	CHIP_MIRROR = 20,
	CHIP_SAND = 21,
	CHIP_WARP_PIT = 22,
	CHIP_GRASS_WATER = 23,
};

// An area of the test's stage script, with the real child processes, on a
// map the test draws; the hero comes from the stage's "@PLAYER" line and is
// stepped frame by frame with the controls the test holds.
class PlayerTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Events().clear();
		CountedFrame() = 0;
		std::filesystem::create_directories("data/script");
		gGAMEDATA.Reset();
		gAPPWORK = APPWORK();
		gPLAYER = CPlayer();
		gInputMap.AddFrontDevice(&pad);
		SetChipAttributes();
	}
	// The area ends in this kernel, so that nothing of it is taken for alive
	// by a later kernel whose processes come at the same places.
	void TearDown() override
	{
		if (Find("P_AREA")) EndStage();
		GetAreaSpellSystem()->Cast(nullptr, GAME_EVENT_GOLD, nullptr);
		gPLAYER = CPlayer();
		gInputMap.RemoveDevice(&pad);
		MapB.Clear();
		HanteiData.Clear();
		KernelTest::TearDown();
	}

	static void SetChipAttributes()
	{
		HanteiData.Clear();
		HanteiData.SetShape(CHIP_WALL, 1);
		const struct {
			TestChip nChip;
			uint32_t nAttr;
		} ATTRS[] = {
			{CHIP_WATER, MAPCHR_ATR_SUICYUU},
			{CHIP_GRASS, MAPCHR_ATR_GRASS},
			{CHIP_DAMAGE, MAPCHR_ATR_DAMEJI},
			{CHIP_PIT, MAPCHR_ATR_RAKKA},
			{CHIP_WARP, MAPCHR_ATR_WARP},
			{CHIP_CONVEYOR_L, MAPCHR_ATR_NAGASARERU_L},
			{CHIP_CONVEYOR_R, MAPCHR_ATR_NAGASARERU_R},
			{CHIP_CONVEYOR_U, MAPCHR_ATR_NAGASARERU_U},
			{CHIP_CONVEYOR_D, MAPCHR_ATR_NAGASARERU_D},
			{CHIP_CONVEYOR_LR, MAPCHR_ATR_NAGASARERU_L | MAPCHR_ATR_NAGASARERU_R},
			{CHIP_MIRROR, MAPCHR_ATR_UTURIKOMI},
			{CHIP_SAND, MAPCHR_ATR_SAND},
			{CHIP_WARP_PIT, MAPCHR_ATR_WARP | MAPCHR_ATR_RAKKA},
			{CHIP_GRASS_WATER, MAPCHR_ATR_GRASS | MAPCHR_ATR_SUICYUU},
		};
		for (const auto& a : ATTRS) HanteiData.SetAttr(a.nChip, a.nAttr);
	}

	// The stage: "*START" runs the lines given; "*enter" and any further labels are the test's.
	void WriteStage(std::initializer_list<const char*> startLines, std::initializer_list<const char*> more = {})
	{
		std::string text = "*enter\r\n@END\r\n*START\r\n";
		for (const char* pLine : startLines) text += std::string(pLine) + "\r\n";
		text += "@END\r\n";
		for (const char* pLine : more) text += std::string(pLine) + "\r\n";
		dir.Write("data/script/stage.txt", text);
	}
	// Asks for the area; its map is cleared now, so the test draws it after this.
	// A running area ends first, as a stage change ends it in the game.
	void StartStage()
	{
		if (Find("P_AREA")) EndStage();
		pad.nHeld = 0;
		StartArea("stage.txt", "*START", 1);
	}
	// Runs until the hero was placed and the area shown: the hero's first
	// step ran in the frame that placed it, and its second one in the next;
	// the area resolves the hits from the following frame on.
	void RunUntilPlaced()
	{
		for (int i = 0; i < 10 && !(IsPlaced() && !Find("P_AREA")->IsHidden()); ++i) Frame();
		ASSERT_TRUE(IsPlaced());
	}
	static bool IsPlaced() { return gPLAYER.pMainTask && ResolveProcessRef(gPLAYER.cHome); }
	// Ends the area; the next StartStage makes a new one.
	void EndStage()
	{
		KillProcess("P_AREA", 0);
		Frame();
	}
	// The stage with "@PLAYER POS" x y and a facing word, the map drawn by the test before the hero's first step.
	template <class F>
	void PlaceHero(const char* pPosLine, F&& drawMap)
	{
		WriteStage({pPosLine});
		StartStage();
		drawMap();
		RunUntilPlaced();
	}
	void PlaceHero(const char* pPosLine)
	{
		PlaceHero(pPosLine, [] {});
	}

	// An area without the hero, built and shown; then the hero as a script line would make it.
	void BuildStage()
	{
		WriteStage({});
		StartStage();
		Frames(4);
		ASSERT_NE(PlayerProcess(), nullptr);
	}
	static void CreateHero(float x, float y, int nDir, int nOption)
	{
		CContextScope scope(PlayerProcess());
		CPlayer::Create(x, y, nDir, nOption);
	}

	// The frames (counted by CountedFrames) in which the area passed the
	// hero's events on as spells, from a ListenTo on.
	static std::vector<std::pair<int, int>>& Events()
	{
		static std::vector<std::pair<int, int>> events;
		return events;
	}
	static int& CountedFrame()
	{
		static int nFrame = 0;
		return nFrame;
	}
	static void ListenTo(uint32_t nSpell)
	{
		CSpellCastingSystem* pSystem = GetAreaSpellSystem();
		pSystem->RegisterReceiver(pSystem->FindField("ROOT"), nSpell,
			[](const SpellMsg* pMsg) { Events().push_back({CountedFrame(), (int)pMsg->nSpell}); });
	}
	void CountedFrames(int n, uint32_t nHeld = 0)
	{
		for (int i = 0; i < n; ++i) {
			++CountedFrame();
			Frames(1, nHeld);
		}
	}

	void Frame() { GosUpdate(); }
	void Frames(int n, uint32_t nHeld = 0)
	{
		pad.nHeld = nHeld;
		for (int i = 0; i < n; ++i) Frame();
	}
	// Holds the controls for one frame, so that each is pressed in it.
	void Press(uint32_t nBits, uint32_t nAfter = 0)
	{
		Frames(1, nBits);
		pad.nHeld = nAfter;
	}

	static void Fill(int x1, int y1, int x2, int y2, uint8_t nChip)
	{
		for (int x = x1; x <= x2; ++x)
			for (int y = y1; y <= y2; ++y) MapB.SetChip(nChip, x, y);
	}
	static int32_t Px() { return gPLAYER.nX >> 14; }
	static int32_t Py() { return gPLAYER.nY >> 14; }
	static TaskFunc State() { return gPLAYER.pMainTask ? gPLAYER.pMainTask->pFunc : nullptr; }

	static CProcess* PlayerProcess() { return Find("P_PLAYER"); }
	// What one draw layer of the process holds.
	static CLayerRecords Drawn(const char* pProcess, int nLayer)
	{
		CLayerRecords cRecords;
		Find(pProcess)->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}

	CScratchDir dir;
	CDebugCapture debug;
	CTestPad pad;
};
