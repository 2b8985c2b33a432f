#include "src/core/base/Md5Converter.h"

#include "engine/codec/Md5.h"
#include "engine/net/HttpRequest.h"

namespace tesselka {

std::string Md5Converter::CreateMD5(std::string_view input) {
    // Invalid bytes first become U+FFFD, so that every non-ASCII character
    // is one whole sequence here.
    const std::string text = engine::net::DecodeUtf8(input);
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        ascii.push_back('?');
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
    return engine::codec::Md5Hex(std::string_view(ascii));
}

}  // namespace tesselka
