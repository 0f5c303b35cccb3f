#!/usr/bin/env bash
# The portable zip and the sums: the zip holds the built saver, a README.txt
# in UTF-8 with a byte-order mark and CRLF line ends, in Chinese and English,
# that says how to install without the MSI, where the settings are kept and
# where the licence is, and the licence as LICENSE.txt with CRLF line ends;
# SHA256SUMS checks both packages.
#   zip_test.sh ZIP SUMS SAVER VERSION LICENSE
set -u
zip=$1 sums=$2 saver=$3 version=$4 license=$5
failed=0

fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "Corvaplexine.scr LICENSE.txt README.txt " ] ||
  fail "the zip holds '$names', not Corvaplexine.scr, LICENSE.txt and README.txt"
unzip -q "$zip" -d "$work" || fail "the zip does not unpack"
cmp -s "$saver" "$work/Corvaplexine.scr" || fail "the zip's Corvaplexine.scr is not the built saver"
cmp -s <(sed 's/$/\r/' "$license") "$work/LICENSE.txt" || fail "LICENSE.txt is not the licence with CRLF line ends"

readme=$work/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "README.txt is not UTF-8"
lines=$(wc -l <"$readme")
crlf_lines=$(grep -c $'\r$' "$readme")
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf_lines" ] || fail "README.txt: $crlf_lines of $lines lines end in CRLF"
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "README.txt's last line is not ended"

# What it must say, in both languages.
text=$(tr -d '\r' <"$readme")
for phrase in \
  "Corvaplexine $version" \
  '屏幕保护程序' 'screen saver' \
  '选择“安装”' 'choose "Install"' \
  'C:\Windows\SysWOW64' 'C:\Windows\System32' \
  '%APPDATA%\Corvaplexine\Corvaplexine' \
  '设置保存在哪里' 'Where the settings are kept' \
  "Corvaplexine-$version.msi" \
  '许可：MIT 许可证，全文见 LICENSE.txt' 'License: the MIT licence, in full in LICENSE.txt'; do
  grep -qF -- "$phrase" <<<"$text" || fail "README.txt does not say '$phrase'"
done

# The sums: one line for each package, each correct.
listed=$(awk '{ print $2 }' "$sums" | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = "Corvaplexine-$version-win32.zip Corvaplexine-$version.msi " ] || fail "SHA256SUMS lists '$listed'"
(cd "$(dirname "$sums")" && sha256sum --quiet -c "$(basename "$sums")") || fail "SHA256SUMS does not match the packages"

[ $failed = 0 ] && echo "zip, README.txt and sums as expected"
exit $failed
