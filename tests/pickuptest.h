#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/items/importantitem.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "tests/actorprocess.h"
#include "tests/audiofiles.h"
#include "tests/playertest.h"
#include "tests/soundlog.h"

// A pickup placed by a stage line, not dropped.
constexpr int MODE_PLACED = 0;

// Sounds the pickups play.
constexpr int PICKUP_SE_TAKE = 13;
constexpr int PICKUP_SE_GOLD1 = 15;
constexpr int PICKUP_SE_GOLD5 = 19;
constexpr int PICKUP_SE_APPEAR = 26;

// A spell of the area's field "ROOT" as a receiver saw it.
struct SeenSpell {
	int32_t nSpell;
	int32_t nType;   // spell 70's item, else -1
	int32_t nFlags;
};

// Pickups made in P_MONS of a real area with the real hero, at (60, 100)
// out of their way and waiting for the script unless a test places it
// otherwise; test areas touch them as the hero's body or attacks would. The
// sounds they play are logged.
class PickupTest : public PlayerTest {
protected:
	void SetUp() override
	{
		PlayerTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		Spells().clear();
	}
	void TearDown() override
	{
		for (int nSlot : SOUNDS) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		PlayerTest::TearDown();
	}

	// The area and the hero; SetUp leaves the game record to the test until then.
	void Build(const char* pPosLine = "@PLAYER POS 60 100 VEC_D BIT(0)")
	{
		PlaceHero(pPosLine);
		SoundsPlayed();
	}
	template <class F>
	static void InMons(F&& fn)
	{
		CContextScope cScope(Mons());
		fn();
	}
	static CProcess* Mons() { return Find("P_MONS"); }
	static CLayerRecords Layer(int nLayer)
	{
		CLayerRecords cRecords;
		Mons()->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}
	// A shop's price: digits of the font, 4 x 8 from the top of bank 0.
	static bool IsPriceDigit(const CMapSpritePrm& s) { return s.bank == 0 && s.v == 0 && s.w == 4 && s.h == 8; }
	// The one sprite of a layer beside a shop's price digits.
	static CMapSpritePrm Sprite(int nLayer)
	{
		std::vector<CMapSpritePrm> sprites;
		for (const CMapSpritePrm& s : Layer(nLayer).mapSprites)
			if (!IsPriceDigit(s)) sprites.push_back(s);
		EXPECT_EQ(1u, sprites.size());
		return sprites.empty() ? CMapSpritePrm() : sprites[0];
	}
	static int MonsFreeSprites() { return Mons()->cSpriteMgr.GetFreeCount(); }
	static int MonsTasks() { return Mons()->cTaskPool.GetLiveCount(); }
	static uint32_t MonsPoolUsed()
	{
		uint32_t nUsed = 0, nFree = 0;
		Mons()->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}

	// The hero's body (group 0) or an attack (group 2) of a kind over a rectangle.
	static std::unique_ptr<TestArea> Body(float x, float y, float w = 16, float h = 16)
	{
		return std::make_unique<TestArea>(x, y, w, h, HITGROUP_PLAYER, 0);
	}
	static std::unique_ptr<TestArea> Attack(uint32_t nKind, float x, float y, float w = 16, float h = 16)
	{
		return std::make_unique<TestArea>(x, y, w, h, HITGROUP_ATTACK, nKind);
	}

	// Spells of ROOT from now on.
	static void Listen(uint32_t nSpell)
	{
		CSpellCastingSystem* pSystem = GetAreaSpellSystem();
		pSystem->RegisterReceiver(pSystem->FindField("ROOT"), nSpell, [](const SpellMsg* pMsg) {
			const auto* pItem = pMsg->nSpell == GAME_EVENT_ITEM_GET ? static_cast<const ItemGetMsg*>(pMsg->pParam) : nullptr;
			Spells().push_back({pMsg->nSpell, pItem ? pItem->nType : -1, pItem ? pItem->nFlags : 0});
		});
	}
	static std::vector<SeenSpell>& Spells()
	{
		static std::vector<SeenSpell> spells;
		return spells;
	}

	static constexpr int SOUNDS[] = {PICKUP_SE_TAKE, PICKUP_SE_GOLD1, PICKUP_SE_GOLD5, PICKUP_SE_APPEAR};
};
