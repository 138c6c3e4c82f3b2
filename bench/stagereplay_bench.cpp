#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The cases of bench/stagecases.txt, a line each; # starts a comment.
std::vector<std::string> StageCases()
{
	std::vector<std::string> cases;
	std::ifstream in(STAGE_CASES_PATH);
	for (std::string line; std::getline(in, line);)
		if (!line.empty() && line[0] != '#') cases.push_back(line);
	return cases;
}

// The seconds of every frame of one run of the case, update and draw, as the
// runner measured them; empty when the case could not run or failed.
std::vector<double> PlayCase(const std::string& name)
{
	const std::string build = VERNOA_BUILD_DIR;
	const std::string times = build + "/replay/" + name + "/times.txt";
	const std::string command = build + "/vernoa-replay " + build + " " + REPLAY_CASES_DIR + "/" + name +
		" --times " + times + " >/dev/null";
	if (std::system(command.c_str()) != 0) return {};
	std::vector<double> seconds;
	std::ifstream in(times);
	for (long long nNanoseconds = 0; in >> nNanoseconds;) seconds.push_back(nNanoseconds * 1e-9);
	return seconds;
}

// One iteration plays the whole case headless from its recorded input; its
// time is the mean frame, so it compares with BM_FrameMemcpy. worst_us is
// the longest frame, loading included.
void BM_StageReplay(benchmark::State& state, const std::string& name)
{
	double fWorst = 0;
	double nFrames = 0;
	for (auto _ : state) {
		const std::vector<double> seconds = PlayCase(name);
		if (seconds.empty()) {
			state.SkipWithError("the case failed");
			break;
		}
		double fSum = 0;
		for (double f : seconds) fSum += f;
		fWorst = std::max(fWorst, *std::max_element(seconds.begin(), seconds.end()));
		nFrames = (double)seconds.size();
		state.SetIterationTime(fSum / nFrames);
	}
	state.counters["worst_us"] = fWorst * 1e6;
	state.counters["frames"] = nFrames;
}

const bool gbRegistered = [] {
	for (const std::string& name : StageCases())
		benchmark::RegisterBenchmark(("BM_StageReplay/" + name).c_str(), BM_StageReplay, name)
			->UseManualTime()
			->Iterations(1)
			->Unit(benchmark::kMicrosecond);
	return true;
}();

}  // namespace
