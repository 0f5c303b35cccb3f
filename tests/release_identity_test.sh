#!/usr/bin/env bash
# A release's web and mail addresses, given with -D, reach every place that
# names them: the About box (the generated header its resources read), the
# installer's Apps & Features links (the build's arguments to the package),
# the zip's README, the Debian package's Homepage and Maintainer, and its
# copyright file; and no placeholder is left in what the two builds write.
# Configures a native and a 32-bit Windows build in a scratch folder.
# And tools/dist.sh refuses a release with the placeholders, or with an
# address under example.org, example.com or example.net, unless it is a
# test one; of an address given twice, the last counts.
#   release_identity_test.sh <source folder> <scratch folder>
set -u
source=$1
work=$2
# Every kind of character the addresses may hold, each of which some place
# could cut or change.
web=https://www.release.test:8443/~corvaplexine/a%20b+c=d,e_f/
mail=first.last+saver_1%x-y@mail.release.test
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
# A refused address stops configuring, with the rule.
output=$(cmake -S "$source" -B "$work/refused" -DCORVAPLEXINE_WEB_LINK='https://x.example/;b=2' 2>&1)
check "configuring refuses a web link with a semicolon" \
  test $? != 0 -a "$(grep -c "CORVAPLEXINE_WEB_LINK must be" <<<"$output")" = 1
check "the About box's web link" has "$windows/generated/res/version.h" "\"$web\""
check "the About box's mail link" has "$windows/generated/res/version.h" "\"mailto:$mail\""
# The build quotes an argument with some of these characters: the quote is no part of it.
msi_args=$(grep -rhoE -- "-D(WEB|MAIL)_LINK=[^ \"]+" "$windows/installer" | sort -u)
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
its own web link, then the placeholder|2|\${real[@]} -DCORVAPLEXINE_WEB_LINK=https://corvaplexine.example.org/
the placeholder, then its own web link|99|-DCORVAPLEXINE_WEB_LINK=https://corvaplexine.example.org/ \${real[@]}
a web link under example.com|2|\${real[@]} -DCORVAPLEXINE_WEB_LINK=https://www.example.com/corvaplexine/
a web link of example.net, with a port|2|\${real[@]} -DCORVAPLEXINE_WEB_LINK=http://EXAMPLE.NET:8080/
a web link under example.org|2|\${real[@]} -DCORVAPLEXINE_WEB_LINK=https://saver.example.org/
a mail address under example.net|2|\${real[@]} -DCORVAPLEXINE_MAIL_LINK=mailto:me@mail.example.net
a mail address of example.com|2|\${real[@]} -DCORVAPLEXINE_MAIL_LINK=mailto:me@example.com
a web link that only ends like example.org|99|\${real[@]} -DCORVAPLEXINE_WEB_LINK=https://notexample.org/
an unknown argument|2|--test
a release of its own|99|\${real[@]}
a test release|99|--test-release
CASES

exit $failed
