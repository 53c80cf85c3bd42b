#!/usr/bin/env bash
# Builds Tessaro for Windows (scripts/windows/build.sh) and makes, in ./build-windows (or $TESSARO_WIN_BUILD_DIR):
#   tessaro-<version>-setup.exe   the installer (NSIS): per user without administrator rights, /S silent
#   tessaro-<version>-win64.zip   the same files as a portable folder (settings and logs as for any copy that
#                                 is not installed: logs beside the program)
#
#   scripts/windows/package.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=${1:-${TESSARO_WIN_DEPS:-/opt/tessaro-win-deps}}
build_dir=${TESSARO_WIN_BUILD_DIR:-build-windows}
scripts/windows/build.sh "$prefix"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
stage="$build_dir/stage/tessaro-$version"
rm -rf "$build_dir/stage"
cmake --install "$build_dir" --prefix "$stage" --strip >/dev/null

# Qt's plugins: the Windows platform and its native style.
mkdir -p "$stage/platforms" "$stage/styles"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Every DLL the programs and plugins load, found by their import tables; the system's own DLLs are in none of
# these folders and stay out.
search=("$prefix/bin" "$prefix/lib" /usr/x86_64-w64-mingw32/bin /usr/x86_64-w64-mingw32/lib
    /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
queue=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [ -e "$stage/$dll" ] && continue
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$stage/"
                x86_64-w64-mingw32-strip --strip-unneeded "$stage/$dll"
                queue+=("$stage/$dll")
                break
            fi
        done
    done
done

cp "$build_dir/icons/win/tessaro.ico" "$stage/"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$build_dir/tessaro-$version-setup.exe" \
    scripts/windows/tessaro.nsi
(cd "$build_dir/stage" && rm -f "../tessaro-$version-win64.zip" &&
    cmake -E tar cf "../tessaro-$version-win64.zip" --format=zip "tessaro-$version")
ls -l "$build_dir/tessaro-$version-setup.exe" "$build_dir/tessaro-$version-win64.zip"
