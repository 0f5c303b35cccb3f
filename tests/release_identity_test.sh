#!/usr/bin/env bash
# A release's web and mail addresses, given with -D, reach every place that
# names them: the About box (the generated header its resources read), the
# installer's Apps & Features links (the build's arguments to the package),
# the zip's README, the Debian package's Homepage and Maintainer, and its
# copyright file; and no placeholder is left in what the two builds write.
# Configures a native and a 32-bit Windows build in a scratch folder.
# And tools/dist.sh refuses a release with the placeholders unless it is a
# test one.
#   release_identity_test.sh <source folder> <scratch folder>
set -u
source=$1
work=$2
web=https://release.test/corvaplexine/
mail=maintainer@release.test
failed=0

check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}

has() { grep -qF -- "$2" "$1"; }

configure() {
  local name=$1
  shift
  cmake -S "$source" -B "$work/$name" "$@" -DCORVAPLEXINE_WEB_LINK="$web" \
    -DCORVAPLEXINE_MAIL_LINK="mailto:$mail" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; echo "FAILED: configuring $name"; exit 1; }
}

rm -rf "$work"
mkdir -p "$work"
configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure windows -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release

native=$work/native
windows=$work/windows
check "the About box's web link" has "$windows/generated/version.h" "\"$web\""
check "the About box's mail link" has "$windows/generated/version.h" "\"mailto:$mail\""
msi_args=$(grep -rhoE -- "-D(WEB|MAIL)_LINK=[^ ]+" "$windows/installer" | sort -u)
check "the installer's web link" grep -qxF -- "-DWEB_LINK=$web" <<<"$msi_args"
check "the installer's mail link" grep -qxF -- "-DMAIL_LINK=mailto:$mail" <<<"$msi_args"
check "the zip README's web link" has "$windows/installer/README.txt" "Web: $web"
check "the zip README's mail link" has "$windows/installer/README.txt" "Mail: mailto:$mail"
check "the package's Homepage" has "$native/CPackConfig.cmake" "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$web\")"
check "the package's Maintainer" has "$native/CPackConfig.cmake" "set(CPACK_PACKAGE_CONTACT \"Corvaplexine <$mail>\")"
check "the copyright file's Source" has "$native/deb/copyright" "Source: $web"
check "the copyright file's Upstream-Contact" has "$native/deb/copyright" "Upstream-Contact: Corvaplexine <$mail>"
left=$(grep -rlI --exclude='*.log' "example\.org" "$native" "$windows")
check "no placeholder left${left:+: $left}" test -z "$left"

# dist.sh, beside a set-up script that only says it was reached: a refusal
# ends before it with 2 and one line; an accepted release reaches it.
mkdir -p "$work/dist/tools"
cp "$source/tools/dist.sh" "$work/dist/tools/"
cp "$source/CMakeLists.txt" "$work/dist/"
printf '#!/bin/sh\nexit 99\n' >"$work/dist/tools/setup.sh"
chmod +x "$work/dist/tools/setup.sh"
real=(-DCORVAPLEXINE_WEB_LINK="$web" -DCORVAPLEXINE_MAIL_LINK="mailto:$mail")
while IFS='|' read -r what code args; do
  output=$(eval "\"$work/dist/tools/dist.sh\" $args" 2>&1)
  result=$?
  lines=$(printf '%s' "$output" | grep -c '')
  [ "$code" = 2 ] && [ "$lines" != 1 ] && result="$result, $lines lines"
  check "dist.sh: $what gives $code${output:+ ($output)}" test "$result" = "$code"
done <<CASES
no addresses|2|
the placeholders|2|-DCORVAPLEXINE_WEB_LINK=https://corvaplexine.example.org/ -DCORVAPLEXINE_MAIL_LINK=mailto:corvaplexine@example.org
the placeholder mail link|2|-DCORVAPLEXINE_WEB_LINK=$web -DCORVAPLEXINE_MAIL_LINK=mailto:corvaplexine@example.org
an empty web link|2|-DCORVAPLEXINE_WEB_LINK= -DCORVAPLEXINE_MAIL_LINK=mailto:$mail
an unknown argument|2|--test
a release of its own|99|\${real[@]}
a test release|99|--test-release
CASES

exit $failed
