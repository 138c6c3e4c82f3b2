#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "system/control/ctldev.h"
#include "system/control/inputmap.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/sprite/spritemgr.h"
#include "tests/audiofiles.h"
#include "tests/kerneltest.h"
#include "tests/scratchdir.h"
#include "tests/soundlog.h"
#include "tests/spritevisitors.h"
#include "tests/testpad.h"

// Copies of the screen sprites' records of a layer, in draw order.
class CSpriteList : public CIgnoreVisitor {
public:
	CSpriteList(CProcess* pProcess, int nLayer) { pProcess->cSpriteMgr.DrawLayer(this, nLayer); }
	void DrawSprite(CSpritePrm* p) override { cList.push_back(*p); }

	std::vector<CSpritePrm> cList;
};

// A kernel with short sounds in the given slots, a pad and a scratch folder
// as the working directory. Frame() runs one update with the pad as it is.
class UiTest : public KernelTest {
protected:
	explicit UiTest(std::initializer_list<int> sounds) : sounds_(sounds) { gInputMap.AddFrontDevice(&pad); }
	~UiTest() override { gInputMap.RemoveDevice(&pad); }

	void SetUp() override
	{
		KernelTest::SetUp();
		ASSERT_TRUE(dir.IsMade());
		const std::string wave = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.01));
		for (int nSlot : sounds_) ASSERT_TRUE(gDSound.LoadWave(nSlot, wave.c_str())) << nSlot;
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : sounds_) gDSound.Unload(nSlot);
		KernelTest::TearDown();
	}

	void Frame()
	{
		GosUpdate();
		++nFrame;
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i) Frame();
	}
	// One frame with the controls pressed, then released.
	void Press(uint32_t nBits)
	{
		pad.nHeld = nBits;
		Frame();
		pad.nHeld = 0;
	}
	static std::vector<CSpritePrm> Sprites(const char* pProcess, int nLayer = 15)
	{
		return CSpriteList(Find(pProcess), nLayer).cList;
	}

	CScratchDir dir;
	CTestPad pad;
	int nFrame = 0;

private:
	std::vector<int> sounds_;
};
