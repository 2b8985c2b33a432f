#pragma once
// Identifiers read from files and servers name files (saved works, cache
// records). Only a plain file-name component may be used that way: letters,
// digits, '-', '_' and '.', not starting with '.', at most 128 characters.

#include <string_view>

namespace tesselka {

bool IsSafeFileName(std::string_view name);

}  // namespace tesselka
