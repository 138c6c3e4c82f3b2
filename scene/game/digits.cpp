/*
 * Draws no digits: each method returns without touching the object's members.
 */
#include "scene/game/digits.h"

void CDigits::Create(int16_t, int16_t, int32_t, int32_t) {}

void CDigits::SetValue(int32_t) {}

void CDigits::Show() {}

void CDigits::Hide() {}

void CDigits::SetPos(int16_t, int16_t) {}

void CDigits::Release() {}
