#pragma once

// Writes the process tree to the debug output in the order the kernel walks
// it at every level, one line a process: "process " with its depth in two
// blanks a level, its name, "paused" or "running" and "hidden" or "shown".
// The lines follow a heading "process tree TITLE".
void DbgPrintProcessTree(const char* pTitle);
