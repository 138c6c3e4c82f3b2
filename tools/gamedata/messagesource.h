#pragma once

#include <string>

class CSourceText;

// The message database from lines "id<TAB>text": ids are whole numbers, each
// once; a text is one line of the message window, at most 29 bytes in the
// Shift-JIS it is stored as.
// Returns the database file's bytes; throws CSourceError for a bad line.
std::string ConvertMessages(CSourceText source);
