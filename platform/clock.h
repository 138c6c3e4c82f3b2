#pragma once

#include <cstdint>

// Monotonic milliseconds since an arbitrary start: the system's, or those of
// the clock given to PlatformSetClock.
uint64_t PlatformGetMilliseconds();
// Puts a clock in the place of the system's (null: the system's again), for
// runs that must not depend on how fast they run.
void PlatformSetClock(uint64_t (*pNow)());
