#!/usr/bin/env bash
# The saver the packages ship: the built one without symbols or debugging
# information, those kept in Corvaplexine.scr.debug beside it, which its
# .gnu_debuglink names with the checksum a debugger checks.
#   shipped_saver_test.sh SHIPPED BUILT OBJDUMP
set -u
shipped=$1 built=$2 objdump=$3
debug=$shipped.debug
failed=0

fail() { echo "FAIL: $*"; failed=1; }

sections() { "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }

[ -n "$(sections "$built" | grep '^\.debug_')" ] || fail "the built saver has no debugging information to keep"
[ -z "$(sections "$shipped" | grep '^\.debug_')" ] || fail "the shipped saver still has debugging sections"
"$objdump" -t "$shipped" | grep -q 'SYMBOL TABLE:' && [ -n "$("$objdump" -t "$shipped" | grep '^\[')" ] &&
  fail "the shipped saver still has symbols"
[ "$(sections "$shipped" | grep -v '^\.gnu_debuglink$')" = "$(sections "$built" | grep -v '^\.debug_')" ] ||
  fail "the shipped saver's sections are not the built one's less its debugging ones"
for section in .debug_info .debug_line; do
  sections "$debug" | grep -qx -- "$section" || fail "$debug has no $section"
done

# The link: the file's name, a NUL, padding to four bytes, and the CRC-32 of
# the file in little-endian order, which is also how gzip's trailer holds it.
# objdump -s shows each 16 bytes after the address as four groups of eight
# hex digits, 36 columns in all, then the text.
link=$("$objdump" -s -j .gnu_debuglink "$shipped" 2>/dev/null |
  awk '/^ [0-9a-f]+ / { printf "%s", substr($0, length($1) + 3, 36) }' | tr -d ' ')
name_hex=$(printf 'Corvaplexine.scr.debug' | od -An -tx1 | tr -d ' \n')
crc_hex=$(gzip -c "$debug" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
[ "${link:0:${#name_hex}}" = "$name_hex" ] || fail "the link does not name Corvaplexine.scr.debug: $link"
[ "${link: -8}" = "$crc_hex" ] || fail "the link's checksum ${link: -8} is not that of $debug ($crc_hex)"

echo "shipped: $(stat -c %s "$shipped") bytes, built: $(stat -c %s "$built"), debugging information: $(stat -c %s "$debug")"
[ $failed = 0 ] && echo "the shipped saver is stripped and linked to its debugging information"
exit $failed
