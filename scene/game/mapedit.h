#pragma once

struct TCB;

// The map editor P_MAPEDIT, made in every area when the program runs with "EDIT".

// Requests P_MAPEDIT under the current process (P_AREA).
void StartMapEditProcess();
// P_MAPEDIT's entry step.
void MapEditStartProc(TCB* pTcb);
