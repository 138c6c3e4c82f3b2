#include "scene/staffroll.h"

SCENEPROC GetStaffRollScene()
{
	return nullptr;
}

void StaffRollSceneProc(int, SCENEDESC*) {}

void StaffRollStart() {}

void StaffRollFadeProc(TCB*) {}

void StaffRollScrollProc(TCB*) {}

void StaffRollWaitProc(TCB*) {}
