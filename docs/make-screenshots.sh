#!/usr/bin/env bash
# Makes the pictures the README shows, docs/main-window.png and
# docs/memory-grid.png: TARVIK on an X screen of its own (Xvfb, 1024 x 768,
# openbox), connected to a simulated FT-817 on a pseudo-terminal, its memory
# grid holding a few channels. Run it again whenever those windows change:
#   docs/make-screenshots.sh
# It installs what is missing (Debian 12, apt-get as root or through sudo),
# builds tarvik and tarvik-radiosim in build/, and keeps everything it starts
# in a temporary folder: the user's own settings, data and display are never
# touched, and whatever it started ends with it.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

# tarvik.sh's installer and the packages it installs for the build, read
# from there so that each is kept in one place.
eval "$(sed -n -e '/^PACKAGES=(/,/)$/p' -e '/^install_missing() {$/,/^}$/p' tarvik.sh)"
install_missing -- "${PACKAGES[@]}"
install_missing --no-install-recommends -- xvfb openbox imagemagick x11-utils xdotool

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tarvik tarvik-radiosim

work=$(mktemp -d)
pids=()
# Ends what it started, the last first: TARVIK releases the radio, the screen goes last.
finish() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

# A screen of its own; Xvfb picks a free display number and writes it down.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY=$display
unset WAYLAND_DISPLAY

# openbox with its own settings folder, so the windows get the usual frames.
env HOME="$work" XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# The radio: on 145.000 MHz FM; its first line names its pseudo-terminal.
coproc SIM { exec build/tarvik-radiosim --model FT817 --freq 14500000 --mode 08 --watch-input; }
pids+=("$SIM_PID")
read -r pty <&"${SIM[0]}"

# Settings, data folder and working folder of the program's own.
mkdir -p "$work/config/TARVIK" "$work/data" "$work/run"
cat >"$work/config/TARVIK/TARVIK.ini" <<INI
[Settings]
RigType=FT817
Commport=5
CommSpeed="9600,N,8,2"
AutoStart=Yes
AutoMemoryGrid=True
HomeDir=$work/data
INI
# No timed events, and no start-up box saying so.
: >"$work/run/TimedEvents.txt"
# The grid's last-used file: a few channels, as the grid saves them.
# Fields are written here with "|" for the TABs between them, lines end in CR LF.
sed 's/|/\t/g; s/$/\r/' >"$work/data/LastUsed.TVK" <<'ROWS'
TARVIK grid file
version 1
rows 9 cols 13
Memory|RX Freq|RX Mode|Shift|TX Shift/Freq|TX Mode|CTCSS/DCS|Tone/Code|Show|Name|Scan|Group|Description
1|145.50000|FM|Simplex|.00000||||Name|CALL 2M |Y|0|2 m FM calling channel
2|145.67500|FM|Minus|.60000||CTCSS Enc|88.5|Name|RPT HILL|Y|0|Club repeater on the hill
3|433.50000|FM|Simplex|.00000||||Name|CALL 70 |Y|0|70 cm FM calling channel
4|144.80000|FM|Simplex|.00000||||Name|APRS    |N|A|Packet position reports
5|7.05000|LSB|Simplex|.00000||||Freq|        |N|B|40 m evening net
6|14.23000|USB|Simplex|.00000||||Name|SSTV 20 |N|B|20 m slow-scan TV
7|10.00000|AM|Simplex|.00000||||Name|TIME 10 |N|C|10 MHz time signal
8|118.70000|AM|Simplex|.00000||||Name|TOWER   |Y|C|Airfield tower
end
ROWS

(cd "$work/run" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work" TARVIK_COM5="$pty" QT_QPA_PLATFORM=xcb "$top/build/tarvik" \
    >"$work/tarvik.log" 2>&1) &
pids+=($!)

# Connected once the radio has been asked for its frequency more than once.
for _ in $(seq 1 300); do
    echo stats >&"${SIM[1]}"
    read -r _ _ _ _ _ reads <&"${SIM[0]}"
    [ "$reads" -gt 1 ] && break
    sleep 0.1
done
[ "$reads" -gt 1 ] || { echo "TARVIK did not connect to the simulated radio" >&2; cat "$work/tarvik.log" >&2; exit 1; }

# window name: the id of the window with that caption, once it is shown.
window() {
    local id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window \"$1\" came up" >&2; exit 1; }
    echo "$id"
}
main=$(window " TARVIK V.*")
grid=$(window " TARVIK - Memory Grid")
# Wide enough for every column of the grid.
xdotool windowsize --sync "$grid" 940 400
sleep 2  # a few poll ticks: the S-meter and the clock have been drawn
import -frame -window "$grid" docs/memory-grid.png
# The grid goes under its own icon for the picture of the main window.
xdotool windowminimize --sync "$grid"
sleep 1
import -frame -window "$main" docs/main-window.png
