#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "system/memory/mcb.h"
#include "system/process.h"
#include "system/spellcasting/spellfield.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

// Pool and work sizes of every process, in one table. Native pointers make
// task blocks, sprite nodes, drawables and the game's records larger than in a
// 32-bit build; where that no longer fits, the work sizes and pools are grown
// here, and the checks below keep each drawable inside its sprite work area
// and each child inside its parent's pool.
struct ProcessSize {
	uint32_t nPoolBytes;
	uint16_t nTcbCount;
	uint16_t nTcbWorkSize;
	uint16_t nSpriteCount;
	uint16_t nSpriteWorkSize;
	uint32_t nRoomBytes = 0;  // kept free for the blocks its objects take from the pool
};

// StartProcess with the sizes of the process's row.
inline bool StartProcess(const char* pName, const ProcessSize& s, const CProcessHooks* pHooks, TaskFunc pFunc,
	int nLevel, void* pUser, uint32_t nFlags)
{
	return StartProcess(pName, s.nPoolBytes, s.nTcbCount, s.nTcbWorkSize, s.nSpriteCount, s.nSpriteWorkSize, pHooks,
		pFunc, nLevel, pUser, nFlags);
}

// Bytes a block of n bytes takes from a pool: its header and whole units.
constexpr uint32_t PoolBlockBytes(size_t nBytes)
{
	return (uint32_t)(((nBytes + MEM_UNIT_SZ - 1) / MEM_UNIT_SZ + 1) * MEM_UNIT_SZ);
}

// What a process's own pool gives its task and sprite pools, and the end mark.
constexpr uint32_t ProcessOwnBytes(const ProcessSize& s)
{
	return PoolBlockBytes(sizeof(TCB) * s.nTcbCount) + s.nTcbCount * PoolBlockBytes(s.nTcbWorkSize) +
		PoolBlockBytes(sizeof(ResourceSprite) * s.nSpriteCount) +
		s.nSpriteCount * PoolBlockBytes(s.nSpriteWorkSize) + MEM_UNIT_SZ;
}

// What a child takes from its parent's pool while it is requested and made.
constexpr uint32_t ProcessChildBytes(const ProcessSize& s)
{
	return PoolBlockBytes(s.nPoolBytes) + PoolBlockBytes(sizeof(CProcess)) +
		PoolBlockBytes(sizeof(ProcessCreateRequest));
}

// The process's task and sprite pools, its room and the children it holds at once fit its pool.
constexpr bool FitsPool(const ProcessSize& s, uint32_t nChildBytes = 0)
{
	return ProcessOwnBytes(s) + s.nRoomBytes + nChildBytes <= s.nPoolBytes;
}

constexpr size_t DRAWABLE_MAX_SZ = std::max({sizeof(CScreenSprite), sizeof(CMapSprite), sizeof(CScreenQuad),
	sizeof(CMapQuad), sizeof(CMeshSprite)});

// The kernel's root process; the texture banks, text image and meshes of the
// start-up script live in its pool.
constexpr ProcessSize GLOBAL_SIZE = {28800000, 10, 32, 10, 64};
// The start-up script and the game data's script words; keeps no drawables.
constexpr ProcessSize P_APP_SIZE = {64000, 1, 8, 1, 8};
// The options window.
constexpr ProcessSize P_OPTION_SIZE = {16000, 5, 32, 20, 96};
// The scene script and the one scene process under it.
constexpr ProcessSize P_SCENE_SIZE = {6400000, 5, 32, 1, 32};
// The scenes ("P_TITLE" is the process of both the logo and the title).
constexpr ProcessSize P_TITLE_LOGO_SIZE = {320000, 60, 96, 50, 96};
constexpr ProcessSize P_TITLE_SIZE = {320000, 10, 32, 10, 96};
constexpr ProcessSize P_FILESELECT_SIZE = {320000, 10, 32, 50, 96};
constexpr ProcessSize P_GAME_SIZE = {6080000, 5, 32, 70, 64};
constexpr ProcessSize P_STAFFROLL_SIZE = {320000, 10, 32, 50, 96};
constexpr ProcessSize P_GAMEOVER_SIZE = {320000, 10, 32, 50, 96};

// One area of a stage: its pool holds every process of the area and its spell pools.
constexpr uint16_t P_AREA_SPELL_FIELDS = 2;
constexpr uint16_t P_AREA_SPELL_RECEIVERS = 9;  // the hero's five, the sword's and three for the others
constexpr ProcessSize P_AREA_SIZE = {5120000, 5, 1, 5, 1,
	PoolBlockBytes(sizeof(CSpellField) * P_AREA_SPELL_FIELDS) +
		PoolBlockBytes(sizeof(CSpellReceiver) * P_AREA_SPELL_RECEIVERS)};
// The message window and the choice menu.
constexpr ProcessSize P_MSG_SIZE = {64000, 5, 32, 130, 64};
// The map tiles of the three layers and the camera.
constexpr ProcessSize P_MAP_SIZE = {64000, 5, 32, 329, 128};
// The map editor: its boxes are screen quads.
constexpr ProcessSize P_MAPEDIT_SIZE = {3200, 5, 16, 10, 160};
// The hero's processes, the enemies and objects, the effects. A 64-bit object
// record (an embedded hit area, sprite pointers, a label) outgrows 128 bytes,
// and a quad outgrows 150; the pools grow by what that costs, keeping the room
// their objects' own blocks had.
constexpr ProcessSize P_PLAYER_SIZE = {155200, 100, 192, 100, 160, 104288};
constexpr ProcessSize P_PLAYER2_SIZE = {16000, 10, 8, 10, 8};
constexpr ProcessSize P_MONS_SIZE = {1622400, 200, 192, 200, 160, 1520704};
constexpr ProcessSize P_EFFECT_SIZE = {80000, 140, 192, 140, 160, 8448};

static_assert(sizeof(CScreenSprite) <= GLOBAL_SIZE.nSpriteWorkSize, "GLOBAL's sprites hold a screen sprite");
static_assert(sizeof(CScreenSprite) <= P_OPTION_SIZE.nSpriteWorkSize, "the options window's are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_TITLE_LOGO_SIZE.nSpriteWorkSize, "the logo's rows are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_TITLE_SIZE.nSpriteWorkSize, "the title's sprites are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_FILESELECT_SIZE.nSpriteWorkSize, "the data select's are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_GAME_SIZE.nSpriteWorkSize, "the pause menu and item screen are sprites");
static_assert(sizeof(CScreenSprite) <= P_STAFFROLL_SIZE.nSpriteWorkSize, "the staff roll's are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_GAMEOVER_SIZE.nSpriteWorkSize, "the game over's sprites are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_MSG_SIZE.nSpriteWorkSize, "the message window's are screen sprites");
static_assert(sizeof(CScreenSprite) <= P_MAP_SIZE.nSpriteWorkSize, "the map tiles are screen sprites");
static_assert(sizeof(CScreenQuad) <= P_MAPEDIT_SIZE.nSpriteWorkSize, "the editor's boxes are screen quads");
static_assert(sizeof(CScreenSprite) <= P_MAPEDIT_SIZE.nSpriteWorkSize, "the editor's chip and sheet are screen sprites");
static_assert(DRAWABLE_MAX_SZ <= P_PLAYER_SIZE.nSpriteWorkSize, "the hero's sprites hold any drawable");
static_assert(DRAWABLE_MAX_SZ <= P_MONS_SIZE.nSpriteWorkSize, "enemy and object sprites hold any drawable");
static_assert(DRAWABLE_MAX_SZ <= P_EFFECT_SIZE.nSpriteWorkSize, "effect sprites hold any drawable");

static_assert(FitsPool(P_APP_SIZE), "P_APP's pools fit");
static_assert(FitsPool(P_OPTION_SIZE), "P_OPTION's pools fit");
static_assert(FitsPool(P_TITLE_LOGO_SIZE) && FitsPool(P_TITLE_SIZE), "P_TITLE's pools fit");
static_assert(FitsPool(P_FILESELECT_SIZE), "P_FILESELECT's pools fit");
static_assert(FitsPool(P_STAFFROLL_SIZE), "P_STAFFROLL's pools fit");
static_assert(FitsPool(P_GAMEOVER_SIZE), "P_GAMEOVER's pools fit");
static_assert(FitsPool(P_MSG_SIZE), "P_MSG's pools fit");
static_assert(FitsPool(P_MAP_SIZE), "P_MAP's pools fit");
static_assert(FitsPool(P_MAPEDIT_SIZE), "P_MAPEDIT's pools fit");
static_assert(FitsPool(P_PLAYER_SIZE), "P_PLAYER's pools and room fit");
static_assert(FitsPool(P_PLAYER2_SIZE), "P_PLAYER2's pools fit");
static_assert(FitsPool(P_MONS_SIZE), "P_MONS's pools and room fit");
static_assert(FitsPool(P_EFFECT_SIZE), "P_EFFECT's pools and room fit");
static_assert(FitsPool(P_AREA_SIZE, ProcessChildBytes(P_MSG_SIZE) + ProcessChildBytes(P_MAP_SIZE) +
	ProcessChildBytes(P_MAPEDIT_SIZE) + ProcessChildBytes(P_PLAYER_SIZE) + ProcessChildBytes(P_PLAYER2_SIZE) +
	ProcessChildBytes(P_MONS_SIZE) + ProcessChildBytes(P_EFFECT_SIZE)), "P_AREA holds every process of an area");
static_assert(FitsPool(P_GAME_SIZE, ProcessChildBytes(P_AREA_SIZE)), "P_GAME holds its area");
static_assert(FitsPool(P_SCENE_SIZE, std::max({ProcessChildBytes(P_TITLE_LOGO_SIZE), ProcessChildBytes(P_TITLE_SIZE),
	ProcessChildBytes(P_FILESELECT_SIZE), ProcessChildBytes(P_GAME_SIZE), ProcessChildBytes(P_STAFFROLL_SIZE),
	ProcessChildBytes(P_GAMEOVER_SIZE)})), "P_SCENE holds its largest scene");
static_assert(FitsPool(GLOBAL_SIZE, ProcessChildBytes(P_SCENE_SIZE) + ProcessChildBytes(P_OPTION_SIZE) +
	ProcessChildBytes(P_APP_SIZE)), "GLOBAL holds the scenes, the options window and the start-up process");
