# Sourced by the Windows scripts: runs Windows programs under the build's own Wine prefix, headless, with the
# dependency prefix's DLLs and Qt plugins found.
#   source scripts/windows/wine-env.sh PREFIX BUILD_DIR
tessaro_win_prefix=$(cd "$1" && pwd)
export WINEPREFIX="$(cd "$2" && pwd)/wine"
export WINEARCH=win64
# No Mono or Gecko installer prompts, no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# Windows paths of the DLL folders: Wine's drive Z: is the Linux root.
tessaro_win_path() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(tessaro_win_path "$tessaro_win_prefix/bin");$(tessaro_win_path /usr/x86_64-w64-mingw32/bin);$(tessaro_win_path /usr/x86_64-w64-mingw32/lib);$(tessaro_win_path "$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | tail -1)")"
export QT_PLUGIN_PATH="$(tessaro_win_path "$tessaro_win_prefix/plugins")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env.sh: creating the Wine prefix $WINEPREFIX" >&2
    wineboot --init >/dev/null 2>&1
    wineserver -w
fi
