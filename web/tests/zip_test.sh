#!/usr/bin/env bash
# The page's zip holds the built index.html and the licence as LICENSE.txt
# with CRLF line ends; its members carry the source date, not the clock, so
# that the same sources give the same bytes.
#   zip_test.sh ZIP PAGE LICENSE BUILD_ZIP_SCRIPT SCRATCH
set -u
zip=$1 page=$2 license=$3 build_zip=$4 scratch=$5
failed=0

fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$scratch"
mkdir -p "$scratch/unpacked"

names=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "LICENSE.txt index.html " ] || fail "the zip holds '$names', not index.html and LICENSE.txt"
unzip -q "$zip" -d "$scratch/unpacked" || fail "the zip does not unpack"
cmp -s "$page" "$scratch/unpacked/index.html" || fail "the zip's index.html is not the built page"
cmp -s <(sed 's/$/\r/' "$license") "$scratch/unpacked/LICENSE.txt" || fail "LICENSE.txt is not the licence with CRLF line ends"

# Built again from what it holds with one source date under two clocks a
# day apart, it is the same bytes, and every member is stamped with that date.
source_date=1700000000  # 2023-11-14 22:13:20 UTC; zip keeps even seconds
for clock in 0 1; do
  SOURCE_DATE_EPOCH=$source_date faketime -f "+${clock}d" cmake \
    "-DFILES=$scratch/unpacked/index.html;$scratch/unpacked/LICENSE.txt" -DSOURCE_DIR="$scratch" \
    -DWORK_DIR="$scratch/zip$clock.work" -DOUTPUT="$scratch/zip$clock.zip" -P "$build_zip" ||
    fail "build_zip.cmake failed"
done
cmp -s "$scratch/zip0.zip" "$scratch/zip1.zip" || fail "two builds of the zip a day apart differ"
stamps=$(TZ=UTC unzip -Z -T "$scratch/zip0.zip" | awk '$7 ~ /^[0-9]+[.][0-9]+$/ { print $7 }' | sort -u | tr '\n' ' ')
[ "$stamps" = "20231114.221320 " ] || fail "the zip's members are stamped '$stamps', not 20231114.221320"

[ "$failed" = 0 ] && rm -rf "$scratch" && echo "the page's zip is as it should be"
exit "$failed"
