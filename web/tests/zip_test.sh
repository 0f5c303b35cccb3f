#!/usr/bin/env bash
# The page's zip holds the built index.html and the licence as LICENSE.txt
# with CRLF line ends; copied into a dist folder beside another package, it is
# summed with it in SHA256SUMS, which sha256sum -c accepts.
#   zip_test.sh ZIP PAGE LICENSE COPY_TO_DIST_SCRIPT SCRATCH
set -u
zip=$1 page=$2 license=$3 copy_to_dist=$4 scratch=$5
failed=0

fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$scratch"
mkdir -p "$scratch/unpacked" "$scratch/dist"

names=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "LICENSE.txt index.html " ] || fail "the zip holds '$names', not index.html and LICENSE.txt"
unzip -q "$zip" -d "$scratch/unpacked" || fail "the zip does not unpack"
cmp -s "$page" "$scratch/unpacked/index.html" || fail "the zip's index.html is not the built page"
cmp -s <(sed 's/$/\r/' "$license") "$scratch/unpacked/LICENSE.txt" || fail "LICENSE.txt is not the licence with CRLF line ends"

# Another build's package already there, with sums that do not know the page.
echo "an installer" >"$scratch/dist/Corvaplexine-0.msi"
echo "stale" >"$scratch/dist/SHA256SUMS"
cmake -DFILES="$zip" -DDIST="$scratch/dist" -P "$copy_to_dist" || fail "copying into dist failed"
listed=$(awk '{ print $2 }' "$scratch/dist/SHA256SUMS" | tr '\n' ' ')
[ "$listed" = "Corvaplexine-0.msi $(basename "$zip") " ] || fail "SHA256SUMS lists '$listed'"
(cd "$scratch/dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c rejects SHA256SUMS"

[ "$failed" = 0 ] && rm -rf "$scratch" && echo "the page's zip and its sums are as they should be"
exit "$failed"
