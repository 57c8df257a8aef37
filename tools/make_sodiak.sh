#!/bin/sh
# Builds resources/data/SODIAK from tools/sodiak.txt and resources/data/SODIAK_EN from tools/sodiak_en.txt (into the
# folder given as the first argument, if any): one line "n=text" per sign in sign order, the famous people's names
# closing the text; Windows-1251, CR LF after every line, a zero byte after the text. The signs tab shows each text
# as one paragraph, so the lengths are checked before anything is written.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
outdir=${1:-"$here/../resources/data"}

# source, resource, the sentence that opens the list of famous people
make() {
    src="$here/$1"
    out="$outdir/$2"
    tmp="$out.tmp"
    trap 'rm -f "$tmp" "$tmp.utf8" "$tmp.1251"' EXIT

    awk -v born="$3" '
    function fail(message) { print "make_sodiak: " FILENAME " line " NR ": " message > "/dev/stderr"; failed = 1; exit 1 }
    function flush() {
        if (sign == 0) return
        if (text == "") fail("sign " sign " has no text")
        line = sign "=" text
        if (names != "") line = line " " born " " names "."
        print line
    }
    /^#/ || /^[ \t]*$/ { next }
    /^\[/ {
        flush()
        if ($0 !~ /^\[[0-9]+ [^ ]+\]$/) fail("a sign heading is \"[n Name]\"")
        if (substr($1, 2) + 0 != sign + 1) fail("sign " sign + 1 " expected")
        sign++
        text = ""
        names = ""
        next
    }
    sign == 0 { fail("text before the first sign") }
    /^\* / {
        if ($0 !~ /^\* [0-3][0-9]\.[01][0-9]\.[0-9][0-9][0-9][0-9] [^ ]/) fail("a person is \"* DD.MM.YYYY Name\"")
        names = names (names == "" ? "" : ", ") substr($0, 14)
        next
    }
    { text = text (text == "" ? "" : " ") $0 }
    END {
        if (failed) exit 1
        flush()
        if (sign != 12) { print "make_sodiak: " FILENAME ": " sign " signs, 12 expected" > "/dev/stderr"; exit 1 }
    }
    ' "$src" >"$tmp.utf8"

    iconv -f UTF-8 -t CP1251 "$tmp.utf8" >"$tmp.1251" || {
        echo "make_sodiak: $src has a character that Windows-1251 does not have" >&2
        exit 1
    }

    # One byte per character now: every text 581 characters or more, every line 1468 or fewer.
    LC_ALL=C awk -v src="$src" '{
        text = length($0) - index($0, "=")
        if (text < 581 || length($0) > 1468) {
            print "make_sodiak: " src ": sign " NR " has a text of " text " characters (581 to " 1468 - index($0, "=") ")" > "/dev/stderr"
            exit 1
        }
    }' "$tmp.1251"

    sed 's/$/\r/' "$tmp.1251" >"$tmp"
    printf '\000' >>"$tmp"
    mv "$tmp" "$out"
    rm -f "$tmp.utf8" "$tmp.1251"
    echo "make_sodiak: wrote $out ($(wc -c <"$out") bytes)"
}

make sodiak.txt SODIAK "Под этим знаком родились:"
make sodiak_en.txt SODIAK_EN "Born under this sign:"
