#!/usr/bin/env bash
# Runs one program inside a private D-Bus session on which an unlocked GNOME keyring answers, so that the
# keyring path of the program can be tested without a desktop. Run it inside with-temp-home.sh: the keyring
# files then land in the throw-away home.
#
#   with-keyring.sh [--hang] PROGRAM [ARGS...]
#
# With --hang the keyring daemon is stopped (SIGSTOP) once it owns its bus name: calls to it are taken by the
# bus and never answered, as with a keyring that hangs. The program then sees TESSARO_KEYRING_HANGS=1 instead
# of TESSARO_EXPECT_KEYRING=1.
set -u
if [ -z "${TESSARO_KEYRING_SESSION:-}" ]; then
    export TESSARO_KEYRING_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
hang=0
if [ "${1:-}" = "--hang" ]; then
    hang=1
    shift
fi
printf '%s' tessaro-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || {
    echo "with-keyring.sh: gnome-keyring-daemon did not start" >&2
    exit 1
}
if [ "$hang" = 1 ]; then
    # The daemon of this bus, asked of the bus itself (parallel tests each have their own); it may take a
    # moment to claim its name after --unlock returns.
    pid=
    for _ in $(seq 50); do
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
            awk '/uint32/ { print $2 }')
        [ -n "$pid" ] && break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        echo "with-keyring.sh: the keyring daemon does not own org.freedesktop.secrets" >&2
        exit 1
    fi
    trap 'kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null' EXIT
    kill -STOP "$pid"
    TESSARO_KEYRING_HANGS=1 "$@"
    exit $?
fi
TESSARO_EXPECT_KEYRING=1 "$@"
rc=$?
exit $rc
