#pragma once
// An MD5 digest of a text, as 32 lower-case hexadecimal digits. The text is
// taken as ASCII: every character outside ASCII counts as "?".

#include <string>
#include <string_view>

namespace tesselka {

class Md5Converter {
public:
    // The input is UTF-8; each character (code point) outside ASCII, and
    // each byte that is not valid UTF-8, becomes one "?".
    static std::string CreateMD5(std::string_view input);
};

}  // namespace tesselka
