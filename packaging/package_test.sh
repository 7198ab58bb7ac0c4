#!/usr/bin/env bash
# Builds the .deb from the build tree, checks what it declares and holds, validates its desktop
# entry and metainfo, unpacks it into a temporary root and plays the installed game from there:
# one round headless and one screenshot off-screen.  Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd) version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || {
        echo "skipped: $tool is not installed (apt-get install dpkg-dev desktop-file-utils appstream)"
        exit 77
    }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/out" >"$root/cpack.log" 2>&1) ||
    fail "cpack: $(tail -20 "$root/cpack.log")"
deb=$root/out/gostop_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$root/out")"
echo "ok: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

# What it needs at run time, as read from the binary, and nothing of the build machine.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "ok: Depends: $depends"

dpkg-deb -x "$deb" "$root/sys"
inst=$root/sys/usr
for f in bin/gostop share/gostop/string_ko.dat share/gostop/paes.png share/gostop/fonts/NanumGothic.ttf \
    share/applications/com.kelvra.gostop.desktop share/metainfo/com.kelvra.gostop.metainfo.xml; do
    [ -e "$inst/$f" ] || fail "the package lacks /usr/$f"
done
for n in 64 128 256; do
    icon=$inst/share/icons/hicolor/${n}x$n/apps/com.kelvra.gostop.png
    [ -f "$icon" ] || fail "no ${n}px icon"
    size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${n}x$n" ] || fail "the ${n}px icon is $size"
done
desktop-file-validate "$inst/share/applications/com.kelvra.gostop.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$inst/share/metainfo/com.kelvra.gostop.metainfo.xml" ||
    fail "appstreamcli validate"
grep -qx "Exec=gostop" "$inst/share/applications/com.kelvra.gostop.desktop" || fail "Exec is not gostop"
grep -qx "Icon=com.kelvra.gostop" "$inst/share/applications/com.kelvra.gostop.desktop" || fail "Icon"
echo "ok: the desktop entry, the metainfo and the icons"

# The installed game, away from the build tree: its resources come from ../share/gostop, which
# it leaves as it is (root owns it once installed).
touch "$root/unpacked"
unset GOSTOP_RES DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
"$inst/bin/gostop" --headless --rounds 1 --seed 4 --data-dir "$root/save" >"$root/round.log" 2>&1 ||
    fail "the installed game's headless round: $(tail -5 "$root/round.log")"
grep -q . "$root/round.log" || fail "the headless round printed nothing"
[ -s "$root/save/save.db" ] || fail "the headless round kept no save"
echo "ok: one round headless from the installed game"
"$inst/bin/gostop" --screenshot "$root/shot.png" --after 8 --data-dir "$root/save" >"$root/shot.log" 2>&1 ||
    fail "the installed game's screenshot: $(tail -5 "$root/shot.log")"
size=$(od -An -tu1 -j16 -N8 "$root/shot.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
[ "$size" = "1136x640" ] || fail "the screenshot is $size"
# A screenshot without its pictures (resources not found) is a flat black.
[ "$(stat -c %s "$root/shot.png")" -gt 100000 ] || fail "the screenshot is nearly empty"
echo "ok: a screenshot from the installed game"

# The menu entry's command line opens the game's window (under Xvfb, where there is one), found
# by its title; the save goes to the XDG folder given here.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$root/display" 2>/dev/null &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$root"' EXIT
    for _ in $(seq 200); do [ -s "$root/display" ] && break; sleep 0.05; done
    export DISPLAY=:$(head -1 "$root/display")
    exec_line=$(sed -n 's/^Exec=//p' "$inst/share/applications/com.kelvra.gostop.desktop")
    PATH=$inst/bin:$PATH XDG_DATA_HOME=$root/xdg $exec_line >"$root/window.log" 2>&1 &
    game=$!
    timeout 20 xdotool search --sync --name 고스톱 >/dev/null ||
        fail "no window titled 고스톱 from the menu entry: $(tail -5 "$root/window.log")"
    kill -TERM $game
    wait $game || fail "the window's game exited $?: $(tail -5 "$root/window.log")"
    [ -s "$root/xdg/gostop/save.db" ] || fail "the window's game kept no save"
    echo "ok: the menu entry opens the game's window"
else
    echo "note: Xvfb or xdotool missing: the menu entry's window is not tried"
fi
changed=$(find "$root/sys" -newer "$root/unpacked")
[ -z "$changed" ] || fail "the installed game wrote into its own tree: $changed"
