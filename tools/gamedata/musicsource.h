#pragma once

#include <string>

class CSourceText;

// A piece written as note lists, a source that begins with "music TITLE" (the
// statements are listed in gamedata/README.md), as a standard MIDI file.
// Every part must fill the piece's bars exactly, so it loops on a bar line.
// Throws CSourceError for a bad statement or note.
std::string ComposeMusic(CSourceText source);
