#include "scene/game/stage/area.h"

#include <cstdio>
#include <cstring>

#include "scene/game/stage/areacmd.h"
#include "scene/game/stage/effectfactory.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/map.h"
#include "scene/game/stage/monsfactory.h"
#include "scene/game/ui/msgwin.h"
#include "scene/game/stage/playersection.h"
#include "scene/transition.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/memory/currentpool.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/screeneffect.h"
#include "system/script/asyncscript.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/script/syncscript.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/tools/curdir.h"
#include "system/tools/textcopy.h"

namespace {
constexpr int AREA_LEVEL = 4;
constexpr int AREA_PATH_SZ = 128;
constexpr int AREA_EVENT_WAIT_MAX = 4;  // events kept while one is pending or running
// Labels queued on the asynchronous engine and not yet seen ended: its
// pending ones, the one it runs, and those that ended since the last look.
constexpr int AREA_ASYNC_MAX = 16;

const char AREA_PROCESS[] = "P_AREA";
const char PLAYER_PROCESS[] = "P_PLAYER";
const char MONS_PROCESS[] = "P_MONS";
const char ENTER_LABEL[] = "*enter";

const CProcessHooks AREA_HOOKS = {&AreaFindCmd, &AreaFindVar, &AreaReceiveMsg};
const AreaChildStart AREA_CHILD_STARTS[AREA_CHILD_START_NUM] = {
	&StartMsgProcess, &StartMapProcess, &StartPlayerProcess, &StartMonsProcess, &StartEffectProcess};

// What the third step of P_AREA runs.
enum AreaEntry : int32_t { AREA_ENTRY_NEW_STAGE, AREA_ENTRY_STAGE_CHANGE, AREA_ENTRY_RESTART };

// Who queued a label on the asynchronous engine.
enum AsyncKind : int32_t { ASYNC_PLAIN, ASYNC_EVENT, ASYNC_PAUSING };

// A queued label and the progress the engine writes into it.
struct AsyncLabel {
	char szLabel[EXECSCR_LABEL_SIZE];
	uint8_t nStatus;
	AsyncKind nKind;
	uint32_t nEventNo;  // the event it runs
};

char StageName[AREA_STAGENAME_SZ];
char EnterLabel[AREA_LABEL_SZ];
char RestartLabel[AREA_LABEL_SZ];
char EventLabel[AREA_LABEL_SZ];
int32_t bStageRequest;
int32_t bAreaRequest;
int32_t bEvent;
int32_t bEventRun;    // the game scene queued the event's label and watches for its end
int32_t bEventEnded;  // the event it watched ended; it has not resumed the two processes yet
uint32_t nEventNo;    // counts the events started
AreaEntry nEntry;
char aWaitingEvents[AREA_EVENT_WAIT_MAX][AREA_LABEL_SZ];
int32_t nWaitingEvents;
AsyncLabel aAsync[AREA_ASYNC_MAX];
int32_t nAsyncTop;
int32_t nAsyncNum;

ScrTextBuff gStageText;
CSpellCastingSystem gAreaSpell;
const AreaChildStart* gChildStarts = AREA_CHILD_STARTS;

// A stage failure, framed as the script engine frames its own.
void ReportStage(const char* pWhere, const char* pWhat)
{
	ScrReportAt(GetCurDir(), gStageText.szName, pWhere, pWhat);
}

void PauseBoth()
{
	PauseProcess(PLAYER_PROCESS);
	PauseProcess(MONS_PROCESS);
}

void ResumeBoth()
{
	ResumeProcess(PLAYER_PROCESS);
	ResumeProcess(MONS_PROCESS);
}

AsyncLabel& AsyncAt(int32_t i)
{
	return aAsync[(nAsyncTop + i) % AREA_ASYNC_MAX];
}

bool IsOutstanding(const AsyncLabel& r)
{
	return r.nStatus == EXECSCR_QUEUED || r.nStatus == EXECSCR_TAKEN;
}

// Queues a label of the stage script; false, reported, when it is refused.
bool QueueAsync(const char* pLabel, AsyncKind nKind)
{
	if (!GOS_VERIFY(nAsyncNum < AREA_ASYNC_MAX)) return false;
	AsyncLabel& r = AsyncAt(nAsyncNum);
	CopyText(r.szLabel, sizeof(r.szLabel), pLabel);
	r.nKind = nKind;
	r.nEventNo = nEventNo;
	const int bRet = g_AsyncScript.Request(&gStageText, pLabel, &r.nStatus, 0);
	if (!GOS_VERIFY(bRet)) {
		ReportStage(pLabel, "ラベルを実行できません");
		return false;
	}
	++nAsyncNum;
	return true;
}

bool IsQueued(const char* pLabel, AsyncKind nKind)
{
	for (int32_t i = 0; i < nAsyncNum; ++i) {
		const AsyncLabel& r = AsyncAt(i);
		if (r.nKind == nKind && IsOutstanding(r) && std::strncmp(r.szLabel, pLabel, sizeof(r.szLabel) - 1) == 0)
			return true;
	}
	return false;
}

bool IsEventScriptQueued()
{
	for (int32_t i = 0; i < nAsyncNum; ++i) {
		const AsyncLabel& r = AsyncAt(i);
		if (r.nKind == ASYNC_EVENT && r.nEventNo == nEventNo && IsOutstanding(r)) return true;
	}
	return false;
}

// The engine is idle with an empty queue, and nothing queued is remembered.
void StopAreaScripts()
{
	CProcess* pArea = CProcess::FindProcess(AREA_PROCESS);
	if (pArea) {
		CContextScope scope(pArea);
		g_AsyncScript.Start();
	}
	nAsyncNum = 0;
}

void DropWaitingEvents()
{
	for (int32_t i = 0; i < nWaitingEvents; ++i) ReportStage(aWaitingEvents[i], "イベントを取り消しました");
	nWaitingEvents = 0;
}

void KeepWaitingEvent(const char* pLabel)
{
	if (nWaitingEvents == AREA_EVENT_WAIT_MAX) {
		ReportStage(pLabel, "イベントが多すぎます。このイベントは始まりません");
		return;
	}
	CopyText(aWaitingEvents[nWaitingEvents++], AREA_LABEL_SZ, pLabel);
}

void StartWaitingEvent()
{
	if (nWaitingEvents == 0) return;
	char label[AREA_LABEL_SZ];
	CopyText(label, sizeof(label), aWaitingEvents[0]);
	--nWaitingEvents;
	std::memmove(aWaitingEvents[0], aWaitingEvents[1], sizeof(aWaitingEvents[0]) * nWaitingEvents);
	StartEvent(label);
}

// The event is over. The game scene resumes the two processes once it sees
// that; an event it never ran is over at once.
void FinishEvent()
{
	bEvent = 0;
	if (bEventRun) {
		bEventEnded = 1;
		return;
	}
	ResumeBoth();
	StartWaitingEvent();
}

// A queued label has ended, by its end or by a failure the engine reported.
void SeeAsyncEnded(const AsyncLabel& r, bool bFailed)
{
	if (r.nKind == ASYNC_EVENT) {
		if (!bEvent || r.nEventNo != nEventNo) return;
		if (!bFailed) ReportStage(r.szLabel, "イベントが @ENDEVENT なしで終わりました");
		FinishEvent();
	} else if (r.nKind == ASYNC_PAUSING && bFailed) {
		ResumeBoth();
	}
}

// Starts the engine in the current process (P_AREA) with the labels still
// waiting in its queue.
void StartAsyncEngine()
{
	g_AsyncScript.Start();
	for (int32_t i = 0; i < nAsyncNum; ++i) {
		AsyncLabel& r = AsyncAt(i);
		g_AsyncScript.Request(&gStageText, r.szLabel, &r.nStatus, 0);
	}
}

// Sees to the labels that ended. A failure leaves the engine dead: it is
// started again with the labels still queued.
void SeeAsyncLabels()
{
	bool bDead = false;
	while (nAsyncNum > 0 && !IsOutstanding(AsyncAt(0))) {
		const AsyncLabel r = AsyncAt(0);
		nAsyncTop = (nAsyncTop + 1) % AREA_ASYNC_MAX;
		--nAsyncNum;
		const bool bFailed = r.nStatus == EXECSCR_ERROR;
		bDead = bDead || bFailed;
		SeeAsyncEnded(r, bFailed);
	}
	if (bDead) StartAsyncEngine();
}

// The second step: the children are made at the start of this update and run
// their first steps in it.
void AreaChildStartProc(TCB* pTcb)
{
	pTcb->pPool->ChangeTask(pTcb, &AreaRunEnterProc);
}

void EnterProc(TCB* pTcb, AreaEntry nWay)
{
	nEntry = nWay;
	AreaInit();
	pTcb->pPool->ChangeTask(pTcb, &AreaChildStartProc);
}

// "*enter" then the entry label, unless "*enter" changed the stage: the entry
// label is then the new stage's, for a script not yet loaded.
void RunEnterLabels()
{
	RunAreaScriptSync(ENTER_LABEL);
	if (bStageRequest) return;
	RunAreaScriptSync(EnterLabel);
}
}

void StartArea(const char* pStageName, const char* pLabel, int32_t bNewGame)
{
	if (bNewGame) ClearStageFlags();
	bStageRequest = 0;
	CopyText(StageName, sizeof(StageName), pStageName);
	CopyText(EnterLabel, sizeof(EnterLabel), pLabel);
	bAreaRequest = 0;
	CopyText(RestartLabel, sizeof(RestartLabel), pLabel);
	ResetMapChips();
	CreateAreaProcess(&AreaEnterProc);
}

void RequestStageChange(const char* pStageName, const char* pLabel)
{
	PauseProcess(AREA_PROCESS);
	CopyText(StageName, sizeof(StageName), pStageName);
	CopyText(EnterLabel, sizeof(EnterLabel), pLabel);
	CopyText(RestartLabel, sizeof(RestartLabel), pLabel);
	bStageRequest = 1;
}

void ChangeStage()
{
	bStageRequest = 0;
	if (LoadAreaScript(StageName)) SetSavePoint(StageName, EnterLabel);
	ClearStageFlags();
	KillProcess(AREA_PROCESS, 0);
}

void RestartAreaEnter()
{
	CreateAreaProcess(&AreaReenterProc);
}

void SetSavePoint(const char* pStageName, const char* pLabel)
{
	CopyText(gGAMEDATA.StageFile, sizeof(gGAMEDATA.StageFile), pStageName);
	CopyText(gGAMEDATA.StageLabel, sizeof(gGAMEDATA.StageLabel), pLabel);
}

void RequestAreaChange(const char* pLabel)
{
	bAreaRequest = 1;
	CopyText(RestartLabel, sizeof(RestartLabel), pLabel);
	PauseProcess(AREA_PROCESS);
}

void RequestAreaRestart()
{
	char label[AREA_LABEL_SZ];
	CopyText(label, sizeof(label), RestartLabel);
	RequestAreaChange(label);
}

int32_t IsStageChangeRequested()
{
	return bStageRequest;
}

int32_t IsAreaChangeRequested()
{
	return bAreaRequest;
}

int32_t IsEvent()
{
	return bEvent;
}

void CancelAreaChange()
{
	bAreaRequest = 0;
	ResumeProcess(AREA_PROCESS);
}

void EndAreaForChange()
{
	bAreaRequest = 0;
	KillProcess(AREA_PROCESS, 0);
}

void RestartAreaAtLabel()
{
	CreateAreaProcess(&AreaRestartProc);
}

const char* GetRestartLabel()
{
	return RestartLabel;
}

int LoadAreaScript(const char* pStageName)
{
	char path[AREA_PATH_SZ];
	const int nLen = std::snprintf(path, sizeof(path), "data/script/%s", pStageName);
	if (nLen < 0 || nLen >= (int)sizeof(path)) {
		std::memset(&gStageText, 0, sizeof(gStageText));
		ReportStage(pStageName, "ステージ名が長すぎます");
		return 0;
	}
	const int bRet = ScrLoadFile(&gStageText, path);
	if (!bRet) {
		CopyText(gStageText.szName, sizeof(gStageText.szName), path);
		ReportStage("", "ステージスクリプトを読み込めません");
	}
	return bRet;
}

int ReloadAreaScript()
{
	return LoadAreaScript(gGAMEDATA.StageFile);
}

void RunAreaScriptAsync(const char* pLabel)
{
	QueueAsync(pLabel, ASYNC_PLAIN);
}

void RunAreaScriptSync(const char* pLabel)
{
	const int bRet = g_SyncScript.Run(&gStageText, pLabel, 0);
	GOS_ASSERT(bRet);
}

void StartEvent(const char* pLabel)
{
	const char* pText = pLabel ? pLabel : "";
	if (bEvent || bEventEnded) {
		KeepWaitingEvent(pText);
		return;
	}
	bEvent = 1;
	bEventRun = 0;
	++nEventNo;
	CopyText(EventLabel, sizeof(EventLabel), pText);
	PauseBoth();
}

void RunEvent()
{
	bEventRun = 1;
	if (!QueueAsync(EventLabel, ASYNC_EVENT)) FinishEvent();
}

void EndEvent()
{
	if (GOS_VERIFY(bEvent)) FinishEvent();
}

void EndEventResume()
{
	GOS_ASSERT(bEvent || bEventEnded);
	if (IsEventScriptQueued()) StopAreaScripts();
	bEvent = 0;
	bEventEnded = 0;
	ResumeBoth();
	DropWaitingEvents();
}

void ResumePlayerAndMons()
{
	GOS_ASSERT(!bEvent);
	bEventEnded = 0;
	ResumeBoth();
	StartWaitingEvent();
}

void RunEventScript(const char* pLabel)
{
	if (!pLabel || IsQueued(pLabel, ASYNC_PAUSING)) return;
	if (QueueAsync(pLabel, ASYNC_PAUSING)) PauseBoth();
}

CSpellCastingSystem* GetAreaSpellSystem()
{
	return &gAreaSpell;
}

void CreateAreaProcess(TaskFunc pEntry)
{
	if (bEvent) ReportStage(EventLabel, "イベントを取り消しました");
	bEvent = 0;
	bEventEnded = 0;
	EventLabel[0] = '\0';
	DropWaitingEvents();
	nAsyncNum = 0;
	StartProcess(AREA_PROCESS, P_AREA_SIZE, &AREA_HOOKS, pEntry, AREA_LEVEL, nullptr, PROCESS_HIDE);
}

void AreaInit()
{
	ResetHitGroups();
	ClearEffects();
	SetEffectNone();
	ResetLocalView();
	gAPPWORK.ClearShots();
	ClearLocalFlags();
	for (int i = 0; i < AREA_CHILD_START_NUM; ++i) gChildStarts[i]();
	// Labels asked for since the area was requested run in it.
	StartAsyncEngine();
	gAreaSpell.Init(P_AREA_SPELL_FIELDS, P_AREA_SPELL_RECEIVERS, CurrentPool());
}

void SetAreaChildStarts(const AreaChildStart* pStarts)
{
	gChildStarts = pStarts ? pStarts : AREA_CHILD_STARTS;
}

void AreaEnterProc(TCB* pTcb)
{
	EnterProc(pTcb, AREA_ENTRY_NEW_STAGE);
}

void AreaReenterProc(TCB* pTcb)
{
	EnterProc(pTcb, AREA_ENTRY_STAGE_CHANGE);
}

void AreaRestartProc(TCB* pTcb)
{
	EnterProc(pTcb, AREA_ENTRY_RESTART);
}

void AreaRunEnterProc(TCB* pTcb)
{
	pTcb->pPool->ChangeTask(pTcb, &AreaShowProc);
	switch (nEntry) {
	case AREA_ENTRY_NEW_STAGE:
		LoadAreaScript(StageName);
		RunEnterLabels();
		if (!bStageRequest) StartFadeIn();
		break;
	case AREA_ENTRY_STAGE_CHANGE:
		RunEnterLabels();
		break;
	case AREA_ENTRY_RESTART:
		RunAreaScriptSync(RestartLabel);
		break;
	}
}

void AreaShowProc(TCB* pTcb)
{
	ShowProcess(AREA_PROCESS);
	pTcb->pPool->ChangeTask(pTcb, &AreaMainProc);
}

void AreaMainProc(TCB*)
{
	ResolveHits();
	SeeAsyncLabels();
}
