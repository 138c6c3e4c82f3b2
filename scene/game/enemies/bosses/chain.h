#pragma once

#include "scene/game/enemies/mons.h"

// What the enemies made of a head and followers share. The followers replay
// the head's path from a ring of its poses (posering.h) and learn of a
// leader's death from a mark the dying part sets in their own records; a
// whole chain is made or, when a pool is full, none of it.

// A player attack in the last resolution that is not fire alone (the shot
// stop bit aside), which a chain's head ignores without a sound.
bool IsChainHeadStruck(const CHitArea& cArea);
// A follower takes no damage: a new player attack only clinks (SE_CLINK).
void ClinkIfStruck(const CHitArea& cArea);
