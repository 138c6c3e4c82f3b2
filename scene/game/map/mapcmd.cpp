/*
 * Runs one script line of the "@MAP" form. Word 1 is looked up in a keyword table, and the handler
 * found there takes its arguments from the later words by their position. Match and MapFindCmd
 * both test word 0 and lead to a CMapCmd, whose Exec does the lookup. The handlers keep nothing
 * between lines: they pass the values straight to the map layers, the chip attributes, the camera
 * or the screen filters.
 */
#include "scene/game/map/mapcmd.h"

#include "scene/game/map/camera.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/mapload.h"
#include "scene/game/map/maplayer.h"
#include "scene/transition.h"
#include "system/screeneffect.h"
#include "system/script/scriptcore/scrparse.h"
#include "system/script/scriptcore/scrword.h"

namespace {
// Word n of the line as a number, 0 when it is none.
int32_t Number(const CmdDat& cmd, int n)
{
	return ScrReadInt(cmd.Token(n));
}

bool IsWord(const CmdDat& cmd, int n, const char* pWord)
{
	return ScrIsWord(cmd.Token(n), pWord);
}

void Load(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "-E")) MapE_load(cmd.Token(3));
	else Map_load(cmd.Token(2), cmd.Token(3), cmd.Token(4), cmd.Token(5));
}

// A line without "-E" changes nothing here, yet Exec still returns 1 for it.
void Hide(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "-E")) HideLayerE();
}

void Unhide(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "-E")) ShowLayerE();
}

// "ON" without a number gives StartJishin 0 frames, which means the quake runs until it is
// stopped.
void Jishin(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "ON")) StartJishin(Number(cmd, 3));
	else StopJishin();
}

// Everything except "OFF" turns the spot on.
void Spot(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "OFF")) {
		SetMapOverlay(MAP_OVERLAY_NONE);
		HideLayerE();
	} else {
		SetMapOverlay(MAP_OVERLAY_SPOT);
		ShowLayerE();
	}
}

// There is no "OFF" form here; "SPOT OFF" also ends the cloud, since it clears the overlay mode
// and hides MapE.
void Cloud(const CmdDat&)
{
	SetMapOverlay(MAP_OVERLAY_CLOUD);
	ShowLayerE();
}

void SetData(const CmdDat& cmd)
{
	// A leading T picks MapT and anything else picks MapB, so MapE can't be changed from here.
	CMapLayer& layer = cmd.Token(5)[0] == 'T' ? MapT : MapB;
	// The chip number keeps its low 8 bits: 258 becomes chip 2.
	layer.SetChip((uint8_t)(Number(cmd, 2) & 255), Number(cmd, 3), Number(cmd, 4));
}

void SetAttr(const CmdDat& cmd)
{
	int32_t nBits = 0;
	ScrParseBit(&nBits, cmd.Token(3));
	const int nChip = Number(cmd, 2);
	const uint32_t nAttr = HanteiData.GetAttr(nChip);
	// The named bits are merged into the old attributes, so the others stay. With attributes 5 and
	// bits 4, "OFF" gives 1.
	HanteiData.SetAttr(nChip, IsWord(cmd, 4, "OFF") ? nAttr & ~(uint32_t)nBits : nAttr | (uint32_t)nBits);
}

// An unknown word 2 leaves the camera as it is. After "POS", the words "RETURN" and "PLAYER" must
// be tested before the numbers, because Number would read them as 0 and send the camera to a
// position.
void Camera(const CmdDat& cmd)
{
	if (IsWord(cmd, 2, "PLAYER")) SetCameraFollow();
	else if (IsWord(cmd, 2, "PLAYERTUIBI")) SetCameraFollowLag();
	else if (!IsWord(cmd, 2, "POS")) return;
	else if (IsWord(cmd, 3, "RETURN")) CameraReturn();
	else if (IsWord(cmd, 3, "PLAYER")) CameraReturnToPlayer();
	else SetCameraMoveTo(Number(cmd, 3), Number(cmd, 4));
}

struct MapKeyword {
	const char* pWord;
	void (*pRun)(const CmdDat& cmd);
};

// A new keyword needs just a row here, as Exec and MapCommandWord both read this table.
const MapKeyword KEYWORDS[] = {
	{"LOAD", &Load},
	{"HIDE", &Hide},
	{"UNHIDE", &Unhide},
	{"JISHIN", &Jishin},
	{"WAVE", [](const CmdDat& cmd) { StartWave(Number(cmd, 2)); }},
	{"NOISE", [](const CmdDat& cmd) { SetEffectNoise((int16_t)Number(cmd, 2)); }},
	{"DIFFUSE", [](const CmdDat& cmd) { SetEffectScatter((int16_t)Number(cmd, 2)); }},
	{"LENS", [](const CmdDat& cmd) { SetEffectLens((int16_t)Number(cmd, 2), (int16_t)Number(cmd, 3)); }},
	{"RADIALLYBLUR", [](const CmdDat& cmd) { SetEffectRadialBlur((int16_t)Number(cmd, 2)); }},
	{"RIPPLE", [](const CmdDat&) { SetEffectRipple(); }},
	{"TUNNEL", [](const CmdDat& cmd) { SetEffectTunnel(Number(cmd, 2)); }},
	{"GRAY", [](const CmdDat&) { SetEffectGray(); }},
	{"SEPIA", [](const CmdDat&) { SetEffectSepia(); }},
	{"SPOT", &Spot},
	{"CLOUD", &Cloud},
	{"SETDATA", &SetData},
	{"SETATTR", &SetAttr},
	{"SETANIMTYPE", [](const CmdDat& cmd) { HanteiData.SetAnimType(Number(cmd, 2), (uint8_t)Number(cmd, 3)); }},
	{"SETLOCALVIEW",
		[](const CmdDat& cmd) { SetLocalView(Number(cmd, 2), Number(cmd, 3), Number(cmd, 4), Number(cmd, 5)); }},
	{"CAMERA", &Camera},
};

bool IsMapLine(const CmdDat& cmd)
{
	return IsWord(cmd, 0, "@MAP");
}

CMapCmd gMapCmd;
}  // namespace

CSectionCmd* CMapCmd::Match(CExecCmdPrm* pPrm)
{
	return IsMapLine(pPrm->CmdDat) ? this : nullptr;
}

int CMapCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	for (const MapKeyword& keyword : KEYWORDS) {
		if (!IsWord(cmd, 1, keyword.pWord)) continue;
		keyword.pRun(cmd);
		return 1;
	}
	return 0;
}

const char* MapCommandWord(size_t n)
{
	return ScrRowWord(KEYWORDS, n);
}

CSectionCmd* MapFindCmd(CmdDat* pCmd)
{
	return IsMapLine(*pCmd) ? &gMapCmd : nullptr;
}
