#include "system/goscmd.h"

#include "system/control/controlid.h"
#include "system/control/inputmap.h"
#include "system/meshbank.h"
#include "system/script/scriptcore/scrword.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"

const CProcessHooks GLOBAL_HOOKS = {&GosFindCmd, nullptr, nullptr};

namespace {

// One "@GOS" form: words 1 and 2, and what it does with the words after them.
struct GosRow {
	const char* pWord1;
	const char* pWord2;
	int (*pRun)(const CmdDat& cmd);  // 1 when carried out, 0 for a syntax error
};

int32_t Number(const CmdDat& cmd, int n)
{
	return ScrReadInt(cmd.Token(n));
}

const GosRow GOS_ROWS[] = {
	{"MUSIC", "LOAD", [](const CmdDat& c) { gBgm.Load(c.Token(3)); return 1; }},
	{"MUSIC", "PLAY", [](const CmdDat& c) { gBgm.Play(!ScrIsWord(c.Token(3), "ONCE")); return 1; }},
	{"MUSIC", "STOP", [](const CmdDat&) { gBgm.Stop(); return 1; }},
	{"SOUND", "LOAD", [](const CmdDat& c) { gDSound.LoadWave(Number(c, 3), c.Token(4)); return 1; }},
	// Without "LOOP" the slot keeps the loop flag it had.
	{"SOUND", "PLAY",
		[](const CmdDat& c) {
			if (ScrIsWord(c.Token(4), "LOOP")) gDSound.SetLoop(Number(c, 3), DSOUND_LOOP_ON);
			gDSound.Play(Number(c, 3));
			return 1;
		}},
	{"SOUND", "STOP", [](const CmdDat& c) { gDSound.Stop(Number(c, 3)); return 1; }},
	{"TEXTURE", "LOAD", [](const CmdDat& c) { LoadTexture(Number(c, 3), c.Token(4)); return 1; }},
	{"TEXTURE8", "LOAD", [](const CmdDat& c) { LoadTexture8(Number(c, 3), c.Token(4)); return 1; }},
	{"MESH", "LOAD", [](const CmdDat& c) { LoadMeshBank(Number(c, 3), c.Token(4)); return 1; }},
	// An unknown control name fails the line and binds nothing.
	{"INPUTMAP", "KEYBORD", [](const CmdDat& c) { return InputMapBindKey(c.Token(3), c.Token(4)) ? 1 : 0; }},
	// A button outside 0..10 is reported and binds nothing, but the line is carried out.
	{"INPUTMAP", "JOYSTICK",
		[](const CmdDat& c) {
			if (GetCtlId(c.Token(4)) < 0) return 0;
			InputMapBindButton(c.Token(3), c.Token(4));
			return 1;
		}},
};

// The script runs with GLOBAL current, so PauseProcess alone never stops a pass;
// when the named process is the one whose tasks are running, its pass ends
// after this task as for a process pausing itself. Another pool ignores the request.
void PauseFromScript(const char* pName)
{
	PauseProcess(pName);
	CProcess* pProcess = CProcess::FindProcess(pName);
	if (pProcess && pProcess->IsPaused()) pProcess->cTaskPool.RequestStop(0);
}

// A process command: its section word and what it does with the process named by word 1.
struct ProcessRow {
	const char* pWord;
	void (*pRun)(const char* pName);
};

const ProcessRow PROCESS_ROWS[] = {
	{"@P_PAUSE", &PauseFromScript},
	// A script's resume ends every cause: an event's label resumes the hero and the enemies with it.
	{"@P_RESUME", [](const char* pName) { ResumeProcess(pName, PAUSE_ALL); }},
};

bool IsGosLine(const CmdDat& cmd)
{
	return ScrHasPrefix(cmd.szToken0, "@GO");
}

bool IsProcessLine(const CmdDat& cmd)
{
	return ScrHasPrefix(cmd.szToken0, "@P_");
}

CGosCmd gGosCmd;
CProcessCmd gProcessCmd;

}  // namespace

CSectionCmd* CGosCmd::Match(CExecCmdPrm* pPrm)
{
	return IsGosLine(pPrm->CmdDat) ? this : nullptr;
}

int CGosCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	for (const GosRow& row : GOS_ROWS)
		if (ScrIsWord(cmd.szToken1, row.pWord1) && ScrIsWord(cmd.szToken2, row.pWord2)) return row.pRun(cmd);
	return 0;
}

CSectionCmd* CProcessCmd::Match(CExecCmdPrm* pPrm)
{
	return IsProcessLine(pPrm->CmdDat) ? this : nullptr;
}

int CProcessCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	for (const ProcessRow& row : PROCESS_ROWS) {
		if (!ScrIsWord(cmd.szToken0, row.pWord)) continue;
		row.pRun(cmd.szToken1);
		return 1;
	}
	return 0;
}

ScrFormWords GosFormWords(size_t n)
{
	return ScrRowForm(GOS_ROWS, n);
}

const char* ProcessCommandWord(size_t n)
{
	return ScrRowWord(PROCESS_ROWS, n);
}

CSectionCmd* GosFindCmd(CmdDat* pCmd)
{
	if (IsGosLine(*pCmd)) return &gGosCmd;
	if (IsProcessLine(*pCmd)) return &gProcessCmd;
	return nullptr;
}
