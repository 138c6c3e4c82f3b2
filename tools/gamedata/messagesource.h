#pragma once

#include <string>

class CSourceText;

// The message database from lines "id<TAB>text": ids are whole numbers, each
// once; "\n" in a text is a line break; texts are stored as Shift-JIS.
// Returns the database file's bytes; throws CSourceError for a bad line.
std::string ConvertMessages(CSourceText source);
