/*
 * Create and SendMsg return at once and keep no request.
 */
#include "scene/game/player.h"

void CPlayer::Create(float, float, int, int) {}

void CPlayer::SendMsg(int, int, int) {}
