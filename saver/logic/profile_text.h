// A Windows private-profile file's text ("[section]" lines, then "key=value"
// lines), read as the Windows profile functions read it, so that the file
// the Windows saver writes, or the page saves, means the same on Linux.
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
