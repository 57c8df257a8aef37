#!/bin/bash
# The Debian package of $PLODVEX_DEB (made by scripts/test with cpack), unpacked into a temporary prefix: the
# program runs there in installed mode with a temporary home, writes its journal in the per-user data folder
# and finds Help.txt (in English Help.en.txt) in the installed data folder. Skipped when no package was built.
set -euo pipefail
deb=${PLODVEX_DEB:-}
[ -n "$deb" ] && [ -f "$deb" ] || { echo "no package: scripts/test builds it and sets PLODVEX_DEB"; exit 77; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr
for file in bin/plodvex lib/plodvex/modules/plodvex-yearprint.so share/plodvex/Help.txt \
    share/plodvex/Help.en.txt \
    share/applications/org.example.plodvex.desktop share/metainfo/org.example.plodvex.metainfo.xml \
    share/man/man1/plodvex.1.gz share/man/ru/man1/plodvex.1.gz share/doc/plodvex/copyright \
    share/doc/plodvex/changelog.Debian.gz \
    share/icons/hicolor/16x16/apps/plodvex.png share/icons/hicolor/256x256/apps/plodvex.png; do
    [ -f "$usr/$file" ] || fail "the package has no usr/$file"
done
for library in libqt6widgets6 libqt6printsupport6; do
    dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "Depends lacks $library: $(dpkg-deb -f "$deb" Depends)"
done
! dpkg-deb -f "$deb" Depends | grep -q libqt6network6 || fail "the package still depends on Qt Network"
# The modules are no shared libraries of the system: no maintainer script runs ldconfig for them.
mkdir "$tmp/control"
dpkg-deb -e "$deb" "$tmp/control"
! grep -qs ldconfig "$tmp/control/postinst" "$tmp/control/postrm" || fail "a maintainer script calls ldconfig"
# The print module of the year view, loaded at its first print, finds its libraries.
! ldd "$usr/lib/plodvex/modules/plodvex-yearprint.so" | grep -q 'not found' || fail "the print module lacks libraries"
# Its library does not load at every start.
! ldd "$usr/bin/plodvex" | grep -q -e libQt6Network -e libQt6PrintSupport || fail "the program loads a module's library at start"

# A clean environment: a home of our own, no XDG folders of the caller, a working folder elsewhere.
home=$tmp/home
mkdir -p "$home" "$tmp/elsewhere"
cd "$tmp/elsewhere"
run() {
    # A Russian desktop: the texts checked below are the Russian ones.
    env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen "$usr/bin/plodvex" "$@"
}
data="$home/.local/share/Temarko/Plodvex v.6"

help=$(run --help)
grep -qxF "Папка программы: $data/" <<<"$help" || fail "--help names another program folder: $help"
grep -qxF "Файл справки: $usr/share/plodvex/Help.txt" <<<"$help" || fail "--help names another help file: $help"
help=$(run --lang en --help)
grep -qxF "Help file: $usr/share/plodvex/Help.en.txt" <<<"$help" || fail "--help names another English help: $help"
[ "$(head -n 1 "$usr/share/plodvex/Help.en.txt")" = $'GENERAL information\r' ] || fail "Help.en.txt is not the English help"

line=$(run --journal Test --check --alias Ivanovs 24.10.1974 19.11.1976 01.06.2027)
[ "$line" = "мальчик - п.д.р: 22.02.2028   Рыбы" ] || fail "unexpected forecast: $line"
[ -f "$data/Test.log" ] || fail "no journal in the per-user folder: $(find "$home" "$tmp/elsewhere")"
[ "$(stat -c %s "$data/Test.log")" = 96 ] || fail "the journal is not one record"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files written in the working folder: $(ls -A "$tmp/elsewhere")"
[ ! -e "$usr/bin/Test.log" ] || fail "journal written beside the executable"

# A command line that is refused says why on the error output, with status 2, and writes nothing.
refused() {
    local status=0
    run "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" = 2 ] || fail "status $status for $*"
}
refused --h
grep -qF 'неизвестный параметр "--h"' "$tmp/err" || fail "--h is not named as typed: $(cat "$tmp/err")"
refused --journal Test --check --alias Zoë 24.10.1974 19.11.1976 01.06.2027
grep -qF '"ë" (U+00EB)' "$tmp/err" || fail "the alias's character is not named: $(cat "$tmp/err")"
[ "$(stat -c %s "$data/Test.log")" = 96 ] || fail "a refused alias was written"

# A help file of the user's own comes first.
echo "own help" >"$data/Help.txt"
grep -qxF "Файл справки: $data/Help.txt" <<<"$(run --help)" || fail "the per-user Help.txt is not used"
grep -qxF "Help file: $usr/share/plodvex/Help.en.txt" <<<"$(run --lang en --help)" ||
    fail "a Russian help of the user's own replaced the English one"
echo "own English help" >"$data/Help.en.txt"
grep -qxF "Help file: $data/Help.en.txt" <<<"$(run --lang en --help)" || fail "the per-user Help.en.txt is not used"

# The window starts in installed mode and stays up until it is ended.
# env replaces itself by the program, so $! is the program and the kill below ends it.
env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$usr/bin/plodvex" --journal Test \
    >"$tmp/window.log" 2>&1 &
window=$!
sleep 2
kill -0 "$window" 2>/dev/null || { cat "$tmp/window.log" >&2; fail "the window did not stay up"; }
kill "$window"
wait "$window" 2>/dev/null || true
echo "installed package: journal in $data, help from the installed data folder"
