#!/usr/bin/env bash
# Builds the release into dist/: the Windows installer Corvaplexine-<version>.msi
# and the portable Corvaplexine-<version>-win32.zip, the Debian packages
# corvaplexine_<version>_amd64.deb, corvaplexine-settings_<version>_amd64.deb and
# corvaplexine-plasma_<version>_amd64.deb (the Plasma wallpaper), the page's corvaplexine-web-<version>.zip,
# and SHA256SUMS over all of them.
#   tools/dist.sh -DCORVAPLEXINE_WEB_LINK=URL -DCORVAPLEXINE_MAIL_LINK=mailto:ADDRESS
#   tools/dist.sh --test-release    # keeps the placeholder addresses
# The two addresses go into the About box, the installer and the Debian
# package; a release with the placeholders, or any address under
# example.org, example.com or example.net, is refused unless it is a test.
# Of an address given twice, the last counts, as it does for cmake.
# dist/ is cleared first, and holds only what this run built: each build
# makes its packages in its own folder (build/<preset>/dist), from which
# they are copied once the Debian package has passed lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
# The placeholders, as CMakeLists.txt sets them: NAME=value lines.
placeholders=$(sed -n 's/^set(\(CORVAPLEXINE_[A-Z]*_LINK\) "\([^"]*\)" CACHE.*/\1=\2/p' CMakeLists.txt)
version=$(sed -n 's/^project(Corvaplexine VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)

refuse() {
  echo "tools/dist.sh: $*" >&2
  exit 2
}

test_release=no
links=()
for arg in "$@"; do
  case $arg in
    --test-release) test_release=yes ;;
    -DCORVAPLEXINE_WEB_LINK=* | -DCORVAPLEXINE_MAIL_LINK=*) links+=("$arg") ;;
    *) refuse "unknown argument '$arg'" ;;
  esac
done
if [ $test_release = no ]; then
  for name in CORVAPLEXINE_WEB_LINK CORVAPLEXINE_MAIL_LINK; do
    given=$(printf '%s\n' "${links[@]}" | sed -n "s/^-D$name=//p" | tail -1)
    if [ -z "$given" ] || grep -qxF "$name=$given" <<<"$placeholders"; then
      refuse "a release needs its own $name (-D$name=...); for a test release, --test-release"
    fi
    # The host: after the scheme or the @, up to a port or a path.
    host=$(sed -e 's|^[a-z]*://||; s|^mailto:.*@||; s|[:/].*||' <<<"$given" | tr A-Z a-z)
    case .$host in
      *.example.org | *.example.com | *.example.net)
        refuse "$name is under $(grep -o 'example\.[a-z]*$' <<<"$host"), a placeholder; a release needs its own" ;;
    esac
  done
fi

rm -rf dist
tools/setup.sh
# A test release configures only a new build folder (an existing one keeps
# its own settings); a release sets its addresses in every one.
for preset in native windows web; do
  if [ ${#links[@]} -gt 0 ] || [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" "${links[@]}" >/dev/null
  fi
done
cmake --build --preset native --target package
cmake --build --preset windows --target packages
cmake --build --preset web --target web_zip

packages=(build/windows/dist/Corvaplexine-$version.msi build/windows/dist/Corvaplexine-$version-win32.zip
          build/native/dist/corvaplexine-settings_${version}_amd64.deb build/native/dist/corvaplexine_${version}_amd64.deb
          build/native/dist/corvaplexine-plasma_${version}_amd64.deb build/web/dist/corvaplexine-web-$version.zip)
# Debian's checker: an error fails the release (its warnings are shown).
lintian --fail-on error "build/native/dist/corvaplexine-settings_${version}_amd64.deb" \
  "build/native/dist/corvaplexine_${version}_amd64.deb" "build/native/dist/corvaplexine-plasma_${version}_amd64.deb"
mkdir dist
cp "${packages[@]}" dist/
(cd dist && LC_ALL=C sha256sum -- *.msi *.zip *.deb >SHA256SUMS)
ls -l dist
