#pragma once

// The debugger output. Texts are Shift-JIS; they reach the terminal as UTF-8.
void PlatformDebugOutput(const char* pSjis);

// A listener that also receives every text unchanged (log files, tests);
// while one is set and quiet is on, nothing is written to the terminal.
typedef void (*PlatformDebugSink)(const char* pSjis, void* pUser);
void PlatformSetDebugSink(PlatformDebugSink pSink, void* pUser, bool bQuiet);
