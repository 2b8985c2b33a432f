// The HueGarden picture descriptions. The first byte picks the kind: a
// raster description (picture JSON) or a pure-vector region list. A model
// the factories accept must be safe for the board's raw writes: every mask
// pixel lands inside the 1024 x 1024 layer at (x + y * TexWidth) * 4, and a
// pure-vector model binds to shapes of its own index colours.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "src/huegarden/data/TextureInfo.h"

namespace {

std::vector<std::uint8_t> g_recolor;
std::vector<std::uint8_t> g_layer;

void CheckRaster(huegarden::TextureInfo& info) {
    if (info.TexWidth != 1024 || info.TexHeight != 1024) __builtin_trap();
    info.ParseParts();
    for (const huegarden::Part& part : info.PartsList) {
        if (part.ColorId < 1 || !part.PixelsVectors) __builtin_trap();
        if (part.PixelsVectors->size() > static_cast<std::size_t>(part.PartWidth) * part.PartHeight) __builtin_trap();
        for (const huegarden::Vec2& p : *part.PixelsVectors) {
            if (p.x < 0 || p.y < 0 || p.x >= info.TexWidth || p.y >= info.TexHeight) __builtin_trap();
            // The board's write; AddressSanitizer watches the bounds.
            const std::size_t at = (static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * info.TexWidth) * 4;
            g_layer[at] = part.PartColor.r;
        }
    }
    info.ClearParts();
}

void CheckPureVector(huegarden::TextureInfo& info) {
    std::vector<engine::TessellatedShapePtr> shapes;
    for (const huegarden::Part& part : info.PartsList) {
        if (part.ColorId < 1 || part.PartWidth <= 0 || part.PartHeight <= 0) __builtin_trap();
        shapes.push_back(std::make_shared<engine::TessellatedShape>(
            std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}}, std::vector<std::uint32_t>{0, 1, 2}, true,
            engine::Color::FromBytes(part.ColorIndex)));
    }
    // Shapes of exactly the parts' colours bind unless two parts share an
    // index colour that is also black (an outline, never bound).
    const bool bound = info.SetSVGGeometry(shapes);
    if (!bound) return;
    const auto& groups = *info.List_PureVectorGeometrys;
    if (groups.size() != (shapes.size() + 9) / 10) __builtin_trap();
    for (const huegarden::Part& part : info.PartsList) {
        if (!part.Geom || part.GeomIndex < 0 || static_cast<std::size_t>(part.GeomIndex) >= shapes.size()) __builtin_trap();
        if (groups[static_cast<std::size_t>(part.GeomIndex) / 10][static_cast<std::size_t>(part.GeomIndex) % 10] != part.Geom)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    g_recolor = engine::codec::EncodePng(1024, 1024, std::vector<engine::Color32>(1024 * 1024, {255, 255, 255, 255}));
    g_layer.assign(1024 * 1024 * 4, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        auto info = huegarden::TextureInfo::FromPureVector("fuzz", json, "", g_recolor);
        if (info) CheckPureVector(*info);
    } else {
        auto info = huegarden::TextureInfo::FromDescription(json);
        if (info) CheckRaster(*info);
    }
    return 0;
}
