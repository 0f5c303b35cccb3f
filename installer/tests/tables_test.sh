#!/usr/bin/env bash
# The package's tables and summary information, read with msitools and
# libgsf: no Windows Installer validation runs on Linux, so the rows that
# matter are listed in the expected-rows file and compared here.
#   tables_test.sh PACKAGE EXPECTED_ROWS SAVER LICENSE
set -u
package=$(realpath "$1") expected=$(realpath "$2") saver=$(realpath "$3") license=$(realpath "$4")
failed=0

# msiinfo export writes a table's binary streams (the icon) into the
# current folder: work in a scratch one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL: $*"; failed=1; }

# Rows of TABLE as msiinfo exports them, without the three header lines,
# sorted; the product code, a GUID, reads GUID.
exported_rows() {
  msiinfo export "$package" "$1" | tr -d '\r' | tail -n +4 |
    sed -E 's/^(ProductCode\t)\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$/\1GUID/' | LC_ALL=C sort
}

# The MD5 of a file as Windows Installer keeps it: four signed 32-bit
# little-endian parts, tab-separated.
msi_hash() {
  local hex part parts=() i
  hex=$(md5sum "$1" | cut -c1-32)
  for i in 0 8 16 24; do
    part=$((16#${hex:i+6:2}${hex:i+4:2}${hex:i+2:2}${hex:i:2}))
    ((part < 2 ** 31)) || part=$((part - 2 ** 32))
    parts+=("$part")
  done
  (IFS=$'\t' && echo "${parts[*]}")
}

# Rows of TABLE in the expected-rows file, sorted.
expected_rows() {
  awk -v table="[$1]" '
    /^\[/ { in_table = ($0 == table); next }
    in_table && !/^#/ && NF { print }' "$expected" |
    sed "s/SAVER_SIZE/$(stat -c %s "$saver")/; s/LICENSE_SIZE/$(stat -c %s "$license")/; s/LICENSE_HASH/$(msi_hash "$license")/" |
    LC_ALL=C sort
}

tables=$(grep -o '^\[[A-Za-z_]*\]' "$expected" | tr -d '[]')
for table in $tables; do
  if ! diff <(expected_rows "$table") <(exported_rows "$table") >/dev/null; then
    fail "table $table differs from the expected rows (< expected, > package):"
    diff <(expected_rows "$table") <(exported_rows "$table")
  fi
done

# The database code page: the strings are Chinese (PRC), 936.
codepage=$(msiinfo export "$package" _ForceCodepage | tr -d '\r\0' | awk -F'\t' '$2 == "_ForceCodepage" { print $1 }')
[ "$codepage" = 936 ] || fail "database code page is '$codepage', not 936"

# Summary information: the template names the platform and the language.
summary=$(msiinfo suminfo "$package")
template=$(sed -n 's/^Template: //p' <<<"$summary")
[ "$template" = "Intel;2052" ] || fail "template is '$template', not Intel;2052"
grep -Eq '^Revision number \(UUID\): \{[0-9A-F-]{36}\}$' <<<"$summary" || fail "no package code in the summary"

# The summary's own code page (property 1, a 16-bit integer), read from the
# property set stream: after its 28-byte header and the 16-byte format id
# comes the section's offset; the section lists (id, offset) pairs.
stream=$work/summary
gsf cat "$package" $'\005SummaryInformation' >"$stream" || fail "no summary information stream"
u32() { od -An -tu4 -j"$1" -N4 "$stream" | tr -d ' '; }
section=$(u32 44)
summary_codepage=
for ((i = 0; i < $(u32 $((section + 4))); i++)); do
  if [ "$(u32 $((section + 8 + 8 * i)))" = 1 ]; then
    at=$((section + $(u32 $((section + 12 + 8 * i)))))
    # VT_I2 is type 2.
    [ "$(u32 "$at")" = 2 ] && summary_codepage=$(od -An -tu2 -j$((at + 4)) -N2 "$stream" | tr -d ' ')
  fi
done
[ "$summary_codepage" = 936 ] || fail "summary information code page is '$summary_codepage', not 936"

[ $failed = 0 ] && echo "tables, code pages and summary information as expected"
exit $failed
