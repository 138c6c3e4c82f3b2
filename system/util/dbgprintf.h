#pragma once

// Formats with printf conventions into 2,048 bytes (longer texts are cut) and
// writes the text unchanged to the debug output; no line end is added.
void DbgPrintf(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
