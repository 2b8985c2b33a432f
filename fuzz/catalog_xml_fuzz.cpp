// The catalog XML reader; a catalog it reads must write and read back the same.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/log/Log.h"
#include "src/core/catalog/ImagesInfo.h"

// Runs once, before the first input, so that log lines do not flood the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesselka;
    std::string error;
    auto catalog = XmlRecord<ImagesInfo>::Read(std::span<const std::uint8_t>(data, size), error);
    // A refused input is a normal outcome; only a catalog that was read is held to the round trip.
    if (!catalog) return 0;
    std::string document;
    if (!XmlRecord<ImagesInfo>::Write(*catalog, document, error)) return 0;  // a text XML cannot carry
    auto back = XmlRecord<ImagesInfo>::Read(std::span(reinterpret_cast<const std::uint8_t*>(document.data()), document.size()), error);
    // The equal sizes checked here are what keep the loop's index inside both lists.
    if (!back || back->Images.size() != catalog->Images.size() || back->Count != catalog->Count) __builtin_trap();
    for (std::size_t i = 0; i < back->Images.size(); ++i) {
        const ImageInfo& a = catalog->Images[i];
        const ImageInfo& b = back->Images[i];
        // Images are compared place by place, so two differing images that swapped places trap
        // too.
        if (a.Id != b.Id || a.Name != b.Name || a.Url != b.Url || a.Source != b.Source || a.Is3D != b.Is3D || a.Type != b.Type)
            __builtin_trap();
    }
    return 0;
}
