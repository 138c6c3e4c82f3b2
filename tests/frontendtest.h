#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app.h"
#include "libimgp/image.h"
#include "p_app.h"
#include "platform/audio.h"
#include "scene/option.h"
#include "scene/scenemgr.h"
#include "system/control/ctldev.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"
#include "tests/audiofiles.h"
#include "tests/bmpfile.h"
#include "tests/kerneltest.h"
#include "tests/scratchdir.h"
#include "tests/soundlog.h"
#include "tests/testpad.h"

// The shell's start in a scratch game folder with scripts the test writes:
// the scene manager, the options window and the start-up process, then
// frame after frame as the shell runs them, with the controls the test holds.
// Every sound slot the front end plays holds a short tone.
class FrontEndTest : public KernelTest {
protected:
	using Sounds = std::vector<int>;  // sound slots, in the order they were played
	static constexpr int SOUND_SLOTS[] = {0, 1, 2, 3, 5, 13, 15};

	void SetUp() override
	{
		KernelTest::SetUp();
		ASSERT_TRUE(dir.IsMade());
		std::filesystem::create_directories("data/script");
		std::filesystem::create_directories("data/bgm");
		const std::string wave = dir.Write("tone.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SOUND_SLOTS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wave.c_str()));
		gInputMap.AddFrontDevice(&controls);
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		gInputMap.RemoveDevice(&controls);
		gInputMap.Update();  // nothing held or pressed for the next test
		for (int nSlot : SOUND_SLOTS) gDSound.Unload(nSlot);
		gDSound.SetVolumeAll(DSOUND_VOLUME_MAX);
		gBgm.Stop();
		gBgm.SetVolume(1.0f);
		gAPPWORK = APPWORK();
		gGAMEDATA.Reset();
		gOPTDATA.Reset();
		ResetFrameCounts();
		KernelTest::TearDown();
	}

	// A script under data/script, its lines ended with CR LF.
	void WriteScript(const char* pName, std::initializer_list<const char*> lines)
	{
		std::string text;
		for (const char* pLine : lines) text += std::string(pLine) + "\r\n";
		dir.Write(std::string("data/script/") + pName, text);
	}
	// What the shell's start requests, in its order.
	void Boot()
	{
		InitSceneMgr();
		OpenOptionWindow();
		StartAppProcess();
	}
	// A scene script that starts one scene in frame 3, then sets WVAR01 once it has ended.
	void BootOneScene(const char* pWord)
	{
		ScrSetWvar(1, 0);
		WriteScript("app.txt", {"*INIT", "@END"});
		const std::string line = std::string("@SCENE ") + pWord;
		WriteScript("scene.txt", {"*START", line.c_str(), "@SET WVAR01 1", "@WAIT 10000", "@END"});
		Boot();
	}
	static bool SceneScriptWentOn() { return ScrGetWvar(1) == 1; }
	// nFrames turns of the shell's update with the controls held.
	void Run(int nFrames, uint32_t nHeld = 0)
	{
		controls.nHeld = nHeld;
		for (int i = 0; i < nFrames; ++i) {
			AppUpdate();
			++nFrame;
		}
		controls.nHeld = 0;
	}
	// Runs up to and including frame n.
	void RunTo(int n, uint32_t nHeld = 0) { Run(n - nFrame, nHeld); }

	// Every texel of the picture tells where it lies; none is the key colour.
	static uint32_t Texel(int u, int v) { return 0x800000u | (uint32_t)v << 8 | (uint32_t)u; }
	static void FillBank(int nBank)
	{
		CImage32* pBank = GetTexture(nBank);
		for (int v = 0; v < TEXTURE_BANK_SZ; ++v)
			for (int u = 0; u < TEXTURE_BANK_SZ; ++u) Pixel(pBank, u, v) = Texel(u, v);
	}
	// A 256 x 256 picture of such texels under data/, keyed where bKeyed says.
	template <class F>
	void WritePicture(const char* pName, F bKeyed)
	{
		const auto pixel = [&](int u, int v) { return bKeyed(u, v) ? SPRITE_KEY : Texel(u, v); };
		dir.Write(std::string("data/") + pName, ToString(MakeBmp(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ, 24, pixel)));
	}
	void WritePicture(const char* pName)
	{
		WritePicture(pName, [](int, int) { return false; });
	}
	static uint32_t& Pixel(CImage32* pImage, int x, int y)
	{
		return reinterpret_cast<uint32_t*>(pImage->GetLine((uint32_t)y))[x];
	}
	static uint32_t Screen(int x, int y) { return Pixel(GetScreen(), x, y); }
	// The frame as the shell draws it shows the texel u, v at x, y.
	static void ExpectDrawn(int x, int y, int u, int v)
	{
		GosDraw();
		EXPECT_EQ(Screen(x, y), Texel(u, v)) << x << "," << y;
	}
	static void ExpectNothingAt(int x, int y)
	{
		GosDraw();
		EXPECT_EQ(Screen(x, y), 0u) << x << "," << y;
	}
	static std::string ToString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

	CScratchDir dir{"vernoa_frontend"};
	CTestPad controls;
	int nFrame = 0;  // shell updates run so far
};
