#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "system/sound/dsound.h"
#include "tests/monstest.h"

// Monster shots fired in P_MONS of a real area, the hero far off at (40,
// 40); their partners are test areas and chips the test puts in their way.
class MonsShotTest : public MonsTest {
protected:
	static constexpr uint8_t CHIP_LOW = 24;  // a wall that only the fireball meets
	static constexpr int SHOT_LAYER = 8;

	void SetUp() override
	{
		MonsTest::SetUp();
		const std::string wav = dir.Write("shot.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SHOT_SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		HanteiData.SetShape(CHIP_LOW, 1);
		HanteiData.SetAttr(CHIP_LOW, MAPCHR_ATR_LOWHEIGHT);
	}
	void TearDown() override
	{
		for (int nSlot : SHOT_SOUNDS) gDSound.Unload(nSlot);
		MonsTest::TearDown();
	}

	// An empty stage; the map the test draws.
	template <class F>
	void BuildField(F&& drawMap)
	{
		BuildMons({}, drawMap);
	}
	void BuildField() { BuildMons({}); }

	// Runs the creator as an enemy's step would: with P_MONS current.
	template <class F>
	static void Shoot(F&& fnCreate)
	{
		CContextScope cScope(Mons());
		fnCreate();
	}

	// The shots' sprites and quads, and their shadows.
	static size_t Shots()
	{
		const CLayerRecords r = LayerOf(Mons(), SHOT_LAYER);
		return r.mapSprites.size() + r.mapQuads.size();
	}
	static CMapSpritePrm Shot() { return SpriteOf(Mons(), SHOT_LAYER); }
	static CMapSpritePrm ShotShadow() { return SpriteOf(Mons(), MONS_SHADOW_LAYER); }
	static size_t ShotShadows() { return LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.size(); }
	// Effect sprites of layer 8 showing the cell at (u, v).
	static int EffectsShowing(uint16_t u, uint16_t v)
	{
		const CLayerRecords r = LayerOf(Effect(), 8);
		return (int)std::count_if(r.mapSprites.begin(), r.mapSprites.end(),
			[&](const CMapSpritePrm& s) { return s.u == u && s.v == v; });
	}
	static int BeamSparks() { return EffectsShowing(104, 64); }
	static int BoltSparks() { return EffectsShowing(224, 16); }
	static int Sparkles() { return (int)LayerOf(Effect(), 4).mapSprites.size(); }
	static bool Played(const std::vector<int>& sounds, int nSlot)
	{
		return std::find(sounds.begin(), sounds.end(), nSlot) != sounds.end();
	}

	// Steps until the shots are gone, at most nMax frames: the frames stepped.
	int StepsUntilGone(int nMax)
	{
		for (int n = 1; n <= nMax; ++n) {
			Step();
			if (Shots() == 0) return n;
		}
		return 0;
	}

	static constexpr int SE_FIREBALL = 16;
	static constexpr int SE_ARROW = 20;
	static constexpr int SE_WHIRL = 24;
	static constexpr int SE_BOLT = 28;
	static constexpr int SHOT_SOUNDS[] = {SE_FIREBALL, SE_ARROW, SE_WHIRL, SE_BOLT};
};
