#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/benchscene.h"
#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "system/gos.h"
#include "system/texturebank.h"

namespace {

constexpr size_t FRAME_BYTES = 160 * 120 * 4;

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
	StartKernel();
	StartSpriteProcess();
	GosUpdate();
	RegisterSprites();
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
	StartKernel();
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
