#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "libimgp/image.h"
#include "platform/audio.h"
#include "platform/synth.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/objects/solidobject.h"
#include "scene/option.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/kerneltest.h"

// The game folder the build made from gamedata/: what the game's own loaders
// make of it.
namespace {

namespace fs = std::filesystem;

TEST(GeneratedGame, EveryFileTheGameNamesIsThere)
{
	const struct {
		const char* pName;
		uintmax_t nSize;  // 0: any
	} files[] = {
		{"data/db/string.db", 0},
		{"data/script/app.txt", 0},
		{"data/script/scene.txt", 0},
		{"data/script/stage00.txt", 0},
		{"data/title.bmp", 0},
		{"data/staffroll.bmp", 0},
		{"data/mons00.bmp", 0},
		{"data/bgm/kuroiame.mid", 0},
		{"data/bgm/sunrise.mid", 0},
		{"data/bgm/vis1.mid", 0},
		{"data/bgm/child3.mid", 0},
		{"data/00.dat", 272},
		{"data/01.dat", 272},
		{"data/02.dat", 272},
		{"data/map/field.atr", 2048},
		{"data/map/stage00/a00b.map", 10000},
		{"data/map/stage00/a00t.map", 10000},
		{"data/giant/giant00.mfu", 0},
		{"data/cube.bmp", 0},
		{"data/model/cube.mfu", 0},
	};
	for (const auto& f : files) {
		ASSERT_TRUE(fs::exists(InGame(f.pName))) << f.pName;
		if (f.nSize) {
			EXPECT_EQ(fs::file_size(InGame(f.pName)), f.nSize) << f.pName;
		}
	}
}

class GeneratedPictureTest : public KernelTest {
protected:
	// The colours of a rectangle of a texture bank, the key left out.
	static std::set<uint32_t> Colours(int nBank, int u, int v, int w, int h)
	{
		std::set<uint32_t> colours;
		const CImage32* pBank = GetTexture(nBank);
		for (int y = v; y < v + h; ++y)
			for (int x = u; x < u + w; ++x) colours.insert(reinterpret_cast<const uint32_t*>(pBank->GetLine((uint32_t)y))[x]);
		colours.erase(0x00FF00u);
		return colours;
	}
};

// The glove that the quarry gives (item 13), held up and on the item screen,
// is the yellow glove with its orange cuff, not the red book.
TEST_F(GeneratedPictureTest, TheQuarrysGloveIsDrawnAsAGlove)
{
	ASSERT_EQ(LoadTexture(0, InGame("data/system.bmp").c_str()), 1);
	const FrameCell& cell = CImportantItem::GetSprite(ITEMBIT_POWER_GLOVE);
	const std::set<uint32_t> colours = Colours(cell.nBank, cell.u, cell.v, cell.w, cell.h);
	EXPECT_EQ(colours.count(0xFFE060u), 1u) << "the fingers";
	EXPECT_EQ(colours.count(0xD89020u), 1u) << "the cuff";
	EXPECT_EQ(colours.count(0xE03838u), 0u) << "a red cover";
}

// The crosses beside the gold and key icons are light on a dark rim, so they
// read on grass as on the dark ground.
TEST_F(GeneratedPictureTest, TheCountersCrossesAreLightOnADarkRim)
{
	ASSERT_EQ(LoadTexture(0, InGame("data/system.bmp").c_str()), 1);
	for (int v : {80, 96}) {
		const std::set<uint32_t> colours = Colours(0, 88, v, 8, 8);
		EXPECT_EQ(colours, (std::set<uint32_t>{0xFFFFFFu, 0x101018u})) << v;
	}
}

TEST_F(GeneratedPictureTest, PicturesFillTheirBanksWithTheKeyWhereNothingIsDrawn)
{
	const struct {
		const char* pName;
		int nBank;
		int x, y;  // a pixel where nothing is drawn
	} pictures[] = {
		{"data/title.bmp", 1, 255, 255},
		{"data/staffroll.bmp", 1, 255, 255},
		{"data/system.bmp", 0, 255, 255},
		{"data/logo.bmp", 0, 255, 255},
		{"data/window.bmp", 9, 255, 180},
	};
	for (const auto& p : pictures) {
		ASSERT_EQ(LoadTexture(p.nBank, InGame(p.pName).c_str()), 1) << p.pName;
		const CImage32* pBank = GetTexture(p.nBank);
		EXPECT_EQ(reinterpret_cast<const uint32_t*>(pBank->GetLine((uint32_t)p.y))[p.x], 0x00FF00u) << p.pName;
	}
	// The giant's skin is drawn all over.
	ASSERT_EQ(LoadTexture(4, InGame("data/mons00.bmp").c_str()), 1);
	const CImage32* pSkin = GetTexture(4);
	for (uint32_t y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x) ASSERT_NE(reinterpret_cast<const uint32_t*>(pSkin->GetLine(y))[x], 0x00FF00u);
	// The chip sheet is paletted; its entry 70 is the water that the map cycles.
	ASSERT_EQ(LoadTexture8(0, InGame("data/map/field.bmp").c_str()), 1);
	EXPECT_EQ(GetPalette8(0)[0], 0x00FF00u);
	EXPECT_EQ(GetPalette8(0)[70], 0x1830D0u);
	EXPECT_EQ(GetTexture8(0)->GetLine(32)[0], 70);  // chip 32, water
}

TEST(GeneratedGame, EverySoundLoadsIntoASlot)
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	CAudioHold hold;
	CDSound sound;
	ASSERT_TRUE(sound.Init(nullptr, 44100, 2, 16));
	CDebugCapture debug;
	int nSlot = 0;
	for (const fs::directory_entry& entry : fs::directory_iterator(InGame("data/sound")))
		EXPECT_TRUE(sound.LoadWave(nSlot++, entry.path().c_str())) << entry.path();
	EXPECT_GE(nSlot, 31);
	EXPECT_EQ(debug.Text(), "");
	sound.Release();
}

// Loud enough to be heard over the music at the default volumes: peaks at -1 dB of full scale.
TEST(GeneratedGame, EverySoundPeaksNearFullScale)
{
	int nSounds = 0;
	for (const fs::directory_entry& entry : fs::directory_iterator(InGame("data/sound"))) {
		std::ifstream in(entry.path(), std::ios::binary);
		const std::string wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASSERT_GT(wave.size(), 44u) << entry.path();
		int nPeak = 0;
		for (size_t i = 44; i + 1 < wave.size(); i += 2)
			nPeak = std::max(nPeak, std::abs((int)(int16_t)((uint8_t)wave[i] | (uint8_t)wave[i + 1] << 8)));
		EXPECT_NEAR(20 * std::log10(nPeak / 32767.0), -1.0, 0.1) << entry.path();
		++nSounds;
	}
	EXPECT_GE(nSounds, 31);
}

// The start-up script loads into each named slot the wave its name stands
// for, and names every slot it loads.
TEST(GeneratedGame, EachSoundSlotHoldsTheWaveOfItsName)
{
	const struct {
		int nSlot;
		const char* pWave;
	} named[] = {
		{SE_RAIN, "rain.wav"}, {SE_CHIME, "chime.wav"}, {SE_BLIP_DOWN, "cancel.wav"}, {SE_WHISTLE, "fall.wav"},
		{SE_ARPEGGIO, "leave.wav"}, {SE_CHIRP, "decide.wav"}, {SE_STEP, "step.wav"}, {SE_SWISH, "swing.wav"},
		{SE_BEAM, "beam.wav"}, {SE_HURT, "hurt.wav"}, {SE_HIT, "hit.wav"}, {SE_KILL, "stun.wav"},
		{SE_BOSS_HIT, "defeat.wav"}, {SE_BLIP, "cursor.wav"}, {SE_CLINK, "clang.wav"}, {SE_TICK, "select.wav"},
		{SE_RUMBLE, "rumble.wav"}, {SE_FANFARE, "itemget.wav"}, {SE_BUZZ, "locked.wav"}, {SE_COIN, "coin.wav"},
		{SE_DING, "equip.wav"}, {SE_CRASH, "break.wav"}, {SE_GRIND, "door.wav"}, {SE_WHIRL, "whirl.wav"},
		{SE_SPLASH, "splash.wav"}, {SE_SPARKLE, "appear.wav"}, {SE_FLASH, "flash.wav"}, {SE_MAGIC, "magic.wav"},
		{SE_WOBBLE, "curse.wav"}, {SE_RUSTLE, "rustle.wav"}, {SE_DROP, "drop.wav"}, {SE_JUMP, "jump.wav"},
	};
	std::map<int, std::string> loaded;
	std::ifstream in(InGame("data/script/app.txt"));
	for (std::string line; std::getline(in, line);) {
		int nSlot = -1;
		char szWave[64] = {};
		if (std::sscanf(line.c_str(), "@GOS SOUND LOAD %d data/sound/%63s", &nSlot, szWave) == 2) loaded[nSlot] = szWave;
	}
	std::map<int, std::string> expected;
	for (const auto& n : named) expected[n.nSlot] = n.pWave;
	EXPECT_EQ(loaded, expected);
}

// Every piece of the music folder, by its path.
std::vector<std::string> Pieces()
{
	std::vector<std::string> pieces;
	for (const fs::directory_entry& entry : fs::directory_iterator(InGame("data/bgm"))) pieces.push_back(entry.path());
	std::sort(pieces.begin(), pieces.end());
	return pieces;
}

// The RMS of the next nFrames of the mix, in decibels of full scale.
double MixRmsDb(int nFrames)
{
	std::vector<int16_t> pcm((size_t)nFrames * 2);
	PlatformAudioMix(pcm.data(), nFrames);
	double fSum = 0.0;
	for (int16_t s : pcm) fSum += (double)s * s;
	return 10 * std::log10(fSum / (double)pcm.size() / (32768.0 * 32768.0));
}

TEST(GeneratedGame, EveryPieceOfMusicSoundsFromItsStart)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	CAudioHold hold;
	CBgm bgm;
	bgm.Init(nullptr);
	CDebugCapture debug;
	const std::vector<std::string> pieces = Pieces();
	EXPECT_GE(pieces.size(), 11u);  // the scenes' five, the stages' six and the quest's end
	for (const std::string& piece : pieces) {
		bgm.Load(piece.c_str());
		PlatformSynthWaitForSoundFonts();
		bgm.Play(true);
		ASSERT_TRUE(bgm.IsPlaying()) << piece;
		// Two seconds in blocks of a tenth: every block sounds, peaking over 200
		// before the mix's headroom.
		const double fSounds = 200 * PlatformLevelGain(AUDIO_HEADROOM);
		std::vector<int16_t> pcm(AUDIO_RATE / 10 * 2);
		for (int b = 0; b < 20; ++b) {
			PlatformAudioMix(pcm.data(), AUDIO_RATE / 10);
			int nPeak = 0;
			for (int16_t s : pcm) nPeak = std::max(nPeak, std::abs((int)s));
			EXPECT_GT(nPeak, fSounds) << piece << " block " << b;
		}
		bgm.Stop();
	}
	EXPECT_EQ(debug.Text(), "");
}

// At the default options a sound stands out over the music: the jump, while
// it sounds, is louder than the first bars of every piece.
TEST(GeneratedGame, TheJumpIsHeardOverEveryPieceAtTheDefaultOptions)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	constexpr int JUMP_FRAMES = AUDIO_RATE * 15 / 100;
	constexpr int MUSIC_FRAMES = AUDIO_RATE * 16;
	constexpr double ABOVE_DB = 6.0;
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	CAudioHold hold;
	ASSERT_TRUE(gDSound.Init(nullptr, 44100, 2, 16));
	gBgm.Init(nullptr);
	gOPTDATA.Reset();
	ApplyOption();
	ASSERT_TRUE(gDSound.LoadWave(0, InGame("data/sound/jump.wav").c_str()));
	ASSERT_TRUE(gDSound.Play(0));
	const double fJump = MixRmsDb(JUMP_FRAMES);
	for (const std::string& piece : Pieces()) {
		gBgm.Load(piece.c_str());
		PlatformSynthWaitForSoundFonts();
		gBgm.Play(true);
		EXPECT_GT(fJump - MixRmsDb(MUSIC_FRAMES), ABOVE_DB) << piece;
		gBgm.Stop();
	}
	gDSound.Release();
}

}  // namespace
