#pragma once

#include <cstdint>

// A ring of a leader's last N poses, which its followers replay. Push writes
// at the write index and moves it on; the pose written k pushes ago lies
// n = N - k slots ahead of the write index, so a follower reading Ahead(n)
// trails its leader by N - n pushes.
template <class Pose, int32_t N>
struct CPoseRing {
	static_assert(N > 0, "a ring holds a pose");

	Pose aPoses[N];
	int32_t nWrite;  // next slot, 0 .. N - 1

	// Every slot the pose, the write index 0.
	void Fill(const Pose& cPose)
	{
		for (Pose& p : aPoses) p = cPose;
		nWrite = 0;
	}
	void Push(const Pose& cPose)
	{
		aPoses[nWrite] = cPose;
		nWrite = (nWrite + 1) % N;
	}
	const Pose& Ahead(int32_t nSlots) const { return aPoses[(nWrite + nSlots) % N]; }
};
