#!/bin/bash
# The program's command line in both languages: the desktop's language list decides, --lang overrides it for one
# start, and a language it does not know is refused in the desktop's language with status 2.
# language_command_test.sh PLODVEX
plodvex=$1
fail() { echo "FAIL: $*"; exit 1; }
run() { env -i PATH=/usr/bin:/bin HOME="$scratch" QT_QPA_PLATFORM=offscreen "$@"; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

out=$(run LC_ALL=C.UTF-8 "$plodvex" --help) || fail "--help: status $?"
grep -q '^Usage: plodvex \[options\]' <<<"$out" || fail "C.UTF-8 is not English: $out"
grep -q -- '--lang <ru|en>' <<<"$out" || fail "--help does not name --lang: $out"
grep -qP '[\x{0400}-\x{04FF}]' <<<"$out" && fail "English help with Cyrillic: $out"

out=$(run LC_ALL=ru_RU.UTF-8 "$plodvex" --help) || fail "--help: status $?"
grep -q '^Использование: plodvex \[параметры\]' <<<"$out" || fail "ru_RU is not Russian: $out"
out=$(run LANG=en_US.UTF-8 LANGUAGE=ru:en "$plodvex" --help)
grep -q '^Использование:' <<<"$out" || fail "LANGUAGE=ru:en is not Russian: $out"
out=$(run LC_ALL=ru_RU.UTF-8 "$plodvex" --help --lang en)
grep -q '^Usage:' <<<"$out" || fail "--lang en after --help is not English: $out"
grep -q '^Program folder: ' <<<"$out" || fail "the folder notes are not English: $out"
out=$(run LC_ALL=C.UTF-8 "$plodvex" --lang ru -h)
grep -q '^Использование:' <<<"$out" || fail "--lang ru is not Russian: $out"

err=$(run LC_ALL=ru_RU.UTF-8 "$plodvex" --lang de 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "--lang de: status $status"
grep -qxF 'plodvex: неизвестный язык "de": --lang принимает ru (русский) или en (английский).' <<<"$err" ||
    fail "Russian refusal: $err"
err=$(run LC_ALL=en_GB.UTF-8 "$plodvex" --lang de 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "--lang de: status $status"
grep -qxF 'plodvex: unknown language "de": --lang takes ru (Russian) or en (English).' <<<"$err" ||
    fail "English refusal: $err"
err=$(run LC_ALL=C.UTF-8 "$plodvex" --lang en --journal 2>&1 >/dev/null)
grep -qxF 'plodvex: --journal needs a value <name> after it.' <<<"$err" || fail "English refusal: $err"

# A check in English writes its line in English, in the journal too.
cd "$scratch" || fail "no scratch folder"
out=$(run LC_ALL=C.UTF-8 "$plodvex" --check --alias Smiths 24.10.1974 19.11.1976 15.05.2007) || fail "--check: $?"
grep -qE '^(boy|girl) - est\. birth: [0-9.]{10}   Aquarius$' <<<"$out" || fail "English check line: $out"
echo "all language checks passed"
