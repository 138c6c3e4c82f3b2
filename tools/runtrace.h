#pragma once

#include <string>

#include "tools/runplan.h"

// What a headless run can trace of the play, for those who write its input
// and for the cases that check where it went, written to the debug output:
//
//   area STAGE LABEL
//       once the labels of entering an area have run (the soak's watch
//       writes this line too, with more after it);
//   hero FRAME X Y FACING STATE LIFE/MAX [held]
//       after every frame in which a hero is in play: its pixel position
//       (the middle of its feet, as "@PLAYER POS" places it), its facing
//       (VEC_D, VEC_U, VEC_L, VEC_R), the step its main task runs (walk,
//       swing, knockback, ...; "gone" once a dead hero's task has ended),
//       its life and the most it may have, and "held" while its process or
//       the area's is paused (an event, a message, a menu, an area change).

// Writes an area line after every area entry from now on; with false, no more.
void TraceAreas(bool bOn);

// The hero's line after frame nFrame, or an empty one when no hero is in play.
std::string HeroTraceLine(long nFrame);

// What the game shows a plan after a frame.
PlayView ReadPlayView();
