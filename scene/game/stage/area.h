#pragma once

#include <cstdint>

#include "system/task/task.h"

class CSpellCastingSystem;

// One playable area of a stage is the process P_AREA under P_GAME. This module
// keeps, beyond any one P_AREA, the stage script and its labels and the
// pending stage change, area restart and event, and gives the game scene the
// operations that start, change, restart and end areas and events.

constexpr int AREA_STAGENAME_SZ = 256;  // the stage script's name under "data/script/"
constexpr int AREA_LABEL_SZ = 64;       // a label with its "*"

// A new area from scratch; a new game also clears the stage flags and variables.
void StartArea(const char* pStageName, const char* pLabel, int32_t bNewGame);
// "@STAGE": pauses P_AREA and leaves the change to the game scene.
void RequestStageChange(const char* pStageName, const char* pLabel);
// Loads the new stage (the save point when it loads), clears the stage flags and kills P_AREA.
void ChangeStage();
// A new P_AREA on the stage ChangeStage loaded.
void RestartAreaEnter();
// gGAMEDATA.StageFile and StageLabel; the save file is not written.
void SetSavePoint(const char* pStageName, const char* pLabel);
// "@AREA" "CHNG": pauses P_AREA; the label becomes the restart label.
void RequestAreaChange(const char* pLabel);
// An area change to the current restart label.
void RequestAreaRestart();
int32_t IsStageChangeRequested();
int32_t IsAreaChangeRequested();
int32_t IsEvent();
// Drops the area change and resumes P_AREA.
void CancelAreaChange();
// Drops the area change request and kills P_AREA.
void EndAreaForChange();
// A new P_AREA that runs only the restart label.
void RestartAreaAtLabel();
const char* GetRestartLabel();
// The stage script the area runs, a name under "data/script/".
const char* GetStageName();

// The stage script "data/script/%s" into the stage script buffer; one that
// cannot be loaded, or that holds no command line, ends the program naming it.
void LoadAreaScript(const char* pStageName);
// The editor's reload of gGAMEDATA.StageFile: 1, or 0 with a report, the
// game going on.
int ReloadAreaScript();
// Queues a label of the stage script on the asynchronous engine.
void RunAreaScriptAsync(const char* pLabel);
// Runs a label of the stage script to its end on the synchronous engine.
void RunAreaScriptSync(const char* pLabel);

// Events: one at a time; P_PLAYER and P_MONS are paused while it runs. An
// event asked for before the game scene has resumed the two processes after
// the one before waits and starts when it has; one waits for every task of
// P_MONS and P_EFFECT. An event whose label is refused, not found or fails,
// or that ends without "@ENDEVENT", is over and reported; one that ends
// before the game scene ran its label resumes the two processes at once.
void StartEvent(const char* pLabel);
// The game scene queues the label of the event asked for.
void RunEvent();
// "@ENDEVENT": the event is over; the game scene resumes the two processes.
void EndEvent();
// Ends the event by force: its label stops, and the waiting events are dropped.
void EndEventResume();
// After the event: resumes the two processes and starts the next waiting event.
void ResumePlayerAndMons();
// P_PLAYER and P_MONS paused, and resumed, for one pause cause of process.h.
void HoldPlayerAndMons(uint32_t nCause);
void ReleasePlayerAndMons(uint32_t nCause);
// Runs a label that is no event and pauses P_PLAYER and P_MONS; the label
// resumes them, or they resume when it is refused or fails. A label that is
// queued or running already is not queued again.
void RunEventScript(const char* pLabel);
// The label of the event asked for or running; null when there is none.
const char* GetEventLabel();
// The events started so far.
uint32_t GetEventCount();

// The area's spell system; its field "ROOT" is rebuilt in P_AREA's pool by every area.
CSpellCastingSystem* GetAreaSpellSystem();

// Requests P_AREA under the current process (P_GAME) with its entry step, on
// an empty MapB and MapT for its labels to fill. An event still pending from
// the area before, and the labels it had queued, are dropped.
void CreateAreaProcess(TaskFunc pEntry);
// What every way of entering clears before the child processes start: the
// hit groups, the screen effects, the local view, the hero's shots and the
// local flags.
void ResetAreaState();
// The first step of every way of entering: ResetAreaState, the child
// processes, the asynchronous engine in P_AREA and the spell fields.
void AreaInit();

// What AreaInit requests, in this order: P_MSG, P_MAP (with P_MAPEDIT when
// editing), P_PLAYER and P_PLAYER2, P_MONS, P_EFFECT.
typedef void (*AreaChildStart)();
constexpr int AREA_CHILD_START_NUM = 5;
// Tests give starters of their own; null gives back the real ones.
void SetAreaChildStarts(const AreaChildStart* pStarts);

// For tools that watch a run: called before the labels of entering an area
// run, and again with bEntered once they have, unless they changed the
// stage; null for none.
typedef void (*AreaEntryHook)(bool bEntered);
void SetAreaEntryHook(AreaEntryHook pHook);

// Steps of P_AREA's task (level 4): the three ways of entering (each then
// gives the child processes a frame), the labels of the way of entering,
// showing the area, then every frame resolving the hits and seeing to the
// labels queued on the asynchronous engine.
void AreaEnterProc(TCB* pTcb);
void AreaRunEnterProc(TCB* pTcb);
void AreaReenterProc(TCB* pTcb);
void AreaRestartProc(TCB* pTcb);
void AreaShowProc(TCB* pTcb);
void AreaMainProc(TCB* pTcb);
