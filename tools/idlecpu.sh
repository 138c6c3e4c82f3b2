#!/bin/bash
# Starts the built game in a fresh Xvfb, lets it settle, and prints the CPU
# time it uses over a while as a percentage of one core, for the whole process
# and for each of its threads, and the X server's share beside it.
#
#   tools/idlecpu.sh [-d DISPLAY_NUMBER] [-w SECONDS] [-s SECONDS] [-b BUILD_DIR] [-g GAME_DIR] [-- GAME_ARGS...]
#
# The game runs in BUILD_DIR/game unless GAME_DIR is given (a replay case's
# folder, build/replay/CASE/game, starts where the case starts); -w is the
# time it is given to settle before the measurement (3 seconds).
set -e
cd "$(dirname "$0")/.."

nDisplay=""
nSeconds=10
nSettle=3
sBuild=build
sGame=""
while [ $# -gt 0 ]; do
	case "$1" in
	-d) nDisplay="$2"; shift 2 ;;
	-s) nSeconds="$2"; shift 2 ;;
	-w) nSettle="$2"; shift 2 ;;
	-b) sBuild="$2"; shift 2 ;;
	-g) sGame="$2"; shift 2 ;;
	--) shift; break ;;
	*) echo "usage: $0 [-d DISPLAY_NUMBER] [-w SECONDS] [-s SECONDS] [-b BUILD_DIR] [-g GAME_DIR] [-- GAME_ARGS...]" >&2; exit 2 ;;
	esac
done
sGame="${sGame:-$sBuild/game}"
if ! [ -x "$sBuild/vernoa" ] || ! [ -d "$sGame" ]; then
	echo "$0: build $sBuild first" >&2
	exit 2
fi
sGame=$(cd "$sGame" && pwd)
sBinary=$(cd "$sBuild" && pwd)/vernoa

InUse()
{
	[ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ]
}
if [ -z "$nDisplay" ]; then
	nDisplay=90
	while InUse "$nDisplay"; do nDisplay=$((nDisplay + 1)); done
elif InUse "$nDisplay"; then
	echo "$0: display :$nDisplay is in use" >&2
	exit 1
fi

nXvfb=""
nGame=""
# The game runs in a process group of its own, with what it starts (a message box).
StopGroup()
{
	[ -n "$1" ] || return 0
	kill -TERM -- "-$1" 2>/dev/null || return 0
	for _ in $(seq 20); do
		kill -0 -- "-$1" 2>/dev/null || break
		sleep 0.1
	done
	kill -KILL -- "-$1" 2>/dev/null || true
	wait "$1" 2>/dev/null || true
}
Stop()
{
	StopGroup "$nGame"
	StopGroup "$nXvfb"
}
trap Stop EXIT

setsid Xvfb ":$nDisplay" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
nXvfb=$!
for _ in $(seq 50); do
	[ -e "/tmp/.X11-unix/X$nDisplay" ] && break
	sleep 0.1
done
if ! [ -e "/tmp/.X11-unix/X$nDisplay" ] || ! kill -0 "$nXvfb" 2>/dev/null; then
	echo "$0: Xvfb :$nDisplay did not start" >&2
	exit 1
fi

# Without a sound card SDL's dummy device plays, so the mixing still runs.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
(cd "$sGame" && DISPLAY=":$nDisplay" exec setsid "$sBinary" "$@") >/dev/null 2>&1 &
nGame=$!
sleep "$nSettle"
kill -0 "$nGame" 2>/dev/null || { echo "$0: the game ended early" >&2; exit 1; }
if [ -n "$(cat /proc/"$nGame"/task/*/children 2>/dev/null)" ]; then
	echo "$0: the game waits on a message box" >&2
	exit 1
fi

# Fields 14 and 15 after the command name: user and system clock ticks.
Ticks()
{
	sed 's/^.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'
}
Name()
{
	cat "$1/comm" 2>/dev/null
}

declare -A startThread
for t in "/proc/$nGame/task/"*; do startThread[$t]=$(Ticks "$t/stat"); done
nGameStart=$(Ticks "/proc/$nGame/stat")
nXvfbStart=$(Ticks "/proc/$nXvfb/stat")
nWallStart=$(date +%s%N)
sleep "$nSeconds"
nGameEnd=$(Ticks "/proc/$nGame/stat")
nXvfbEnd=$(Ticks "/proc/$nXvfb/stat")
nWallEnd=$(date +%s%N)
sThreads=""
for t in "/proc/$nGame/task/"*; do
	nEnd=$(Ticks "$t/stat")
	[ -n "$nEnd" ] || continue
	sThreads+="${startThread[$t]:-0} $nEnd $(Name "$t")"$'\n'
done

nHz=$(getconf CLK_TCK)
Percent()
{
	awk -v a="$1" -v b="$2" -v hz="$nHz" -v ns="$((nWallEnd - nWallStart))" \
		'BEGIN { printf "%.1f%%", 100 * (b - a) / hz / (ns / 1e9) }'
}

echo "vernoa: $(Percent "$nGameStart" "$nGameEnd") of one core over $nSeconds s on :$nDisplay"
while read -r nA nB sName; do
	[ -n "$sName" ] && echo "  thread $sName: $(Percent "$nA" "$nB")"
done <<<"$sThreads"
echo "Xvfb: $(Percent "$nXvfbStart" "$nXvfbEnd")"
echo "vernoa's resident memory: $(awk '/^VmRSS/ { printf "%.1f MB", $2 / 1024 }' "/proc/$nGame/status")"
