#pragma once

// One reporter for every check of the engine: it writes the expression text,
// source file and line to the debug output and returns, so the caller goes on
// with the outcome it states. Checks stay on in every build type.
void GosAssertFailed(const char* pExpr, const char* pFile, int nLine);

#define GOS_ASSERT(e) ((e) ? (void)0 : GosAssertFailed(#e, __FILE__, __LINE__))

// The same check as a value: e, evaluated once, reported as GOS_ASSERT reports
// it when false, and its truth yielded, so a caller backs out in one line:
//	if (!GOS_VERIFY(sizeof(CBat)<GOS.GetContext()->GetTcbWorkSize())) return;
#define GOS_VERIFY(e) ((e) ? true : (GosAssertFailed(#e, __FILE__, __LINE__), false))

// Tests replace the reporter's listener to see which checks fired.
typedef void (*GosAssertHook)(const char* pExpr, const char* pFile, int nLine, void* pUser);
void GosSetAssertHook(GosAssertHook pHook, void* pUser);
