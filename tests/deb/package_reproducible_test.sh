#!/usr/bin/env bash
# Two builds of the Debian package from the same sources give the same bytes:
# each in a build folder of its own, configured as the calling build is, the
# second two seconds after the first so that a time taken from the clock
# shows. Only what the package holds is built.
#   package_reproducible_test.sh <source folder> <scratch folder> <cmake options...>
set -u
source=$1
scratch=$2
shift 2

# Both builds date the package by the last commit; fixed here, so that a
# commit made between them in a shared tree is not taken for a difference.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}

rm -rf "$scratch"
mkdir -p "$scratch"
for round in 1 2; do
  [ "$round" = 1 ] || sleep 2
  build=$scratch/build$round
  log=$scratch/build$round.log
  if ! { cmake -S "$source" -B "$build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" &&
    cmake --build "$build" --target package_contents -j2 &&
    (cd "$build" && cpack -G DEB -B "$scratch/cpack$round" -D CPACK_OUTPUT_FILE_PREFIX="$scratch/package$round"); } \
    >"$log" 2>&1; then
    cat "$log"
    echo "FAILED: build $round of the package"
    exit 1
  fi
done

first=$(echo "$scratch"/package1/*.deb)
second=$scratch/package2/$(basename "$first")
if ! cmp "$first" "$second"; then
  # Say which member differs, and in the data which files.
  diff <(ar tv "$first") <(ar tv "$second")
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second")
  for deb in "$first" "$second"; do
    (mkdir -p "$deb.x" && dpkg-deb -x "$deb" "$deb.x")
  done
  diff -r "$first.x" "$second.x"
  echo "FAILED: two builds of the package differ"
  exit 1
fi
echo "ok: two builds of $(basename "$first") are byte for byte the same"
rm -rf "$scratch"
