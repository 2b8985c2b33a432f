#pragma once
// The in-memory model of one HueGarden picture: its regions (Part), the
// number and fill colour of each, where each lies (a pixel mask of a raster
// picture, a tessellated shape of a pure-vector one), the SVG text and the
// auxiliary images.
//
// Three kinds: raster (every region a pixel mask in a 1024 x 1024 picture),
// colorful (raster, revealing a full-colour image), pure vector (every
// region a filled SVG shape, with a recolour PNG for the tap test).
//
// A model is built only through the factories below, which check what the
// board relies on: it writes region pixels at (x + y * TexWidth) * 4 into
// 1024 x 1024 layers, so a description that does not fit is refused with a
// reason instead of steering those writes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/JsonMap.h"
#include "engine/render/TessellatedShape.h"
#include "engine/render/Texture2D.h"

namespace huegarden {

// An integer point, equal to another with the same x and y.
struct Vec2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    Vec2() = default;
    Vec2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    friend bool operator==(const Vec2&, const Vec2&) = default;
    std::int32_t Hash() const;
    // "(3,-4)"
    std::string ToString() const;
};

// One record of a pure-vector picture's region list.
struct TempInfo {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::string color;        // "#RRGGBB": the region's index colour
    std::string colorFamily;  // "#RRGGBB": the colour it takes when filled
    std::int32_t numberSize = 0;  // 0: no colourable region
    std::int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // y down, on a 1024 picture
};

// One colourable region.
class Part {
public:
    Part() = default;
    // A pure-vector region from its record's values (bounds y down).
    Part(std::int32_t partId, Vec2 centerPoint, engine::Color32 colorIndex, engine::Color32 partColor, std::int32_t maxR,
         std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax);

    void SetColorId(std::int32_t id) { ColorId = id; }
    void SetGeometry(engine::TessellatedShapePtr shape, std::int32_t index) {
        Geom = std::move(shape);
        GeomIndex = index;
    }
    // The region's pixels from its mask, rows upwards from the box's
    // lower-left corner. A mask shorter than the box gives the pixels it has.
    void ParsePixelsVectors();
    void ClearPixelsVectors() { PixelsVectors.reset(); }

    std::int32_t PartId = 0;
    std::int32_t MaxR = 0;
    Vec2 CenterPoint;
    std::int32_t ColorId = 0;
    engine::Color32 PartColor;
    Vec2 PartStartPoint;  // texture coordinates, y up
    std::int32_t PartWidth = 0;
    std::int32_t PartHeight = 0;
    std::int32_t PosXMin = 0, PosXMax = 0, PosYMin = 0, PosYMax = 0;
    std::string Base64Str;
    std::optional<std::vector<Vec2>> PixelsVectors;
    bool isColored = false;
    std::int32_t NumberSize = 0;
    engine::Color32 ColorIndex;
    engine::TessellatedShapePtr Geom;
    std::int32_t GeomIndex = 0;
};

class TextureInfo {
public:
    static constexpr int kPictureSide = 1024;
    // More shapes than this could make the colour-shift search of
    // SetSVGGeometry run out of free colours.
    static constexpr std::size_t kMaxShapes = 30000;

    TextureInfo() = default;

    // A raster (or, with SetIsColorful, colorful) picture from its picture
    // JSON; nothing, with the reason in error, when it does not parse or
    // breaks the rules the board relies on.
    static std::optional<TextureInfo> FromDescription(std::string_view json, std::string* error = nullptr);
    // A pure-vector picture from its region list, SVG text and recolour PNG.
    static std::optional<TextureInfo> FromPureVector(std::string name, std::string_view json, std::string svgText,
                                                     std::vector<std::uint8_t> recolorPng, std::string* error = nullptr);

    // The checks FromDescription makes on a mapped model (raster and colorful).
    std::optional<std::string> ValidateRaster() const;

    void ParseParts();
    void ClearParts();
    void ClearHistoricalColored();
    bool ContainsPartId(std::int32_t id) const;
    // The tessellated shapes of SVGStr, in document order. A pure-vector
    // picture binds its regions to them; false (logged) when it cannot: over
    // kMaxShapes shapes, or a region whose index colour names no shape.
    bool SetSVGGeometry(std::vector<engine::TessellatedShapePtr> shapes);
    void SetColorfulPng(std::vector<std::uint8_t> bytes) { ColorfulPng = std::move(bytes); }
    void SetIsColorful(bool value) { IsColorful = value; }

    std::string Name;
    std::int32_t TexWidth = 0;
    std::int32_t TexHeight = 0;
    std::string SVGStr;
    std::int32_t SVGWidth = 0;
    std::int32_t SVGHeight = 0;
    std::vector<Part> PartsList;
    bool IsPureVector = false;
    std::vector<std::uint8_t> RecolorPng;
    bool IsColorful = false;
    std::vector<std::uint8_t> ColorfulPng;
    bool IsParseParts = false;
    std::optional<std::vector<engine::TessellatedShapePtr>> SVGGeometry;
    std::optional<std::vector<std::vector<engine::TessellatedShapePtr>>> List_PureVectorGeometrys;
};

// "#RRGGBB" as an opaque colour; nothing for any other text.
std::optional<engine::Color32> ParseHexColor(std::string_view text);
// The colour-shift of a repeated shape colour: n's bits de-interleaved into
// three 5-bit offsets, added to channels up to 128 and taken from the rest.
engine::Color32 ShiftColor(engine::Color32 c, std::uint32_t n);
// The model's float-to-byte rule: clamped, times 255, truncated.
engine::Color32 ToColor32Truncated(const engine::Color& c);

}  // namespace huegarden

template <>
struct engine::codec::JsonMembers<huegarden::Vec2> {
    static auto List() {
        return std::make_tuple(JsonMember("x", &huegarden::Vec2::x), JsonMember("y", &huegarden::Vec2::y));
    }
};
template <>
struct engine::codec::JsonMembers<engine::Color32> {
    static auto List() {
        return std::make_tuple(JsonMember("r", &engine::Color32::r), JsonMember("g", &engine::Color32::g),
                               JsonMember("b", &engine::Color32::b), JsonMember("a", &engine::Color32::a));
    }
};
template <>
struct engine::codec::JsonMembers<huegarden::TempInfo> {
    static auto List() {
        using T = huegarden::TempInfo;
        return std::make_tuple(JsonMember("X", &T::X), JsonMember("Y", &T::Y), JsonMember("color", &T::color),
                               JsonMember("colorFamily", &T::colorFamily), JsonMember("numberSize", &T::numberSize),
                               JsonMember("XMin", &T::XMin), JsonMember("XMax", &T::XMax), JsonMember("YMin", &T::YMin),
                               JsonMember("YMax", &T::YMax));
    }
};
template <>
struct engine::codec::JsonMembers<huegarden::Part> {
    static auto List() {
        using P = huegarden::Part;
        return std::make_tuple(JsonMember("PartId", &P::PartId), JsonMember("MaxR", &P::MaxR),
                               JsonMember("CenterPoint", &P::CenterPoint), JsonMember("ColorId", &P::ColorId),
                               JsonMember("PartColor", &P::PartColor), JsonMember("PartStartPoint", &P::PartStartPoint),
                               JsonMember("PartWidth", &P::PartWidth), JsonMember("PartHeight", &P::PartHeight),
                               JsonMember("PosXMin", &P::PosXMin), JsonMember("PosXMax", &P::PosXMax),
                               JsonMember("PosYMin", &P::PosYMin), JsonMember("PosYMax", &P::PosYMax),
                               JsonMember("Base64Str", &P::Base64Str), JsonMember("NumberSize", &P::NumberSize),
                               JsonMember("ColorIndex", &P::ColorIndex));
    }
};
// The members a picture JSON may set; the kind flags and images are the
// loader's, never the file's.
template <>
struct engine::codec::JsonMembers<huegarden::TextureInfo> {
    static auto List() {
        using T = huegarden::TextureInfo;
        return std::make_tuple(JsonMember("Name", &T::Name), JsonMember("TexWidth", &T::TexWidth),
                               JsonMember("TexHeight", &T::TexHeight), JsonMember("SVGStr", &T::SVGStr),
                               JsonMember("SVGWidth", &T::SVGWidth), JsonMember("SVGHeight", &T::SVGHeight),
                               JsonMember("PartsList", &T::PartsList));
    }
};
