#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <thread>

// What a soak looks for in a headless run, written to the debug output:
//
//   area STAGE LABEL state HASH pools NAME=BYTES...
//       once the labels of entering an area have run: the stage, its label,
//       a hash of what those labels read as they began (the stage flags and
//       variables, the game's flags, keys, doors and items) and of the
//       meshes in the kernel's banks (an earlier stage may have left them in
//       GLOBAL's pool), then the bytes in use in each process's pool, in the
//       order the kernel walks them;
//   event LABEL has run for 10000 frames
//       once for an event that has not ended after that many frames.
//
// A frame that has run for a second on the processor is a hang, and so is
// one held for five (running, or blocked on a file or a lock), not counting
// the time it waited for the processors of a busy machine; the frames
// before the first area's entry (the start-up's loading) aside. "frame N
// has run for over 1000 ms" or "frame N has been held for over 5000 ms"
// goes to the error output and the run is aborted where it stands, so a
// sanitizer shows where.
class CRunWatch {
public:
	static constexpr long EVENT_FRAME_LIMIT = 10000;
	static constexpr int64_t FRAME_RUN_MS_LIMIT = 1000;
	static constexpr int64_t FRAME_HELD_MS_LIMIT = 5000;

	CRunWatch() = default;
	CRunWatch(const CRunWatch&) = delete;
	CRunWatch& operator=(const CRunWatch&) = delete;
	~CRunWatch() { Stop(); }

	void Start();
	// After frame nFrame's update and draw.
	void EndFrame(long nFrame);
	void Stop();

private:
	static void OnAreaEntry(bool bEntered);
	void Guard();

	long nEventStart_ = 0;  // the frame the event seen last was first seen in
	uint32_t nEventCount_ = 0;
	bool bEventSeen_ = false;
	std::atomic<bool> bArmed_{false};  // from the end of the frame that entered the first area
	std::atomic<long> nLastFrame_{0};  // the last frame ended
	std::atomic<int64_t> nLastEndMs_{0};
	std::atomic<bool> bStop_{false};
	pthread_t runner_ = {};
	pid_t nRunnerThread_ = 0;
	std::thread guard_;
};
