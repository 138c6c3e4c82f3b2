/*
 * Gives the time in whole milliseconds from the replacement clock when one is set, else from
 * CLOCK_MONOTONIC.
 */
#include "platform/clock.h"

#include <time.h>

namespace {
uint64_t (*gpClock)() = nullptr;
}  // namespace

uint64_t PlatformGetMilliseconds()
{
	if (gpClock) return gpClock();
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

void PlatformSetClock(uint64_t (*pNow)())
{
	gpClock = pNow;
}
