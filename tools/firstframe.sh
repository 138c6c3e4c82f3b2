#!/bin/bash
# What the first frame costs: `vernoa-run GAME --frames 1` from its start to
# its end, RUNS times on one core, the median of the wall and of the CPU
# time and of its page faults, then the share of its instructions that
# loading BMP pictures takes (CDibImage::LoadBmp) and that of the dynamic
# loader, counted by callgrind.
#
#   tools/firstframe.sh [-b BUILD_DIR] [-r RUNS] [-c CORE] [-g GAME_DIR]
set -e
cd "$(dirname "$0")/.."

sBuild=build
nRuns=20
nCore=""
sGame=""
while [ $# -gt 0 ]; do
	case "$1" in
	-b) sBuild="$2"; shift 2 ;;
	-r) nRuns="$2"; shift 2 ;;
	-c) nCore="$2"; shift 2 ;;
	-g) sGame="$2"; shift 2 ;;
	*) echo "usage: $0 [-b BUILD_DIR] [-r RUNS] [-c CORE] [-g GAME_DIR]" >&2; exit 2 ;;
	esac
done
sGame="${sGame:-$sBuild/game}"
[ -x "$sBuild/vernoa-run" ] && [ -d "$sGame" ] || { echo "$0: build $sBuild first" >&2; exit 2; }
[ -n "$nCore" ] || nCore=$(($(nproc) - 1))
sTmp=$(mktemp -d)
trap 'rm -rf "$sTmp"' EXIT

for r in $(seq "$nRuns"); do
	rm -rf "$sTmp/game" && cp -r "$sGame" "$sTmp/game"
	/usr/bin/time -f "%e %U %S %R" -a -o "$sTmp/times" taskset -c "$nCore" "$sBuild/vernoa-run" "$sTmp/game" --frames 1 \
		--log /dev/null >/dev/null 2>&1
done
sort -n "$sTmp/times" | awk '{ w[NR] = $1 } END { printf "wall: median %.1f ms of %d runs\n", w[int((NR + 1) / 2)] * 1000, NR }'
awk '{ print $2 + $3 }' "$sTmp/times" | sort -n | awk '{ c[NR] = $1 } END { printf "CPU: median %.1f ms\n", c[int((NR + 1) / 2)] * 1000 }'
awk '{ print $4 }' "$sTmp/times" | sort -n | awk '{ f[NR] = $1 } END { printf "page faults: median %d\n", f[int((NR + 1) / 2)] }'

rm -rf "$sTmp/game" && cp -r "$sGame" "$sTmp/game"
valgrind --tool=callgrind --callgrind-out-file="$sTmp/cg.out" "$sBuild/vernoa-run" "$sTmp/game" --frames 1 \
	--log /dev/null >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$sTmp/cg.out" 2>/dev/null | awk '
	/PROGRAM TOTALS/ { gsub(",", "", $1); nAll = $1 }
	/CDibImage::LoadBmp\(char const\*\) \[/ { gsub(",", "", $1); nBmp = $1 }
	/rtld.c:_dl_start / { gsub(",", "", $1); nLoader = $1 }
	END { printf "instructions: %.1fM, BMP loading %.0f%%, the dynamic loader %.0f%%\n", nAll / 1e6,
		100 * nBmp / nAll, 100 * nLoader / nAll }'
