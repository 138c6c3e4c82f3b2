#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/benchscene.h"
#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/skinmodel.h"
#include "system/gos.h"

namespace {

// The sample figure in a fresh kernel; each step poses it a little further
// along its walk.
class CFigure {
public:
	bool Load()
	{
		StartKernel();
		return LoadFigure(&cModel_) && cModel_.CopyMesh(&cMesh);
	}
	void Pose()
	{
		cModel_.Update(&cMesh, fPhase_);
		fPhase_ = fPhase_ > 1 ? 0 : fPhase_ + 0.02f;
	}

	Mesh cMesh;

private:
	CSkinModel cModel_;
	float fPhase_ = 0;
};

void BM_SkinFigurePose(benchmark::State& state)
{
	CFigure cFigure;
	if (!cFigure.Load()) state.SkipWithError("the figure did not load");
	for (auto _ : state) {
		cFigure.Pose();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_SkinFigurePose);

// Posed and drawn into the screen with the z-buffer cleared, as in a frame.
void BM_SkinFigurePoseAndDraw(benchmark::State& state)
{
	CFigure cFigure;
	if (!cFigure.Load()) state.SkipWithError("the figure did not load");
	CImage32 screen, tex;
	screen.Create(160, 120);
	tex.Create(256, 256);
	std::memset(tex.GetBits(), 0x80, tex.GetSize());
	CRender3D* pRender = GetRender3D();
	Mat44 world;
	pRender->SetWorld(MatTranslate(&world, 0, -2, 7));
	for (auto _ : state) {
		pRender->ClearZ();
		cFigure.Pose();
		pRender->DrawMesh(&screen, &cFigure.cMesh, &tex);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_SkinFigurePoseAndDraw);

}  // namespace
