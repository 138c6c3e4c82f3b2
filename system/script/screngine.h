#pragma once

#include <cstddef>
#include <cstdint>

#include "system/script/scriptcore/basiccmd.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/scriptcore/scrcom.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrtext.h"

constexpr int SCR_LABELNAME_SIZE = 50;
// Lines one run may carry out: far more than any script runs between two waits,
// so a run that uses them up is a loop that never waits.
constexpr int32_t SCR_RUN_LINE_MAX = 100000;

// What both script engines share: the core, the two chains headed by the
// engine's own "@XXX" and basic resolver, and the parameter each line gets.
class CScrEngine {
public:
	// Points the chain heads at the engine's own members; called once, before members are added.
	void Init();
	void AddCommand(CScrCom* pCom);
	void AddFlag(CScrFlag* pFlag);

	const char* GetFileName() const { return szFileName_; }
	const char* GetLabelName() const { return szLabelName_; }

protected:
	CScrEngine();
	~CScrEngine() = default;
	CScrEngine(const CScrEngine&) = delete;
	CScrEngine& operator=(const CScrEngine&) = delete;

	// A label the core may search for: non-empty and beginning with "*".
	static bool IsLabel(const char* pLabel);
	void ClearNames();
	void SetNames(const ScrTextBuff* pBuff, const char* pLabel);
	// The next command line into cExecCmdPrm_; 0 at the end of the text.
	int ReadCommand();
	// Starts the line count of one run: a synchronous run, or one frame step.
	void BeginRun() { nRunLines_ = 0; }
	// Counts the line read last; false, reported, when the run has carried out its SCR_RUN_LINE_MAX lines.
	bool CountLine();
	// Runs the line read last: the result of the command that took it, or 0.
	int DispatchCommand(int32_t nUser);
	static void ReportLabelNotFound(const ScrTextBuff* pBuff, const char* pLabel);
	void ReportSyntaxError() const;

	char szFileName_[SCR_FILENAME_SIZE];
	char szLabelName_[SCR_LABELNAME_SIZE];
	CScriptCore cScriptCore_;
	CScrFlag* pScrFlag_;
	CScrFlagBasic cScrFlagBasic_;
	CScrCom* pScrCom_;
	CScrComBasic cScrComBasic_;
	CExecCmdPrm cExecCmdPrm_;
	int32_t nRunLines_;
};
