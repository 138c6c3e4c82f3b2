#!/bin/bash
# Starts the built game in a fresh Xvfb with its window focused (where the
# keys that xdotool presses go), lets it settle, and prints
# the CPU time it uses over a while as a percentage of one core, for the
# whole process, its main thread and the sound's, with the X server's share
# and the game's resident memory; with -r, RUNS times and the medians.
#
#   tools/idlecpu.sh [-d DISPLAY_NUMBER] [-w SECONDS] [-s SECONDS] [-r RUNS] [-b BUILD_DIR]
#                    [-g GAME_DIR | -c CASE] [-f SOUNDFONT] [-- GAME_ARGS...]
#
# The game runs in a fresh copy of BUILD_DIR/game, or of GAME_DIR. With -c
# it runs in the replay case's prepared folder (tests/replay/CASE, as
# vernoa-replay --prepare leaves it) and is played the case's recorded
# input through xdotool at 70 frames a second from the moment its window
# shows, as a person at the keyboard would (the timing is a person's, not
# the replay's exact frames): -c ruin-giant fights the giant in its hall, the
# busiest stage. -w is the time it is given to settle before the measurement
# (6 seconds). -f makes SOUNDFONT (a file of /usr/share/sounds/sf2) the
# only General MIDI soundfont the game finds, in a mount namespace of its
# own (as root): the figures depend on the soundfont.
set -e
cd "$(dirname "$0")/.."

nDisplay=""
nSeconds=10
nSettle=6
nRuns=1
sBuild=build
sGame=""
sCase=""
sFont=""
aArgs=("$@")
while [ $# -gt 0 ]; do
	case "$1" in
	-d) nDisplay="$2"; shift 2 ;;
	-s) nSeconds="$2"; shift 2 ;;
	-w) nSettle="$2"; shift 2 ;;
	-r) nRuns="$2"; shift 2 ;;
	-b) sBuild="$2"; shift 2 ;;
	-g) sGame="$2"; shift 2 ;;
	-c) sCase="$2"; shift 2 ;;
	-f) sFont="$2"; shift 2 ;;
	--) shift; break ;;
	*) echo "usage: $0 [-d DISPLAY_NUMBER] [-w SECONDS] [-s SECONDS] [-r RUNS] [-b BUILD_DIR]" \
		"[-g GAME_DIR | -c CASE] [-f SOUNDFONT] [-- GAME_ARGS...]" >&2; exit 2 ;;
	esac
done
SF2=/usr/share/sounds/sf2
if [ -n "$sFont" ] && [ -z "$IDLECPU_FONT_DIR" ]; then
	[ -f "$SF2/$sFont" ] || { echo "$0: no $SF2/$sFont" >&2; exit 2; }
	IDLECPU_FONT_DIR=$(mktemp -d)
	export IDLECPU_FONT_DIR
	unshare -m --propagation private "$0" "${aArgs[@]}" || nCode=$?
	rmdir "$IDLECPU_FONT_DIR"
	exit "${nCode:-0}"
fi
if [ -n "$sFont" ]; then
	mount --bind "$SF2" "$IDLECPU_FONT_DIR" && mount -t tmpfs none "$SF2" &&
		ln -s "$IDLECPU_FONT_DIR/$sFont" "$SF2/$sFont" || { echo "$0: cannot hide the other soundfonts" >&2; exit 1; }
fi

if ! [ -x "$sBuild/vernoa" ]; then
	echo "$0: build $sBuild first" >&2
	exit 2
fi
sTmp=$(mktemp -d)
trap 'rm -rf "$sTmp"' EXIT
if [ -n "$sCase" ]; then
	[ -x "$sBuild/vernoa-replay" ] && [ -f "tests/replay/$sCase/case.txt" ] || { echo "$0: no case $sCase" >&2; exit 2; }
	"$sBuild/vernoa-replay" "$sBuild" "tests/replay/$sCase" --prepare || { echo "$0: cannot prepare $sCase" >&2; exit 1; }
	sGame="$sBuild/replay/$sCase/game"
	# Each line of the input holds a count of frames and the control word
	# held for them (hex; bit n is control n, keyboard keys as the README's).
	awk 'function Hex(s,  i, v) { s = tolower(s); for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
		BEGIN { split("Up Down Left Right x z c a s d Prior Next space Escape Return", key, " ") }
		NF >= 2 && $1 !~ /^#/ {
			w = Hex($2)
			for (b = 0; b < 15; ++b) {
				was = int(held / 2 ^ b) % 2; now = int(w / 2 ^ b) % 2
				if (was && !now) print "keyup " key[b + 1]
				if (!was && now) print "keydown " key[b + 1]
			}
			held = w
			printf "sleep %.4f\n", $1 / 70
		}' "tests/replay/$sCase/input.txt" >"$sTmp/input.xdo"
fi
sGame="${sGame:-$sBuild/game}"
[ -d "$sGame" ] || { echo "$0: no game folder $sGame" >&2; exit 2; }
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
nInput=""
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
	StopGroup "$nInput"
	StopGroup "$nGame"
	StopGroup "$nXvfb"
	nInput=""
	nGame=""
	nXvfb=""
}
trap 'Stop; rm -rf "$sTmp"' EXIT

# Each thread's time on a core so far, as the scheduler counts it in
# nanoseconds (the clock ticks of /proc/PID/stat are samples, which charge a
# thread that wakes with the tick far more than it runs): a line each, its
# id, the time and its name.
Runtimes()
{
	for t in "/proc/$1/task/"*; do
		echo "${t##*/} $(awk '{ print $1 }' "$t/schedstat" 2>/dev/null) $(cat "$t/comm" 2>/dev/null)"
	done
}

# One run: a line of the process's, main thread's, sound thread's and
# Xvfb's shares of a core and the resident megabytes.
Run()
{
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
	rm -rf "$sTmp/game" && cp -r "$sGame" "$sTmp/game"
	# Without a sound card SDL's dummy device plays, so the mixing still runs.
	(cd "$sTmp/game" && DISPLAY=":$nDisplay" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec setsid "$sBinary" "$@") \
		>/dev/null 2>&1 &
	nGame=$!
	local nWindow
	nWindow=$(DISPLAY=":$nDisplay" timeout 20 xdotool search --sync --onlyvisible --pid "$nGame" 2>/dev/null | head -1)
	[ -n "$nWindow" ] || { echo "$0: the game showed no window" >&2; exit 1; }
	DISPLAY=":$nDisplay" xdotool windowfocus --sync "$nWindow"
	if [ -f "$sTmp/input.xdo" ]; then
		DISPLAY=":$nDisplay" setsid xdotool "$sTmp/input.xdo" >/dev/null 2>&1 &
		nInput=$!
	fi
	sleep "$nSettle"
	kill -0 "$nGame" 2>/dev/null || { echo "$0: the game ended early" >&2; exit 1; }
	if [ -n "$(cat /proc/"$nGame"/task/*/children 2>/dev/null)" ]; then
		echo "$0: the game waits on a message box" >&2
		exit 1
	fi
	Runtimes "$nGame" >"$sTmp/start"
	Runtimes "$nXvfb" >"$sTmp/xstart"
	local nWallStart nWallEnd nRss
	nWallStart=$(date +%s%N)
	sleep "$nSeconds"
	Runtimes "$nGame" >"$sTmp/end"
	Runtimes "$nXvfb" >"$sTmp/xend"
	nWallEnd=$(date +%s%N)
	nRss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$nGame/status")
	# The main thread's id is the process's; the sound thread's name begins
	# with SDLAudio. A thread that ends meanwhile is not counted.
	awk -v pid="$nGame" -v ns="$((nWallEnd - nWallStart))" -v rss="$nRss" '
		FILENAME ~ /start$/ { start[FILENAME ~ /xstart$/, $1] = $2; next }
		{
			x = FILENAME ~ /xend$/; d = $2 - start[x, $1]
			if (x) xvfb += d; else if ($1 == pid) main += d; else if ($3 ~ /^SDLAudio/) sound += d; else other += d
		}
		function P(t) { return 100 * t / ns }
		END { printf "%.2f %.2f %.2f %.2f %.2f %s\n", P(main + sound + other), P(main), P(sound), P(other), P(xvfb), rss }' \
		"$sTmp/start" "$sTmp/xstart" "$sTmp/end" "$sTmp/xend"
	Stop
}

for r in $(seq "$nRuns"); do
	Run "$@" >>"$sTmp/runs"
	tail -n 1 "$sTmp/runs" | awk -v r="$r" '{ printf "run %d: vernoa %.1f%% of one core (main thread %.1f%%, sound %.1f%%, others %.1f%%), Xvfb %.1f%%, resident %s MB\n", r, $1, $2, $3, $4, $5, $6 }'
done
[ "$nRuns" -gt 1 ] || exit 0
for c in 1 2 3 4 5 6; do
	sort -n -k "$c" "$sTmp/runs" | awk -v c="$c" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
done | paste -s -d ' ' | awk -v n="$nRuns" '{ printf "median of %d runs: vernoa %.1f%% of one core (main thread %.1f%%, sound %.1f%%, others %.1f%%), Xvfb %.1f%%, resident %s MB\n", n, $1, $2, $3, $4, $5, $6 }'
