#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "libimgp/image.h"
#include "scene/game/map/camera.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/texturebank.h"
#include "tests/kerneltest.h"

// P_MAP running under GLOBAL on empty layers, the hero at (80, 60) so the
// view starts at scroll (0, 0). The chip sheet shows each chip as one
// colour: every pixel of chip c's square is palette index c, whose colour
// is ChipColor(c). The map state that outlives areas is put back first.
class MapProcessTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		CImage8& sheet = *GetTexture8(0);
		for (uint32_t y = 0; y < 256; ++y)
			for (int x = 0; x < 256; ++x) sheet.GetLine(y)[x] = (uint8_t)(y / 16 * 16 + x / 16);
		for (int i = 0; i < 256; ++i) GetPalette8(0)[i] = ChipColor(i);
		ResetMapChips();
		MapE.Clear();
		HanteiData.Clear();
		ResetLocalView();
		ShowLayerB();
		ShowLayerT();
		SetMapEScroll(0, 0);
		gAPPWORK.PlayerX = 80;
		gAPPWORK.PlayerY = 60;
		StartMapProcess();
		Frame();
	}
	void TearDown() override
	{
		StopJishin();
		SetMapScroll(0, 0);
		KernelTest::TearDown();
	}

public:
	static uint32_t ChipColor(int nChip) { return 0x800000u | (uint32_t)nChip << 8 | (uint32_t)nChip; }
	static void Frame()
	{
		GosUpdate();
		GosDraw();
	}
	static uint32_t Screen(int x, int y) { return ((const uint32_t*)GetScreen()->GetLine((uint32_t)y))[x]; }
	// The camera follows the hero: this puts the view's top-left corner at map pixel (x, y).
	static void ViewAt(int32_t x, int32_t y)
	{
		gAPPWORK.PlayerX = x + 80;
		gAPPWORK.PlayerY = y + 60;
	}
};
