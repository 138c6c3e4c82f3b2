#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "system/sound/dsound.h"
#include "tests/monstest.h"

// The armed and walking kinds among the hero's attacks: their bodies told
// from the weapons they carry by the pictures' rows, the arrows, boomerangs
// and bombs they throw counted, the hero placed where the test wants it.
class ArmedTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		const std::string wav = dir.Write("arms.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : ARMS_SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
	}
	void TearDown() override
	{
		for (int nSlot : ARMS_SOUNDS) gDSound.Unload(nSlot);
		MonsTest::TearDown();
	}

	// The enemies of the lines with the hero at its line; the map the test draws.
	template <class F>
	void BuildWithHero(const char* pHeroLine, std::initializer_list<const char*> lines, F&& drawMap)
	{
		Build(pHeroLine, lines, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, drawMap);
		PlatformAudioTakeLog();
	}
	void BuildWithHero(const char* pHeroLine, std::initializer_list<const char*> lines)
	{
		BuildWithHero(pHeroLine, lines, [] {});
	}

	// Runs the creator as the "@MONS" handler would: with P_MONS current.
	template <class F>
	static void Make(F&& fnCreate)
	{
		CContextScope cScope(Mons());
		fnCreate();
	}

	// The sprites of layer 8 that show a picture of the bank within the rows v0 .. v1 - 1.
	static std::vector<CMapSpritePrm> Showing(uint8_t nBank, uint16_t v0, uint16_t v1)
	{
		std::vector<CMapSpritePrm> found;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.bank == nBank && s.v >= v0 && s.v < v1) found.push_back(s);
		return found;
	}
	// The first that does; fails the test when there is none.
	static CMapSpritePrm FirstShowing(uint8_t nBank, uint16_t v0, uint16_t v1)
	{
		const std::vector<CMapSpritePrm> found = Showing(nBank, v0, v1);
		EXPECT_FALSE(found.empty()) << "nothing of bank " << (int)nBank << " rows " << v0 << " to " << v1;
		return found.empty() ? CMapSpritePrm() : found[0];
	}
	// Where in layer 8 the sprite of those rows is drawn: its place in the
	// order of registration, or -1.
	static int OrderOf(uint8_t nBank, uint16_t v0, uint16_t v1)
	{
		const std::vector<CMapSpritePrm> all = LayerOf(Mons(), MONS_BODY_LAYER).mapSprites;
		for (size_t i = 0; i < all.size(); ++i)
			if (all[i].bank == nBank && all[i].v >= v0 && all[i].v < v1) return (int)i;
		return -1;
	}
	// The enemies' arrows in flight (bank 1, rows 16 to 31).
	static size_t Arrows() { return Showing(1, 16, 32).size(); }
	// Their boomerangs, the quads of layer 8.
	static size_t Boomerangs() { return LayerOf(Mons(), MONS_BODY_LAYER).mapQuads.size(); }
	// Bombs, lying or thrown (bank 1, 48 or 64, 80 in layer 7).
	static size_t Bombs()
	{
		size_t n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), BOMB_LAYER).mapSprites) n += s.bank == 1 && s.v == 80;
		return n;
	}
	static bool Played(const std::vector<int>& sounds, int nSlot)
	{
		return std::find(sounds.begin(), sounds.end(), nSlot) != sounds.end();
	}
	// The frames, from 1, in which fnCount grew, over nFrames frames.
	template <class F>
	std::vector<int> FramesWhenMore(int nFrames, F&& fnCount)
	{
		std::vector<int> frames;
		size_t n = fnCount();
		for (int i = 1; i <= nFrames; ++i) {
			gPLAYER.nInvincible = 60;
			Step();
			const size_t m = fnCount();
			if (m > n) frames.push_back(i);
			n = m;
		}
		return frames;
	}

	static constexpr int BOMB_LAYER = 7;
	static constexpr int SE_ARROW = 20;
	static constexpr int SE_WHIRL = 24;
	static constexpr int SE_BLAST = 21;
	static constexpr int ARMS_SOUNDS[] = {SE_ARROW, SE_WHIRL, SE_BLAST};
};
