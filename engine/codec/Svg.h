#pragma once
// SVG pictures as the HueGarden content draws them, read into a scene of
// filled and stroked paths and tessellated into triangles.
//
// The reader covers a subset: the root `svg` (width, height, viewBox,
// preserveAspectRatio), `g` with transform, `path` with every command
// (absolute and relative, arcs included), `rect` (with rounded corners),
// `circle`, `ellipse`, `polygon`, `polyline` and `line`; fill, stroke,
// stroke-width, fill-rule, stroke-linejoin, stroke-linecap and
// stroke-miterlimit as attributes or in `style`, inherited down the tree.
// Paint is "none", #rgb, #rrggbb, rgb(...) or a basic colour name. There
// are no gradients, opacity, text, `use` or style sheets: any other element
// is skipped with its children and logged once per name. Bad path data, a
// bad transform or a bad number fails the whole document.
//
// The SVG comes from a server, so the reader bounds what it accepts (text
// size, nesting, elements, path commands, coordinates) and the tessellator
// bounds the points it makes; past a bound the document fails with a log
// line instead of exhausting memory or time.
//
// Scene coordinates are the picture's pixels (after the viewBox) divided by
// the pixels-per-unit setting, y growing downwards as in SVG.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TessellatedShape.h"
#include "engine/render/Texture2D.h"

namespace engine::codec {

struct SvgImportSettings {
    // Pixels per inch for lengths in in, cm, mm, pt and pc; 0: 96.
    float dpi = 0.0f;
    // Scene units are picture pixels divided by this (0 or less: 1).
    float pixelsPerUnit = 1.0f;
    // The picture's size when the root has no width or height of its own
    // (or gives it in percent); 0: the viewBox's size.
    int windowWidth = 0;
    int windowHeight = 0;
};

struct SvgTessellationOptions {
    // Length of the straight pieces a curve is cut into, in scene units.
    float stepDistance = 1.0f;
    // Step of the curve parameter (0..1) at which a curve's length is
    // sampled before it is cut.
    float samplingStepSize = 0.1f;
};

// Bounds on what a document may hold.
struct SvgLimits {
    static constexpr std::size_t kMaxTextBytes = 16u * 1024 * 1024;
    static constexpr int kMaxDepth = 64;                       // nested elements below the root
    static constexpr std::size_t kMaxElements = 100000;        // elements of the document
    static constexpr std::size_t kMaxPathSegments = 200000;    // segments of one path
    static constexpr std::size_t kMaxSceneSegments = 2000000;  // segments of the whole scene
    static constexpr std::size_t kMaxPoints = 4000000;         // flattened points of the whole scene
    static constexpr double kMaxCoordinate = 1.0e7;            // |x|, |y| in scene units
};

enum class SvgFillRule { NonZero, EvenOdd };
enum class SvgLineJoin { Miter, Round, Bevel };
enum class SvgLineCap { Butt, Round, Square };

// One piece of an outline: a cubic from the previous end point through two
// control points (a straight line has its control points on the line).
struct SvgSegment {
    glm::dvec2 c1;
    glm::dvec2 c2;
    glm::dvec2 end;
    bool line = false;
};

struct SvgSubpath {
    glm::dvec2 start{0.0};
    std::vector<SvgSegment> segments;
    bool closed = false;
};

// One drawable element, its geometry already in scene coordinates.
struct SvgNode {
    std::string element;  // "path", "rect", ...
    std::vector<SvgSubpath> subpaths;
    bool fillable = true;  // false for `line`, which has no inside
    std::optional<Color> fill;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    std::optional<Color> stroke;
    double strokeWidth = 1.0;  // scene units
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgLineCap lineCap = SvgLineCap::Butt;
    double miterLimit = 4.0;
};

struct SvgScene {
    float width = 0.0f;   // the picture's size in pixels
    float height = 0.0f;
    std::vector<SvgNode> nodes;  // in document order
};

// Reads an SVG document. Nothing (with the reason logged and in `error`)
// when the text is no SVG, breaks a bound or holds bad data. Never throws.
std::optional<SvgScene> ParseSvg(std::string_view text, const SvgImportSettings& settings = {},
                                 std::string* error = nullptr);

// The scene as tessellated shapes in document order: for every node its
// fill (when it has paint and an inside) and after it its stroke (when it
// has paint and a width), the stroke carrying its colour as the shape's
// fill colour with HasFill false. Nothing (logged) when the scene would
// make more than SvgLimits::kMaxPoints points or the tessellator fails.
std::optional<std::vector<TessellatedShapePtr>> TessellateSvg(const SvgScene& scene,
                                                              const SvgTessellationOptions& options = {},
                                                              std::string* error = nullptr);

// ParseSvg then TessellateSvg.
std::optional<std::vector<TessellatedShapePtr>> ImportSvg(std::string_view text, const SvgImportSettings& settings,
                                                          const SvgTessellationOptions& options,
                                                          std::string* error = nullptr);

}  // namespace engine::codec
