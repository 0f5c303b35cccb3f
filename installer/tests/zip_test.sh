#!/usr/bin/env bash
# The portable zip and the sums: the zip holds the built saver, a README.txt
# in UTF-8 with a byte-order mark and CRLF line ends, in Chinese and English,
# that says how to install without the MSI, where the settings are kept and
# where the licence is, and, in English, each label of the Chinese dialog
# with its meaning; the licence as LICENSE.txt with CRLF line ends;
# SHA256SUMS checks both packages.
#   zip_test.sh ZIP SUMS SAVER VERSION LICENSE RESOURCES
set -u
zip=$1 sums=$2 saver=$3 version=$4 license=$5 resources=$6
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

# The configuration dialog's labels and buttons, as its resources have them,
# each with its English meaning, from the English part on.
english=$(sed -n '/^English$/,$p' <<<"$text")
dialog=$(sed -n '/^IDD_CONFIGURE /,/^END/p' "$resources")
while IFS='|' read -r pattern meaning; do
  label=$(grep -E "$pattern" <<<"$dialog" | sed -E 's/^[^"]*"([^":]*):?".*/\1/')
  [ -n "$label" ] || { fail "no dialog text matching $pattern in $resources"; continue; }
  grep -qF -- "$label$meaning" <<<"$english" || fail "the English part does not give '$label' as '$meaning'"
done <<'TEXTS'
LTEXT .*, 6, 9,|  Speed
LTEXT .*, 6, 28,|  Color
LTEXT .*, 6, 47,|  Size
LTEXT .*, 6, 66,|  Line
LTEXT .*, 6, 85,|  Roll
IDOK| (OK)
IDCANCEL| (Cancel)
IDC_ABOUT| (About)
TEXTS

# The sums: one line for each package, each correct.
listed=$(awk '{ print $2 }' "$sums" | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = "Corvaplexine-$version-win32.zip Corvaplexine-$version.msi " ] || fail "SHA256SUMS lists '$listed'"
(cd "$(dirname "$sums")" && sha256sum --quiet -c "$(basename "$sums")") || fail "SHA256SUMS does not match the packages"

[ $failed = 0 ] && echo "zip, README.txt and sums as expected"
exit $failed
