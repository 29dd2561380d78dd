#!/usr/bin/env bash
# Sets up a Debian 12 machine for TARVIK, builds it, and runs it or its tests.
#   ./tarvik.sh run    install what is missing, build the program alone, start TARVIK
#   ./tarvik.sh test   install what is missing, build everything, run every test headless
#   ./tarvik.sh sim    install what is missing, build the simulated radio, start it
#                      (arguments go to it: --model FT817 --freq 14500000 --mode 08)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libgl-dev
          qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgtest-dev
          libcups2-dev libxcb1-dev fonts-dejavu-core)
# Only the tests need these: a private sound server for the recorder's
# real-input case, a private print server with a CUPS-PDF queue whose
# PDF is read back as text for the printed list, and a private X screen
# with a window manager, the X tools that read back how it stacks the
# windows and one that clicks, for the message list's stacking case. Not
# installed for "run", where the desktop's own sound server (PulseAudio or
# PipeWire), print service and display are used.
TEST_PACKAGES=(pulseaudio pulseaudio-utils cups printer-driver-cups-pdf poppler-utils
               xvfb openbox x11-utils xdotool)

# install_missing [apt-get option...] -- package...
install_missing() {
    local options=() missing=()
    while [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${options[@]}" "${missing[@]}"
}

# Runs a command beside a PulseAudio daemon of its own, as the current user,
# with a pipe source that the audio tests write known samples into. The daemon
# lives in a private folder and ends with the command; the user's own sound
# server is never touched.
with_test_sound_server() {
    local dir
    dir=$(mktemp -d)
    chmod 700 "$dir"
    local server="unix:$dir/pulse/native"
    # shellcheck disable=SC2064
    trap "stop_test_sound_server '$dir'" EXIT
    env -u PULSE_SERVER HOME="$dir" XDG_RUNTIME_DIR="$dir" \
        pulseaudio --daemonize=yes --exit-idle-time=-1 -n --log-target=file:"$dir/pulseaudio.log" \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=tarvik_test_sink" 2>>"$dir/pulseaudio.log" ||
        { echo "the test sound server did not start" >&2; cat "$dir/pulseaudio.log" >&2; return 1; }
    local tries=0
    until PULSE_SERVER="$server" pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && { echo "the test sound server did not start" >&2; cat "$dir/pulseaudio.log" >&2; return 1; }
        sleep 0.1
    done
    PULSE_SERVER="$server" pactl load-module module-pipe-source source_name=tarvik_test_pipe \
        file="$dir/tarvik-test.fifo" format=s16le rate=22050 channels=1 \
        source_properties=device.description=TARVIK-test-pipe >/dev/null
    local rc=0
    PULSE_SERVER="$server" XDG_RUNTIME_DIR="$dir" TARVIK_TEST_AUDIO_FIFO="$dir/tarvik-test.fifo" "$@" || rc=$?
    stop_test_sound_server "$dir"
    trap - EXIT
    return $rc
}

stop_test_sound_server() {
    stop_private_server "$1" "$1/pulse/pid"
}

# Ends the daemon whose number is in the file, then removes its folder.
stop_private_server() {
    local dir=$1 pidfile=$2
    [ -d "$dir" ] || return 0
    if [ -f "$pidfile" ]; then
        local pid tries=0
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        # It still writes its folder while it ends.
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
    rm -rf "$dir" || true
}

# Runs a command beside a CUPS scheduler of its own, with a CUPS-PDF queue
# "tarvik_test" (the default) that writes its PDF files into a private folder.
# The scheduler lives in that folder and ends with the command; the system's
# own print service is never touched. CUPS-PDF reads its settings only from
# /etc/cups, so the scheduler runs in a mount namespace of its own in which a
# private file lies over that one: this needs root. Without it the command
# runs without the queue, and the cases that need it skip saying why.
TEST_QUEUE=tarvik_test
TEST_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
with_test_print_server() {
    local why=""
    if [ "$(id -u)" -ne 0 ]; then
        why="CUPS-PDF needs a scheduler started as root"
    elif ! unshare --mount --propagation private true 2>/dev/null; then
        why="this machine allows no mount namespace of our own"
    fi
    if [ -n "$why" ]; then
        echo "No private print queue: $why; the real-queue print cases skip" >&2
        "$@"
        return
    fi
    local dir
    dir=$(mktemp -d)
    # The scheduler's filters run as user lp, inside this folder.
    chmod 755 "$dir"
    mkdir "$dir/log" "$dir/pdf" "$dir/spool-pdf" "$dir/tmp"
    chgrp lp "$dir/tmp"
    chmod 1770 "$dir/tmp"
    printf '%s\n' "Listen $dir/cups.sock" "LogLevel warn" "Browsing No" "WebInterface No" \
        "<Location />" "  Order allow,deny" "  Allow all" "</Location>" \
        "<Policy default>" "  <Limit All>" "    Order deny,allow" "  </Limit>" "</Policy>" >"$dir/cupsd.conf"
    printf '%s\n' "ServerRoot $dir" "RequestRoot $dir/spool" "CacheDir $dir/cache" "StateDir $dir/state" \
        "TempDir $dir/tmp" "ErrorLog $dir/log/error_log" "AccessLog $dir/log/access_log" \
        "PageLog $dir/log/page_log" >"$dir/cups-files.conf"
    printf '%s\n' "Out $dir/pdf" "AnonDirName $dir/pdf" "Spool $dir/spool-pdf" "Log $dir/log" \
        "Grp root" >"$dir/cups-pdf.conf"
    # shellcheck disable=SC2064
    trap "stop_test_print_server '$dir'" EXIT
    # shellcheck disable=SC2016
    unshare --mount --propagation private sh -c \
        'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$1/cupsd.conf" -s "$1/cups-files.conf"' \
        sh "$dir" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    local server="$dir/cups.sock" tries=0
    until [ -S "$server" ] && CUPS_SERVER="$server" lpstat -r 2>/dev/null | grep -q "is running"; do
        tries=$((tries + 1))
        if [ $tries -ge 50 ]; then
            echo "the test print server did not start" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            stop_test_print_server "$dir"
            trap - EXIT
            return 1
        fi
        sleep 0.1
    done
    # pdftocairo keeps the PDF's text readable through the queue's PostScript step.
    if ! CUPS_SERVER="$server" lpadmin -p "$TEST_QUEUE" -E -v cups-pdf:/ -P "$TEST_PPD" \
        -o pdftops-renderer-default=pdftocairo 2>"$dir/log/lpadmin.out" ||
        ! CUPS_SERVER="$server" lpadmin -d "$TEST_QUEUE" 2>>"$dir/log/lpadmin.out"; then
        echo "the test print queue could not be made" >&2
        cat "$dir/log/lpadmin.out" >&2
        stop_test_print_server "$dir"
        trap - EXIT
        return 1
    fi
    local rc=0
    CUPS_SERVER="$server" TARVIK_TEST_PRINT_QUEUE="$TEST_QUEUE" TARVIK_TEST_PRINT_OUT="$dir/pdf" \
        TARVIK_TEST_PRINT_PPD="$TEST_PPD" "$@" || rc=$?
    stop_test_print_server "$dir"
    trap - EXIT
    return $rc
}

stop_test_print_server() {
    stop_private_server "$1" "$1/cupsd.pid"
}

# Runs a command on an X screen of its own, 1024 x 768, with openbox as its
# window manager, named in DISPLAY and TARVIK_TEST_DISPLAY; both end with the
# command, and the desktop's own display is never touched. When either cannot
# start, the command runs headless and the cases that need X skip, saying why.
with_test_desktop() {
    local why=""
    if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
        why="Xvfb or openbox is not installed"
    fi
    local dir="" display=""
    if [ -z "$why" ]; then
        dir=$(mktemp -d)
        # shellcheck disable=SC2064
        trap "stop_test_desktop '$dir'" EXIT
        # Xvfb picks a free display number and writes it to the file.
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        local tries=0
        until [ -s "$dir/display" ] || [ $tries -ge 50 ] || ! kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null; do
            tries=$((tries + 1))
            sleep 0.1
        done
        display=":$(tr -d '[:space:]' <"$dir/display")"
        [ "$display" = ":" ] && why="Xvfb did not start: $(tail -1 "$dir/xvfb.log")"
    fi
    if [ -z "$why" ]; then
        # Its own settings folder: openbox runs with the system's defaults.
        env HOME="$dir" XDG_CONFIG_HOME="$dir" DISPLAY="$display" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
        echo $! >"$dir/openbox.pid"
        local tries=0
        until DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
            tries=$((tries + 1))
            if [ $tries -ge 50 ]; then
                why="openbox did not start: $(tail -1 "$dir/openbox.log")"
                break
            fi
            sleep 0.1
        done
    fi
    if [ -n "$why" ]; then
        echo "No private X screen: $why; the desktop cases skip" >&2
        [ -n "$dir" ] && stop_test_desktop "$dir" && trap - EXIT
        env QT_QPA_PLATFORM=offscreen "$@"
        return
    fi
    local rc=0
    DISPLAY="$display" TARVIK_TEST_DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" || rc=$?
    stop_test_desktop "$dir"
    trap - EXIT
    return $rc
}

stop_test_desktop() {
    [ -f "$1/openbox.pid" ] && kill "$(cat "$1/openbox.pid")" 2>/dev/null
    stop_private_server "$1" "$1/xvfb.pid"
}

# build [target...]: the named targets and what they need, or everything.
build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    local targets=()
    if [ $# -gt 0 ]; then targets=(--target "$@"); fi
    cmake --build build -j"$(nproc)" "${targets[@]}"
}

# The cases that run a window's code from inside its own waits (the cross-band
# repeater closing during a run, the tool windows going while in use), the
# start-up with stored numbers too wide for their variables, and the fuzz
# corpus of the readers, once more under AddressSanitizer and UBSan, in a
# build of their own.
SANITIZED_CASES='XBand*:DspPanel*:MetersWindow*:ToolPanelWindows*:Form_Load.NumbersBeyondTheirWidth*'
sanitized_tests() {
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON
    cmake --build build-asan -j"$(nproc)" --target tests_mainwindow tarvik-fuzz-replay
    QT_QPA_PLATFORM=offscreen build-asan/tests/tests_mainwindow --gtest_filter="$SANITIZED_CASES"
    (cd build-asan && ctest --output-on-failure -L fuzz)
}

case "${1:-}" in
run)
    install_missing -- "${PACKAGES[@]}"
    build tarvik
    exec ./build/tarvik "${@:2}"
    ;;
test)
    install_missing -- "${PACKAGES[@]}"
    install_missing --no-install-recommends -- "${TEST_PACKAGES[@]}"
    build
    sanitized_tests
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE 'audio|print|desktop'
    with_test_sound_server env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L audio
    # One case at a time: they stop and start the one queue.
    with_test_print_server env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L print
    # One case at a time: they click on the one screen.
    with_test_desktop ctest --output-on-failure -L desktop
    ;;
sim)
    install_missing -- "${PACKAGES[@]}"
    build tarvik-radiosim
    exec ./build/tarvik-radiosim --watch-input "${@:2}"
    ;;
*)
    echo "usage: $0 run|test|sim" >&2
    exit 2
    ;;
esac
