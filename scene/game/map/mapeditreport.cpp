/*
 * Turns a pick on the map into text on the debug output. WritePickReport looks at which number pad
 * key is held and passes the cell, the pixel or the chip to the matching writer. Two things carry
 * over from pick to pick in gMapEdit: which corner of the local view comes next and which object
 * type is chosen. The attribute list and the rule are also printed by the editor's attribute keys.
 */
#include <cstdio>

#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/mapeditstate.h"
#include "scene/game/stage/area.h"
#include "system/control/mouse.h"
#include "system/gamedata/appwork.h"
#include "system/util/dbgprintf.h"

// The lines the editor writes to the debug output, for pasting into stage scripts.

namespace {
constexpr char RULE[] = "-----------------------------------------------\n";
// The 2 stands for the line feed and the closing zero, which sizeof counts.
static_assert(sizeof RULE == 47 + 2, "the rule is 47 dashes and the line end");
constexpr int OBJ_TYPE_NUM = 2;  // 0 a floor switch, 1 a door
constexpr int PLAYER_LINE_SZ = 64;

struct AttrName {
	uint32_t nBit;
	const char* pText;  // the key that changes it, in brackets
};

// A chip gets one line for each bit it has, in this order. The key in brackets must agree with the
// editor's key table. Water set with key 3 shows two lines, (3) and (7), because that key sets the
// low wall too.
constexpr AttrName ATTR_NAMES[] = {
	{MAPCHR_ATR_WARP, "(0)MAPCHR_ATR_WARP\n"},
	{MAPCHR_ATR_GRASS, "(1)MAPCHR_ATR_GRASS\n"},
	{MAPCHR_ATR_DAMEJI, "(2)MAPCHR_ATR_DAMEJI\n"},
	{MAPCHR_ATR_SUICYUU, "(3)MAPCHR_ATR_SUICYUU\n"},
	{MAPCHR_ATR_NAGASARERU_R, "(4)MAPCHR_ATR_NAGASARERU_R\n"},
	{MAPCHR_ATR_NAGASARERU_L, "(4)MAPCHR_ATR_NAGASARERU_L\n"},
	{MAPCHR_ATR_NAGASARERU_U, "(4)MAPCHR_ATR_NAGASARERU_U\n"},
	{MAPCHR_ATR_NAGASARERU_D, "(4)MAPCHR_ATR_NAGASARERU_D\n"},
	{MAPCHR_ATR_BURN, "(5)MAPCHR_ATR_BURN\n"},
	{MAPCHR_ATR_BREAK, "(6)MAPCHR_ATR_BREAK\n"},
	{MAPCHR_ATR_LOWHEIGHT, "(7)MAPCHR_ATR_LOWHEIGHT\n"},
	{MAPCHR_ATR_RAKKA, "(8)MAPCHR_ATR_RAKKA\n"},
	{MAPCHR_ATR_KOWARERUYUKA, "(9)MAPCHR_ATR_KOWARERUYUKA\n"},
	{MAPCHR_ATR_SAND, "(Q)MAPCHR_ATR_SAND\n"},
	{MAPCHR_ATR_UTURIKOMI, "(W)MAPCHR_ATR_UTURIKOMI\n"},
	{MAPCHR_ATR_ALPHA50, "(A)MAPCHR_ATR_ALPHA50\n"},
	{MAPCHR_ATR_ADDBLEND, "(A)MAPCHR_ATR_ADDBLEND\n"},
};

void WritePlayerLine()
{
	char line[PLAYER_LINE_SZ];
	// A line too long for the buffer is cut, not overrun.
	std::snprintf(line, sizeof line, "@PLAYER POS %d %d %s", gAPPWORK.PlayerX, gAPPWORK.PlayerY,
		VecWord(gAPPWORK.PlayerDir));
	DbgPrintf("%s\n", line);
}

// Two picks make one line: the first writes the first corner, the second the other.
void WriteLocalViewCorner(MapEditPoint cCell)
{
	// The first corner leaves the line open without a line end. Picks at cells (2, 3) and (11, 10)
	// together give "@MAP SETLOCALVIEW 2 3 11 10", and other output in between would land inside
	// that line.
	if (!gMapEdit.bSecondCorner)
		DbgPrintf("@MAP SETLOCALVIEW %d %d ", cCell.x, cCell.y);
	else
		DbgPrintf("%d %d\n", cCell.x, cCell.y);
	gMapEdit.bSecondCorner = !gMapEdit.bSecondCorner;
}

// With the pad's plus or minus the type turns; without, the type's line at the pixel.
void WriteObjectLine(MapEditPoint cPixel)
{
	if (IsMapEditKeyDown(MAPEDIT_KEY_NUMPAD_PLUS)) {
		gMapEdit.nObjType = (gMapEdit.nObjType + 1) % OBJ_TYPE_NUM;
		DbgPrintf("OBJ TYPE =%d\n", gMapEdit.nObjType);
	} else if (IsMapEditKeyDown(MAPEDIT_KEY_NUMPAD_MINUS)) {
		// Going down wraps by hand, because -1 % 2 is -1 in C++ and not 1.
		if (--gMapEdit.nObjType < 0) gMapEdit.nObjType = OBJ_TYPE_NUM - 1;
		DbgPrintf("OBJ TYPE =%d\n", gMapEdit.nObjType);
	} else if (gMapEdit.nObjType == 0) {
		// Objects are placed in map pixels, unlike the local view, which takes cells.
		DbgPrintf("@MONS BUTTON Btn00 %d %d \n", cPixel.x, cPixel.y);
	} else {
		DbgPrintf("@EFFECT DOOR011 B %d %d VEC_D\n", cPixel.x, cPixel.y);
	}
}

void WriteCellReport(MapEditPoint cCell, MapEditPoint cPixel, uint8_t nChip)
{
	const CMouseState& m = MapEditMouse();
	PrintMapEditRule();
	DbgPrintf("spos(%d %d) mpos(%d %d) wpos(%d %d) mchr(%d) %s\n", m.nX, m.nY, cCell.x, cCell.y, cPixel.x, cPixel.y,
		nChip, GetRestartLabel());
	PrintChipAttr(nChip);
	// Two digits are the least width: cell (3, 12) gives "*WARP0312", while a number from 100 on
	// takes three.
	if (HanteiData.GetAttr(nChip) & MAPCHR_ATR_WARP) DbgPrintf("*WARP%02d%02d\n", cCell.x, cCell.y);
}
}  // namespace

void WritePickReport(MapEditPoint cCell, MapEditPoint cPixel, uint8_t nChip)
{
	// The first key held in this order wins. Plus and minus for the object type work just while 3
	// is held too, since they are read inside WriteObjectLine.
	if (IsMapEditKeyDown(MAPEDIT_KEY_NUMPAD0))
		WritePlayerLine();
	else if (IsMapEditKeyDown(MAPEDIT_KEY_NUMPAD1))
		WriteLocalViewCorner(cCell);
	else if (IsMapEditKeyDown(MAPEDIT_KEY_NUMPAD3))
		WriteObjectLine(cPixel);
	else
		WriteCellReport(cCell, cPixel, nChip);
}

void PrintChipAttr(uint8_t nChip)
{
	const uint32_t nAttr = HanteiData.GetAttr(nChip);
	// Zero gets its own line so that the list is not empty; a bit missing from ATTR_NAMES prints
	// nothing.
	if (nAttr == 0) DbgPrintf("NON MAPCHR_ATR\n");
	for (const AttrName& name : ATTR_NAMES)
		if (nAttr & name.nBit) DbgPrintf("%s", name.pText);
}

void PrintMapEditRule()
{
	DbgPrintf("%s", RULE);
}
