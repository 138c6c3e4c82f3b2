#pragma once

// Debug-heap switches. Linux has no debug heap, so they do nothing; a build
// with AddressSanitizer already reports leaked blocks at exit.
void DbgEnableLeakCheck();
void DbgMemMarkStart();
void DbgMemMarkEnd();
void DbgMemReport();
void DbgBreakAtAlloc(long nAlloc);
