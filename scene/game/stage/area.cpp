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
#include "system/util/curdir.h"
#include "system/util/textcopy.h"

namespace {
constexpr int AREA_LEVEL = 4;
constexpr int AREA_PATH_SZ = 128;
const char STAGE_FOLDER[] = "data/script/";
// Events kept while one is pending or running: one for every task of the
// processes whose objects start them, so none is ever lost.
constexpr int AREA_EVENT_WAIT_MAX = P_MONS_SIZE.nTcbCount + P_EFFECT_SIZE.nTcbCount;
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

// The life of an event.
enum EventPhase : int32_t {
	EVENT_NONE,
	EVENT_ASKED,    // P_PLAYER and P_MONS paused; the game scene has not queued its label yet
	EVENT_RUNNING,  // the game scene queued its label and watches for its end
	EVENT_ENDED,    // over; the game scene has not resumed the two processes yet
};

// Who queued a label on the asynchronous engine.
enum AsyncKind : int32_t { ASYNC_PLAIN, ASYNC_EVENT, ASYNC_PAUSING };

// A queued label and the progress the engine writes into it.
struct AsyncLabel {
	char szLabel[EXECSCR_LABEL_SIZE];
	uint8_t nStatus;
	AsyncKind nKind;
	uint32_t nEventNo;  // the event it runs
};

// The stage script, its labels and the changes asked for.
struct AreaStage {
	char StageName[AREA_STAGENAME_SZ];
	char EnterLabel[AREA_LABEL_SZ];
	char RestartLabel[AREA_LABEL_SZ];
	int32_t bStageRequest;
	int32_t bAreaRequest;
	AreaEntry nEntry;  // of the area being built
};

// The event, and those asked for before it was over, in the order asked.
struct AreaEvent {
	EventPhase nPhase;
	char EventLabel[AREA_LABEL_SZ];
	uint32_t nEventNo;  // counts the events started
	char aWaiting[AREA_EVENT_WAIT_MAX][AREA_LABEL_SZ];
	int32_t nWaiting;
};

// A ring of the labels queued on the asynchronous engine, oldest first.
struct AsyncQueue {
	AsyncLabel aLabel[AREA_ASYNC_MAX];
	int32_t nTop;
	int32_t nNum;
};

AreaStage gStage;
AreaEvent gEvent;
AsyncQueue gAsync;
ScrTextBuff gStageText;
CSpellCastingSystem gAreaSpell;
const AreaChildStart* gChildStarts = AREA_CHILD_STARTS;
AreaEntryHook gpEntryHook = nullptr;

// A stage failure, framed as the script engine frames its own.
void ReportStage(const char* pWhere, const char* pWhat)
{
	ScrReportAt(GetCurDir(), gStageText.szName, pWhere, pWhat);
}

// Why the stage script cannot run, or null once it is loaded.
const char* LoadStageText(const char* pStageName)
{
	char path[AREA_PATH_SZ];
	const int nLen = std::snprintf(path, sizeof(path), "%s%s", STAGE_FOLDER, pStageName);
	if (nLen < 0 || nLen >= (int)sizeof(path)) {
		std::memset(&gStageText, 0, sizeof(gStageText));
		return "ステージ名が長すぎます";
	}
	if (!ScrLoadFile(&gStageText, path)) {
		CopyText(gStageText.szName, sizeof(gStageText.szName), path);
		return "ステージスクリプトを読み込めません";
	}
	return ScrHasCommand(&gStageText) ? nullptr : "ステージスクリプトにコマンドがありません";
}

void PauseBoth()
{
	HoldPlayerAndMons(PAUSE_EVENT);
}

void ResumeBoth()
{
	ReleasePlayerAndMons(PAUSE_EVENT);
}

AsyncLabel& AsyncAt(int32_t i)
{
	return gAsync.aLabel[(gAsync.nTop + i) % AREA_ASYNC_MAX];
}

bool IsOutstanding(const AsyncLabel& r)
{
	return r.nStatus == EXECSCR_QUEUED || r.nStatus == EXECSCR_TAKEN;
}

// Queues a label of the stage script; false, reported, when it is refused.
bool QueueAsync(const char* pLabel, AsyncKind nKind)
{
	if (!GOS_VERIFY(gAsync.nNum < AREA_ASYNC_MAX)) return false;
	AsyncLabel& r = AsyncAt(gAsync.nNum);
	CopyText(r.szLabel, sizeof(r.szLabel), pLabel);
	r.nKind = nKind;
	r.nEventNo = gEvent.nEventNo;
	const int bRet = g_AsyncScript.Request(&gStageText, pLabel, &r.nStatus, 0);
	if (!GOS_VERIFY(bRet)) {
		ReportStage(pLabel, "ラベルを実行できません");
		return false;
	}
	++gAsync.nNum;
	return true;
}

bool IsQueued(const char* pLabel, AsyncKind nKind)
{
	for (int32_t i = 0; i < gAsync.nNum; ++i) {
		const AsyncLabel& r = AsyncAt(i);
		if (r.nKind == nKind && IsOutstanding(r) && std::strncmp(r.szLabel, pLabel, sizeof(r.szLabel) - 1) == 0)
			return true;
	}
	return false;
}

bool IsEventScriptQueued()
{
	for (int32_t i = 0; i < gAsync.nNum; ++i) {
		const AsyncLabel& r = AsyncAt(i);
		if (r.nKind == ASYNC_EVENT && r.nEventNo == gEvent.nEventNo && IsOutstanding(r)) return true;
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
	gAsync.nNum = 0;
}

void DropWaitingEvents()
{
	for (int32_t i = 0; i < gEvent.nWaiting; ++i) ReportStage(gEvent.aWaiting[i], "イベントを取り消しました");
	gEvent.nWaiting = 0;
}

void KeepWaitingEvent(const char* pLabel)
{
	if (gEvent.nWaiting == AREA_EVENT_WAIT_MAX) {
		ReportStage(pLabel, "イベントが多すぎます。このイベントは始まりません");
		return;
	}
	CopyText(gEvent.aWaiting[gEvent.nWaiting++], AREA_LABEL_SZ, pLabel);
}

// The first of the waiting events, if any, starts.
void StartWaitingEvent()
{
	if (gEvent.nWaiting == 0) return;
	char label[AREA_LABEL_SZ];
	CopyText(label, sizeof(label), gEvent.aWaiting[0]);
	--gEvent.nWaiting;
	std::memmove(gEvent.aWaiting[0], gEvent.aWaiting[1], sizeof(gEvent.aWaiting[0]) * gEvent.nWaiting);
	StartEvent(label);
}

// The event is over. The game scene resumes the two processes once it sees
// that; an event it never ran is over at once.
void FinishEvent()
{
	if (gEvent.nPhase == EVENT_RUNNING) {
		gEvent.nPhase = EVENT_ENDED;
		return;
	}
	gEvent.nPhase = EVENT_NONE;
	ResumeBoth();
	StartWaitingEvent();
}

// A queued label has ended, by its end or by a failure the engine reported.
void SeeAsyncEnded(const AsyncLabel& r, bool bFailed)
{
	if (r.nKind == ASYNC_EVENT) {
		if (!IsEvent() || r.nEventNo != gEvent.nEventNo) return;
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
	for (int32_t i = 0; i < gAsync.nNum; ++i) {
		AsyncLabel& r = AsyncAt(i);
		g_AsyncScript.Request(&gStageText, r.szLabel, &r.nStatus, 0);
	}
}

// Sees to the labels that ended. A failure leaves the engine dead: it is
// started again with the labels still queued.
void SeeAsyncLabels()
{
	bool bDead = false;
	while (gAsync.nNum > 0 && !IsOutstanding(AsyncAt(0))) {
		const AsyncLabel r = AsyncAt(0);
		gAsync.nTop = (gAsync.nTop + 1) % AREA_ASYNC_MAX;
		--gAsync.nNum;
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
	gStage.nEntry = nWay;
	AreaInit();
	pTcb->pPool->ChangeTask(pTcb, &AreaChildStartProc);
}

// "*enter" then the entry label, unless "*enter" changed the stage: the entry
// label is then the new stage's, for a script not yet loaded.
void RunEnterLabels()
{
	RunAreaScriptSync(ENTER_LABEL);
	if (gStage.bStageRequest) return;
	RunAreaScriptSync(gStage.EnterLabel);
}
}

void StartArea(const char* pStageName, const char* pLabel, int32_t bNewGame)
{
	AreaStage& s = gStage;
	if (bNewGame) ClearStageFlags();
	// A game that starts has no event yet: one cut off by a reset is gone with it.
	gEvent.nPhase = EVENT_NONE;
	gEvent.nWaiting = 0;
	s.bStageRequest = 0;
	CopyText(s.StageName, sizeof(s.StageName), pStageName);
	CopyText(s.EnterLabel, sizeof(s.EnterLabel), pLabel);
	s.bAreaRequest = 0;
	CopyText(s.RestartLabel, sizeof(s.RestartLabel), pLabel);
	CreateAreaProcess(&AreaEnterProc);
}

void RequestStageChange(const char* pStageName, const char* pLabel)
{
	AreaStage& s = gStage;
	PauseProcess(AREA_PROCESS);
	CopyText(s.StageName, sizeof(s.StageName), pStageName);
	CopyText(s.EnterLabel, sizeof(s.EnterLabel), pLabel);
	CopyText(s.RestartLabel, sizeof(s.RestartLabel), pLabel);
	s.bStageRequest = 1;
}

void ChangeStage()
{
	gStage.bStageRequest = 0;
	LoadAreaScript(gStage.StageName);
	SetSavePoint(gStage.StageName, gStage.EnterLabel);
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
	gStage.bAreaRequest = 1;
	CopyText(gStage.RestartLabel, sizeof(gStage.RestartLabel), pLabel);
	PauseProcess(AREA_PROCESS);
}

void RequestAreaRestart()
{
	char label[AREA_LABEL_SZ];
	CopyText(label, sizeof(label), gStage.RestartLabel);
	RequestAreaChange(label);
}

int32_t IsStageChangeRequested()
{
	return gStage.bStageRequest;
}

int32_t IsAreaChangeRequested()
{
	return gStage.bAreaRequest;
}

int32_t IsEvent()
{
	return gEvent.nPhase == EVENT_ASKED || gEvent.nPhase == EVENT_RUNNING;
}

void CancelAreaChange()
{
	gStage.bAreaRequest = 0;
	ResumeProcess(AREA_PROCESS);
}

void EndAreaForChange()
{
	gStage.bAreaRequest = 0;
	KillProcess(AREA_PROCESS, 0);
}

void RestartAreaAtLabel()
{
	CreateAreaProcess(&AreaRestartProc);
}

const char* GetRestartLabel()
{
	return gStage.RestartLabel;
}

const char* GetStageName()
{
	return gStage.StageName;
}

void LoadAreaScript(const char* pStageName)
{
	if (const char* pWhy = LoadStageText(pStageName))
		ScrFatal(nullptr, 0, "%s/%s%s : %s", GetCurDir(), STAGE_FOLDER, pStageName, pWhy);
}

int ReloadAreaScript()
{
	const char* pWhy = LoadStageText(gGAMEDATA.StageFile);
	if (pWhy) ReportStage("", pWhy);
	return pWhy == nullptr;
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
	if (gEvent.nPhase != EVENT_NONE) {
		KeepWaitingEvent(pText);
		return;
	}
	gEvent.nPhase = EVENT_ASKED;
	++gEvent.nEventNo;
	CopyText(gEvent.EventLabel, sizeof(gEvent.EventLabel), pText);
	PauseBoth();
}

void RunEvent()
{
	gEvent.nPhase = EVENT_RUNNING;
	if (!QueueAsync(gEvent.EventLabel, ASYNC_EVENT)) FinishEvent();
}

void EndEvent()
{
	if (GOS_VERIFY(IsEvent())) FinishEvent();
}

void EndEventResume()
{
	GOS_ASSERT(gEvent.nPhase != EVENT_NONE);
	if (IsEventScriptQueued()) StopAreaScripts();
	gEvent.nPhase = EVENT_NONE;
	ResumeBoth();
	DropWaitingEvents();
}

void HoldPlayerAndMons(uint32_t nCause)
{
	PauseProcess(PLAYER_PROCESS, nCause);
	PauseProcess(MONS_PROCESS, nCause);
}

void ReleasePlayerAndMons(uint32_t nCause)
{
	ResumeProcess(PLAYER_PROCESS, nCause);
	ResumeProcess(MONS_PROCESS, nCause);
}

void ResumePlayerAndMons()
{
	GOS_ASSERT(!IsEvent());
	if (gEvent.nPhase == EVENT_ENDED) gEvent.nPhase = EVENT_NONE;
	ResumeBoth();
	StartWaitingEvent();
}

void RunEventScript(const char* pLabel)
{
	if (!pLabel || IsQueued(pLabel, ASYNC_PAUSING)) return;
	if (QueueAsync(pLabel, ASYNC_PAUSING)) PauseBoth();
}

const char* GetEventLabel()
{
	return IsEvent() ? gEvent.EventLabel : nullptr;
}

uint32_t GetEventCount()
{
	return gEvent.nEventNo;
}

CSpellCastingSystem* GetAreaSpellSystem()
{
	return &gAreaSpell;
}

void CreateAreaProcess(TaskFunc pEntry)
{
	if (IsEvent()) ReportStage(gEvent.EventLabel, "イベントを取り消しました");
	gEvent.nPhase = EVENT_NONE;
	gEvent.EventLabel[0] = '\0';
	DropWaitingEvents();
	gAsync.nNum = 0;
	ResetMapChips();
	StartProcess(AREA_PROCESS, P_AREA_SIZE, &AREA_HOOKS, pEntry, AREA_LEVEL, nullptr, PROCESS_HIDE);
}

void ResetAreaState()
{
	ResetHitGroups();
	ClearEffects();
	SetEffectNone();
	ResetLocalView();
	gAPPWORK.ClearShots();
	ClearLocalFlags();
}

void AreaInit()
{
	ResetAreaState();
	for (int i = 0; i < AREA_CHILD_START_NUM; ++i) gChildStarts[i]();
	// Labels asked for since the area was requested run in it.
	StartAsyncEngine();
	gAreaSpell.Init(P_AREA_SPELL_FIELDS, P_AREA_SPELL_RECEIVERS, CurrentPool());
}

void SetAreaChildStarts(const AreaChildStart* pStarts)
{
	gChildStarts = pStarts ? pStarts : AREA_CHILD_STARTS;
}

void SetAreaEntryHook(AreaEntryHook pHook)
{
	gpEntryHook = pHook;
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
	if (gpEntryHook) gpEntryHook(false);
	switch (gStage.nEntry) {
	case AREA_ENTRY_NEW_STAGE:
		LoadAreaScript(gStage.StageName);
		RunEnterLabels();
		if (!gStage.bStageRequest) StartFadeIn();
		break;
	case AREA_ENTRY_STAGE_CHANGE:
		RunEnterLabels();
		break;
	case AREA_ENTRY_RESTART:
		RunAreaScriptSync(gStage.RestartLabel);
		break;
	}
	if (gpEntryHook && !gStage.bStageRequest) gpEntryHook(true);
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
