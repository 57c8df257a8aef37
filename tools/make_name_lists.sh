#!/bin/sh
# Writes the built-in name lists resources/data/MX, DX, MM and DM from name_lists.txt: Windows-1251, one name per
# line, CR LF, and zero bytes after the last line that end the list (one, three for DM).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/data"
mkdir -p "$out"

grep -v '^#' "$here/name_lists.txt" | while IFS= read -r line; do
    name=${line%%:*}
    zeros='\000'
    [ "$name" = DM ] && zeros='\000\000\000'
    {
        printf '%s\n' "${line#*: }" | sed 's/, /\n/g' | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251
        printf "$zeros"
    } >"$out/$name"
    echo "make_name_lists: $name, $(printf '%s\n' "${line#*: }" | sed 's/, /\n/g' | wc -l) names"
done
