#!/usr/bin/env bash
# Builds the release into dist/: the Windows installer Corvaplexine-<version>.msi
# and the portable Corvaplexine-<version>-win32.zip, the Debian package
# corvaplexine_<version>_amd64.deb, the page's corvaplexine-web-<version>.zip,
# and SHA256SUMS over all of them.
#   tools/dist.sh -DCORVAPLEXINE_WEB_LINK=URL -DCORVAPLEXINE_MAIL_LINK=mailto:ADDRESS
#   tools/dist.sh --test-release    # keeps the placeholder addresses
# The two addresses go into the About box, the installer and the Debian
# package; a release with the placeholders is refused unless it is a test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The placeholders, as CMakeLists.txt sets them: NAME=value lines.
placeholders=$(sed -n 's/^set(\(CORVAPLEXINE_[A-Z]*_LINK\) "\([^"]*\)" CACHE.*/\1=\2/p' CMakeLists.txt)

test_release=no
links=()
for arg in "$@"; do
  case $arg in
    --test-release) test_release=yes ;;
    -DCORVAPLEXINE_WEB_LINK=* | -DCORVAPLEXINE_MAIL_LINK=*) links+=("$arg") ;;
    *) echo "tools/dist.sh: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done
if [ $test_release = no ]; then
  for name in CORVAPLEXINE_WEB_LINK CORVAPLEXINE_MAIL_LINK; do
    given=$(printf '%s\n' "${links[@]}" | sed -n "s/^-D$name=//p" | tail -1)
    if [ -z "$given" ] || grep -qxF "$name=$given" <<<"$placeholders"; then
      echo "tools/dist.sh: a release needs its own $name (-D$name=...); for a test release, --test-release" >&2
      exit 2
    fi
  done
fi

tools/setup.sh
# A test release configures only a new build folder (an existing one keeps
# its own settings); a release sets its addresses in every one.
for preset in native windows web; do
  if [ ${#links[@]} -gt 0 ] || [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" "${links[@]}" >/dev/null
  fi
done
cmake --build --preset native --target package
cmake --build --preset windows --target dist
cmake --build --preset web --target dist
ls -l dist
