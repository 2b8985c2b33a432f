/*
 * Redraws a picture with a small palette learnt from its own pixels. Process checks the request,
 * flattens the source into RGB bytes, has a quantizer build the palette, and writes the nearest
 * palette colour for each pixel into a new texture. The size and colour count travel between the
 * steps in static members, so two runs must not overlap. The byte order made by one helper is the
 * order the other relies on.
 */
#include "src/library/TextureColorsReducer.h"

#include <string>

#include "src/core/base/DebugLogger.h"
#include "src/library/NeuQuant.h"

namespace tesselka {

int TextureColorsReducer::s_width = 0;
int TextureColorsReducer::s_height = 0;
int TextureColorsReducer::s_colorsCount = 0;

std::shared_ptr<engine::Texture2D> TextureColorsReducer::Process(const engine::Texture2D& source, int colorsCount) {
    // Set before the checks, so a refused request changes these values as well.
    s_width = source.Width();
    s_height = source.Height();
    s_colorsCount = colorsCount;
    if (colorsCount < kMinColors || colorsCount > kMaxColors) {
        DebugLogger::LogError("TextureColorsReducer.Process: " + std::to_string(colorsCount) +
                              " colours asked; a grid picture has " + std::to_string(kMinColors) + " to " +
                              std::to_string(kMaxColors));
        return nullptr;
    }
    // Multiplied in 64 bits: 100000 by 100000 would overflow an int and could slip past the limit
    // below.
    const long long pixelCount = static_cast<long long>(s_width) * s_height;
    if (pixelCount <= 0 || pixelCount > kMaxPixels) {
        DebugLogger::LogError("TextureColorsReducer.Process: a " + std::to_string(s_width) + "x" +
                              std::to_string(s_height) + " picture; at least one pixel and at most " +
                              std::to_string(kMaxPixels) + " are reduced");
        return nullptr;
    }
    if (!source.IsReadable()) {
        DebugLogger::LogError("TextureColorsReducer.Process: the source's pixels cannot be read");
        return nullptr;
    }

    const std::vector<std::uint8_t> bytes = ConvertColorsToBytes(source);
    // ConvertColorsToBytes returns no bytes when the pixel count and the size disagree, and this
    // comparison turns that into a refusal.
    if (bytes.size() != static_cast<std::size_t>(pixelCount) * 3) {
        DebugLogger::LogError("TextureColorsReducer.Process: the source holds fewer pixels than its size");
        return nullptr;
    }
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(pixelCount));
    AnalyzeAndChangePixels(bytes, pixels);

    // The result takes the source's format and filter mode; the source itself is not changed.
    auto result = std::make_shared<engine::Texture2D>(s_width, s_height, source.Format(), false);
    result->SetFilter(source.Filter());
    result->SetPixels32(pixels);
    result->Apply();
    return result;
}

std::vector<std::uint8_t> TextureColorsReducer::ConvertColorsToBytes(const engine::Texture2D& source) {
    const std::span<const engine::Color32> pixels = source.Pixels32();
    const auto width = static_cast<std::size_t>(source.Width());
    std::vector<std::uint8_t> bytes;
    if (pixels.size() != width * static_cast<std::size_t>(source.Height())) return bytes;
    bytes.reserve(pixels.size() * 3);
    // Rows go from the last to the first. A 2 by 2 picture with pixels 0, 1, 2, 3 is written in
    // the order 2, 3, 0, 1.
    for (int y = source.Height() - 1; y >= 0; --y) {
        const engine::Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            bytes.push_back(row[x].r);
            bytes.push_back(row[x].g);
            bytes.push_back(row[x].b);
        }
    }
    return bytes;
}

void TextureColorsReducer::AnalyzeAndChangePixels(std::span<const std::uint8_t> bytes,
                                                  std::span<engine::Color32> pixels) {
    NeuQuant quantizer(bytes, static_cast<int>(bytes.size()), kSampleFactor, s_colorsCount);
    // Process trains the network and returns the palette, three bytes to an entry. It must run
    // before the Map calls below, which search the trained network.
    const std::vector<std::uint8_t> map = quantizer.Process();

    // Neighbouring pixels of a photo share colours, and once trained a
    // colour's nearest neuron never changes: a small cache of recent answers
    // (RGB in the low 24 bits, the index above; small enough to stay in the
    // processor's cache) saves most of the searches.
    static_assert(kMaxColors <= 256, "a palette index must fit the cache's top byte");
    constexpr int kCacheBits = 15;
    // The low 24 bits of this mark equal white, so the lookup must test for it separately;
    // otherwise white would match an unused slot and get index 255. White whose real index is 255
    // looks unused and is searched again each time, with the same result.
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> cache(std::size_t{1} << kCacheBits, kEmpty);
    auto nearest = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) -> std::size_t {
        const std::uint32_t rgb = r << 16 | g << 8 | b;
        // The product wraps to 32 bits and its top 15 bits choose one of 32768 slots. Two colours
        // may share a slot, but the stored RGB is compared first, so a clash costs another search
        // and not a wrong colour.
        std::uint32_t& entry = cache[(rgb * 0x9E3779B1u) >> (32 - kCacheBits)];
        if ((entry & 0xFFFFFFu) != rgb || entry == kEmpty) {
            entry = rgb | static_cast<std::uint32_t>(quantizer.Map(static_cast<int>(r), static_cast<int>(g),
                                                                   static_cast<int>(b)))
                              << 24;
        }
        return entry >> 24;
    };

    const auto width = static_cast<std::size_t>(s_width);
    std::size_t k = 0;
    // The rows must run in the same order as in ConvertColorsToBytes, with k stepping three bytes
    // a pixel, or the picture would come out upside down.
    for (int y = s_height - 1; y >= 0; --y) {
        engine::Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x, k += 3) {
            // Turns a palette index into a byte offset: index 5 reads bytes 15, 16 and 17 of the
            // map.
            const std::size_t i = nearest(bytes[k], bytes[k + 1], bytes[k + 2]) * 3;
            // Alpha is written as 255 whatever the source had, as the byte list carries no
            // transparency.
            row[x] = {map[i], map[i + 1], map[i + 2], 255};
        }
    }
}

}  // namespace tesselka
