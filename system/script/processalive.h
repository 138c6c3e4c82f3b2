#pragma once

class CProcess;

// True when the process is in the kernel's tree now.
bool IsProcessAlive(const CProcess* pProcess);
