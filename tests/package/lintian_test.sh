#!/bin/bash
# lintian --pedantic on the Debian package of $PLODVEX_DEB: no tag beyond the ones the README justifies (section
# "Installing"). Skipped when no package was built or lintian is not installed.
set -euo pipefail
deb=${PLODVEX_DEB:-}
[ -n "$deb" ] && [ -f "$deb" ] || { echo "no package: scripts/test builds it and sets PLODVEX_DEB"; exit 77; }
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }

justified=(
    # The help texts that the program itself shows, previews and prints, not documentation of the package.
    'package-contains-documentation-outside-usr-share-doc [usr/share/plodvex/Help.txt]'
    'package-contains-documentation-outside-usr-share-doc [usr/share/plodvex/Help.en.txt]'
    # The compiler's version note, which CPack's strip keeps: a few bytes, no harm.
    'binary-has-unneeded-section .comment ['
    # The package is not uploaded to Debian, so there is no "intent to package" bug for its changelog to close.
    'initial-upload-closes-no-bugs [usr/share/doc/plodvex/changelog.Debian.gz:1]'
)
tags=$(lintian --pedantic --display-info "$deb" 2>/dev/null | grep -v '^N:' || true)
left=$tags
for tag in "${justified[@]}"; do
    left=$(grep -vF " $tag" <<<"$left" || true)
done
[ -z "$left" ] || { echo "lintian reports:"; echo "$left"; exit 1; }
echo "lintian: only the justified tags"
