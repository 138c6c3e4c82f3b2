#pragma once

#include <cstdint>

// Random item drops of defeated enemies, cut grass and broken pots; each
// pickup is made in the current process as a dropped item. Item types:
// 0 heart, 1 one bomb, 2 five gold, 3 one gold, 4 four bombs, 5 arrows, 6 big heart.

// Hearts are likelier at full life; bombs and arrows the hero cannot use become gold.
int AdjustDropType(int nType);
// 3 times in 4 an item of a random type.
void DropItem(int32_t x, int32_t y);
// 7 in 48 an item, 1 in 48 a wasp.
void DropItemOrWasp(int32_t x, int32_t y);
void DropGold(int32_t x, int32_t y);
// Gold at (x, y) and again 8 pixels below.
void DropTwoGold(int32_t x, int32_t y);
// DropItem, then gold, both at (x, y).
void DropItemAndGold(int32_t x, int32_t y);
// DropItem, then DropTwoGold, both at (x, y).
void DropItemAndTwoGold(int32_t x, int32_t y);
void DropArrows(int32_t x, int32_t y);
void DropBombs(int32_t x, int32_t y);
