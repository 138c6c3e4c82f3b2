/*
 * Runs the map view: each layer has a fixed grid of tile sprites that stays on the screen while
 * the chips they show change with the scroll. Each frame MapMainProc runs the camera and sets the
 * overlay's scroll; MapDrawProc, at the next level, then gives the visible tiles their chip, flags
 * and place. The scroll is held to the local view limits, and the shake chosen while drawing is
 * added to it a frame later. The tile sprites belong to the P_MAP process, so code that may run
 * without it checks that it is alive before touching them.
 */
#include "scene/game/map/map.h"

#include <algorithm>
#include <cmath>

#include "scene/framecell.h"
#include "scene/game/map/camera.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/mapcmd.h"
#include "scene/game/map/mapedit.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sprite/spriteflags.h"
#include "system/texturebank.h"

namespace {
constexpr int MAP_TILE_NUM = MAP_VIEW_COLUMNS * MAP_VIEW_ROWS;  // tiles of one layer
constexpr int MAP_LAYER_NUM = 3;
static_assert(MAP_TILE_NUM * MAP_LAYER_NUM <= P_MAP_SIZE.nSpriteCount, "P_MAP holds the tiles of three layers");

constexpr int MAP_LEVEL = 6;       // the camera and the overlay scroll
constexpr int MAP_DRAW_LEVEL = 7;  // the tiles, after the camera of the same frame
constexpr int SPRITE_LAYER_B = 12;
constexpr int SPRITE_LAYER_B_REFLECT = 14;  // under the hero's reflection
constexpr int SPRITE_LAYER_T = 3;
constexpr int SPRITE_LAYER_E = 2;
constexpr uint8_t TILE_ALPHA_BT = 96;
constexpr uint8_t TILE_ALPHA_E = 160;
constexpr int CHIP_SHEET_COLUMNS = 16;
constexpr int CHIP_LAST = HANTEI_CHIP_MAX - 1;
constexpr int WATER_COLOR = 70;  // the palette entry that breathes
constexpr int32_t CLOUD_STEP = 4096;  // a quarter pixel in 14 fraction bits
constexpr int CLOUD_WRAP_X = 160;
constexpr int CLOUD_WRAP_Y = 128;
// Local view cells are held here: limits beyond them lie past the grid on
// either side, where the view is clamped the same, and pixel sums stay small.
constexpr int32_t LOCAL_VIEW_CELL_MIN = -MAP_CELL_NUM;
constexpr int32_t LOCAL_VIEW_CELL_MAX = 2 * MAP_CELL_NUM;
// The last cell of a local view is this many cells right of and below the
// screen's first: 10 columns fit 160 pixels, 7.5 rows 120.
constexpr int32_t LOCAL_VIEW_LAST_X = 9;
constexpr int32_t LOCAL_VIEW_LAST_Y = 7;
constexpr int32_t ONSCREEN_RIGHT = 160;
constexpr int32_t ONSCREEN_BOTTOM = 128;
constexpr int32_t OFFSCREEN_NEAR = 100;

const CProcessHooks MAP_HOOKS = {&MapFindCmd, nullptr, nullptr};

// The tiles of one map layer, row * 11 + column, and its hidden flag.
struct MapTiles {
	CMapLayer* pLayer;
	int nSpriteLayer;
	uint8_t nAlpha;
	// UpdateTile reads this every frame, because it rebuilds the sprite's hide flag from scratch.
	int32_t bHidden;
	CScreenSprite* pTile[MAP_TILE_NUM];
};

// The 16 x 16 picture of each chip: chips in rows of 16 on the sheet.
struct MapChipPictures {
	FrameCell e[HANTEI_CHIP_MAX];
};

constexpr MapChipPictures ChipPictures()
{
	MapChipPictures table{};
	for (int c = 0; c < HANTEI_CHIP_MAX; ++c)
		table.e[c] = {0, (uint16_t)(c % CHIP_SHEET_COLUMNS * MAP_CHIP_SZ), (uint16_t)(c / CHIP_SHEET_COLUMNS * MAP_CHIP_SZ),
			MAP_CHIP_SZ, MAP_CHIP_SZ};
	return table;
}

constexpr MapChipPictures CHIP_PICTURES = ChipPictures();
MapTiles gTiles[MAP_LAYER_NUM] = {
	{&MapB, SPRITE_LAYER_B, TILE_ALPHA_BT, 0, {}},
	{&MapT, SPRITE_LAYER_T, TILE_ALPHA_BT, 0, {}},
	{&MapE, SPRITE_LAYER_E, TILE_ALPHA_E, 1, {}},
};
MapTiles& gTilesB = gTiles[0];
MapTiles& gTilesT = gTiles[1];
MapTiles& gTilesE = gTiles[2];
ProcessRef gTileOwner = {nullptr, 0};  // the P_MAP whose pool holds the tiles

int32_t gnScrollX, gnScrollY;
int32_t gnMinX = 0, gnMinY = 0, gnMaxX = MAP_SCROLL_X_MAX, gnMaxY = MAP_SCROLL_Y_MAX;
int32_t gbJishin, gnJishinCount, gnJishinX, gnJishinY;
int32_t gnEScrollX, gnEScrollY;
int gnOverlay = MAP_OVERLAY_NONE;
uint32_t gnCloudX, gnCloudY;  // 14 fraction bits, wrapping as 32-bit words
uint32_t gnFrame;
int32_t gnAnim1;  // 0 or 1, turned every 16 frames
int32_t gnAnim2;  // 15 down to 0, one step every 2 frames
float gfWaterAngle;

// Neighbours past the last chip read the last chip's picture.
const FrameCell& Picture(int nChip)
{
	return CHIP_PICTURES.e[std::min(nChip, CHIP_LAST)];
}

void SetTilePicture(CSpritePrm* pPrm, int nChip)
{
	const uint8_t nType = HanteiData.GetAnimType(nChip);
	ShowFrame(pPrm, Picture(nType == 1 ? nChip + gnAnim1 : nChip));
	// Types 2 to 5 slide the 16-pixel window over two adjoining pictures while gnAnim2 falls from
	// 15 to 0. For chip 35, type 2 reads from u 49 up to 64 and type 3 from 63 down to 48, so the
	// neighbouring chip's picture shows as well.
	switch (nType) {
	case 2: pPrm->u = (uint16_t)(Picture(nChip + 1).u - gnAnim2); break;
	case 3: pPrm->u = (uint16_t)(pPrm->u + gnAnim2); break;
	case 4: pPrm->v = (uint16_t)(Picture(nChip + CHIP_SHEET_COLUMNS).v - gnAnim2); break;
	case 5: pPrm->v = (uint16_t)(pPrm->v + gnAnim2); break;
	default: break;
	}
}

// The tiles of the P_MAP alive now, or null.
CProcess* TileOwner()
{
	// gTiles keeps its sprite pointers after the process ends, so they may be used only while this
	// gives a process.
	return ResolveProcessRef(gTileOwner);
}

void UpdateTile(const MapTiles& tiles, uint8_t nChip, int nColumn, int nRow)
{
	const CMapLayer* pLayer = tiles.pLayer;
	CScreenSprite* pTile = tiles.pTile[nRow * MAP_VIEW_COLUMNS + nColumn];
	CSpritePrm& prm = pTile->cPrm;
	const uint32_t nAttr = HanteiData.GetAttr(nChip);
	// The sprite may have shown another chip in the last frame, so its flags are cleared and set
	// anew.
	prm.flags &= ~(SPR_HIDE | SPR_ADD | SPR_ALPHA);
	if (nChip == 0 || tiles.bHidden) prm.flags |= SPR_HIDE;
	// Relinked both ways, since the same sprite may show a reflecting floor in one frame and a
	// plain one in the next.
	if (pLayer == &MapB) RelinkSprite(pTile, (nAttr & MAPCHR_ATR_UTURIKOMI) ? SPRITE_LAYER_B_REFLECT : SPRITE_LAYER_B);
	if (nAttr & MAPCHR_ATR_ADDBLEND) prm.flags |= SPR_ADD;
	if (nAttr & MAPCHR_ATR_ALPHA50) prm.flags |= SPR_ALPHA;
	SetTilePicture(&prm, nChip);
	prm.x = (int16_t)(nColumn * MAP_CHIP_SZ - pLayer->GetScrollFineX());
	prm.y = (int16_t)(nRow * MAP_CHIP_SZ - pLayer->GetScrollFineY());
}

void SetTilesHidden(MapTiles& tiles, int32_t bHidden)
{
	// Kept even when no map process runs, so a map started later obeys it.
	tiles.bHidden = bHidden;
	if (!TileOwner()) return;
	for (CScreenSprite* pTile : tiles.pTile) SetSpriteHidden(pTile, bHidden);
}

// The water colour breathes between (8, 42, 209) and (28, 72, 249).
void CycleWaterColor()
{
	gfWaterAngle += 0.1f;
	// Brings the sine from -1..1 to 0..1, so that 0 gives the dark end and 1 the bright one; a
	// full breath takes about 63 frames.
	const float s = (std::sin(gfWaterAngle) + 1.0f) * 0.5f;
	const uint32_t r = (uint32_t)(20.0f * s + 8.0f), g = (uint32_t)(30.0f * s + 42.0f), b = (uint32_t)(40.0f * s + 209.0f);
	SetPalette8Color(0, WATER_COLOR, r << 16 | g << 8 | b);
}

// The offsets apply at the next SetMapScroll, the next frame's camera.
void ShakeView()
{
	if (!gbJishin) return;
	// Posted anew in every frame of the quake, as each ResolveHits uses the bits up.
	PostHitNotify(HITKIND_QUAKE);
	gnJishinX = 3 - GetRandomN(6);
	gnJishinY = 3 - GetRandomN(6);
	// A count of 0 shakes without end until StopJishin is called. Otherwise the last step calls
	// it, which also zeroes the offsets and brings the view to rest.
	if (gnJishinCount != 0 && --gnJishinCount == 0) StopJishin();
}

void StepAnimClocks()
{
	++gnFrame;
	if (gnFrame % 16 == 0) gnAnim1 = 1 - gnAnim1;
	if (gnFrame % 2 == 0) gnAnim2 = (gnAnim2 - 1) & 15;
}
}  // namespace

void StartMapProcess()
{
	StartProcess("P_MAP", P_MAP_SIZE, &MAP_HOOKS, &MapStartProc, MAP_LEVEL, nullptr, 0);
	if (gAPPWORK.bEdit) StartMapEditProcess();
	gnOverlay = MAP_OVERLAY_NONE;
	SetCameraFollow();
}

void MapStart()
{
	for (MapTiles& tiles : gTiles) {
		for (int i = 0; i < MAP_TILE_NUM; ++i) {
			const int16_t x = (int16_t)(i % MAP_VIEW_COLUMNS * MAP_CHIP_SZ);
			const int16_t y = (int16_t)(i / MAP_VIEW_COLUMNS * MAP_CHIP_SZ);
			CScreenSprite* pTile =
				CreateFrameSprite<CScreenSprite>(Picture(0), x, y, SPR_PAL8 | SPR_HIDE, tiles.nSpriteLayer);
			pTile->cPrm.alpha = tiles.nAlpha;
			tiles.pTile[i] = pTile;
		}
	}
	// Taken from the current process, so MapStart has to run inside P_MAP.
	gTileOwner = MakeProcessRef(GOS.GetContext());
	// Ends a quake left from an earlier map; the local view limits are not reset here.
	StopJishin();
	HideLayerE();
	CreateTask(&MapDrawProc, MAP_DRAW_LEVEL);
}

const FrameCell& GetChipPicture(int nChip)
{
	return Picture(nChip);
}

void ResetMapChips()
{
	MapB.Clear();
	MapT.Clear();
}

void SetMapOverlay(int nMode)
{
	gnOverlay = nMode;
}

void SetMapScroll(int32_t x, int32_t y)
{
	// The lower limit is applied last and so wins when the local view is smaller than the screen:
	// for cells 2 to 5 the limits are 32 and -64, and x becomes 32.
	x = std::max(std::min(x, gnMaxX), gnMinX);
	y = std::max(std::min(y, gnMaxY), gnMinY);
	// Stored without the shake, so GetMapScrollX stays steady during a quake. The shake is added
	// after the limits and may carry the layers a little past them.
	gnScrollX = x;
	gnScrollY = y;
	MapB.SetScroll((int16_t)(x + gnJishinX), (int16_t)(y + gnJishinY));
	MapT.SetScroll((int16_t)(x + gnJishinX), (int16_t)(y + gnJishinY));
}

int32_t GetMapScrollX()
{
	return gnScrollX;
}

int32_t GetMapScrollY()
{
	return gnScrollY;
}

void SetMapEScroll(int32_t x, int32_t y)
{
	gnEScrollX = x;
	gnEScrollY = y;
	MapE.SetScroll((int16_t)x, (int16_t)y);
}

int32_t GetMapEScrollX()
{
	return gnEScrollX;
}

int32_t GetMapEScrollY()
{
	return gnEScrollY;
}

void SetLocalView(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	const auto fCell = [](int32_t n) { return std::clamp(n, LOCAL_VIEW_CELL_MIN, LOCAL_VIEW_CELL_MAX); };
	gnMinX = fCell(x1) * MAP_CHIP_SZ;
	gnMinY = fCell(y1) * MAP_CHIP_SZ;
	gnMaxX = (fCell(x2) - LOCAL_VIEW_LAST_X) * MAP_CHIP_SZ;
	gnMaxY = (fCell(y2) - LOCAL_VIEW_LAST_Y) * MAP_CHIP_SZ;
}

void ResetLocalView()
{
	gnMinX = gnMinY = 0;
	gnMaxX = MAP_SCROLL_X_MAX;
	gnMaxY = MAP_SCROLL_Y_MAX;
}

void StartJishin(int32_t nFrames)
{
	gbJishin = 1;
	gnJishinCount = nFrames;
}

void StopJishin()
{
	gbJishin = gnJishinCount = gnJishinX = gnJishinY = 0;
}

int32_t IsJishin()
{
	return gbJishin;
}

void HideLayerB()
{
	SetTilesHidden(gTilesB, 1);
}

void ShowLayerB()
{
	SetTilesHidden(gTilesB, 0);
}

void HideLayerT()
{
	SetTilesHidden(gTilesT, 1);
}

void ShowLayerT()
{
	SetTilesHidden(gTilesT, 0);
}

void HideLayerE()
{
	// Only the flag changes here; the sprites follow at the next MapDrawProc.
	gTilesE.bHidden = 1;
}

void ShowLayerE()
{
	gTilesE.bHidden = 0;
}

int32_t IsLayerBHidden()
{
	return gTilesB.bHidden;
}

int32_t IsLayerTHidden()
{
	return gTilesT.bHidden;
}

int32_t IsLayerEHidden()
{
	return gTilesE.bHidden;
}

uint32_t GetOffscreenBits(int32_t x, int32_t y, int32_t w, int32_t h)
{
	// Measured from MapB's scroll, shake included, in 64 bits so that the differences and sums
	// cannot overflow.
	const int64_t sx = (int64_t)x - MapB.GetScrollX();
	const int64_t sy = (int64_t)y - MapB.GetScrollY();
	const int64_t r = sx + w, b = sy + h;
	if (r >= 0 && sx <= ONSCREEN_RIGHT && b >= 0 && sy <= ONSCREEN_BOTTOM) return 0;
	// Far areas get no side bit. A width of 16 at screen x -50 ends at -34 and is near, with the
	// left bit; at -120 it ends at -104 and is far.
	if (r < -OFFSCREEN_NEAR || sx > ONSCREEN_RIGHT + OFFSCREEN_NEAR || b < -OFFSCREEN_NEAR ||
		sy > ONSCREEN_BOTTOM + OFFSCREEN_NEAR)
		return HIT_OFFSCREEN | HIT_OFFSCREEN_FAR;
	uint32_t nBits = HIT_OFFSCREEN | HIT_OFFSCREEN_NEAR;
	if (r < 0) nBits |= HIT_OFFSCREEN_LEFT;
	if (sx > ONSCREEN_RIGHT) nBits |= HIT_OFFSCREEN_RIGHT;
	if (b < 0) nBits |= HIT_OFFSCREEN_TOP;
	if (sy > ONSCREEN_BOTTOM) nBits |= HIT_OFFSCREEN_BOTTOM;
	return nBits;
}

void MapStartProc(TCB* pTcb)
{
	MapStart();
	pTcb->pPool->ChangeTask(pTcb, &MapMainProc);
}

void MapMainProc(TCB*)
{
	// Comes first because both overlay modes read the scroll it leaves.
	CallCamera();
	// With a scroll of 100 and the hero at 180, MapE scrolls to 80; the hero stands at screen x
	// 80, which shows MapE's pixel 160. MapB's scroll includes the shake, so the spot follows it.
	if (gnOverlay == MAP_OVERLAY_SPOT) {
		// MapE's pixel (160, 120) on the hero.
		SetMapEScroll(MapB.GetScrollX() - gAPPWORK.PlayerX + 160, MapB.GetScrollY() - gAPPWORK.PlayerY + 120);
	} else if (gnOverlay == MAP_OVERLAY_CLOUD) {
		gnCloudX += CLOUD_STEP;
		gnCloudY += CLOUD_STEP;
		// Four frames of cloud steps make one pixel. The map scroll is added in, so the clouds
		// drift over the ground and not over the screen.
		SetMapEScroll((GetMapScrollX() + ((int32_t)gnCloudX >> 14)) % CLOUD_WRAP_X,
			(GetMapScrollY() + ((int32_t)gnCloudY >> 14)) % CLOUD_WRAP_Y);
	}
}

void MapDrawProc(TCB*)
{
	CycleWaterColor();
	ShakeView();
	for (const MapTiles& tiles : gTiles)
		tiles.pLayer->ForEachVisible(
			[&tiles](uint8_t nChip, int nColumn, int nRow, CMapLayer*) { UpdateTile(tiles, nChip, nColumn, nRow); });
	// Stepped after all layers, so the tiles of one frame share the same phase.
	StepAnimClocks();
}
