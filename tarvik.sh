#!/usr/bin/env bash
# Sets up a Debian 12 machine for TARVIK, builds it, and runs it or its tests.
#   ./tarvik.sh run    install what is missing, build, start TARVIK
#   ./tarvik.sh test   install what is missing, build, run every test headless
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libgl-dev
          qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgtest-dev
          fonts-dejavu-core)
# Only the tests need these: a private sound server for the recorder's
# real-input case. Not installed for "run", where the desktop's own sound
# server (PulseAudio or PipeWire) is used.
TEST_PACKAGES=(pulseaudio pulseaudio-utils)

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
    local dir=$1
    [ -d "$dir" ] || return 0
    if [ -f "$dir/pulse/pid" ]; then
        local pid tries=0
        pid=$(cat "$dir/pulse/pid")
        kill "$pid" 2>/dev/null || true
        # It still writes its folder while it ends.
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
    rm -rf "$dir" || true
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)"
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
    build
    exec ./build/tarvik "${@:2}"
    ;;
test)
    install_missing -- "${PACKAGES[@]}"
    install_missing --no-install-recommends -- "${TEST_PACKAGES[@]}"
    build
    sanitized_tests
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE audio
    with_test_sound_server env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L audio
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
