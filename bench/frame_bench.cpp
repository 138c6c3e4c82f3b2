#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spritemgr.h"
#include "system/texturebank.h"

namespace {

constexpr size_t FRAME_BYTES = 160 * 120 * 4;

void Idle(TCB*) {}

// The reference for the ratios: a plain copy of one 160x120 32-bit frame.
void BM_FrameMemcpy(benchmark::State& state)
{
	std::vector<uint32_t> src(FRAME_BYTES / 4, 0x123456), dst(FRAME_BYTES / 4);
	for (auto _ : state) {
		std::memcpy(dst.data(), src.data(), FRAME_BYTES);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FrameMemcpy);

// One whole kernel frame: clear, then 100 keyed 16x16 sprites through the
// draw visitor.
void BM_FrameOf100KeyedSprites(benchmark::State& state)
{
	GosInit(160, 120);
	uint32_t* pBank = reinterpret_cast<uint32_t*>(GetTexture(0)->GetBits());
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x) pBank[y * 256 + x] = (x < 2 || x > 13 || y < 2 || y > 13) ? SPRITE_KEY : 0x204060;
	StartProcess("P_BENCH", 640000, 8, 64, 100, 64, nullptr, &Idle, 3, nullptr, 0);
	GosUpdate();
	CSpriteMgr& sprites = CProcess::FindProcess("P_BENCH")->cSpriteMgr;
	for (int i = 0; i < 100; ++i) {
		CScreenSprite* pSpr = sprites.Create<CScreenSprite>();
		pSpr->cPrm.x = (int16_t)(i * 37 % 152 - 4);
		pSpr->cPrm.y = (int16_t)(i * 23 % 112 - 4);
		pSpr->cPrm.u = pSpr->cPrm.v = 0;
		pSpr->cPrm.w = pSpr->cPrm.h = 16;
		sprites.Register(pSpr, i % 15);
	}
	for (auto _ : state) {
		GosDraw();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FrameOf100KeyedSprites);

// A textured quad over the whole screen, every pixel passing the depth test
// of a z-buffer cleared before it.
void BM_RendererFullScreenQuad(benchmark::State& state)
{
	GosInit(160, 120);
	CImage32* pTex = GetTexture(0);
	uint32_t* pTexels = reinterpret_cast<uint32_t*>(pTex->GetBits());
	for (uint32_t i = 0; i < pTex->GetPixelNum(); ++i) pTexels[i] = i * 2654435761u & 0xFFFFFF;
	CRender3D* pRender = GetRender3D();
	const CRenderCorner c[4] = {{0, 0, 0.5f, 0, 0, 0, 0, 0, 0}, {160, 0, 0.5f, 255, 0, 0, 0, 0, 0},
		{160, 120, 0.5f, 255, 255, 0, 0, 0, 0}, {0, 120, 0.5f, 0, 255, 0, 0, 0, 0}};
	for (auto _ : state) {
		pRender->ClearZ();
		pRender->FillTriangle(GetScreen(), pTex, c[0], c[1], c[2]);
		pRender->FillTriangle(GetScreen(), pTex, c[0], c[2], c[3]);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_RendererFullScreenQuad);

}  // namespace
