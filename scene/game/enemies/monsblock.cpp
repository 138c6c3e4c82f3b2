/*
 * Starts an enemy's second task on the first one's record block.
 */
#include "scene/game/enemies/monsblock.h"

TCB* CreateMonsPartTask(TCB* pTcb, TaskFunc pStep)
{
	TCB* pPart = CreateTask(pStep, MONS_TASK_LEVEL);
	if (pPart) pPart->pUser = pTcb->pUser;
	return pPart;
}
