#pragma once

struct TCB;

// The map editor P_MAPEDIT, for runs with "EDIT". Not built yet: both entry
// points do nothing.

// Will request P_MAPEDIT under the current process (P_AREA).
void StartMapEditProcess();
// P_MAPEDIT's entry step.
void MapEditStartProc(TCB* pTcb);
