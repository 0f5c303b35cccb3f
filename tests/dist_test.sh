#!/usr/bin/env bash
# tools/dist.sh's own steps, around the builds: it clears dist/, copies
# there exactly the packages of this run from the build folders, sums them
# for sha256sum -c, and fails, leaving no package in dist/, when lintian
# finds an error in the Debian package. Run in a scratch copy of the
# script, where set-up does nothing and cmake and lintian are stand-ins
# that make each preset's packages and record what they were asked.
#   dist_test.sh <source folder> <scratch folder>
set -u
source=$1
work=$2
failed=0

check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}

rm -rf "$work"
mkdir -p "$work/tree/tools" "$work/bin"
tree=$work/tree
cp "$source/tools/dist.sh" "$tree/tools/"
cp "$source/CMakeLists.txt" "$tree/"
version=$(sed -n 's/^project(Corvaplexine VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
printf '#!/bin/sh\n' >"$tree/tools/setup.sh"
# cmake: configuring a preset makes its cache; building a target makes its
# packages, stamped with this run's name.
cat >"$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
echo "cmake $*" >>"$WORK/calls"
if [ "$1" = --preset ]; then mkdir -p "build/$2" && touch "build/$2/CMakeCache.txt"; exit 0; fi
[ "$1 $2" = "--build --preset" ] || exit 1
dist=build/$3/dist
mkdir -p "$dist"
case $5 in
  package) names="corvaplexine_${VERSION}_amd64.deb corvaplexine-settings_${VERSION}_amd64.deb corvaplexine-plasma_${VERSION}_amd64.deb" ;;
  packages) names="Corvaplexine-$VERSION.msi Corvaplexine-$VERSION-win32.zip SHA256SUMS" ;;
  web_zip) names="corvaplexine-web-$VERSION.zip" ;;
  *) exit 1 ;;
esac
for name in $names; do echo "$name of $RUN" >"$dist/$name"; done
CMAKE
# lintian: an error when LINTIAN_ERROR is set, with lintian's exit code.
cat >"$work/bin/lintian" <<'LINTIAN'
#!/usr/bin/env bash
echo "lintian $*" >>"$WORK/calls"
[ -z "${LINTIAN_ERROR:-}" ] && exit 0
echo "E: corvaplexine: $LINTIAN_ERROR"
exit 2
LINTIAN
chmod +x "$tree/tools/setup.sh" "$work/bin/cmake" "$work/bin/lintian"
export PATH="$work/bin:$PATH" WORK=$work VERSION=$version

release=("Corvaplexine-$version-win32.zip" "Corvaplexine-$version.msi" SHA256SUMS
         "corvaplexine-plasma_${version}_amd64.deb" "corvaplexine-settings_${version}_amd64.deb" "corvaplexine-web-$version.zip" "corvaplexine_${version}_amd64.deb")
listing() { (cd "$tree/dist" 2>/dev/null && LC_ALL=C ls -A) | tr '\n' ' '; }

# What an older release and other builds left: in dist/, and beside this
# version's package in the build folder.
mkdir -p "$tree/dist" "$tree/build/native/dist"
echo old >"$tree/dist/Corvaplexine-0.9.0.0.msi"
echo notes >"$tree/dist/notes.zip"
echo old >"$tree/build/native/dist/corvaplexine_0.9.0.0_amd64.deb"

(cd "$tree" && RUN=first tools/dist.sh --test-release >"$work/first.log" 2>&1)
check "a test release succeeds" test $? = 0
check "dist/ holds exactly the release: $(listing)" test "$(listing)" = "$(printf '%s ' "${release[@]}")"
check "sha256sum -c accepts SHA256SUMS" bash -c "cd '$tree/dist' && sha256sum --quiet --strict -c SHA256SUMS"
check "SHA256SUMS lists the five packages" test "$(awk '{ print $2 }' "$tree/dist/SHA256SUMS" | sort | tr '\n' ' ')" \
  = "$(printf '%s\n' "${release[@]}" | grep -v SHA256SUMS | sort | tr '\n' ' ')"
check "the packages are this run's" test "$(cat "$tree/dist/corvaplexine_${version}_amd64.deb" \
  "$tree/dist/corvaplexine-settings_${version}_amd64.deb" "$tree/dist/corvaplexine-plasma_${version}_amd64.deb" \
  "$tree/dist/"*.msi)" \
  = "corvaplexine_${version}_amd64.deb of first
corvaplexine-settings_${version}_amd64.deb of first
corvaplexine-plasma_${version}_amd64.deb of first
Corvaplexine-$version.msi of first"
check "lintian checked the Debian packages" grep -qx \
  "lintian .* build/native/dist/corvaplexine-settings_${version}_amd64.deb build/native/dist/corvaplexine_${version}_amd64.deb build/native/dist/corvaplexine-plasma_${version}_amd64.deb" \
  "$work/calls"

(cd "$tree" && RUN=second LINTIAN_ERROR=bad-thing tools/dist.sh --test-release >"$work/second.log" 2>&1)
check "a lintian error fails the release" test $? != 0
check "a failed release leaves no package in dist/: $(listing)" test -z "$(listing)"
check "and shows lintian's error" grep -q "E: corvaplexine: bad-thing" "$work/second.log"

[ "$failed" = 0 ] && rm -rf "$work"
exit $failed
