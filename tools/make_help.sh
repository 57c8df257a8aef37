#!/bin/sh
# Builds resources/data/HELP from tools/help.txt: Windows-1251, CR LF between lines, zero bytes after the text.
# The help panel finds sections by their heading lines, so the layout is checked before anything is written.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src="$here/help.txt"
out="$here/../resources/data/HELP"

lines=$(wc -l <"$src")
if [ "$lines" -ne 65 ]; then
    echo "make_help: $src has $lines lines, 65 expected" >&2
    exit 1
fi

check() { # line number counted from 0, expected text
    got=$(sed -n "$(($1 + 1))p" "$src")
    if [ "$got" != "$2" ]; then
        echo "make_help: line $1 is '$got', expected '$2'" >&2
        exit 1
    fi
}
check 0 "ОБЩИЕ сведения"
check 9 "УСТАНОВКА и УДАЛЕНИЕ"
check 13 "ИСПОЛЬЗОВАНИЕ"
check 21 "НАСТРОЙКИ"
check 31 "НАЗНАЧЕНИЕ кнопок"
check 41 "УПРАВЛЕНИЕ логфайлом"
check 45 "ОТПРАВКА писем"
check 48 "ИМЕНА и ЗНАКИ"
check 52 "НЕСКОЛЬКО СОВЕТОВ БУДУЩИМ РОДИТЕЛЯМ"
for n in 8 12 20 30 40 44 47 51 57; do check $n ""; done
check 64 " <© Temarko, 2026>"

# Paragraph lines are indented, so no text line can be taken for a heading.
headings=" 0 9 13 21 31 41 45 48 52 "
n=0
while IFS= read -r line; do
    case "$headings" in *" $n "*) ;; *)
        case "$line" in "" | " "*) ;; *)
            echo "make_help: line $n is not indented: '$line'" >&2
            exit 1 ;;
        esac ;;
    esac
    n=$((n + 1))
done <"$src"

tmp="$out.tmp"
trap 'rm -f "$tmp" "$tmp.1251"' EXIT
iconv -f UTF-8 -t CP1251 "$src" >"$tmp.1251"
# Every line but the last gets CR LF; the text ends at the zero bytes.
sed '$!s/$/\r/' "$tmp.1251" | head -c -1 >"$tmp"
printf '\000\000\000' >>"$tmp"
mv "$tmp" "$out"
echo "make_help: wrote $out ($(wc -c <"$out") bytes)"
