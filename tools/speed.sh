#!/bin/bash
# Runs the benchmarks a filter names beside BM_FrameMemcpy and prints each
# median as a ratio to the memcpy's median of the same run, on one core.
#
#   tools/speed.sh [-b BUILD_DIR] [-r REPETITIONS] [-c CORE] [FILTER]
#
# FILTER is a benchmark regex (default: the game frame and every stage's
# replay). The stage replays also give their worst frame in microseconds.
set -e
cd "$(dirname "$0")/.."

sBuild=build
nReps=5
nCore=""
while [ $# -gt 0 ]; do
	case "$1" in
	-b) sBuild="$2"; shift 2 ;;
	-r) nReps="$2"; shift 2 ;;
	-c) nCore="$2"; shift 2 ;;
	-*) echo "usage: $0 [-b BUILD_DIR] [-r REPETITIONS] [-c CORE] [FILTER]" >&2; exit 2 ;;
	*) break ;;
	esac
done
sFilter="${1:-GameFrame|StageReplay}"
if ! [ -x "$sBuild/vernoa_bench" ]; then
	echo "$0: build $sBuild first" >&2
	exit 2
fi
# The last core unless one is given: one core, as the game's frame loop has.
[ -n "$nCore" ] || nCore=$(($(nproc) - 1))

command -v jq >/dev/null || { echo "$0: needs jq (tools/deps.sh dev)" >&2; exit 2; }

taskset -c "$nCore" "$sBuild/vernoa_bench" --benchmark_filter="FrameMemcpy|$sFilter" \
	--benchmark_repetitions="$nReps" --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
jq -r '
	def ns: if .time_unit == "us" then .real_time * 1e3 elif .time_unit == "ms" then .real_time * 1e6
		elif .time_unit == "s" then .real_time * 1e9 else .real_time end;
	[.benchmarks[] | select(.aggregate_name == "median")] as $runs
	| ($runs[] | select(.run_name == "BM_FrameMemcpy") | ns) as $memcpy
	| (["benchmark (median of '"$nReps"')", "us", "x memcpy", "worst us"] | @tsv),
	  ($runs[] | [(.run_name | sub("/iterations:1/manual_time"; "")), (ns / 1e3 * 100 | round / 100),
		(ns / $memcpy * 10 | round / 10), (if .worst_us then (.worst_us | round) else "" end)] | @tsv)' |
column -t -s "$(printf '\t')"
