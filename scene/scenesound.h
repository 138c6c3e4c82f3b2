#pragma once

// Sound slots of the front-end scenes and the options window; the start-up
// script loads them.
constexpr int SE_TITLE = 0;       // the title's loop
constexpr int SE_LOGO = 1;
constexpr int SE_CANCEL = 2;      // also the options window's toggle
constexpr int SE_LOGO_FALL = 3;
constexpr int SE_CONFIRM = 5;
constexpr int SE_CURSOR = 13;
constexpr int SE_ADJUST = 15;     // left and right in the options window
