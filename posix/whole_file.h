#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path so that the file appears whole or not at all: they go
// to a new file beside it, which is then renamed into place. The file gets
// the mode a plain new file would. On failure returns false, leaves nothing
// behind and sets error to one line naming the path.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
