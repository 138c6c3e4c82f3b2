#pragma once

// The sound slots that the start-up script fills ("@GOS SOUND LOAD"), one
// name a slot: for what the slot means to the enemies and their attackers,
// else for what its wave sounds like.
constexpr int SE_RAIN = 0;        // looped under the title
constexpr int SE_CHIME = 1;
constexpr int SE_BLIP_DOWN = 2;   // two falling blips: cancel, a window opens or closes
constexpr int SE_WHISTLE = 3;     // a falling whistle over a rush
constexpr int SE_ARPEGGIO = 4;    // a falling arpeggio
constexpr int SE_CHIRP = 5;       // a rising chirp: confirm
constexpr int SE_STEP = 6;
constexpr int SE_SWISH = 7;
constexpr int SE_BEAM = 8;
constexpr int SE_HURT = 9;
constexpr int SE_HIT = 10;        // a hit that leaves an enemy alive
constexpr int SE_KILL = 11;       // also a boomerang's stun and a slime's split
constexpr int SE_BOSS_HIT = 12;   // a hit or the death of some bosses
constexpr int SE_BLIP = 13;       // one short blip
constexpr int SE_CLINK = 14;      // a blow that does nothing
constexpr int SE_TICK = 15;       // two quick high notes
constexpr int SE_RUMBLE = 16;
constexpr int SE_FANFARE = 17;
constexpr int SE_BUZZ = 18;       // a low buzz
constexpr int SE_COIN = 19;
constexpr int SE_DING = 20;
constexpr int SE_CRASH = 21;      // breaking, explosions and smoke
constexpr int SE_GRIND = 22;      // a grinding slide
constexpr int SE_WHIRL = 24;
constexpr int SE_SPLASH = 25;
constexpr int SE_SPARKLE = 26;    // a rising sparkle
constexpr int SE_FLASH = 27;
constexpr int SE_MAGIC = 28;
constexpr int SE_WOBBLE = 29;     // a dark wobble
constexpr int SE_RUSTLE = 30;
constexpr int SE_DROP = 31;       // a long falling tone
constexpr int SE_JUMP = 32;
