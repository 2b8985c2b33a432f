// HueGarden's generated sample content, read the way the game reads it:
// every picture's description unzips and maps into the picture model with
// its checks passing, its masks, recolour image, shapes and line art agree,
// the catalog files parse with their keys, every path the loaders ask for
// resolves on both servers, and the string tables merge.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/codec/Svg.h"
#include "engine/codec/Zip.h"
#include "src/huegarden/data/CsvTable.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/HueGardenDates.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tools/content/HueGarden.h"

namespace tesselka::content {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;
namespace cache = huegarden::cache;

// Side in pixels of the line art and recolour images, and the default size Png expects. The region
// maps have the same side, so one index formula serves masks, maps and images.
constexpr int kSide = 1024;

// The generator's whole output held in memory: file bytes by full path, and the summary of each
// picture that the checks compare against. The map keeps paths sorted, which makes the prefix and
// suffix searches below repeatable.
struct Tree {
    std::map<std::string, Bytes> files;
    std::vector<HueGardenPictureSummary> pictures;
};

// Builds the tree on the first call and hands the same one to each test. It is never freed, so
// references and pointers into it stay valid for the whole run.
const Tree& Generated() {
    static const Tree* tree = [] {
        auto* t = new Tree;
        // The call fills t->pictures as a side effect and returns the files, whose bytes are moved
        // out rather than copied. If a path came twice, the later bytes would stand.
        for (GeneratedFile& file : BuildHueGardenFiles(&t->pictures)) t->files[file.path] = std::move(file.bytes);
        return t;
    }();
    return *tree;
}

// Exact lookup by full path, null when the file was not generated. Tests use the null both to
// report a missing file and to prove that a file must not exist.
const Bytes* Find(const std::string& path) {
    auto it = Generated().files.find(path);
    return it == Generated().files.end() ? nullptr : &it->second;
}

// Copies by range and not as a C string, so a zero byte inside the data does not cut the text
// short.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A missing file is recorded as a failure and read as an empty object, so the message names the
// path. Malformed text makes json::parse throw, which ends the running test as failed.
json Json(const std::string& path) {
    const Bytes* bytes = Find(path);
    if (!bytes) {
        ADD_FAILURE() << "missing " << path;
        return json::object();
    }
    return json::parse(Text(*bytes));
}

// The first entry of a zip, which must be the only one, named `entry`, and
// dated 2020-01-01 00:00 in its local header.
std::string Unzip(const Bytes& zip, const std::string& entry) {
    // The checks in this helper are EXPECT because a fatal ASSERT returns without a value and so
    // compiles only in a void function. The same holds for Png, Shapes and RegionMap.
    const engine::codec::ZipEntry first = engine::codec::ReadFirstZipEntry(zip);
    EXPECT_EQ(first.status, engine::codec::ZipStatus::Ok) << first.error;
    EXPECT_EQ(first.name, entry);
    EXPECT_GE(zip.size(), 14u);
    // EXPECT_GE does not stop the function, so this guard keeps the reads of bytes 10 to 13 inside
    // the buffer.
    if (zip.size() >= 14) {
        EXPECT_EQ(zip[10] | zip[11] << 8, 0);                             // 00:00:00
        // The date is a little-endian 16-bit word: years since 1980 from bit 9, the month from bit
        // 5, then the day. For 2020-01-01 that is 40 * 512 + 32 + 1 = 20513, or 0x5021, stored as
        // the bytes 0x21, 0x50. A fixed stamp keeps the archive from varying with the time of the
        // build.
        EXPECT_EQ(zip[12] | zip[13] << 8, (40 << 9) | (1 << 5) | 1);      // 2020-01-01
    }
    return Text(first.bytes);
}

engine::codec::DecodedImage Png(const Bytes& bytes, int width = kSide, int height = kSide) {
    // CheckContent returns an optional holding a complaint, so an empty result is the pass. It
    // runs on the raw bytes, before decoding.
    EXPECT_FALSE(cache::CheckContent(cache::ContentKind::Image, bytes).has_value());
    auto image = engine::codec::DecodeImage(bytes);
    EXPECT_TRUE(image.has_value());
    if (!image) return {};
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    return *image;
}

// Packs a colour as 0xRRGGBB so that it can be a map key; alpha is dropped. For example (100, 168,
// 250) becomes 0x64A8FA. Black becomes 0, the value the recolour check reads as ink.
std::uint32_t Key(engine::Color32 c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

// The SVG as the tessellator will see it: one shape per drawable element in
// document order, filled (with its fill colour) unless its fill is "none".
// Only the subset the board's parser reads may appear.
std::vector<engine::TessellatedShapePtr> Shapes(const std::string& svg) {
    // Static because a local class such as Walker cannot use the automatic variables of the
    // function around it, while static ones are open to it.
    static const std::set<std::string> elements{"svg", "g", "rect", "circle", "ellipse", "polygon", "path"};
    static const std::set<std::string> attributes{"xmlns", "width", "height", "viewBox", "transform", "x", "y", "cx",
                                                  "cy", "r", "rx", "ry", "points", "d", "fill", "fill-rule", "stroke",
                                                  "stroke-width", "stroke-linejoin"};
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(svg.c_str()));
    std::vector<engine::TessellatedShapePtr> shapes;
    struct Walker : pugi::xml_tree_walker {
        // Not owned. Walker cannot reach the local `shapes` directly, so it gets its address here,
        // and this must be set before traverse runs.
        std::vector<engine::TessellatedShapePtr>* out;
        // Returning false would stop the traversal, so each path returns true and one run reports
        // all unknown elements and attributes. pugixml's default parsing drops comments,
        // declarations and blank text, which leaves elements to be checked here.
        bool for_each(pugi::xml_node& node) override {
            const std::string name = node.name();
            EXPECT_TRUE(elements.contains(name)) << name;
            for (const pugi::xml_attribute& a : node.attributes()) EXPECT_TRUE(attributes.contains(a.name())) << a.name();
            // Containers give no shape of their own, but the walk still goes down into their
            // children.
            if (name == "svg" || name == "g") return true;
            // pugixml yields an empty string for an absent attribute. The fill must stand on the
            // element itself: one inherited from a surrounding g is not looked up and would fail
            // here.
            const std::string fill = node.attribute("fill").value();
            EXPECT_FALSE(fill.empty()) << "every shape names its fill";
            // An outline still takes a place in the list, so that positions and the total match
            // the document's drawable elements. The second test compares that total with the real
            // importer's.
            if (fill == "none") {
                EXPECT_STREQ(node.attribute("stroke").value(), "#000000");
                out->push_back(std::make_shared<engine::TessellatedShape>(std::vector<glm::vec2>{}, std::vector<std::uint32_t>{},
                                                                         false, engine::Color{0, 0, 0, 1}));
                return true;
            }
            auto colour = huegarden::ParseHexColor(fill);
            EXPECT_TRUE(colour.has_value()) << fill;
            // Vertices and indices stay empty, since this list serves to bind regions by fill
            // colour and not to draw. An unreadable colour has already failed above and becomes a
            // default one, so the walk can go on.
            out->push_back(std::make_shared<engine::TessellatedShape>(std::vector<glm::vec2>{}, std::vector<std::uint32_t>{},
                                                                     true, engine::Color::FromBytes(colour.value_or(engine::Color32{}))));
            return true;
        }
    } walker;
    walker.out = &shapes;
    document.traverse(walker);
    return shapes;
}

// The folder of a list that holds the picture (every picture is in some).
std::string SomeFolderOf(const std::string& name) {
    // Takes the first match in path order. The tail "Json/" + name + ".zip" is name.size() + 9
    // characters long, so cutting it leaves the list folder with its closing slash:
    // "x/Json/ab.zip" loses 11 characters and gives "x/". The slash before Json in the test makes
    // it match a whole folder name.
    for (const auto& [path, bytes] : Generated().files)
        if (path.ends_with("/Json/" + name + ".zip")) return path.substr(0, path.size() - name.size() - 9);
    // An empty result means that no list holds the picture; the first test asserts against it
    // before building paths.
    return "";
}

// Region of every pixel from the masks (rows top first; -1: none).
std::vector<int> RegionMap(const huegarden::TextureInfo& info) {
    // Cells start at -1, and what no mask claims keeps that value, so ink and gaps look alike to
    // ExpectLinesOnBorders.
    std::vector<int> map(static_cast<std::size_t>(kSide) * kSide, -1);
    for (std::size_t r = 0; r < info.PartsList.size(); ++r)
        for (const huegarden::Vec2& v : *info.PartsList[r].PixelsVectors) {
            // Mask rows count from the bottom and map rows from the top, hence the flip. The pixel
            // x = 5, y = 0 lands at 1023 * 1024 + 5 = 1047557, in the last row.
            const std::size_t at = static_cast<std::size_t>(kSide - 1 - v.y) * kSide + v.x;
            EXPECT_EQ(map[at], -1) << "two regions share the pixel " << v.ToString();
            // After an overlap the later region holds the cell. The value is the position in
            // PartsList, while the pure-vector branch stores PartId. Both work, because the border
            // check only asks whether two cells differ and whether one is negative.
            map[at] = static_cast<int>(r);
        }
    return map;
}

// Line art: dark opaque pixels or fully transparent ones; dark on every
// border between two regions, and never far from one (ink excepted, which
// belongs to no region).
void ExpectLinesOnBorders(const std::string& name, const engine::codec::DecodedImage& art, const std::vector<int>& map) {
    // Names the picture in each failure from this function. A failed ASSERT here leaves only this
    // function, and the calling test goes on.
    SCOPED_TRACE(name + " line art");
    // `row` counts from the top as in the map, but the decoded image stores its bottom row first,
    // so the row is flipped before indexing.
    auto lineAt = [&](int x, int row) { return art.pixels[static_cast<std::size_t>(kSide - 1 - row) * kSide + x].a == 255; };
    std::size_t missing = 0, stray = 0, lines = 0;
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const engine::Color32 c = art.pixels[static_cast<std::size_t>(kSide - 1 - row) * kSide + x];
            // Rules out soft edges: a half-transparent pixel fails just as a light one does. It
            // asserts, so a badly drawn image stops at its first wrong pixel instead of reporting
            // up to a million.
            ASSERT_TRUE(c.a == 0 || (c.a == 255 && c.r < 64 && c.g < 64 && c.b < 64)) << x << "," << row;
            const int here = map[static_cast<std::size_t>(row) * kSide + x];
            // The line is required on the left pixel of a differing pair, and in the next check on
            // the upper one. A border between columns 9 and 10 needs ink in column 9. Ink cells at
            // -1 differ from regions too, so their edges also need a line. The last column and row
            // have no further neighbour to compare.
            if (x + 1 < kSide && here != map[static_cast<std::size_t>(row) * kSide + x + 1] && !lineAt(x, row)) ++missing;
            if (row + 1 < kSide && here != map[static_cast<std::size_t>(row + 1) * kSide + x] && !lineAt(x, row)) ++missing;
            // Dark pixels outside the regions may lie far from a border, so they are left out of
            // both the stray and the line count.
            if (!lineAt(x, row) || here < 0) continue;
            ++lines;
            bool nearBorder = false;
            // Looks through the 5 x 5 cells around the pixel for another map value. With a border
            // between columns 9 and 10, lines in columns 8 to 11 pass and column 12 is stray.
            // Cells outside the image are skipped, so the image edge does not count as a border.
            for (int dy = -2; dy <= 2 && !nearBorder; ++dy)
                for (int dx = -2; dx <= 2 && !nearBorder; ++dx) {
                    const int xx = x + dx, yy = row + dy;
                    nearBorder = xx >= 0 && yy >= 0 && xx < kSide && yy < kSide &&
                                 map[static_cast<std::size_t>(yy) * kSide + xx] != here;
                }
            if (!nearBorder) ++stray;
        }
    EXPECT_EQ(missing, 0u) << "border pixels without a line";
    EXPECT_EQ(stray, 0u) << "line pixels away from every border";
    // Guards against a nearly blank drawing, or a map with next to no regions, passing unnoticed.
    // One border across the whole image, four pixels wide, already gives 4096.
    EXPECT_GT(lines, 4000u);
}

// A count equal to the box area means a filled box as long as the pixels are distinct and inside
// it; RegionMap reports duplicates separately. For side 12 the count must be 144.
bool FullSquare(const huegarden::Part& part, int side) {
    return part.PartWidth == side && part.PartHeight == side && part.PixelsVectors->size() == static_cast<std::size_t>(side * side);
}

// Every row of the mask a single run from the box's left edge, of two
// lengths only: an L.
bool LShaped(const huegarden::Part& part) {
    // One entry per row of the box: the pixels counted so far and the last column seen. Each pixel
    // must lie within PartHeight rows of PartStartPoint, since its row indexes both vectors
    // directly.
    std::vector<int> run(part.PartHeight, 0);
    std::vector<int> last(part.PartHeight, -1);
    for (const huegarden::Vec2& v : *part.PixelsVectors) {
        const int i = v.y - part.PartStartPoint.y, j = v.x - part.PartStartPoint.x;
        // Starting from -1 forces the first pixel of a row into column 0 and each next one right
        // beside it. Pixels must therefore come left to right within a row, though rows may
        // interleave.
        if (j != last[i] + 1) return false;
        last[i] = j;
        ++run[i];
    }
    // Row lengths 4, 4, 10, 10 in a box 10 wide give {4, 10} and pass. A plain rectangle gives one
    // length, and an empty row would put 0 in the set.
    const std::set<int> lengths(run.begin(), run.end());
    return lengths.size() == 2 && !lengths.contains(0) && *lengths.rbegin() == part.PartWidth;
}

// Pure-vector pictures are checked through their recolour image and SVG, the other kinds through
// their pixel masks; both ways end in a region map for the line art check. Counters and flags
// gather over the whole loop, because the rare shapes need to occur in some picture, not in each.
// An ASSERT that fails inside the loop ends the test before those totals are compared.
TEST(HueGardenContentTest, EveryPictureMapsIntoThePictureModelAndItsImagesAgree) {
    const Tree& tree = Generated();
    std::map<std::string, int> kinds;
    // `fewest` starts well above the limit of 300 and `most` at 0, so the first picture sets both.
    int rasterNear300 = 0, vectorNear300 = 0, fewest = 1000, most = 0;
    bool square12 = false, lShape = false, skippedRecord = false, sharedFill = false;
    for (const HueGardenPictureSummary& picture : tree.pictures) {
        SCOPED_TRACE(picture.name);
        ++kinds[picture.kind];
        fewest = std::min(fewest, picture.regions);
        most = std::max(most, picture.regions);
        const std::string folder = SomeFolderOf(picture.name);
        ASSERT_FALSE(folder.empty());
        const std::string description = Unzip(*Find(folder + "Json/" + picture.name + ".zip"), picture.name + ".json");
        EXPECT_FALSE(cache::CheckContent(cache::ContentKind::Description, ToBytes(description)).has_value());
        const auto art = Png(*Find(folder + "LineDraft/" + picture.name + ".png"));

        if (picture.kind == "pure vector") {
            // The encoded bytes go to the model as they are, and the same bytes are decoded below
            // for the pixel check.
            const Bytes& recolourPng = *Find(folder + "Recolor/" + picture.name + ".png");
            const std::string svg = Unzip(*Find(folder + "SVG/" + picture.name + ".zip"), picture.name + ".svg");
            EXPECT_FALSE(cache::CheckContent(cache::ContentKind::Shapes, ToBytes(svg)).has_value());
            std::string error;
            auto info = huegarden::TextureInfo::FromPureVector(picture.name, description, svg, recolourPng, &error);
            ASSERT_TRUE(info.has_value()) << error;
            EXPECT_EQ(static_cast<int>(info->PartsList.size()), picture.regions);
            // The model binds every region to the shape whose shifted fill is
            // its index colour.
            ASSERT_TRUE(info->SetSVGGeometry(Shapes(svg)));
            for (const huegarden::Part& part : info->PartsList) EXPECT_NE(part.Geom, nullptr) << part.PartId;
            // The recolour image paints each region in its index colour only.
            const auto recolour = Png(recolourPng);
            // The pointers refer into info->PartsList, which is left unchanged while this map is
            // in use. Two regions of one index colour could not be told apart in the recolour
            // image, so the insert must succeed.
            std::map<std::uint32_t, const huegarden::Part*> byIndex;
            for (const huegarden::Part& part : info->PartsList)
                EXPECT_TRUE(byIndex.emplace(Key(part.ColorIndex), &part).second) << "index colour used twice";
            std::map<std::uint32_t, int> seen;
            std::vector<int> map(static_cast<std::size_t>(kSide) * kSide, -1);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const engine::Color32 c = recolour.pixels[static_cast<std::size_t>(y) * kSide + x];
                    ASSERT_EQ(c.a, 255);
                    // Black is kept for ink. These cells stay -1 in the map and count towards no
                    // region.
                    if (Key(c) == 0) continue;  // ink
                    // The match is exact, so a pixel blended from two index colours along an edge
                    // belongs to no region and fails.
                    auto it = byIndex.find(Key(c));
                    ASSERT_NE(it, byIndex.end()) << "a colour of no region at " << x << "," << y;
                    const huegarden::Part& part = *it->second;
                    const int row = kSide - 1 - y;  // the region boxes count downwards
                    // The upper bounds are exclusive here and inclusive for mask pictures below. A
                    // box from 100 to 110 holds the columns 100 to 109 in this branch, but 100 to
                    // 110 in the other.
                    EXPECT_TRUE(x >= part.PosXMin && x < part.PosXMax && row >= part.PosYMin && row < part.PosYMax);
                    ++seen[Key(c)];
                    map[static_cast<std::size_t>(row) * kSide + x] = part.PartId;
                }
            // Each key in `seen` was found in byIndex, whose colours are distinct, so equal sizes
            // mean that no region is without a pixel.
            EXPECT_EQ(seen.size(), info->PartsList.size()) << "every region shows in the recolour image";
            ExpectLinesOnBorders(picture.name, art, map);
            // The description is parsed again as plain JSON, because the records with numberSize 0
            // and the colour families are read from it and not from the model. Families are
            // counted over the other records only, so a pair sharing a fill is made of two
            // numbered regions.
            const json records = json::parse(description);
            std::map<std::string, int> families;
            for (const json& r : records) {
                if (r["numberSize"] == 0) skippedRecord = true;
                else ++families[r["colorFamily"].get<std::string>()];
            }
            for (const auto& [family, count] : families) sharedFill = sharedFill || count >= 2;
            if (picture.regions >= 280) ++vectorNear300;
            // What follows reads pixel masks, which is the path of the raster and colorful kinds.
            continue;
        }

        std::string error;
        auto info = huegarden::TextureInfo::FromDescription(description, &error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(static_cast<int>(info->PartsList.size()), picture.regions);
        // Keep this ahead of the loops below, which dereference PixelsVectors for each region.
        info->ParseParts();
        // Several regions may share a colour number; the set keeps each once and in order.
        std::set<int> numbers;
        for (const huegarden::Part& part : info->PartsList) {
            numbers.insert(part.ColorId);
            ASSERT_FALSE(part.PixelsVectors->empty());
            for (const huegarden::Vec2& v : *part.PixelsVectors)
                ASSERT_TRUE(v.x >= part.PosXMin && v.x <= part.PosXMax && v.y >= part.PosYMin && v.y <= part.PosYMax);
            const huegarden::Vec2 label = part.CenterPoint;
            // The label must be one of the region's own pixels. Lying inside the box is not
            // enough, as the inner corner of an L shows.
            EXPECT_NE(std::find(part.PixelsVectors->begin(), part.PixelsVectors->end(), label), part.PixelsVectors->end())
                << "the number of region " << part.PartId << " stands outside it";
            square12 = square12 || FullSquare(part, 12);
            lShape = lShape || LShaped(part);
        }
        // In a sorted set that starts at 1, the last number equals the size only without gaps: {1,
        // 2, 4} ends in 4 but has 3 members.
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << "numbers run from 1 without gaps";
        // Building the map also checks that no two masks overlap.
        const std::vector<int> map = RegionMap(*info);
        ExpectLinesOnBorders(picture.name, art, map);
        if (picture.kind == "colorful") {
            const auto colour = Png(*Find(folder + "Recolor/" + picture.name + ".png"));
            for (const engine::Color32 c : colour.pixels) ASSERT_EQ(c.a, 255);
        } else {
            // A raster picture must have no recolour image at all, which matches its list entries,
            // where isColorful and isPureVector are false.
            EXPECT_EQ(Find(folder + "Recolor/" + picture.name + ".png"), nullptr);
            if (picture.regions >= 280) ++rasterNear300;
        }
        EXPECT_EQ(Find(folder + "SVG/" + picture.name + ".zip"), nullptr);
    }
    // operator[] makes a zero entry for a kind that never occurred, so its absence shows up as a
    // wrong count.
    EXPECT_EQ(kinds["raster"], 6);
    EXPECT_EQ(kinds["colorful"], 4);
    EXPECT_EQ(kinds["pure vector"], 6);
    // The smallest picture has exactly 4 regions. Together with the limit of 300 and the two
    // counts from 280 up, this holds the samples to both ends of the range.
    EXPECT_EQ(fewest, 4);
    EXPECT_LE(most, 300);
    EXPECT_GE(rasterNear300, 1);
    EXPECT_GE(vectorNear300, 1);
    EXPECT_TRUE(square12) << "a raster region of exactly 12 x 12";
    EXPECT_TRUE(lShape) << "an L-shaped raster region";
    EXPECT_TRUE(skippedRecord) << "a region record with numberSize 0";
    EXPECT_TRUE(sharedFill) << "two shapes of one fill";
}

// Whether p lies in some triangle of the shape. Vertices are widened to double before the
// products, to keep rounding small near the edges.
bool InsideTriangles(const engine::TessellatedShape& shape, glm::dvec2 p) {
    const auto& v = shape.Vertices();
    const auto& idx = shape.Indices();
    // Written as t + 2 < size so that an empty index list does not wrap below zero in unsigned
    // arithmetic. Leftover indices short of a triple are ignored.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::dvec2 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        // The sign of each product tells on which side of an edge p lies. For a = (0,0), b =
        // (4,0), c = (0,4), the point (1,1) gives 4, 8, 4 and is inside, while (5,1) gives 4 and
        // then -8 and is outside.
        const double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // Only mixed signs put the point outside, so either winding works and a point on an edge,
        // where a product is 0, counts as inside.
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
    }
    return false;
}

// The board's first visit of a pure-vector picture: its SVG imported and
// tessellated with the board's settings, the shapes handed to the model,
// which binds every region to the shape of its index colour. The region's
// number label stands inside that shape.
TEST(HueGardenContentTest, EveryPureVectorSvgTessellatesAndEveryRegionBindsToTheShapeUnderItsLabel) {
    int pictures = 0;
    for (const HueGardenPictureSummary& picture : Generated().pictures) {
        if (picture.kind != "pure vector") continue;
        SCOPED_TRACE(picture.name);
        ++pictures;
        const std::string folder = SomeFolderOf(picture.name);
        const std::string description = Unzip(*Find(folder + "Json/" + picture.name + ".zip"), picture.name + ".json");
        const std::string svg = Unzip(*Find(folder + "SVG/" + picture.name + ".zip"), picture.name + ".svg");
        engine::codec::SvgImportSettings settings;  // dpi 0, 1 pixel per unit, no window
        engine::codec::SvgTessellationOptions options;
        options.stepDistance = 1.0f;
        options.samplingStepSize = 0.1f;
        std::string error;
        auto shapes = engine::codec::ImportSvg(svg, settings, options, &error);
        ASSERT_TRUE(shapes.has_value()) << error;
        // Every element gives one shape: a fill, or an outline without fill.
        EXPECT_EQ(shapes->size(), Shapes(svg).size());
        // Outlines are included: a stroke without fill must also yield triangles.
        for (const engine::TessellatedShapePtr& shape : *shapes) EXPECT_GT(shape->TriangleCount(), 0u);

        auto info = huegarden::TextureInfo::FromPureVector(picture.name, description, svg, *Find(folder + "Recolor/" + picture.name + ".png"), &error);
        ASSERT_TRUE(info.has_value()) << error;
        ASSERT_TRUE(info->SetSVGGeometry(*shapes));
        ASSERT_TRUE(info->List_PureVectorGeometrys.has_value());
        // The quotient rounds up, one entry for each ten shapes begun: 40 shapes give 4 entries
        // and 41 give 5.
        EXPECT_EQ(info->List_PureVectorGeometrys->size(), (shapes->size() + 9) / 10);
        for (const huegarden::Part& part : info->PartsList) {
            ASSERT_NE(part.Geom, nullptr) << part.PartId;
            // Compares pointers, so the region must hold the very shape from the list and
            // GeomIndex must be its position there.
            EXPECT_EQ(part.Geom, (*shapes)[part.GeomIndex]);
            EXPECT_TRUE(part.Geom->HasFill());
            // The label is compared with the vertices without flip or scaling, so both have to be
            // in the same coordinates.
            const glm::dvec2 label{static_cast<double>(part.CenterPoint.x), static_cast<double>(part.CenterPoint.y)};
            EXPECT_TRUE(InsideTriangles(*part.Geom, label)) << "the label of region " << part.PartId << " at "
                                                            << part.CenterPoint.ToString() << " stands outside its shape";
        }
    }
    // Without this count the test would pass with nothing checked if the kind's name changed.
    EXPECT_EQ(pictures, 6);
}

// The lists of an album file, by the album's type.
struct Catalog {
    json config;
    std::map<std::string, std::string> kindOf;  // picture name -> kind
    // Raised once per CheckList call. Lists read without it, such as the Newest one, are not
    // counted.
    int lists = 0;
    // In how many checked lists a name occurs; it feeds the test for recurring names.
    std::map<std::string, int> listsOfName;
};

// A picture list: its entries' keys, kinds and files in the list's folder
// (`folder` below the picture root), on the default and, where the table
// says so, the overseas server.
void CheckList(Catalog& catalog, const std::string& folder, const json& list, bool overseas, bool albumForm) {
    SCOPED_TRACE(folder);
    ++catalog.lists;
    ASSERT_TRUE(list.contains("TextureItems"));
    std::set<std::string> names;
    for (const json& item : list["TextureItems"]) {
        ASSERT_TRUE(item.contains("name") && item["name"].is_string());
        ASSERT_TRUE(item.contains("isLock") && item["isLock"].is_boolean());
        ASSERT_TRUE(item.contains("isNew") && item["isNew"].is_boolean());
        const std::string name = item["name"];
        EXPECT_TRUE(names.insert(name).second) << "twice in one list: " << name;
        ++catalog.listsOfName[name];
        // Checked first because operator[] on the next line would silently add an unknown name
        // with an empty kind.
        ASSERT_TRUE(catalog.kindOf.contains(name)) << name;
        const std::string kind = catalog.kindOf[name];
        // An absent key counts as false, so raster entries may leave out both flags.
        EXPECT_EQ(item.value("isPureVector", false), kind == "pure vector") << name;
        EXPECT_EQ(item.value("isColorful", false), kind == "colorful") << name;
        if (item.contains("price")) {
            EXPECT_TRUE(item["price"].is_number_integer());
        }
        if (!albumForm) {
            EXPECT_FALSE(item.contains("eventDate") || item.contains("newestDate") || item.contains("isHot"));
        }
        for (const std::string& root : {std::string(kHueGardenRoot) + "Quorvex/", std::string(kHueGardenOverseasRoot)}) {
            const bool defaultServer = root == std::string(kHueGardenRoot) + "Quorvex/";
            if (!defaultServer && !overseas) continue;
            // Default server: "/Quorvex/TextureInfoFolder_v4/..."; overseas: "/TextureInfoFolder_v4/...".
            const std::string base = root + "TextureInfoFolder_v4/" + folder + "/";
            EXPECT_NE(Find(base + "Json/" + name + ".zip"), nullptr) << base << name;
            EXPECT_NE(Find(base + "LineDraft/" + name + ".png"), nullptr) << base << name;
            // Overseas, just the description and the line art are required. The recolour image and
            // SVG are checked on the default server, and in both directions: present for the kinds
            // that use them and absent for the others.
            if (!defaultServer) continue;
            EXPECT_EQ(Find(base + "Recolor/" + name + ".png") != nullptr, kind != "raster") << name;
            EXPECT_EQ(Find(base + "SVG/" + name + ".zip") != nullptr, kind == "pure vector") << name;
        }
    }
}

TEST(HueGardenContentTest, CatalogFilesParseWithTheirKeysAndEveryPathResolvesOnBothServers) {
    const Tree& tree = Generated();
    Catalog catalog;
    // Has to be filled before the first CheckList call, which rejects any name it does not find
    // here.
    for (const HueGardenPictureSummary& p : tree.pictures) catalog.kindOf[p.name] = p.kind;
    // The overseas root must itself begin with the default root, because the last check of this
    // test accepts files of both servers by that one prefix.
    const std::string defaultRoot = kHueGardenRoot, overseasRoot = kHueGardenOverseasRoot;

    for (const std::string& root : {defaultRoot, overseasRoot}) {
        const Bytes* date = Find(root + "ClearCacheDate.txt");
        ASSERT_NE(date, nullptr) << root;
        EXPECT_EQ(Text(*date), "2020/1/1 0:00:00");
        EXPECT_TRUE(huegarden::dates::Parse(Text(*date)).has_value());
    }
    const json config = Json(defaultRoot + "Quorvex/album_config_v3.json");
    // The servers use different file names for the same catalog. Parsed values are compared, so
    // key order and spacing may differ.
    EXPECT_EQ(config, Json(overseasRoot + "album_config.json"));
    EXPECT_EQ(Find(defaultRoot + "Localization.csv") != nullptr, true);

    std::map<std::string, int> types;
    std::map<std::string, json> albums;
    for (const json& album : config["AlbumCategory"]) {
        ASSERT_TRUE(album.contains("name") && album.contains("folder"));
        // An album without albumType is a Normal one, and the second pass over the albums below
        // uses the same default.
        const std::string type = album.value("albumType", "Normal");
        ++types[type];
        if (album.contains("newestDate")) {
            EXPECT_TRUE(huegarden::dates::Parse(album["newestDate"].get<std::string>()));
        }
        // Kept by name for later: the Normal lists are read again from here, and banners refer to
        // albums by name.
        albums[album["name"].get<std::string>()] = album;
        const std::string folder = album["folder"];
        const std::string pictures = defaultRoot + "Quorvex/TextureInfoFolder_v4/" + folder + "/";
        if (type == "Normal") {
            const json list = Json(pictures + "images.json");
            EXPECT_EQ(list, Json(overseasRoot + "TextureInfoFolder_v4/" + folder + "/images.json"));
            const auto& items = list["TextureItems"];
            EXPECT_GE(items.size(), 10u);
            EXPECT_LE(items.size(), 14u);
            CheckList(catalog, folder, list, true, true);
        } else if (type == "Newest") {
            int past = 0;
            // Entries here are references with a position, so they are checked for a known name
            // and an index instead of going through CheckList.
            const json list = Json(pictures + "images.json");
            for (const json& item : list["TextureItems"]) {
                ASSERT_TRUE(item.contains("name") && item["insertIndex"].is_number_integer());
                EXPECT_TRUE(catalog.kindOf.contains(item["name"].get<std::string>()));
                if (item["insertIndex"] > 30) ++past;
            }
            EXPECT_EQ(past, 1) << "one insertIndex past the end of the Newest list";
        } else if (type == "Themes") {
            const json themes = Json(pictures + "themes_config.json");
            std::set<int> prices;
            for (const json& theme : themes["Themes"]) {
                for (const char* key : {"name", "folder", "bannerName", "price", "updateTime"}) ASSERT_TRUE(theme.contains(key)) << key;
                // A set, so it shows which prices occur but not how many themes there are; the
                // list total further down settles that.
                prices.insert(theme["price"].get<int>());
                const std::string sub = folder + "/" + theme["folder"].get<std::string>();
                const json list = Json(defaultRoot + "Quorvex/TextureInfoFolder_v4/" + sub + "/images.json");
                EXPECT_EQ(list["TextureItems"].size(), 6u);
                CheckList(catalog, sub, list, false, false);
                const Bytes* banner = Find(pictures + theme["folder"].get<std::string>() + "/" + theme["bannerName"].get<std::string>() + ".png");
                ASSERT_NE(banner, nullptr);
                // Theme banners are 433 high, one row more than the 432 of the catalog's banner
                // pictures below.
                Png(*banner, 1080, 433);
            }
            EXPECT_EQ(prices, (std::set<int>{0, 30, 60}));
        } else if (type == "Puzzles") {
            const json puzzles = Json(pictures + "puzzles_config.json");
            int activity = 0;
            for (const json& puzzle : puzzles["Puzzles"]) {
                for (const char* key : {"name", "folder", "completionDiagramName"}) ASSERT_TRUE(puzzle.contains(key)) << key;
                if (puzzle.contains("eventDate")) ++activity;
                const std::string sub = folder + "/" + puzzle["folder"].get<std::string>();
                const json list = Json(defaultRoot + "Quorvex/TextureInfoFolder_v4/" + sub + "/images.json");
                EXPECT_EQ(list["TextureItems"].size(), 4u);
                int locked = 0;
                // The condition adds 0 or 1, counting entries both locked and priced. An entry
                // without a price reads as 0 and does not count.
                for (const json& item : list["TextureItems"]) locked += item["isLock"].get<bool>() && item.value("price", 0) > 0;
                EXPECT_EQ(locked, 1);
                CheckList(catalog, sub, list, false, false);
                const Bytes* diagram = Find(pictures + puzzle["folder"].get<std::string>() + "/" + puzzle["completionDiagramName"].get<std::string>() + ".png");
                ASSERT_NE(diagram, nullptr);
                Png(*diagram, 512, 512);
            }
            EXPECT_EQ(puzzles["Puzzles"].size(), 4u);
            EXPECT_EQ(activity, 1);
        } else if (type == "Featured") {
            const json list = Json(pictures + "images.json");
            EXPECT_EQ(list["TextureItems"].size(), 6u);
            CheckList(catalog, folder, list, false, false);
        }
    }
    // Whole maps are compared, so an unexpected type fails as well as a wrong count. Hot and
    // ActivityAlbum have no branch above and are held to the common keys and this count.
    EXPECT_EQ(types, (std::map<std::string, int>{{"Normal", 3}, {"Newest", 1}, {"Hot", 1}, {"Themes", 1},
                                                 {"Puzzles", 1}, {"ActivityAlbum", 1}, {"Featured", 2}}));
    // Normal, theme, puzzle and featured lists in that order, 12 in all.
    EXPECT_EQ(catalog.lists, 3 + 3 + 4 + 2);

    // The Normal lists carry new, hot, priced and newest-dated pictures and
    // the five days of the activity calendar.
    int isNew = 0, hot = 0, priced = 0, dated = 0, days = 0;
    for (const auto& [name, album] : albums) {
        if (album.value("albumType", "Normal") != "Normal") continue;
        const json list = Json(defaultRoot + "Quorvex/TextureInfoFolder_v4/" + album["folder"].get<std::string>() + "/images.json");
        for (const json& item : list["TextureItems"]) {
            // true adds 1. Entries are counted, not pictures, so a picture in two Normal lists
            // counts twice in these totals.
            isNew += item["isNew"].get<bool>();
            hot += item.value("isHot", false);
            priced += item.value("price", 0) > 0;
            dated += item.contains("newestDate");
            if (item.contains("eventDate")) {
                ++days;
                ASSERT_TRUE(item.contains("currentDate"));
                // Two dates joined by a comma, split at the first one. The find is asserted
                // before, since substr(0, npos) would take the whole text as the start date.
                const std::string range = item["eventDate"];
                ASSERT_NE(range.find(','), std::string::npos);
                EXPECT_TRUE(huegarden::dates::Parse(range.substr(0, range.find(','))));
                EXPECT_TRUE(huegarden::dates::Parse(range.substr(range.find(',') + 1)));
                EXPECT_TRUE(huegarden::dates::Parse(item["currentDate"].get<std::string>()));
            }
        }
    }
    EXPECT_GE(isNew, 2);
    EXPECT_GE(hot, 2);
    EXPECT_GE(priced, 2);
    EXPECT_GE(dated, 2);
    EXPECT_EQ(days, 5);
    // Counts names found in three or more lists, which is how pictures shared between albums,
    // themes and puzzles get covered.
    EXPECT_GE(std::count_if(catalog.listsOfName.begin(), catalog.listsOfName.end(), [](const auto& e) { return e.second >= 3; }), 8)
        << "names recur in several lists";

    // Banners: every jump type, their targets in the catalog, their pictures.
    std::set<std::string> jumps;
    for (const json& banner : config["BannerCategory"]) {
        for (const char* key : {"name", "folder", "picture"}) ASSERT_TRUE(banner.contains(key)) << key;
        const std::string jump = banner.value("jumpType", "Normal");
        jumps.insert(jump);
        if (jump == "PlayGame") {
            // Asserted before albums is indexed, because operator[] would add an empty album for
            // an unknown name.
            ASSERT_TRUE(albums.contains(banner["albumName"].get<std::string>()));
            const json list = Json(defaultRoot + "Quorvex/TextureInfoFolder_v4/" +
                                   albums[banner["albumName"].get<std::string>()]["folder"].get<std::string>() + "/images.json");
            bool found = false;
            // The banner has to name a picture in that very album's list; being known elsewhere in
            // the catalog is not enough.
            for (const json& item : list["TextureItems"]) found = found || item["name"] == banner["textureInfoName"];
            EXPECT_TRUE(found);
        }
        if (jump == "Themes") {
            ASSERT_TRUE(albums.contains(banner["albumName"].get<std::string>()));
            EXPECT_TRUE(banner.contains("themeName"));
        }
        const Bytes* picture = Find(defaultRoot + "Quorvex/TextureInfoFolder_v4/" + banner["folder"].get<std::string>() + "/" +
                                    banner["picture"].get<std::string>() + ".png");
        ASSERT_NE(picture, nullptr);
        Png(*picture, 1080, 432);
    }
    // Equal sets mean that each jump type occurs at least once and that no other one does.
    EXPECT_EQ(jumps, (std::set<std::string>{"Normal", "SignIn", "PlayGame", "Discover", "Themes"}));
    // Nothing lies outside the two servers but the built-in table.
    for (const auto& [path, bytes] : tree.files)
        EXPECT_TRUE(path.starts_with(defaultRoot) || path == kHueGardenBuiltinTable) << path;
}

// Checks the built-in table alone first, then merges the server's table into the same object and
// checks what changed. The order matters, because the merge alters the table in place.
TEST(HueGardenContentTest, TheBuiltInTableHoldsTheScreensKeysAndTheDownloadAddsOnlyWhatItLacks) {
    const Bytes* builtin = Find(kHueGardenBuiltinTable);
    const Bytes* server = Find(std::string(kHueGardenRoot) + "Localization.csv");
    ASSERT_NE(builtin, nullptr);
    ASSERT_NE(server, nullptr);
    for (const Bytes* table : {builtin, server}) EXPECT_FALSE(cache::CheckContent(cache::ContentKind::Table, *table).has_value());
    auto table = huegarden::CsvTable::CreateCsvTable("Localization", Text(*builtin));
    // AllKeys gives the column names from the header, not the row keys, and their order is part of
    // the check.
    EXPECT_EQ(table->AllKeys(), (std::vector<std::string>{"key", "zh-CN", "en-US"}));
    // The keys the Parts name, and every album, theme and puzzle name.
    std::vector<std::string> keys = {"(已签到{0}/5天)", "这幅拼图已完成{0}",
                                     "是否观看广告获得钻石\\n额外获取<color=#64A8FA>20</color>钻石\\n(上限次数<color=red>{0}/5</color>)",
                                     "增加1次提示机会\\n(上限次数<color=red>{0}/10</color>)"};
    const json config = json::parse(Text(*Find(std::string(kHueGardenOverseasRoot) + "album_config_v3.json")));
    for (const json& album : config["AlbumCategory"]) keys.push_back(album["name"].get<std::string>());
    const json themes = json::parse(Text(*Find(std::string(kHueGardenPictureRoot) + "Themes/themes_config.json")));
    for (const json& theme : themes["Themes"]) keys.push_back(theme["name"].get<std::string>());
    const json puzzles = json::parse(Text(*Find(std::string(kHueGardenPictureRoot) + "Puzzles/puzzles_config.json")));
    for (const json& puzzle : puzzles["Puzzles"]) keys.push_back(puzzle["name"].get<std::string>());
    for (const std::string& key : keys) {
        const huegarden::CsvRow* row = table->Get(key);
        ASSERT_NE(row, nullptr) << key;
        // The Chinese text itself is the row key, so a changed album or theme name needs a new row
        // and not just a new cell.
        EXPECT_EQ(row->Get("zh-CN"), key);
        EXPECT_FALSE(row->Get("en-US").empty()) << key;
        // In UTF-8 the common Chinese characters begin with a byte from E4 to E9; 花 is E8 8A B1.
        // Later bytes of a character lie between 80 and BF, so they cannot match by accident.
        EXPECT_EQ(row->Get("en-US").find_first_of("\xe4\xe5\xe6\xe7\xe8\xe9"), std::string::npos) << "Chinese in English: " << key;
    }
    EXPECT_EQ(table->Get("花园")->Get("en-US"), "Garden");

    // Taken before the merge, so that the growth can be measured.
    const std::size_t rows = table->RowCount();
    table->AddCsvData(Text(*server));
    // The column new to the table goes to the end, behind the built-in ones.
    EXPECT_EQ(table->AllKeys(), (std::vector<std::string>{"key", "zh-CN", "en-US", "ja-JP"}));
    EXPECT_EQ(table->RowCount(), rows + 2) << "two new rows";
    // The same row keeps its built-in English and gains a Japanese cell, so the merge fills
    // existing rows as well as adding new ones.
    EXPECT_EQ(table->Get("花园")->Get("en-US"), "Garden");
    EXPECT_FALSE(table->Get("花园")->Get("ja-JP").empty());
    int japanese = 0;
    // Has returns a bool that adds 0 or 1. The bounds below want some rows with Japanese and some
    // without, so the sample covers a language whose text is partly missing.
    for (const std::string& key : keys) japanese += table->Get(key)->Has("ja-JP");
    EXPECT_GT(japanese, 0);
    EXPECT_LT(japanese, static_cast<int>(keys.size())) << "a Japanese column on some rows only";
}

}  // namespace
}  // namespace tesselka::content
