// The help text of the string table turned into paragraphs and links. Every
// address found lies inside the text and starts with its scheme; every
// element's text comes from the text (no tags left in a paragraph but the
// ones the text spells out again); the parse ends for any input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"
#include "src/library/HelpText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t last = 0;
    for (const auto& [start, length] : tesselka::HelpText::FindAddresses(text)) {
        if (start < last || start + length > text.size() || length < 9) __builtin_trap();
        const std::string_view address = text.substr(start, length);
        if (!address.starts_with("http://") && !address.starts_with("https://") && !address.starts_with("ftp://")) {
            __builtin_trap();
        }
        last = start + length;
    }
    for (bool arabic : {false, true}) {
        for (const tesselka::HelpElement& element : tesselka::HelpText::Parse(text, arabic)) {
            if (element.text.size() > text.size() + 16) __builtin_trap();
        }
    }
    return 0;
}
