/*
 * The function bodies here are empty, so a call returns at once and draws, changes and reads
 * nothing. CreatePlayTime leaves the caller's slot array as it was, so the caller has to set those
 * pointers itself beforehand.
 */
#include "scene/game/status.h"

void CStatus::CreateGauge(int16_t, int16_t, const GAMEDATA*, int) {}

void CStatus::UpdateGauge(const GAMEDATA*) {}

void CStatus::UpdateLife(const GAMEDATA*) {}

void CStatus::BlinkGauge() {}

void CStatus::CreateGold(int16_t, int16_t, const GAMEDATA*, int) {}

void CStatus::UpdateGold(const GAMEDATA*) {}

void CStatus::CreateKey(int16_t, int16_t, const GAMEDATA*, int) {}

void CStatus::UpdateKey(const GAMEDATA*) {}

void CStatus::CreateItemIcons(int16_t, int16_t) {}

void CStatus::UpdateSword() {}

void CStatus::UpdateItem(const GAMEDATA*) {}

void CStatus::UpdateItemCount(const GAMEDATA*) {}

void CStatus::CreatePlayTime(CScreenSprite**, uint32_t, int16_t, int16_t) {}

void CStatus::UpdatePlayTime(CScreenSprite**, uint32_t) {}
