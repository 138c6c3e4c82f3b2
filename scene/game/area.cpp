/*
 * Answers the area, stage and event calls with fixed results and no side effects. Requests are not
 * recorded, so both change queries return 0 whatever was requested before, and IsEvent returns 0
 * even after StartEvent. The restart label and the spell system are null. The task steps leave
 * their TCB untouched, so the order of calls makes no difference.
 */
#include "scene/game/area.h"

void StartArea(const char*, const char*, int32_t) {}

void RequestStageChange(const char*, const char*) {}

void ChangeStage() {}

void RestartAreaEnter() {}

void SetSavePoint(const char*, const char*) {}

void RequestAreaChange(const char*) {}

void RequestAreaRestart() {}

int32_t IsStageChangeRequested()
{
	return 0;
}

int32_t IsAreaChangeRequested()
{
	return 0;
}

int32_t IsEvent()
{
	return 0;
}

void CancelAreaChange() {}

void EndAreaForChange() {}

void RestartAreaAtLabel() {}

const char* GetRestartLabel()
{
	return nullptr;
}

int LoadAreaScript(const char*)
{
	return 0;
}

int ReloadAreaScript()
{
	return 0;
}

void RunAreaScriptAsync(const char*) {}

void RunAreaScriptSync(const char*) {}

void StartEvent(const char*) {}

void RunEvent() {}

void EndEvent() {}

void EndEventResume() {}

void ResumePlayerAndMons() {}

void RunEventScript(const char*) {}

CSpellCastingSystem* GetAreaSpellSystem()
{
	return nullptr;
}

void CreateAreaProcess(TaskFunc) {}

void AreaInit() {}

void AreaEnterProc(TCB*) {}

void AreaRunEnterProc(TCB*) {}

void AreaReenterProc(TCB*) {}

void AreaRestartProc(TCB*) {}

void AreaShowProc(TCB*) {}

void AreaMainProc(TCB*) {}
