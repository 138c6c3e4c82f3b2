/*
 * Leaves both box types inert: nothing is created, moved, shown or released, and no member is
 * assigned, whatever the order of the calls.
 */
#include "scene/game/box.h"

void CScreenBox::Create(int16_t, int16_t, int16_t, int16_t) {}

void CScreenBox::SetRect(int16_t, int16_t, int16_t, int16_t) {}

void CScreenBox::SetCorners(int16_t, int16_t, int16_t, int16_t) {}

void CScreenBox::Show() {}

void CScreenBox::Hide() {}

void CMapBox::Create(int16_t, int16_t, int16_t, int16_t) {}

void CMapBox::CreateRect(int16_t, int16_t, int16_t, int16_t) {}

void CMapBox::SetRect(int16_t, int16_t, int16_t, int16_t) {}

void CMapBox::Show() {}

void CMapBox::Release() {}
