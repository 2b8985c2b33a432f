// The SVG reader and tessellator with the board's settings. Whatever the
// text, the result is nothing (logged) or shapes whose triangles name only
// their own vertices, all of them finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/codec/Svg.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::codec::SvgTessellationOptions options;
    options.stepDistance = 1.0f;
    options.samplingStepSize = 0.1f;
    const auto shapes = engine::codec::ImportSvg(text, {}, options);
    if (!shapes) return 0;
    for (const engine::TessellatedShapePtr& shape : *shapes) {
        if (!shape || shape->Indices().size() % 3 != 0) __builtin_trap();
        for (std::uint32_t index : shape->Indices())
            if (index >= shape->Vertices().size()) __builtin_trap();
        for (const glm::vec2& p : shape->Vertices())
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
    return 0;
}
