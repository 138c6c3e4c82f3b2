#pragma once

// Events broadcast to every process (BroadcastEvent). Inside an area the
// area casts each one as the spell of the same number on its field "ROOT".
constexpr int GAME_EVENT_PLAYER_DEAD = 50;     // the dead hero has lain its time
constexpr int GAME_EVENT_GAME_END = 51;        // "@AREA" "EXIT": data points at the 32-bit code
constexpr int GAME_EVENT_GOLD = 66;            // gold changed
constexpr int GAME_EVENT_ITEM = 67;            // the owned or selected items changed
constexpr int GAME_EVENT_ITEM_COUNT = 68;      // bombs or arrows changed
constexpr int GAME_EVENT_LIFE = 69;            // life or its maximum changed
constexpr int GAME_EVENT_ITEM_GET = 70;        // an important item was taken
constexpr int GAME_EVENT_PLAYER_DYING = 80;    // the hero starts dying
constexpr int GAME_EVENT_ITEM_POSE = 81;       // an item-get pose starts
constexpr int GAME_EVENT_ITEM_POSE_END = 82;   // the pose ends
