/*
 * The setters, start functions and task steps do nothing, and each query returns 0. No state is
 * kept between calls, so a query does not reflect an earlier setter.
 */
#include "scene/game/map.h"

void StartMapProcess() {}

void MapStart() {}

void ResetMapChips() {}

void SetMapOverlay(int) {}

// The arguments are dropped: after SetMapScroll(40, 20) both scroll getters still return 0.
void SetMapScroll(int32_t, int32_t) {}

int32_t GetMapScrollX()
{
	return 0;
}

int32_t GetMapScrollY()
{
	return 0;
}

void SetMapEScroll(int32_t, int32_t) {}

int32_t GetMapEScrollX()
{
	return 0;
}

int32_t GetMapEScrollY()
{
	return 0;
}

void SetLocalView(int32_t, int32_t, int32_t, int32_t) {}

void ResetLocalView() {}

void StartJishin(int32_t) {}

void StopJishin() {}

int32_t IsJishin()
{
	return 0;
}

void HideLayerB() {}

void ShowLayerB() {}

void HideLayerT() {}

void ShowLayerT() {}

void HideLayerE() {}

void ShowLayerE() {}

int32_t IsLayerBHidden()
{
	return 0;
}

int32_t IsLayerTHidden()
{
	return 0;
}

int32_t IsLayerEHidden()
{
	return 0;
}

// No bit is set for any arguments.
uint32_t GetOffscreenBits(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

void MapStartProc(TCB*) {}

void MapMainProc(TCB*) {}

void MapDrawProc(TCB*) {}
