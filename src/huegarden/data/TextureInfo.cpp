#include "src/huegarden/data/TextureInfo.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/codec/Base64.h"
#include "engine/log/Log.h"

namespace huegarden {
namespace {

constexpr int kSide = TextureInfo::kPictureSide;

std::uint32_t Key(engine::Color32 c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

engine::Color ToFloat(engine::Color32 c) { return engine::Color::FromBytes(c); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The Base64 alphabet as the decoder reads it: a symbol's value, or one of
// two marks for the blanks it skips and the characters it refuses.
constexpr std::int8_t kBase64Blank = -2;
constexpr std::int8_t kBase64Refused = -1;
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kBase64Refused;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kBase64Blank;
    return table;
}();

// The number of bytes engine::codec::Base64Decode gives for the text, by
// the same rules (blanks skipped, "=" only in the last two places of the
// last group, whole groups of four), without decoding: the check of a
// picture needs only the mask lengths, and its masks are decoded once, when
// the regions are parsed. Nothing when the decoder would refuse the text.
std::optional<std::uint64_t> Base64DecodedSize(std::string_view text) {
    std::uint64_t bytes = 0;
    int inGroup = 0;  // symbols of the current group of four
    int padding = 0;  // "=" seen; 3 once a padded group is complete
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const std::int8_t value = kBase64Values[c];
        if (value == kBase64Blank) continue;
        if (c == '=') {
            if (inGroup < 2) return std::nullopt;
            ++padding;
        } else if (value == kBase64Refused || padding > 0) {
            return std::nullopt;
        }
        if (++inGroup == 4) {
            bytes += 1 + (padding < 2 ? 1 : 0) + (padding < 1 ? 1 : 0);
            inGroup = 0;
            if (padding > 0) padding = 3;
        }
    }
    if (inGroup != 0) return std::nullopt;
    return bytes;
}

// Up to 8 mask bytes from `at` as one little-endian word (bit k of the
// stream is bit k % 64 of the word); bytes past the end read as zero.
std::uint64_t MaskWord(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (at + 8 <= size) {
            std::memcpy(&word, bytes + at, 8);
            return word;
        }
    }
    for (std::size_t i = 0; i < 8 && at + i < size; ++i) word |= std::uint64_t{bytes[at + i]} << (8 * i);
    return word;
}

// Bytes a mask of w x h bits needs.
std::uint64_t MaskBytes(std::int64_t w, std::int64_t h) { return static_cast<std::uint64_t>((w * h + 7) / 8); }

// "IHDR" width and height of PNG bytes.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::vector<std::uint8_t>& png) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) return std::nullopt;
    if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') return std::nullopt;
    auto be = [&](std::size_t at) {
        return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) | (std::uint32_t(png[at + 2]) << 8) |
               png[at + 3];
    };
    return std::make_pair(be(16), be(20));
}

std::optional<TextureInfo> Refuse(std::string* error, std::string reason) {
    engine::Log::Error("TextureInfo: " + reason);
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::int32_t Vec2::Hash() const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(-1521134295) +
                            static_cast<std::uint32_t>(y) + 1809320515u;
    return static_cast<std::int32_t>(h);
}

std::string Vec2::ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

Part::Part(std::int32_t partId, Vec2 centerPoint, engine::Color32 colorIndex, engine::Color32 partColor, std::int32_t maxR,
           std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
    : PartId(partId),
      MaxR(maxR),
      CenterPoint(centerPoint),
      PartColor(partColor),
      PartStartPoint(xMin, kSide - yMax),
      PartWidth(xMax - xMin),
      PartHeight(yMax - yMin),
      PosXMin(xMin),
      PosXMax(xMax),
      PosYMin(yMin),
      PosYMax(yMax),
      ColorIndex(colorIndex) {}

void Part::ParsePixelsVectors() {
    PixelsVectors.emplace();
    if (PartWidth <= 0 || PartHeight <= 0) return;
    auto mask = engine::codec::Base64Decode(Base64Str);
    if (!mask) return;
    const std::uint64_t bits = std::min<std::uint64_t>(static_cast<std::uint64_t>(PartWidth) * PartHeight,
                                                       static_cast<std::uint64_t>(mask->size()) * 8);
    const std::uint8_t* bytes = mask->data();
    const std::size_t size = mask->size();
    // The list is made the exact size first: the set bits of the mask's
    // first `bits` bits, counted a word at a time.
    std::size_t count = 0;
    for (std::uint64_t k = 0; k < bits; k += 64) {
        std::uint64_t word = MaskWord(bytes, size, static_cast<std::size_t>(k >> 3));
        if (bits - k < 64) word &= (std::uint64_t{1} << (bits - k)) - 1;
        count += static_cast<std::size_t>(std::popcount(word));
    }
    std::vector<Vec2>& pixels = *PixelsVectors;
    pixels.reserve(count);
    // Bit k of the mask is box pixel (k % width, k / width). Each row is
    // read up to 64 bits at a time and only its set bits are visited, so
    // empty stretches of the box cost one test a word.
    std::uint64_t rowStart = 0;
    for (std::int32_t i = 0; i < PartHeight && rowStart < bits; ++i, rowStart += static_cast<std::uint64_t>(PartWidth)) {
        const std::int32_t y = PartStartPoint.y + i;
        const std::uint64_t rowEnd = std::min<std::uint64_t>(rowStart + static_cast<std::uint64_t>(PartWidth), bits);
        for (std::uint64_t k = rowStart; k < rowEnd;) {
            const unsigned shift = static_cast<unsigned>(k & 7);
            std::uint64_t word = MaskWord(bytes, size, static_cast<std::size_t>(k >> 3)) >> shift;
            const std::uint64_t taken = std::min<std::uint64_t>(64 - shift, rowEnd - k);
            if (taken < 64) word &= (std::uint64_t{1} << taken) - 1;
            const std::int32_t x = PartStartPoint.x + static_cast<std::int32_t>(k - rowStart);
            while (word != 0) {
                pixels.emplace_back(x + std::countr_zero(word), y);
                word &= word - 1;
            }
            k += taken;
        }
    }
}

std::optional<std::string> TextureInfo::ValidateRaster() const {
    if (TexWidth != kSide || TexHeight != kSide)
        return "the picture is " + std::to_string(TexWidth) + " x " + std::to_string(TexHeight) + ", not 1024 x 1024";
    if (PartsList.empty()) return "the picture has no regions";
    for (const Part& part : PartsList) {
        const std::string which = "region " + std::to_string(part.PartId);
        const std::int64_t x = part.PartStartPoint.x, y = part.PartStartPoint.y;
        if (part.PartWidth <= 0 || part.PartHeight <= 0 || x < 0 || y < 0 || x + part.PartWidth > kSide ||
            y + part.PartHeight > kSide)
            return which + " has a box outside the 1024 x 1024 picture";
        if (part.ColorId < 1) return which + " has the number " + std::to_string(part.ColorId);
        if (part.PartColor == engine::Color32{0, 0, 0, 0}) return which + " has no fill colour";
        std::optional<std::uint64_t> maskSize = Base64DecodedSize(part.Base64Str);
        if (!maskSize) {
            // The decoder itself gives the verdict (and logs why) on the rare
            // refusal path.
            auto mask = engine::codec::Base64Decode(part.Base64Str);
            if (!mask) return which + " has a mask that is not Base64";
            maskSize = mask->size();
        }
        if (*maskSize < MaskBytes(part.PartWidth, part.PartHeight))
            return which + " has a mask of " + std::to_string(*maskSize) + " bytes for a " +
                   std::to_string(part.PartWidth) + " x " + std::to_string(part.PartHeight) + " box";
    }
    return std::nullopt;
}

std::optional<TextureInfo> TextureInfo::FromDescription(std::string_view json, std::string* error) {
    std::string reason;
    auto info = engine::codec::FromJsonText<TextureInfo>(json, &reason);
    if (!info) return Refuse(error, "the picture description does not map: " + reason);
    if (auto problem = info->ValidateRaster()) return Refuse(error, *problem);
    return info;
}

std::optional<TextureInfo> TextureInfo::FromPureVector(std::string name, std::string_view json, std::string svgText,
                                                       std::vector<std::uint8_t> recolorPng, std::string* error) {
    std::string reason;
    auto records = engine::codec::FromJsonText<std::vector<TempInfo>>(json, &reason);
    if (!records) return Refuse(error, "the region list does not map: " + reason);
    TextureInfo info;
    info.Name = std::move(name);
    for (std::size_t i = 0; i < records->size(); ++i) {
        const TempInfo& r = (*records)[i];
        if (r.numberSize == 0) continue;
        const std::string which = "region record " + std::to_string(i);
        auto color = ParseHexColor(r.color);
        auto family = ParseHexColor(r.colorFamily);
        if (!color || !family) return Refuse(error, which + " has a colour that is not #RRGGBB");
        if (r.XMin < 0 || r.YMin < 0 || r.XMax > kSide || r.YMax > kSide || r.XMin >= r.XMax || r.YMin >= r.YMax)
            return Refuse(error, which + " has a box outside the 1024 x 1024 picture");
        info.PartsList.emplace_back(static_cast<std::int32_t>(i), Vec2(r.X, r.Y), *color, *family, r.numberSize, r.XMin,
                                    r.XMax, r.YMin, r.YMax);
    }
    if (info.PartsList.empty()) return Refuse(error, "the picture has no regions");
    auto size = PngSize(recolorPng);
    if (!size || size->first != kSide || size->second != kSide)
        return Refuse(error, "the recolour image is not a 1024 x 1024 PNG");
    // One number per fill colour, in order of first appearance.
    std::map<std::uint32_t, std::int32_t> numbers;
    for (Part& part : info.PartsList) {
        auto [it, added] = numbers.emplace(Key(part.PartColor), static_cast<std::int32_t>(numbers.size()) + 1);
        part.SetColorId(it->second);
    }
    info.SVGStr = std::move(svgText);
    info.RecolorPng = std::move(recolorPng);
    info.IsPureVector = true;
    return info;
}

void TextureInfo::ParseParts() {
    if (IsParseParts) return;
    for (Part& part : PartsList) part.ParsePixelsVectors();
    IsParseParts = true;
}

void TextureInfo::ClearParts() {
    for (Part& part : PartsList) part.ClearPixelsVectors();
    IsParseParts = false;
}

void TextureInfo::ClearHistoricalColored() {
    for (Part& part : PartsList) part.isColored = false;
}

bool TextureInfo::ContainsPartId(std::int32_t id) const {
    for (const Part& part : PartsList)
        if (part.PartId == id) return true;
    return false;
}

bool TextureInfo::SetSVGGeometry(std::vector<engine::TessellatedShapePtr> shapes) {
    if (!IsPureVector) {
        SVGGeometry = std::move(shapes);
        return true;
    }
    if (shapes.size() > kMaxShapes) {
        engine::Log::Error("TextureInfo: " + std::to_string(shapes.size()) + " shapes, more than " +
                           std::to_string(kMaxShapes));
        return false;
    }
    std::map<std::uint32_t, engine::TessellatedShapePtr> geoDict;
    std::map<std::uint32_t, std::int32_t> indexDict;
    std::map<std::uint32_t, std::vector<engine::Color32>> families;
    std::map<std::uint32_t, std::uint32_t> inUse;  // colour -> the source colour it came from
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const engine::TessellatedShapePtr& shape = shapes[s];
        if (!shape || !shape->HasFill()) continue;
        const engine::Color f = shape->FillColor();
        const float dr = f.r, dg = f.g, db = f.b, da = f.a - 1.0f;
        if (std::sqrt(dr * dr + dg * dg + db * db + da * da) < 0.00001f) continue;  // an outline
        const engine::Color32 own = ToColor32Truncated(f);
        if (!geoDict.contains(Key(own))) {
            geoDict[Key(own)] = shape;
            indexDict[Key(own)] = static_cast<std::int32_t>(s);
            families[Key(own)] = {own};
            inUse[Key(own)] = Key(own);
            continue;
        }
        // A colour handed out earlier to another source has no family of
        // its own yet: it becomes a family of that one colour.
        std::vector<engine::Color32>& family = families.try_emplace(Key(own), std::vector<engine::Color32>{own}).first->second;
        std::uint32_t n = static_cast<std::uint32_t>(family.size());
        engine::Color32 candidate = own;
        // At most kMaxShapes colours are in use and 32768 shifts exist, so
        // the search ends; the bound only guards that reasoning.
        for (std::uint32_t tries = 0; inUse.contains(Key(candidate)) && tries <= 32768u; ++tries, ++n)
            candidate = ShiftColor(own, n);
        shape->SetFillColor(ToFloat(candidate));
        geoDict[Key(candidate)] = shape;
        indexDict[Key(candidate)] = static_cast<std::int32_t>(s);
        family.push_back(candidate);
        inUse[Key(candidate)] = Key(own);
    }
    for (Part& part : PartsList) {
        auto it = geoDict.find(Key(part.ColorIndex));
        if (it == geoDict.end()) {
            engine::Log::Error("!GeoDict.ContainsKey(item.ColorIndex)");
            return false;
        }
        part.SetGeometry(it->second, indexDict[it->first]);
    }
    std::vector<std::vector<engine::TessellatedShapePtr>> groups((shapes.size() + 9) / 10);
    const engine::Color black{0, 0, 0, 1};
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const engine::TessellatedShapePtr& shape = shapes[s];
        if (shape && shape->HasFill() && !(shape->FillColor() == black)) shape->SetFillColor(engine::Color{1, 1, 1, 1});
        groups[s / 10].push_back(shape);
    }
    List_PureVectorGeometrys = std::move(groups);
    return true;
}

std::optional<engine::Color32> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigit(text[1 + i])) < 0) return std::nullopt;
    return engine::Color32{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                           static_cast<std::uint8_t>(v[4] * 16 + v[5]), 255};
}

engine::Color32 ShiftColor(engine::Color32 c, std::uint32_t n) {
    std::uint32_t offset[3] = {0, 0, 0};
    for (int bit = 0; bit < 15; ++bit)
        if (n & (1u << bit)) offset[bit % 3] |= 1u << (bit / 3);
    auto apply = [](std::uint8_t channel, std::uint32_t d) {
        return static_cast<std::uint8_t>(channel <= 128 ? channel + d : channel - d);
    };
    return engine::Color32{apply(c.r, offset[0]), apply(c.g, offset[1]), apply(c.b, offset[2]), 255};
}

engine::Color32 ToColor32Truncated(const engine::Color& c) {
    auto one = [](float v) {
        const float clamped = !(v > 0.0f) ? 0.0f : (v > 1.0f ? 1.0f : v);  // NaN too
        return static_cast<std::uint8_t>(clamped * 255.0f);
    };
    return engine::Color32{one(c.r), one(c.g), one(c.b), one(c.a)};
}

}  // namespace huegarden
