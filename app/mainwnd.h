#pragma once

// The program's main function and its window: command line, window, the
// message loop that drives the frame step.

constexpr int APP_CLIENT_W = 320;
constexpr int APP_CLIENT_H = 240;
extern const char* const APP_NAME;  // caption of the window

int AppMain(const char* pCmdLine);
int CreateAppWindow(int nClientW, int nClientH, const char* pCaption);
// Takes at most one event and the frame timer's tick; 0 once the window is gone.
int PumpMessage();
void ParseCommandLine(const char* pCmdLine);
void CloseAppWindow();
