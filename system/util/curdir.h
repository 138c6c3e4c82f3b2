#pragma once

// The working directory as Shift-JIS text of at most 260 characters, without
// a trailing '/'; the root gives "" so that "%s/%s" still names "/file".
// The text lives in a module buffer that the next call overwrites.
const char* GetCurDir();
