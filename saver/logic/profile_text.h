// A Windows private-profile file's text ("[section]" lines, then "key=value"
// lines), read as the Windows profile functions read it, so that the file
// the Windows saver writes, or the page saves, means the same on Linux; and
// one key changed in it, as WritePrivateProfileString changes it.
#pragma once

#include <string>

// The number the key holds in the section, as GetPrivateProfileInt gives it.
// The text is the file's bytes: UTF-16, little- or big-endian, where it
// begins with a byte-order mark, else 8-bit text (a UTF-8 mark first is
// skipped). Section and key match without regard to case and to the blanks
// around them, the first such key counts, and a value is trimmed of its
// blanks and of one pair of quotes around it. A key that is missing or has
// an empty value gives defaultValue. Otherwise the value reads as a number
// does for the system's string-to-integer conversion: blanks, a sign, then
// decimal digits, or binary, octal or hexadecimal ones after 0b, 0o or 0x,
// up to the first other character; a value with no digits is 0, and one
// past 32 bits wraps. A negative number comes back as its 32-bit two's
// complement.
unsigned ProfileNumber(const std::string& text, const char* section, const char* key, int defaultValue);

// The text with the key in the section set to value, everything else kept:
// the key's line where the reader above finds it (its first section of that
// name, its first such key) is rewritten; a key the section lacks goes after
// the section's last line; a section the text lacks goes at its end. New
// lines end as the text's own do ("\r\n" in a text that has none). The
// text is the file's bytes, as above: a UTF-8 mark stays, and UTF-16 comes
// back as UTF-8, which the Linux programs read alike and which holds the
// same keys for Windows' profile functions while the file is ASCII.
std::string WithProfileValue(const std::string& text, const char* section, const char* key, const std::string& value);
