#!/usr/bin/env bash
# A second build of the Debian packages from the same sources gives the same
# bytes as this build's: in a fresh build folder of its own, configured as
# this one is, minutes after this build's packages were made, so that a
# build path or a time taken from the clock shows. Only what the packages
# hold is built. cpack, as a builder runs it by hand, leaves the packages in
# the build folder's dist/, and the project's dist/ (tools/dist.sh's alone)
# as it was.
#   package_reproducible_test.sh <source folder> <this build's package folder> <scratch folder> <cmake options...>
set -u
source=$1
packages=$2
scratch=$3
shift 3

first=("$packages"/*.deb)
[ -f "${first[0]}" ] || { echo "FAILED: no package in $packages"; exit 1; }
# The second build is dated as the first, by the time every file in its
# packages has: a commit made since in a shared tree is no difference.
first_time=$(TZ=UTC tar --full-time -tvf <(dpkg-deb --fsys-tarfile "${first[0]}") | awk 'NR == 1 {print $4, $5}')
SOURCE_DATE_EPOCH=$(TZ=UTC date -d "$first_time" +%s) || { echo "FAILED: no time in ${first[0]}"; exit 1; }
export SOURCE_DATE_EPOCH

rm -rf "$scratch"
mkdir -p "$scratch"
release_before=$(ls -l --full-time "$source/dist" 2>/dev/null)
build=$scratch/build
if ! { cmake -S "$source" -B "$build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" &&
  cmake --build "$build" --target package_contents -j2 &&
  (cd "$build" && cpack -G DEB -B "$scratch/cpack"); } >"$scratch/build.log" 2>&1; then
  cat "$scratch/build.log"
  echo "FAILED: the second build of the packages"
  exit 1
fi

if [ "$(ls -l --full-time "$source/dist" 2>/dev/null)" != "$release_before" ]; then
  echo "FAILED: cpack in a build folder changed $source/dist"
  exit 1
fi
second_names=$(cd "$build/dist" && ls *.deb)
first_names=$(cd "$packages" && ls *.deb)
[ "$second_names" = "$first_names" ] || { echo "FAILED: the builds made $first_names and $second_names"; exit 1; }
for deb in "${first[@]}"; do
  second=$build/dist/$(basename "$deb")
  if ! cmp "$deb" "$second"; then
    # Say which member differs, and in the data which files.
    diff <(ar tv "$deb") <(ar tv "$second")
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second")
    mkdir -p "$scratch/first" "$scratch/second"
    dpkg-deb -x "$deb" "$scratch/first" && dpkg-deb -x "$second" "$scratch/second"
    diff -r "$scratch/first" "$scratch/second"
    echo "FAILED: two builds of $(basename "$deb") differ"
    exit 1
  fi
  echo "ok: two builds of $(basename "$deb") are byte for byte the same"
done
rm -rf "$scratch"
