#pragma once

#include <cstdint>

// Reports of script failures on the debug output, framed by lines of 45 "@".

// A word too long for its token field.
void ScrReportProblems();
void ScrReportLabelNotFound(const char* pDir, const char* pFile, const char* pLabel);
// "pDir/pFile(pWhere) : pWhat", for a failure named by a label or a word.
void ScrReportAt(const char* pDir, const char* pFile, const char* pWhere, const char* pWhat);
void ScrReportSyntaxError(const char* pDir, const char* pFile, int32_t nLine);
// A line that its handler refused while the script goes on: the syntax error
// of the line being dispatched (nothing when there is none).
void ScrReportRefusedLine();
// A run that carried out nLines lines without waiting or ending; nLine is the line it stopped at.
void ScrReportRunaway(const char* pDir, const char* pFile, int32_t nLine, int32_t nLines);

// A content error that ends the program: names the script line, then exits
// with EXIT_FAILURE.
[[noreturn]] void ScrFatal(const char* pFile, int32_t nLine, const char* pFormat, ...)
	__attribute__((format(printf, 3, 4)));
// The same for the line being dispatched (nothing named when there is none).
[[noreturn]] void ScrFatalInLine(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
