/*
 * Turns a drawing into a finished puzzle picture: its label raster becomes a map of region
 * numbers, and from that map come bounds, label points, masks or records, line art and a small
 * preview. ProcessPicture drives the steps and passes the map along; values from zero up are
 * regions, the two negative marks are ink and bare canvas. Raster and colorful pictures get their
 * regions by flood fill, pure-vector ones by shape. Depths are measured before pure-vector ink is
 * folded into the ink mark, and the line art is drawn after it. A drawing that breaks the content
 * rules ends in an exception.
 */
#include "tools/content/HueGardenPicture.h"

#include <array>
#include <map>
#include <set>
#include <stdexcept>

namespace tesselka::content::huegarden {

namespace {

// The cast comes before the multiplication, so the product is formed in size_t.
constexpr std::size_t kPixels = static_cast<std::size_t>(kSide) * kSide;
// Both marks are negative, so a test for map[p] < 0 skips ink and bare canvas together; region
// numbers start at 0.
constexpr int kInk = -1;
constexpr int kNone = -2;
// Raster pieces smaller than this join their neighbour.
constexpr int kMinPiece = 48;
constexpr int kMinRegions = 4;
constexpr int kMaxRegions = 300;
constexpr Rgb8 kLine{32, 30, 36};

// Packs a colour as 0xRRGGBB, so equal colours give equal keys for the sets and maps in
// IndexColours.
std::uint32_t Key(Rgb8 c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

// Deals the low 15 bits of n out to red, green and blue in turn, five bits each, so an offset lies
// in 0..31. For example n = 1 moves red by 1, n = 2 moves green by 1 and n = 8 moves red by 2.
Rgb8 Shift(Rgb8 c, std::uint32_t n) {
    std::uint32_t offset[3] = {0, 0, 0};
    for (int bit = 0; bit < 15; ++bit)
        if (n & (1u << bit)) offset[bit % 3] |= 1u << (bit / 3);
    // Dark channels go up and light ones go down, so a byte cannot wrap: 128 rises to at most 159
    // and 129 falls to at least 98.
    auto apply = [](std::uint8_t v, std::uint32_t d) { return static_cast<std::uint8_t>(v <= 128 ? v + d : v - d); };
    return {apply(c.r, offset[0]), apply(c.g, offset[1]), apply(c.b, offset[2])};
}

// Linear blend, rounded per channel: t = 0 gives a and t = 1 gives b. A t outside 0..1 could leave
// the byte range.
Rgb8 Mix(Rgb8 a, Rgb8 b, double t) {
    auto one = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {one(a.r, b.r), one(a.g, b.g), one(a.b, b.b)};
}

struct Region {
    // Index into the palette; a negative family marks ink.
    int family = 0;
    int shape = -1;  // pure vector: its shape
    int count = 0;
    // The box starts inside out, so the first pixel of the region sets both ends through min and
    // max.
    int minX = kSide, maxX = -1, minRow = kSide, maxRow = -1;
    int centreX = 0, centreRow = 0;
    double depth = 0;  // distance of the centre from the region's edge
};

// Union-find over raster pieces.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    // The loop hangs each visited node on its grandparent, which shortens the path for later
    // lookups; it ends where a node is its own parent.
    return i;
}

// Raster: the connected pieces (4-neighbours) of each shape's pixels; tiny
// pieces join the neighbour they share most edge with. Fills map with the
// region of each pixel (kInk, kNone) and returns the regions' families.
std::vector<int> RasterRegions(const std::vector<std::uint16_t>& labels, const std::vector<Shape>& shapes,
                               std::vector<int>& map) {
    // -1 means not visited yet; afterwards each pixel holds the number of its piece.
    std::vector<int> piece(kPixels, -1);
    std::vector<int> pieceLabel, pieceStart;
    std::vector<int> pixels;  // every pixel, grouped by piece
    pixels.reserve(kPixels);
    // Pieces are numbered by their first pixel in scan order, and the pixels of one piece lie side
    // by side in the list, starting at pieceStart.
    for (std::size_t start = 0; start < kPixels; ++start) {
        if (piece[start] >= 0) continue;
        const int id = static_cast<int>(pieceLabel.size());
        const std::uint16_t label = labels[start];
        pieceLabel.push_back(label);
        pieceStart.push_back(static_cast<int>(pixels.size()));
        piece[start] = id;
        pixels.push_back(static_cast<int>(start));
        // The pixels list doubles as the queue of this piece's search.
        for (std::size_t next = pixels.size() - 1; next < pixels.size(); ++next) {
            const int p = pixels[next];
            const int x = p % kSide, row = p / kSide;
            // -1 stands for a neighbour outside the picture. The x tests matter because p - 1 at
            // the left edge would be the last pixel of the row above.
            const int around[4] = {x > 0 ? p - 1 : -1, x + 1 < kSide ? p + 1 : -1, row > 0 ? p - kSide : -1,
                                   row + 1 < kSide ? p + kSide : -1};
            for (const int q : around)
                if (q >= 0 && piece[q] < 0 && labels[q] == label) {
                    // Marked when queued, not when taken out, so a pixel cannot enter the list
                    // twice.
                    piece[q] = id;
                    pixels.push_back(q);
                }
        }
    }
    const int pieces = static_cast<int>(pieceLabel.size());
    // One extra entry marks the end of the last piece, so pieceStart[i + 1] is valid for that
    // piece too.
    pieceStart.push_back(static_cast<int>(pixels.size()));
    // Label 0 is bare canvas and label n is shapes[n - 1]. Ink and bare canvas fail this test, so
    // they neither join a region nor take one in.
    auto isRegionLabel = [&](int label) { return label > 0 && shapes[label - 1].family >= 0; };
    std::vector<int> parent(pieces);
    // Kept up to date for roots only; after a merge the entry of the absorbed root is stale.
    std::vector<int> size(pieces);
    for (int i = 0; i < pieces; ++i) {
        parent[i] = i;
        size[i] = pieceStart[i + 1] - pieceStart[i];
    }
    // A tiny piece joins the neighbour it shares the longest edge with;
    // a few rounds settle tiny pieces that only touch tiny pieces.
    for (int round = 0; round < 4; ++round) {
        bool merged = false;
        for (int i = 0; i < pieces; ++i) {
            // The first test uses the piece's own pixels; the later one uses the size of the group
            // it has joined, so a group that has grown to kMinPiece stops looking for a neighbour.
            if (pieceStart[i + 1] - pieceStart[i] >= kMinPiece || !isRegionLabel(pieceLabel[i])) continue;
            const int self = Root(parent, i);
            if (size[self] >= kMinPiece) continue;
            // Edge length per neighbouring group, counted from this piece's own pixels. The map is
            // ordered and the comparison below is strict, so on a tie the lowest root number wins.
            std::map<int, int> shared;
            for (int k = pieceStart[i]; k < pieceStart[i + 1]; ++k) {
                const int p = pixels[k];
                const int x = p % kSide, row = p / kSide;
                const int around[4] = {x > 0 ? p - 1 : -1, x + 1 < kSide ? p + 1 : -1, row > 0 ? p - kSide : -1,
                                       row + 1 < kSide ? p + kSide : -1};
                for (const int q : around) {
                    if (q < 0) continue;
                    // Neighbours are looked up through their root, so pieces already merged count
                    // as one.
                    const int other = Root(parent, piece[q]);
                    if (other != self && isRegionLabel(pieceLabel[other])) ++shared[other];
                }
            }
            int best = -1, edge = 0;
            for (const auto& [other, length] : shared)
                if (length > edge) best = other, edge = length;
            // Nothing but ink, bare canvas or its own group around it: the tiny piece stays a
            // region of its own.
            if (best < 0) continue;
            // The neighbour's root survives, so the merged area takes that neighbour's label and
            // with it its colour.
            parent[self] = best;
            size[best] += size[self];
            merged = true;
        }
        if (!merged) break;
    }
    // Regions: the roots of region pieces, numbered in scan order.
    std::vector<int> regionOfRoot(pieces, -1);
    std::vector<int> families;
    // Bare canvas keeps this first value, as the loop below skips label 0.
    map.assign(kPixels, kNone);
    for (std::size_t p = 0; p < kPixels; ++p) {
        const int root = Root(parent, piece[p]);
        const int label = pieceLabel[root];
        if (label == 0) continue;
        if (!isRegionLabel(label)) {
            map[p] = kInk;
            continue;
        }
        // The first pixel met of a group gives it the next number, which is also its index in
        // families.
        if (regionOfRoot[root] < 0) {
            regionOfRoot[root] = static_cast<int>(families.size());
            families.push_back(shapes[label - 1].family);
        }
        map[p] = regionOfRoot[root];
    }
    return families;
}

// Chamfer (3-4) distance of every pixel to the nearest pixel of another
// region or the picture's edge, in pixels.
std::vector<float> Depths(const std::vector<int>& map) {
    // Large enough to lose against any real distance, and small enough that adding 4 cannot
    // overflow an int.
    std::vector<int> d(kPixels, 1 << 28);
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const std::size_t p = static_cast<std::size_t>(row) * kSide + x;
            // The picture-edge tests come first and short-circuit, so the four neighbour reads
            // stay inside the map.
            const bool edge = x == 0 || row == 0 || x == kSide - 1 || row == kSide - 1 || map[p - 1] != map[p] ||
                              map[p + 1] != map[p] || map[p - kSide] != map[p] || map[p + kSide] != map[p];
            if (edge) d[p] = 0;
        }
    // Forward pass: distances flow from the left and from the row above, 3 for a straight step and
    // 4 for a diagonal one. The outermost rows and columns are already 0, so the loops can leave
    // them out.
    for (int row = 1; row < kSide; ++row)
        for (int x = 1; x < kSide - 1; ++x) {
            const std::size_t p = static_cast<std::size_t>(row) * kSide + x;
            d[p] = std::min({d[p], d[p - 1] + 3, d[p - kSide] + 3, d[p - kSide - 1] + 4, d[p - kSide + 1] + 4});
        }
    // Backward pass for the other directions; it needs the results of the forward pass, and the
    // two together cover all eight neighbours.
    for (int row = kSide - 2; row >= 0; --row)
        for (int x = kSide - 2; x >= 1; --x) {
            const std::size_t p = static_cast<std::size_t>(row) * kSide + x;
            d[p] = std::min({d[p], d[p + 1] + 3, d[p + kSide] + 3, d[p + kSide + 1] + 4, d[p + kSide - 1] + 4});
        }
    // Dividing by 3 turns straight steps into pixels: a pixel two steps in holds 6 and comes out
    // as 2.0.
    std::vector<float> out(kPixels);
    for (std::size_t p = 0; p < kPixels; ++p) out[p] = static_cast<float>(d[p]) / 3.0f;
    return out;
}

// Dark lines on every border between two regions (ink, nothing), 4 pixels
// wide and centred on the border; ink itself dark; transparent elsewhere.
Bytes LineArt(const std::vector<int>& map, std::vector<std::uint8_t>& line) {
    // Both pixels at a border are marked, which makes 2 pixels. A border between columns 9 and 10
    // marks those two, and widening makes it 8 to 11.
    std::vector<std::uint8_t> border(kPixels, 0);
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const std::size_t p = static_cast<std::size_t>(row) * kSide + x;
            if (x + 1 < kSide && map[p] != map[p + 1]) border[p] = border[p + 1] = 1;
            if (row + 1 < kSide && map[p] != map[p + kSide]) border[p] = border[p + kSide] = 1;
        }
    // Widened by one pixel each way, rows then columns.
    std::vector<std::uint8_t> wide(kPixels, 0);
    // Reads one buffer and writes another, so a pixel that was just widened does not spread
    // further along the row.
    for (int row = 0; row < kSide; ++row) {
        const std::uint8_t* in = border.data() + static_cast<std::size_t>(row) * kSide;
        std::uint8_t* out = wide.data() + static_cast<std::size_t>(row) * kSide;
        for (int x = 0; x < kSide; ++x)
            out[x] = in[x] | (x > 0 ? in[x - 1] : 0) | (x + 1 < kSide ? in[x + 1] : 0);
    }
    line.assign(kPixels, 0);
    for (int row = 0; row < kSide; ++row) {
        const std::uint8_t* mid = wide.data() + static_cast<std::size_t>(row) * kSide;
        // In the first and last row the missing neighbour is replaced by the row itself, which
        // adds nothing and keeps the reads inside the buffer.
        const std::uint8_t* up = row > 0 ? mid - kSide : mid;
        const std::uint8_t* down = row + 1 < kSide ? mid + kSide : mid;
        const int* kinds = map.data() + static_cast<std::size_t>(row) * kSide;
        std::uint8_t* out = line.data() + static_cast<std::size_t>(row) * kSide;
        for (int x = 0; x < kSide; ++x) out[x] = (mid[x] | up[x] | down[x] | (kinds[x] == kInk)) ? 1 : 0;
    }
    // Starts with alpha 0 everywhere, so pixels without a line stay transparent.
    std::vector<std::uint8_t> rgba(kPixels * 4, 0);
    for (std::size_t p = 0; p < kPixels; ++p)
        if (line[p]) {
            rgba[p * 4 + 0] = kLine.r;
            rgba[p * 4 + 1] = kLine.g;
            rgba[p * 4 + 2] = kLine.b;
            rgba[p * 4 + 3] = 255;
        }
    return EncodeRgbaPng(kSide, kSide, rgba);
}

std::string ColorJson(Rgb8 c) {
    return "{\"r\":" + std::to_string(c.r) + ",\"g\":" + std::to_string(c.g) + ",\"b\":" + std::to_string(c.b) +
           ",\"a\":255}";
}

std::string PointJson(int x, int y) { return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}"; }

// Size for the number in a region, cut to a whole number and held in 3..80: depth 10 gives 11,
// depth 1 gives 3 and depth 100 gives 80.
int LabelSize(double depth) { return std::clamp(static_cast<int>(depth * 1.1), 3, 80); }

// The picture JSON of a raster or colorful picture. Regions
// go in palette order, then top to bottom: numbers follow the palette.
std::string RasterJson(const std::string& name, const std::vector<Region>& regions, const std::vector<int>& order,
                       const std::vector<int>& map, const std::vector<Rgb8>& palette) {
    std::map<int, int> numbers;  // family -> ColorId
    std::string parts;
    // The id written out is the position in order, while r is the number used in map; the two must
    // not be mixed up.
    for (std::size_t id = 0; id < order.size(); ++id) {
        const int r = order[id];
        const Region& region = regions[r];
        // emplace keeps an existing entry, so a family gets its number at its first region.
        // Families 0, 0, 2 become 1, 1, 2, and an unused family leaves no gap.
        const int number = numbers.emplace(region.family, static_cast<int>(numbers.size()) + 1).first->second;
        // Texture coordinates: y upwards from the bottom row.
        const int w = region.maxX - region.minX + 1, h = region.maxRow - region.minRow + 1;
        // Rows count down from the top and y counts up from the bottom. In a 1024 high picture,
        // rows 100..199 become y 824..923.
        const int y0 = kSide - 1 - region.maxRow;
        // One bit per pixel of the box, rounded up to whole bytes: 10 x 3 pixels are 30 bits and
        // take 4 bytes.
        std::vector<std::uint8_t> mask((static_cast<std::size_t>(w) * h + 7) / 8, 0);
        for (int i = 0; i < h; ++i) {
            const int row = region.maxRow - i;
            for (int j = 0; j < w; ++j) {
                // The box can also hold pixels of other regions; their bits stay 0.
                if (map[static_cast<std::size_t>(row) * kSide + region.minX + j] != r) continue;
                // Bits run on from row to row without padding, lowest bit first: k = 10 is bit 2
                // of byte 1.
                const std::size_t k = static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * w;
                mask[k >> 3] |= static_cast<std::uint8_t>(1u << (k & 7));
            }
        }
        if (!parts.empty()) parts += ",";
        parts += "{\"PartId\":" + std::to_string(id) + ",\"MaxR\":" + std::to_string(LabelSize(region.depth)) +
                 ",\"CenterPoint\":" + PointJson(region.centreX, kSide - 1 - region.centreRow) +
                 ",\"ColorId\":" + std::to_string(number) + ",\"PartColor\":" + ColorJson(palette[region.family]) +
                 ",\"PartStartPoint\":" + PointJson(region.minX, y0) + ",\"PartWidth\":" + std::to_string(w) +
                 ",\"PartHeight\":" + std::to_string(h) + ",\"PosXMin\":" + std::to_string(region.minX) +
                 ",\"PosXMax\":" + std::to_string(region.maxX) + ",\"PosYMin\":" + std::to_string(y0) +
                 ",\"PosYMax\":" + std::to_string(y0 + h - 1) + ",\"Base64Str\":\"" + Base64(mask) + "\"}";
    }
    // The sizes are fixed text and do not follow kSide.
    return "{\"Name\":" + JsonString(name) + ",\"TexWidth\":1024,\"TexHeight\":1024,\"SVGStr\":\"\",\"SVGWidth\":1024," +
           "\"SVGHeight\":1024,\"PartsList\":[" + parts + "]}";
}

// Unlike RasterJson this keeps rows counted from the top, and its maxima are one past the last
// pixel: columns 100..199 give XMin 100 and XMax 200.
std::string TempInfoJson(const Region& region, Rgb8 color, Rgb8 family, int numberSize) {
    return "{\"X\":" + std::to_string(region.centreX) + ",\"Y\":" + std::to_string(region.centreRow) +
           ",\"color\":\"" + Hex(color) + "\",\"colorFamily\":\"" + Hex(family) + "\",\"numberSize\":" +
           std::to_string(numberSize) + ",\"XMin\":" + std::to_string(region.minX) + ",\"XMax\":" +
           std::to_string(region.maxX + 1) + ",\"YMin\":" + std::to_string(region.minRow) + ",\"YMax\":" +
           std::to_string(region.maxRow + 1) + "}";
}

std::vector<Rgb8> Downsample(const std::vector<Rgb8>& full) {
    // Whole-number ratio: each preview pixel averages an f x f block, and the average is cut down,
    // not rounded.
    constexpr int f = kSide / kPreviewSide;
    std::vector<Rgb8> out(static_cast<std::size_t>(kPreviewSide) * kPreviewSide);
    for (int row = 0; row < kPreviewSide; ++row)
        for (int x = 0; x < kPreviewSide; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const Rgb8 c = full[static_cast<std::size_t>(row * f + dy) * kSide + x * f + dx];
                    r += c.r, g += c.g, b += c.b;
                }
            out[static_cast<std::size_t>(row) * kPreviewSide + x] = {static_cast<std::uint8_t>(r / (f * f)),
                                                                    static_cast<std::uint8_t>(g / (f * f)),
                                                                    static_cast<std::uint8_t>(b / (f * f))};
        }
    return out;
}

}  // namespace

const char* KindName(PictureKind kind) {
    switch (kind) {
        case PictureKind::Raster: return "raster";
        case PictureKind::Colorful: return "colorful";
        case PictureKind::PureVector: return "pure vector";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// The first shape of a colour keeps it; later ones get the nearest free Shift of it. With three
// shapes of 0xE53935 the second becomes 0xE43935 (n = 1) and the third 0xE53A35 (n = 2), if those
// are free.
std::vector<Rgb8> IndexColours(const std::vector<Shape>& shapes, const std::vector<Rgb8>& palette) {
    std::set<std::uint32_t> recorded, inUse;
    std::map<std::uint32_t, std::size_t> familySize;
    std::vector<Rgb8> out;
    for (const Shape& shape : shapes) {
        if (shape.family < 0) {
            // Ink adds an entry too, so the result stays index for index with shapes, but black is
            // not entered as used.
            out.push_back({0, 0, 0});
            continue;
        }
        const Rgb8 own = palette[shape.family];
        if (!recorded.contains(Key(own))) {
            recorded.insert(Key(own));
            familySize[Key(own)] = 1;
            inUse.insert(Key(own));
            out.push_back(own);
            continue;
        }
        // The colour may be recorded without a size of its own, when an earlier shift happened to
        // land on it; it then starts at 1 like the others.
        std::size_t& size = familySize.try_emplace(Key(own), 1).first->second;
        std::uint32_t n = static_cast<std::uint32_t>(size);
        Rgb8 candidate = own;
        // n starts at the number of shapes that share the colour. The bound ends the search, as
        // Shift tells just 32768 values of n apart.
        for (std::uint32_t tries = 0; inUse.contains(Key(candidate)) && tries <= 32768u; ++tries, ++n)
            candidate = Shift(own, n);
        recorded.insert(Key(candidate));
        ++size;
        inUse.insert(Key(candidate));
        out.push_back(candidate);
    }
    return out;
}

ProcessedPicture ProcessPicture(const PictureDef& def) {
    Drawing drawing;
    def.draw(drawing);
    const std::vector<Shape>& shapes = drawing.Shapes();
    const std::vector<Rgb8>& palette = drawing.Palette();
    // A label is 0 where no shape lies, otherwise the index of the visible shape plus 1.
    const std::vector<std::uint16_t> labels = drawing.Rasterize();
    const bool vector = def.kind == PictureKind::PureVector;
    if (vector && drawing.UsesClips()) throw std::runtime_error(def.name + ": a pure-vector picture cannot use clips");

    std::vector<int> map;
    std::vector<Region> regions;
    std::vector<int> regionOfShape(shapes.size(), -1);
    if (vector) {
        // One region per filled shape; ink shapes get regions too here (for
        // their records), marked by family -1.
        map.assign(kPixels, kNone);
        // Regions are added in shape order, so region s belongs to shape s.
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            regionOfShape[s] = static_cast<int>(regions.size());
            Region region;
            region.family = shapes[s].family;
            region.shape = static_cast<int>(s);
            regions.push_back(region);
        }
        for (std::size_t p = 0; p < kPixels; ++p)
            if (labels[p] > 0) map[p] = regionOfShape[labels[p] - 1];
    } else {
        // The call fills map before the first pass of the loop, and the families come back in
        // region-number order.
        for (const int family : RasterRegions(labels, shapes, map)) {
            Region region;
            region.family = family;
            regions.push_back(region);
        }
    }

    const std::vector<float> depth = Depths(map);
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const std::size_t p = static_cast<std::size_t>(row) * kSide + x;
            if (map[p] < 0) continue;
            Region& region = regions[map[p]];
            ++region.count;
            region.minX = std::min(region.minX, x);
            region.maxX = std::max(region.maxX, x);
            region.minRow = std::min(region.minRow, row);
            region.maxRow = std::max(region.maxRow, row);
            // A strict comparison: among equally deep pixels the first in scan order becomes the
            // centre.
            if (depth[p] > region.depth) {
                region.depth = depth[p];
                region.centreX = x;
                region.centreRow = row;
            }
        }
    if (vector) {
        for (std::size_t p = 0; p < kPixels; ++p)
            if (map[p] == kNone) throw std::runtime_error(def.name + ": a pure-vector picture must cover every pixel");
        // Counts are visible pixels, after later shapes have covered earlier ones. Ink is exempt
        // and may be hidden completely.
        for (const Region& region : regions)
            if (region.family >= 0 && region.count < 30)
                throw std::runtime_error(def.name + ": shape " + std::to_string(region.shape) + " shows only " +
                                         std::to_string(region.count) + " pixels");
        // Ink regions only carry records; on the map they are ink.
        for (std::size_t p = 0; p < kPixels; ++p)
            if (map[p] >= 0 && regions[map[p]].family < 0) map[p] = kInk;
    }

    ProcessedPicture out;
    out.name = def.name;
    out.kind = def.kind;
    std::vector<std::uint8_t> line;
    // Runs after the ink regions became kInk, so touching ink shapes show no border between them
    // and are painted dark in full.
    out.lineArtPng = LineArt(map, line);

    std::vector<Rgb8> finished(kPixels, Rgb8{255, 255, 255});
    if (vector) {
        const std::vector<Rgb8> index = IndexColours(shapes, palette);
        std::string records;
        int count = 0;
        for (const Region& region : regions) {
            if (region.count == 0) continue;  // an ink shape covered by later shapes
            const Shape& shape = shapes[region.shape];
            if (!records.empty()) records += ",";
            // Ink is written as a black record with numberSize 0 and is not counted as a region.
            if (shape.family < 0) {
                records += TempInfoJson(region, {0, 0, 0}, {0, 0, 0}, 0);
                continue;
            }
            records += TempInfoJson(region, index[region.shape], palette[shape.family], LabelSize(region.depth));
            ++count;
        }
        out.regions = count;
        out.description = ToBytes("[" + records + "]");
        // Filled with 255 so that alpha is already opaque; the loop writes just the three colour
        // bytes.
        std::vector<std::uint8_t> rgba(kPixels * 4, 255);
        for (std::size_t p = 0; p < kPixels; ++p) {
            // Never negative here, because a pure-vector picture with an uncovered pixel has
            // already been refused.
            const int label = labels[p] - 1;
            const Rgb8 c = shapes[label].family < 0 ? Rgb8{0, 0, 0} : index[label];
            rgba[p * 4 + 0] = c.r;
            rgba[p * 4 + 1] = c.g;
            rgba[p * 4 + 2] = c.b;
            finished[p] = shapes[label].family < 0 ? Rgb8{0, 0, 0} : palette[shapes[label].family];
        }
        out.imagePng = EncodeRgbaPng(kSide, kSide, rgba);
        out.svg = drawing.Svg();
    } else {
        std::vector<int> order(regions.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // RasterJson hands out colour numbers in this order, so family has to be the first key;
        // row and column then order the regions within a colour.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (regions[a].family != regions[b].family) return regions[a].family < regions[b].family;
            if (regions[a].minRow != regions[b].minRow) return regions[a].minRow < regions[b].minRow;
            return regions[a].minX < regions[b].minX;
        });
        out.regions = static_cast<int>(regions.size());
        out.description = ToBytes(RasterJson(def.name, regions, order, map, palette));
        // Bare canvas matches neither branch and stays white.
        for (std::size_t p = 0; p < kPixels; ++p) {
            if (map[p] == kInk) finished[p] = {0, 0, 0};
            else if (map[p] >= 0) finished[p] = palette[regions[map[p]].family];
        }
        if (def.kind == PictureKind::Colorful) {
            // The full-colour artwork: each region shaded in bands from a
            // darker edge to a lighter middle.
            constexpr int kBands = 6;
            std::vector<std::array<Rgb8, kBands>> shades(palette.size());
            for (std::size_t f = 0; f < palette.size(); ++f)
                for (int b = 0; b < kBands; ++b) {
                    const double t = static_cast<double>(b) / (kBands - 1);
                    // The six bands have t = 0, 0.2, 0.4, 0.6, 0.8 and 1. Band 0 is the colour
                    // taken 30% towards black, band 3 is 7% towards white and band 5 is 35%.
                    shades[f][b] = t < 0.5 ? Mix(Mix(palette[f], {0, 0, 0}, 0.3), palette[f], t * 2.0)
                                           : Mix(palette[f], {255, 255, 255}, (t - 0.5) * 0.7);
                }
            std::vector<std::uint8_t> rgba(kPixels * 4, 255);
            for (std::size_t p = 0; p < kPixels; ++p) {
                Rgb8 c{255, 255, 255};
                if (map[p] == kInk) c = {0, 0, 0};
                else if (map[p] >= 0) {
                    const Region& region = regions[map[p]];
                    // Full brightness is reached at 80% of the region's depth, but not before 6
                    // pixels. With a region depth of 50 and a pixel at 10, t is 0.25, its root
                    // 0.5, and the band is 3. The min holds t = 1 in the last band.
                    const double t = std::min(1.0, depth[p] / std::max(6.0, region.depth * 0.8));
                    c = shades[region.family][std::min(kBands - 1, static_cast<int>(std::sqrt(t) * kBands))];
                }
                rgba[p * 4 + 0] = c.r;
                rgba[p * 4 + 1] = c.g;
                rgba[p * 4 + 2] = c.b;
                finished[p] = c;
            }
            out.imagePng = EncodeRgbaPng(kSide, kSide, rgba);
        }
    }
    // For pure-vector pictures this counts filled shapes only; ink records do not help to reach
    // the minimum.
    if (out.regions < kMinRegions || out.regions > kMaxRegions)
        throw std::runtime_error(def.name + ": " + std::to_string(out.regions) + " regions, not 4 to 300");
    // Lines go on at full size, before the reduction, so the averaging softens them in the
    // preview.
    for (std::size_t p = 0; p < kPixels; ++p)
        if (line[p]) finished[p] = kLine;
    out.preview = Downsample(finished);
    return out;
}

}  // namespace tesselka::content::huegarden
