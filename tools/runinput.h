#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

class CReplayTape;
struct PlatformCursor;

// The runner's input file: a line a run of frames,
//
//   COUNT WORD [mouse X Y [left] [right]] [keys KEY...]
//
// COUNT WORD go to the replay tape. "mouse" puts the pointer on the screen
// pixel (X, Y) with the buttons named held for the run's frames; a run
// without it leaves the pointer where it was, no button held. "keys" holds
// keys for the run's frames, named as the scripts name them ("f2",
// "control", "shift", "numPad0", ...) or by their upper-case letter or digit.
class CRunInput {
public:
	// The tape gets the words; on failure error names the file and the line.
	bool LoadFile(const char* pPath, CReplayTape& tape, std::string& error);
	// The key and cursor readers of the platform read this input from now on.
	void Install();
	void Uninstall();
	// The frame the readers answer for, from 1; 0 before the first.
	void SetFrame(uint32_t nFrame);

private:
	struct Run {
		uint32_t nEnd;  // the frame after the run's last
		int32_t nX, nY;
		bool bLeft, bRight;
		std::bitset<256> keys;
	};

	// The run of the frame, found once a frame: the readers are asked for every key.
	const Run* FindRun() const;
	static bool ReadKey(int nKey, void* pUser);
	static void ReadCursor(void* pWindow, PlatformCursor* pCursor, void* pUser);

	std::vector<Run> runs_;
	uint32_t nFrame_ = 0;
	const Run* pCurrent_ = nullptr;
};
