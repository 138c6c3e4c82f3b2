#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/enemies/mons.h"
#include "scene/game/hero/player.h"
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
	int nAnswerFrames = 0;  // the stun or knock-back a hit starts (and a slow death); 0 for the family's
	int nFrom = -1;         // the attacker's side of the hit area (a 4-way direction), or -1 over the whole body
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
		for (int nSlot : extraSlots_) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		ObjectTest::TearDown();
	}

	// More sound slots logged, the shots' or the kind's own; unloaded at the test's end.
	void LoadSounds(std::initializer_list<int> slots)
	{
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : slots) {
			ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
			extraSlots_.push_back(nSlot);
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
	// A hit area of the enemies' group lies on the map.
	static bool IsEnemy() { return IsMonsInRect(0, 0, 1000, 1000) != 0; }
	// The label "*DEAD" ran once.
	bool IsDead() const { return ScrGetWvar(0) == 1; }
	// The monster stones and beams of layer 8.
	static std::vector<CMapSpritePrm> Stones() { return Showing(MONS_STONE_U, MONS_STONE_V); }
	static std::vector<CMapSpritePrm> Beams() { return Showing(MONS_BEAM_U, MONS_BEAM_V); }
	// The sprites of layer 8 showing the cell at (u, v).
	static std::vector<CMapSpritePrm> Showing(uint16_t u, uint16_t v)
	{
		std::vector<CMapSpritePrm> found;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.u == u && s.v == v) found.push_back(s);
		return found;
	}
	// Steps while the body stays; the frames it stayed, nMax when it never moved.
	int StillFor(int nMax)
	{
		const CMapSpritePrm b = Body();
		int n = 0;
		for (; n < nMax; ++n) {
			Step();
			if (Body().x != b.x || Body().y != b.y) break;
		}
		return n;
	}
	// Frames with the hero invincible, so that nothing knocks it out of place.
	void GuardedSteps(int n)
	{
		for (int i = 0; i < n; ++i) {
			gPLAYER.nInvincible = 60;
			Step();
		}
	}
	// The lines of the debug output that are a chaser's planned paths.
	std::vector<std::string> Plans() const
	{
		std::vector<std::string> plans;
		std::istringstream in(debug.Text());
		for (std::string line; std::getline(in, line);)
			if (!line.empty() && line[0] == '(') plans.push_back(line);
		return plans;
	}
	// The free bytes of the process's pool.
	static uint32_t FreeBytes(CProcess* pProcess)
	{
		uint32_t nUsed = 0, nFree = 0;
		pProcess->cMcb.GetUsage(&nUsed, &nFree);
		return nFree;
	}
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

	// The first enemy's hit area, found pixel by pixel round its body's corner: x, y, w, h.
	static std::vector<int> MonsArea()
	{
		const CMapSpritePrm b = Body();
		int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
		for (int y = b.y - 32; y < b.y + 48; ++y)
			for (int x = b.x - 16; x < b.x + 48; ++x)
				if (IsMonsInRect((float)x, (float)y, 1, 1)) {
					x1 = std::min(x1, x);
					y1 = std::min(y1, y);
					x2 = std::max(x2, x);
					y2 = std::max(y2, y);
				}
		EXPECT_GE(x2, 0) << "no hit area near the body";
		return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
	}
	// The attack touches the hit area from one side for one frame, level with
	// its middle, so that its push-back points straight away from that side.
	void HitFrom(uint32_t nKind, int nFrom)
	{
		const std::vector<int> a = MonsArea();
		constexpr int REACH = 10, INTO = 2;
		const float fx = nFrom == DIRVEC_L ? a[0] - REACH + INTO : nFrom == DIRVEC_R ? a[0] + a[2] - INTO : a[0];
		const float fy = nFrom == DIRVEC_U ? a[1] - REACH + INTO : nFrom == DIRVEC_D ? a[1] + a[3] - INTO : a[1];
		const bool bAcross = nFrom == DIRVEC_L || nFrom == DIRVEC_R;
		{
			TestArea cAttack(fx, fy, bAcross ? REACH : a[2], bAcross ? a[3] : REACH, HITGROUP_ATTACK, nKind);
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
		PlatformAudioTakeLog();  // what it met while it woke
		const size_t nBodies = Bodies(c.nLayer);
		const auto Strike = [&] {
			c.nFrom < 0 ? HitBody(Body(c.nLayer), HITGROUP_ATTACK, c.nKind) : HitFrom(c.nKind, c.nFrom);
		};
		Strike();
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		int nHits = 1;
		if (Bodies(c.nLayer)) {
			EXPECT_EQ(IsFlashing(c.nLayer), c.bFlashes);
			for (; Bodies(c.nLayer) && nHits < 8; ++nHits) {
				if (c.nAnswerFrames) Steps(c.nAnswerFrames);
				else Steps(c.nKind & HITKIND_BOOMERANG ? nStunFrames : nHurtFrames);
				if (!Bodies(c.nLayer)) break;  // a kind that dies slowly died meanwhile
				EXPECT_FALSE(IsFlashing(c.nLayer));
				Strike();
			}
		}
		if (c.nHitsToKill == 0) {
			EXPECT_EQ(Bodies(c.nLayer), nBodies);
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
	// The cells the monster stone and beam show.
	static constexpr uint16_t MONS_STONE_U = 88, MONS_STONE_V = 64;
	static constexpr uint16_t MONS_BEAM_U = 128, MONS_BEAM_V = 240;

private:
	std::vector<int> extraSlots_;
};
