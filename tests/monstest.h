#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/enemies/mons.h"
#include "system/gamedata/gamedata.h"
#include "system/sound/dsound.h"
#include "tests/audiofiles.h"
#include "tests/objecttest.h"
#include "tests/soundlog.h"

// What the first hit of an attack does to a kind at full life, and how many
// such hits, each after the answer to the one before, kill it (0: none).
struct MonsAttackCase {
	const char* pLine;
	uint32_t nKind;
	int32_t nSwordBit;  // an owned sword, or -1
	std::vector<int> firstSounds;
	bool bFlashes;
	int nHitsToKill;
	int nAwakeFrames = 0;   // frames before the kind can be hit
	int nAnswerFrames = 0;  // the stun or knock-back a hit starts; 0 for the family's
	int nLayer = MONS_BODY_LAYER;  // of the kind's body
};

// Enemies of "@MONS" lines in a real area with the hero far off at (40, 40),
// the enemy sounds loaded so that their plays are logged. "*DEAD" counts in
// WVAR00. Hits come from hit areas of the hero's attack group that the test
// puts on the enemy's body for one frame.
class MonsTest : public ObjectTest {
protected:
	void SetUp() override
	{
		ObjectTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SLOTS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
	}
	void TearDown() override
	{
		for (int nSlot : SLOTS) gDSound.Unload(nSlot);
		for (int nSlot : moreSlots_) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		ObjectTest::TearDown();
	}

	// Plays of more sound slots logged too, until the test ends.
	void LogSounds(std::initializer_list<int> slots)
	{
		const std::string wav = dir.Write("more.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : slots) {
			ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
			moreSlots_.push_back(nSlot);
		}
	}

	// The enemies of the lines on the map the test draws; the sound log emptied.
	template <class F>
	void BuildMons(std::initializer_list<const char*> lines, F&& drawMap)
	{
		Build("@PLAYER POS 40 40 VEC_D", lines, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, drawMap);
		PlatformAudioTakeLog();
	}
	void BuildMons(std::initializer_list<const char*> lines)
	{
		BuildMons(lines, [] {});
	}

	// The first enemy's body: the first map sprite of layer 8 (or another).
	static CMapSpritePrm Body(int nLayer = MONS_BODY_LAYER) { return SpriteOf(Mons(), nLayer); }
	static CMapSpritePrm Shadow() { return SpriteOf(Mons(), MONS_SHADOW_LAYER); }
	// The bodies of layer 8, without the shots, which are drawn additive.
	static size_t Bodies(int nLayer = MONS_BODY_LAYER)
	{
		size_t n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), nLayer).mapSprites) n += !(s.flags & SPR_ADD);
		return n;
	}
	// The shots of layer 8.
	static std::vector<CMapSpritePrm> Shots()
	{
		std::vector<CMapSpritePrm> shots;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.flags & SPR_ADD) shots.push_back(s);
		return shots;
	}
	static bool IsFlashing(int nLayer = MONS_BODY_LAYER) { return (Body(nLayer).flags & SPR_COLOR) != 0; }
	// The attack touches the rectangle from the body's corner for one frame;
	// the enemy answers in the next, which is stepped too.
	void Hit(uint32_t nKind, float dx = -4, float dy = -4, float w = 40, float h = 24)
	{
		HitBody(Body(), HITGROUP_ATTACK, nKind, dx, dy, w, h);
	}
	// The same on a body, from a group (the shield's too).
	void HitBody(const CMapSpritePrm& b, int32_t nGroup, uint32_t nKind, float dx = -4, float dy = -4, float w = 40,
		float h = 24)
	{
		{
			TestArea cAttack(b.x + dx, b.y + dy, w, h, nGroup, nKind);
			Step();
		}
		Step();
	}

	// A row of a family's attack table: the first hit's sounds and flash,
	// the hits that kill and what a death leaves, and for a line with
	// "*DEAD" its label run once. The family answers a boomerang in
	// nStunFrames and any other attack in nHurtFrames.
	void ExpectAttackCase(const MonsAttackCase& c, int nStunFrames, int nHurtFrames)
	{
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildMons({c.pLine});
		Steps(c.nAwakeFrames);
		HitBody(Body(c.nLayer), HITGROUP_ATTACK, c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		int nHits = 1;
		if (Bodies(c.nLayer)) {
			EXPECT_EQ(IsFlashing(c.nLayer), c.bFlashes);
			for (; Bodies(c.nLayer) && nHits < 8; ++nHits) {
				if (c.nAnswerFrames) Steps(c.nAnswerFrames);
				else Steps(c.nKind & HITKIND_BOOMERANG ? nStunFrames : nHurtFrames);
				EXPECT_FALSE(IsFlashing(c.nLayer));
				HitBody(Body(c.nLayer), HITGROUP_ATTACK, c.nKind);
			}
		}
		if (c.nHitsToKill == 0) {
			EXPECT_EQ(Bodies(c.nLayer), 1u);
		} else {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_EQ(Bodies(c.nLayer), 0u);
			EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
			EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
			if (std::strstr(c.pLine, "*DEAD")) {
				Steps(3);
				EXPECT_EQ(ScrGetWvar(0), 1);  // the label ran once
			}
		}
		EndStage();
		gGAMEDATA.Item = 0;
		ScrSetWvar(0, 0);
	}

	static constexpr int SLOTS[] = {SE_MONS_HURT, SE_MONS_DEATH, SE_MONS_DEFEAT, SE_MONS_CLINK};

private:
	std::vector<int> moreSlots_;
};
