#!/bin/sh
# The menu entry and the AppStream metainfo pass the freedesktop validators (skipped when they are not installed).
# Usage: validate_desktop_files.sh PACKAGING_FOLDER
set -eu
folder=$1
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
desktop-file-validate "$folder/org.example.plodvex.desktop"
appstreamcli validate --no-net --pedantic "$folder/org.example.plodvex.metainfo.xml"
