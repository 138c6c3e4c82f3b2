#include "scene/dataselect/dataselect.h"

SCENEPROC GetDataSelectScene()
{
	return nullptr;
}

void DataSelectSceneProc(int, SCENEDESC*) {}

void DataSelectStartProc(TCB*) {}

void DataSelectSlotProc(TCB*) {}

void DataSelectCommandProc(TCB*) {}

void DataSelectEraseProc(TCB*) {}

void DataSelectEraseWaitProc(TCB*) {}

void DataSelectEraseDoneProc(TCB*) {}

void DataSelectCopyProc(TCB*) {}

void DataSelectCopyConfirmProc(TCB*) {}

void DataSelectCopyWaitProc(TCB*) {}

void DataSelectCopyDoneProc(TCB*) {}
