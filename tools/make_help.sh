#!/bin/sh
# Builds resources/data/HELP from tools/help.txt and resources/data/HELP_EN from tools/help_en.txt (into the folder
# given as the first argument, if any): Windows-1251, CR LF between lines, zero bytes after the text. The help panel
# finds a section by its heading, the one line equal to its contents entry without regard to case, so the layout is
# checked before anything is written: the headings in order, each after an empty line, every other text line
# indented, the authorship notice last, and the two languages line for line alike.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
outdir=${1:-"$here/../resources/data"}
notice=" <© Temarko, 2026>"

# The layout of a source: its heading lines' numbers, one line per heading, then the number of lines.
layout() {
    src="$1"
    shift
    n=0
    expected=1
    prev=""
    while IFS= read -r line; do
        case "$line" in
        "" | " "*) ;;
        *)
            eval "want=\${$expected:-}"
            if [ "$line" != "$want" ]; then
                echo "make_help: $src line $n is '$line', a heading or an indented line expected ('$want' next)" >&2
                return 1
            fi
            if [ "$n" -ne 0 ] && [ -n "$prev" ]; then
                echo "make_help: $src line $n: the heading '$line' follows no empty line" >&2
                return 1
            fi
            echo "$n"
            expected=$((expected + 1)) ;;
        esac
        prev=$line
        n=$((n + 1))
    done <"$src"
    if [ "$expected" -le "$#" ]; then
        eval "want=\${$expected}"
        echo "make_help: $src has no heading '$want'" >&2
        return 1
    fi
    if [ "$prev" != "$notice" ]; then
        echo "make_help: $src ends with '$prev', not with '$notice'" >&2
        return 1
    fi
    echo "lines $n"
}

write() { # source, resource
    src="$here/$1"
    out="$outdir/$2"
    tmp="$out.tmp"
    trap 'rm -f "$tmp" "$tmp.1251"' EXIT
    iconv -f UTF-8 -t CP1251 "$src" >"$tmp.1251"
    # Every line but the last gets CR LF; the text ends at the zero bytes.
    sed '$!s/$/\r/' "$tmp.1251" | head -c -1 >"$tmp"
    printf '\000\000\000' >>"$tmp"
    rm -f "$tmp.1251"
    mv "$tmp" "$out"
    echo "make_help: wrote $out ($(wc -c <"$out") bytes)"
}

russian=$(layout "$here/help.txt" "ОБЩИЕ сведения" "УСТАНОВКА и УДАЛЕНИЕ" "ИСПОЛЬЗОВАНИЕ" "НАСТРОЙКИ" \
    "НАЗНАЧЕНИЕ кнопок" "УПРАВЛЕНИЕ логфайлом" "ОТПРАВКА писем" "ИМЕНА и ЗНАКИ" "ДНИ для зачатия" \
    "НЕСКОЛЬКО СОВЕТОВ БУДУЩИМ РОДИТЕЛЯМ")
english=$(layout "$here/help_en.txt" "GENERAL information" "INSTALLING and REMOVING" "USING the program" "SETTINGS" \
    "WHAT the buttons do" "MANAGING the journal" "SENDING letters" "NAMES and SIGNS" "DAYS for conception" \
    "SOME ADVICE FOR FUTURE PARENTS")
if [ "$russian" != "$english" ]; then
    echo "make_help: help.txt and help_en.txt differ in their layout (heading lines, number of lines):" >&2
    echo "  help.txt:    $(echo $russian)" >&2
    echo "  help_en.txt: $(echo $english)" >&2
    exit 1
fi

for src in help.txt help_en.txt; do
    iconv -f UTF-8 -t CP1251 "$here/$src" >/dev/null || {
        echo "make_help: $here/$src has a character that Windows-1251 does not have" >&2
        exit 1
    }
done
write help.txt HELP
write help_en.txt HELP_EN
