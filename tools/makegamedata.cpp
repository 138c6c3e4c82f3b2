// Makes the game's data folder from the readable sources in gamedata/.
//
//   makegamedata SOURCE_DIR GAME_DIR
//
// Each kind of source lives in its own folder and becomes files under
// GAME_DIR/data (gamedata/README.md describes the sources):
//   messages.txt     data/db/string.db
//   script/X.txt     data/script/X.txt    Shift-JIS, CR LF
//   map/X.txt        data/map/X.map       a layer, or data/map/X.atr, a chip table
//   picture/X.txt    data/X.bmp           pictures; other files there are parts
//   sound/X.txt      data/sound/X.wav
//   music/X.txt      data/bgm/X.mid
// A game folder without save slots gets new games in them and the default
// options.

#include <cstdio>
#include <exception>

#include "tools/gamedata/makegame.h"

int main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: makegamedata SOURCE_DIR GAME_DIR\n");
		return 1;
	}
	try {
		MakeGame(argv[1], argv[2]);
	} catch (const std::exception& error) {
		std::fprintf(stderr, "makegamedata: %s\n", error.what());
		return 1;
	}
	return 0;
}
