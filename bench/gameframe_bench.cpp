#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/benchscene.h"
#include "libimgp/xfu/skinmodel.h"
#include "scene/game/map/camera.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/screeneffect.h"
#include "system/sprite/spritemgr.h"
#include "system/texturebank.h"

namespace {

// The giant's mesh bank, texture bank and sprite layer.
constexpr int FIGURE_BANK = 7;
constexpr int FIGURE_TEXTURE = 4;
constexpr int FIGURE_LAYER = 5;
constexpr int32_t HERO_X = 245;  // the view's top-left at map pixel (165, 82)
constexpr int32_t HERO_Y = 142;
constexpr uint8_t KEYED_CHIP = 0x80;  // chips from here on have a keyed border

// The chip sheet: every chip a pattern of palette colours 1 to 255, the
// chips from KEYED_CHIP on with a 2-pixel border of the key colour (palette
// entry 0).
void MakeChipSheet()
{
	CImage8& sheet = *EditTexture8(0);
	for (uint32_t y = 0; y < 256; ++y)
		for (uint32_t x = 0; x < 256; ++x) {
			const uint32_t nChip = y / 16 * 16 + x / 16;
			const bool bBorder = x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13;
			sheet.GetLine(y)[x] = nChip >= KEYED_CHIP && bBorder ? 0 : (uint8_t)(1 + (nChip * 7 + x * 3 + y * 5) % 255);
		}
	SetPalette8Color(0, 0, SPRITE_KEY);
	for (uint32_t i = 1; i < 256; ++i) SetPalette8Color(0, (uint8_t)i, i * 0x010305u & 0xFFFFFF);
}

// Every cell of all three layers holds a chip: MapB opaque ones, MapT keyed
// ones, MapE keyed ones blended at half strength.
void FillMap()
{
	ResetMapChips();
	MapE.Clear();
	HanteiData.Clear();
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y) {
			MapB.SetChip((uint8_t)(1 + (x + y) % (KEYED_CHIP - 1)), x, y);
			MapT.SetChip((uint8_t)(KEYED_CHIP + (x * 3 + y) % 64), x, y);
			MapE.SetChip((uint8_t)(KEYED_CHIP + 64 + (x + y * 5) % 64), x, y);
		}
	for (int c = KEYED_CHIP + 64; c < 256; ++c) HanteiData.SetAttr((uint8_t)c, MAPCHR_ATR_ALPHA50);
}

// The figure posed into mesh bank FIGURE_BANK and placed as the giant places
// it, standing where the hero is, by a mesh sprite of P_BENCH.
void AddFigureSprite()
{
	std::memset(GetTexture(FIGURE_TEXTURE)->GetBits(), 0x80, GetTexture(FIGURE_TEXTURE)->GetSize());
	CreateMeshBank(FIGURE_BANK, 1);
	gSkinModel.CopyMesh(GetMeshBankMesh(FIGURE_BANK, 0));
	CSpriteMgr& sprites = BenchSprites();
	CMeshSprite* pFigure = sprites.Create<CMeshSprite>();
	Mat44 place, tilt;
	MatTranslate(&place, PixelToWorldX(HERO_X), 0, PixelToWorldZ(HERO_Y));
	MatMul(&pFigure->cPrm.world, &place, MatRotateX(&tilt, -0.4f));
	pFigure->cPrm.meshBank = FIGURE_BANK;
	pFigure->cPrm.texBank = FIGURE_TEXTURE;
	sprites.Register(pFigure, FIGURE_LAYER);
}

// One frame of the game, updated and drawn: the map process with its three
// layers (297 tiles) scrolled to a view between cells, 100 keyed sprites, the
// skinned figure posed anew and drawn, and the colour (grey for 0, sepia
// for 1), wave and brightness slots on.
void BM_GameFrame(benchmark::State& state)
{
	const bool bSepia = state.range(0) == 1;
	state.SetLabel(bSepia ? "sepia" : "grey");
	StartKernel();
	MakeChipSheet();
	FillMap();
	ResetLocalView();
	gAPPWORK.PlayerX = HERO_X;
	gAPPWORK.PlayerY = HERO_Y;
	StartMapProcess();
	StartSpriteProcess();
	if (!LoadFigure(&gSkinModel)) state.SkipWithError("the figure did not load");
	GosUpdate();
	ShowLayerE();
	RegisterSprites();
	AddFigureSprite();
	if (bSepia) SetEffectSepia();
	else SetEffectGray();
	SetEffectWave(4);
	SetEffectBrightness(-40);
	float fPhase = 0;
	for (auto _ : state) {
		gSkinModel.Update(GetMeshBankMesh(FIGURE_BANK, 0), fPhase);
		fPhase = fPhase > 1 ? 0 : fPhase + 0.02f;
		GosUpdate();
		GosDraw();
		benchmark::ClobberMemory();
	}
	ResetScreenEffects();
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1);

}  // namespace
