#pragma once

#include <stdlib.h>

#include <cstdint>
#include <string>

#include "libimgp/image.h"
#include "libimgp/xfu/skinmodel.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spritemgr.h"
#include "system/texturebank.h"

// What several benchmarks draw, made in a fresh kernel.

// A fresh 160x120 kernel on the dummy sound device.
inline void StartKernel()
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	GosInit(160, 120);
}

// The giant's figure, 216 triangles over 11 bones, made by makemodel, into the current pool.
inline bool LoadFigure(CSkinModel* pModel)
{
	const std::string base = std::string(MODEL_DIR) + "/giant00";
	return pModel->Load((base + ".mfu").c_str(), (base + ".bfu").c_str(), (base + ".tfu").c_str(),
		(base + ".avbfu").c_str(), (base + ".kfu").c_str());
}

// Process P_BENCH with room for one more sprite of any kind after the 100
// keyed 16x16 sprites that RegisterSprites makes; the kernel starts it at
// the next update. Bank 0 gets their picture, a 2-pixel keyed border round it.
inline void StartSpriteProcess()
{
	uint32_t* pBank = reinterpret_cast<uint32_t*>(GetTexture(0)->GetBits());
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x) pBank[y * 256 + x] = (x < 2 || x > 13 || y < 2 || y > 13) ? SPRITE_KEY : 0x204060;
	StartProcess("P_BENCH", 640000, 8, 64, 101, 160, nullptr, [](TCB*) {}, 3, nullptr, 0);
}

inline CSpriteMgr& BenchSprites()
{
	return CProcess::FindProcess("P_BENCH")->cSpriteMgr;
}

// Once P_BENCH has started: the sprites spread over the screen and layers 0 to 14.
inline void RegisterSprites()
{
	CSpriteMgr& sprites = BenchSprites();
	for (int i = 0; i < 100; ++i) {
		CScreenSprite* pSpr = sprites.Create<CScreenSprite>();
		pSpr->cPrm.x = (int16_t)(i * 37 % 152 - 4);
		pSpr->cPrm.y = (int16_t)(i * 23 % 112 - 4);
		pSpr->cPrm.u = pSpr->cPrm.v = 0;
		pSpr->cPrm.w = pSpr->cPrm.h = 16;
		sprites.Register(pSpr, i % 15);
	}
}
