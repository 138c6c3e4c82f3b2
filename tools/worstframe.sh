#!/bin/bash
# The longest frames of each replay case named (default: those of
# bench/stagecases.txt, a case for each stage), loading included. Each case
# plays RUNS times headless from its recorded input on a fresh copy of its
# game folder; a frame's time is its least over the runs (a frame the
# machine took the core from would count otherwise). Given are the first
# frame (the start-up script loads the pictures there) and the worst of the
# later ones with its frame and the share of its instructions spent loading
# BMP pictures (CDibImage::LoadBmp), counted by callgrind.
#
#   tools/worstframe.sh [-b BUILD_DIR] [-r RUNS] [-c CORE] [CASE...]
set -e
cd "$(dirname "$0")/.."

sBuild=build
nRuns=3
nCore=""
while [ $# -gt 0 ]; do
	case "$1" in
	-b) sBuild="$2"; shift 2 ;;
	-r) nRuns="$2"; shift 2 ;;
	-c) nCore="$2"; shift 2 ;;
	-*) echo "usage: $0 [-b BUILD_DIR] [-r RUNS] [-c CORE] [CASE...]" >&2; exit 2 ;;
	*) break ;;
	esac
done
[ $# -gt 0 ] || set -- $(grep -v '^#' bench/stagecases.txt)
[ -n "$nCore" ] || nCore=$(($(nproc) - 1))
for t in "$sBuild/vernoa-replay" "$sBuild/vernoa-run"; do
	[ -x "$t" ] || { echo "$0: build $sBuild first" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "$0: needs valgrind" >&2; exit 2; }
sBuild=$(cd "$sBuild" && pwd)
sTmp=$(mktemp -d)
trap 'rm -rf "$sTmp"' EXIT

# Runs frames 1 to N of the prepared case on a fresh copy of its folder,
# with the runner's further arguments.
Run()
{
	local nFrames="$1"
	shift
	rm -rf "$sTmp/game" && cp -r "$sGame" "$sTmp/game"
	"$@" "$sBuild/vernoa-run" "$sTmp/game" --frames "$nFrames" "${aCaseArgs[@]}" --log /dev/null >/dev/null 2>&1
}

# The instructions of frames 1 to N in the update and the draw, and those
# in loading BMP pictures among them, into nAll and nBmp.
Instructions()
{
	Run "$1" valgrind --tool=callgrind --callgrind-out-file="$sTmp/cg.out" --toggle-collect='AppUpdate()' \
		--toggle-collect='AppDraw()'
	callgrind_annotate --inclusive=yes "$sTmp/cg.out" 2>/dev/null | awk '
		/PROGRAM TOTALS/ { gsub(",", "", $1); nAll = $1 }
		/CDibImage::LoadBmp\(char const\*\) \[/ { gsub(",", "", $1); nBmp = $1 }
		END { printf "%.0f %.0f\n", nAll, nBmp }' >"$sTmp/counts"
	read -r nAll nBmp <"$sTmp/counts"
}

printf "%-16s %7s %10s %10s %9s %10s\n" case frames "first ms" "worst ms" "at frame" "BMP share"
for sCase in "$@"; do
	sDir="$PWD/tests/replay/$sCase"
	[ -f "$sDir/case.txt" ] || { echo "$0: no case $sCase" >&2; exit 2; }
	"$sBuild/vernoa-replay" "$sBuild" "$sDir" --prepare || { echo "$0: cannot prepare $sCase" >&2; exit 1; }
	sGame="$sBuild/replay/$sCase/game"
	nFrames=$(awk '$1 == "frames" { print $2 }' "$sDir/case.txt")
	sArgs=$(awk '$1 == "args" { $1 = ""; sub(/^ /, ""); print }' "$sDir/case.txt")
	aCaseArgs=()
	[ -f "$sDir/input.txt" ] && aCaseArgs+=(--input "$sDir/input.txt")
	[ -n "$sArgs" ] && aCaseArgs+=(--args "$sArgs")
	for r in $(seq "$nRuns"); do
		rm -rf "$sTmp/game" && cp -r "$sGame" "$sTmp/game"
		taskset -c "$nCore" "$sBuild/vernoa-run" "$sTmp/game" --frames "$nFrames" "${aCaseArgs[@]}" --log /dev/null \
			--times "$sTmp/times.$r" >/dev/null 2>&1 || { echo "$0: $sCase did not run" >&2; exit 1; }
	done
	paste "$sTmp"/times.* | awk '{
		m = $1; for (i = 2; i <= NF; ++i) if ($i < m) m = $i
		if (NR == 1) first = m; else if (m > w) { w = m; f = NR } } END { print first, f, w }' >"$sTmp/worst"
	read -r nFirst nFrame nWorst <"$sTmp/worst"
	Instructions $((nFrame - 1))
	nAllBefore=$nAll
	nBmpBefore=$nBmp
	Instructions "$nFrame"
	awk -v c="$sCase" -v n="$nFrames" -v s="$nFirst" -v w="$nWorst" -v f="$nFrame" -v a=$((nAll - nAllBefore)) \
		-v b=$((nBmp - nBmpBefore)) \
		'BEGIN { printf "%-16s %7d %10.2f %10.2f %9d %9.0f%%\n", c, n, s / 1e6, w / 1e6, f, (a > 0 ? 100 * b / a : 0) }'
	rm -f "$sTmp"/times.*
done
