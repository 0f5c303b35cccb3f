#!/usr/bin/env bash
# Two builds of the Debian packages from the same sources give the same bytes:
# each in a build folder of its own, configured as the calling build is, the
# second two seconds after the first so that a time taken from the clock
# shows. Only what the package holds is built. cpack, as a builder runs it
# by hand, leaves each package in its own build folder's dist/, and the
# project's dist/ (tools/dist.sh's alone) as it was.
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
release_before=$(ls -l --full-time "$source/dist" 2>/dev/null)
for round in 1 2; do
  [ "$round" = 1 ] || sleep 2
  build=$scratch/build$round
  log=$scratch/build$round.log
  if ! { cmake -S "$source" -B "$build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" &&
    cmake --build "$build" --target package_contents -j2 &&
    (cd "$build" && cpack -G DEB -B "$scratch/cpack$round"); } \
    >"$log" 2>&1; then
    cat "$log"
    echo "FAILED: build $round of the package"
    exit 1
  fi
done

if [ "$(ls -l --full-time "$source/dist" 2>/dev/null)" != "$release_before" ]; then
  echo "FAILED: cpack in a build folder changed $source/dist"
  exit 1
fi
packages=("$scratch"/build1/dist/*.deb)
[ -f "${packages[0]}" ] || { echo "FAILED: no package in $scratch/build1/dist"; exit 1; }
for first in "${packages[@]}"; do
  second=$scratch/build2/dist/$(basename "$first")
  if ! cmp "$first" "$second"; then
    # Say which member differs, and in the data which files.
    diff <(ar tv "$first") <(ar tv "$second")
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second")
    for deb in "$first" "$second"; do
      (mkdir -p "$deb.x" && dpkg-deb -x "$deb" "$deb.x")
    done
    diff -r "$first.x" "$second.x"
    echo "FAILED: two builds of $(basename "$first") differ"
    exit 1
  fi
  echo "ok: two builds of $(basename "$first") are byte for byte the same"
done
rm -rf "$scratch"
