#!/usr/bin/env bash
# Makes the Debian package with CPack into a folder of the build and checks
# it: its name, where its files go, the dependencies dpkg-shlibdeps found,
# a well-formed settings file with only the elements of Debian's own, and a
# man page that man reads without complaint.
#   package_test.sh <build folder> <package folder>
set -u
build=$1
out=$2
deb="$out/corvaplexine_1.0.0.1_amd64.deb"
debian_configs=/usr/share/xscreensaver/config
failures=0

check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack" -D CPACK_OUTPUT_FILE_PREFIX="$out" >"$out.log" 2>&1) || { cat "$out.log"; echo "FAILED: cpack"; exit 1; }
check "the package is $deb" test -f "$deb"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/libexec/xscreensaver/corvaplexine ./usr/share/xscreensaver/config/corvaplexine.xml \
  ./usr/share/man/man6/corvaplexine.6x.gz; do
  check "it holds $path" grep -qx "$path" <<<"$files"
done
check "nothing outside /usr" test -z "$(grep -v '^\./usr/' <<<"$files" | grep -v '^\./$')"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libx11-6 libxext6 libstdc++6; do
  check "it depends on $library" grep -q "\\b$library\\b" <<<"$depends"
done
check "architecture amd64" test "$(dpkg-deb -f "$deb" Architecture)" = amd64
check "version 1.0.0.1" test "$(dpkg-deb -f "$deb" Version)" = 1.0.0.1

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
xml="$unpacked/usr/share/xscreensaver/config/corvaplexine.xml"
check "the settings file is well-formed" xmllint --noout "$xml"
elements() { grep -ho '<[_a-z][-_a-z]*' "$@" | sort -u; }
if compgen -G "$debian_configs/*.xml" >/dev/null; then
  extra=$(comm -23 <(elements "$xml") <(elements "$debian_configs"/*.xml))
  check "its elements are those of Debian's settings files${extra:+ (not: $extra)}" test -z "$extra"
else
  echo "skipped: no Debian settings files in $debian_configs to compare with"
fi
warnings=$(MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man6/corvaplexine.6x.gz" 2>&1 >/dev/null)
check "the man page reads without warnings${warnings:+: $warnings}" test -z "$warnings"

echo "$failures failed"
[ "$failures" -eq 0 ]
