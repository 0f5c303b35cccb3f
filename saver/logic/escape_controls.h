// What a native program echoes back (an argument, a window id, a display
// name) goes to a terminal as one line that shows exactly what was given,
// and that can neither steer the terminal nor turn the text around.
#pragma once

#include <string>

// The text, read as UTF-8, with every control escaped:
//   - a backslash is doubled, so every escape in the result is one of these;
//   - C0 controls and DEL as C escapes: \n, \t, else \x1b;
//   - each byte that is not part of well-formed UTF-8 as \xNN: among them
//     the C1 controls as raw bytes, 0x80 to 0x9f (0x9b is an 8-bit
//     terminal's CSI);
//   - as \uNNNN, the C1 controls in UTF-8 (U+0080 to U+009F), the
//     bidirectional embeddings and overrides (U+202A to U+202E) and
//     isolates (U+2066 to U+2069), and the line and paragraph separators
//     (U+2028, U+2029).
// All other text, ASCII or well-formed UTF-8, stays as it is.
std::string EscapeControls(const std::string& text);
