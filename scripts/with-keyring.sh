#!/usr/bin/env bash
# Runs one program inside a private D-Bus session on which an unlocked GNOME keyring answers, so that the
# keyring path of the program can be tested without a desktop. Run it inside with-temp-home.sh: the keyring
# files then land in the throw-away home.
set -u
if [ -z "${TESSARO_KEYRING_SESSION:-}" ]; then
    export TESSARO_KEYRING_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
printf '%s' tessaro-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || {
    echo "with-keyring.sh: gnome-keyring-daemon did not start" >&2
    exit 1
}
TESSARO_EXPECT_KEYRING=1 "$@"
rc=$?
exit $rc
