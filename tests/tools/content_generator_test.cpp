// The sample-content generator: reproducible output, catalogs that match
// their files, pictures the 2D board can play and VOX files the model
// reader accepts.

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "src/workbook3d/MVImporter.h"
#include "tests/support/TestRuntime.h"
#include "tools/content/CatalogXml.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/Pictures.h"

namespace tesselka::content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error, because the stream iterators
// are at their end at once. Binary mode keeps the bytes as they are on disk.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under root, by path relative to root.
std::map<std::string, Bytes> ReadTree(const fs::path& root) {
    // Keys use forward slashes on every platform, so they equal the catalogs' relative addresses
    // and can be looked up with them. Comparing two of these maps compares names and contents
    // together; empty folders leave no trace.
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = ReadAll(entry.path());
    return files;
}

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // top row first, 4 bytes a pixel
};

// Uses libpng's simplified reader in two steps: the first call reads the header, the second
// converts whatever the file holds to RGBA. Colour types therefore need no care from the callers.
// Anything libpng rejects becomes an empty optional, and libpng releases its own read state on
// failure and after the finish.
std::optional<Rgba> DecodePng(const Bytes& bytes) {
    png_image image;
    // The structure must be zeroed and carry the version before the first call, as libpng
    // requires.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is what the size computed
    // above allows for.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return std::nullopt;
    return out;
}

// Little-endian, as the VOX format stores its numbers: the bytes 0, 4, 0, 0 read as 1024. The top
// byte is widened before the shift so that it cannot run into the sign of an int. The caller makes
// sure that four bytes are there.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Four raw characters with no terminator; a trailing space belongs to the identifier, as in "VOX
// ".
std::string Id(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// Every field stays the text found in the file, so the tests can check exact spellings such as
// "true" and "false".
struct CatalogItem {
    std::string name, id, access, url, is3D, source, type;
};

// The count is the number the file declares, not the length of items, so that a test can hold the
// two against each other.
struct ParsedCatalog {
    int version = 0;
    int count = 0;
    std::vector<CatalogItem> items;
};

// Reads a catalog and checks its element structure on the way: root,
// child order of the root and of every entry.
ParsedCatalog ParseCatalog(const std::string& text, const std::string& file) {
    // Problems are reported without stopping. pugixml answers a missing child with an empty node
    // that reads as 0 or as empty text, so a malformed catalog yields failures and a partly filled
    // result, not a crash.
    ParsedCatalog catalog;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    EXPECT_TRUE(parsed) << file << ": " << parsed.description();
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "ImagesInfo") << file;
    std::vector<std::string> rootChildren;
    for (const pugi::xml_node& child : root.children()) rootChildren.emplace_back(child.name());
    // Comparing the whole list of names catches a missing, an extra and a misplaced child in one
    // check.
    EXPECT_EQ(rootChildren, (std::vector<std::string>{"Version", "Count", "Images"})) << file;
    catalog.version = root.child("Version").text().as_int();
    catalog.count = root.child("Count").text().as_int();
    for (const pugi::xml_node& info : root.child("Images").children()) {
        EXPECT_STREQ(info.name(), "ImageInfo") << file;
        std::vector<std::string> order;
        for (const pugi::xml_node& child : info.children()) order.emplace_back(child.name());
        EXPECT_EQ(order, (std::vector<std::string>{"Name", "Id", "AccessStatus", "Url", "Is3D", "Source", "Type"}))
            << file << " entry " << info.child_value("Id");
        catalog.items.push_back({info.child_value("Name"), info.child_value("Id"), info.child_value("AccessStatus"),
                                 info.child_value("Url"), info.child_value("Is3D"), info.child_value("Source"),
                                 info.child_value("Type")});
    }
    return catalog;
}

// Generates once for the whole suite (about a second); the reproducibility
// test generates twice more on its own.
class ContentGeneratorTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for every test, so what they share has to be static.
    // The tests only read this tree; those that generate again do so in folders of their own.
    static void SetUpTestSuite() {
        s_root = new fs::path(MakeTempFolder());
        ASSERT_TRUE(GenerateContent(*s_root));
        s_content = new std::map<std::string, Bytes>(ReadTree(*s_root / "content"));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        // The error code overload keeps a failed clean-up from throwing and failing the suite.
        fs::remove_all(*s_root, ignored);
        delete s_content;
        delete s_root;
    }

    static fs::path MakeTempFolder() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable string.
        // The pointer it returns is into that string, which is why a path is built from it before
        // the function ends.
        std::string pattern = (fs::temp_directory_path() / "tesselka-content-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        return made ? fs::path(made) : fs::path();
    }

    // Asking for a path that was not generated throws from at(), which fails the test that asked.
    static std::string Text(const std::string& path) {
        const Bytes& b = s_content->at(path);
        return std::string(b.begin(), b.end());
    }

    static ParsedCatalog Catalog(const std::string& name) { return ParseCatalog(Text(name), name); }

    static inline fs::path* s_root = nullptr;
    static inline std::map<std::string, Bytes>* s_content = nullptr;
};

TEST_F(ContentGeneratorTest, TwoRunsIntoFreshFoldersGiveTheSameBytes) {
    const fs::path a = MakeTempFolder(), b = MakeTempFolder();
    ASSERT_TRUE(GenerateContent(a));
    ASSERT_TRUE(GenerateContent(b));
    const auto contentA = ReadTree(a / "content"), contentB = ReadTree(b / "content");
    // Two empty trees would be equal as well, so the size is checked before the comparison.
    EXPECT_GT(contentA.size(), 40u);
    EXPECT_TRUE(contentA == contentB);
    EXPECT_TRUE(ReadTree(a / "builtin") == ReadTree(b / "builtin"));
    // The suite's own tree lies in yet another folder, so an output path that leaked into the
    // bytes would show here too.
    EXPECT_TRUE(contentA == *s_content);
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST_F(ContentGeneratorTest, BuiltInTreeHoldsTheCatalogsAndPlainCopiesOfEveryPicture) {
    // Beside them only the tutorial's model, which no server offers.
    auto builtin = ReadTree(*s_root / "builtin");
    // Erasing the model proves that it was there and leaves a map that must equal the content tree
    // exactly.
    EXPECT_EQ(builtin.erase(kTutorialModelPath), 1u);
    EXPECT_EQ(s_content->count(kTutorialModelPath), 0u);
    EXPECT_TRUE(builtin == *s_content);
    EXPECT_EQ(s_content->count("images3D.xml"), 1u);
    EXPECT_EQ(s_content->count("imagesClassic.xml"), 1u);
}

TEST_F(ContentGeneratorTest, RegeneratingRemovesStaleFilesOnlyInsideItsTrees) {
    const fs::path out = MakeTempFolder();
    ASSERT_TRUE(GenerateContent(out));
    fs::create_directories(out / "content" / "pictures" / "gone");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next run starts.
    std::ofstream(out / "content" / "pictures" / "gone" / "old.png") << "stale";
    std::ofstream(out / "builtin" / "old.xml") << "stale";
    std::ofstream(out / "keep.txt") << "not ours";
    ASSERT_TRUE(GenerateContent(out));
    // The folder itself has to go, not only the file in it. ReadTree could not show that, since it
    // sees files alone.
    EXPECT_FALSE(fs::exists(out / "content" / "pictures" / "gone"));
    EXPECT_FALSE(fs::exists(out / "builtin" / "old.xml"));
    EXPECT_TRUE(fs::exists(out / "keep.txt"));
    EXPECT_TRUE(ReadTree(out / "content") == *s_content);
    fs::remove_all(out);
}

TEST_F(ContentGeneratorTest, CatalogsKeepTheSerializersByteForm) {
    for (const std::string name : {"images3D.xml", "imagesClassic.xml"}) {
        SCOPED_TRACE(name);
        const std::string text = Text(name);
        ASSERT_FALSE(text.empty());
        // Searching backwards from position 0 can match only at the very start, so any byte before
        // the declaration fails.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);  // no byte-order mark
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // Indentation: two spaces per nesting level, one element a line.
        const std::regex line(R"(^( *)<(/?)([A-Za-z0-9]+)[^>]*?(/?)>(?:[^<]*</[A-Za-z0-9]+>)?$)");
        // Depth is the number of elements open at the current line. The opening ImagesInfo raises
        // it to 1, a Count line keeps it, and the opening Images, indented by two, raises it to 2.
        // The closing Images lowers it to 1 first and so is expected at two spaces again.
        int depth = 0;
        // Skips the XML declaration, which the pattern does not match.
        std::size_t start = text.find('\n') + 1;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string l = text.substr(start, end - start);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(l, m, line)) << l;
            const bool closing = m[2].length() > 0, selfClosing = m[4].length() > 0;
            // A leaf has its opening and closing tag on one line and so leaves the depth alone, as
            // a self-closing element does.
            const bool leaf = l.find("</") != std::string::npos && !closing;
            // A closing tag is lowered before its indentation is checked and an opening tag raises
            // the depth after it, so that both tags of an element line up.
            if (closing) --depth;
            EXPECT_EQ(m[1].length(), static_cast<std::size_t>(depth * 2)) << l;
            if (!closing && !selfClosing && !leaf) ++depth;
            start = end + 1;
        }
        EXPECT_EQ(depth, 0);
    }
}

TEST_F(ContentGeneratorTest, CatalogEntriesAreConsistentAndTheirAssetsExist) {
    // Image3D is kept for the models; the other eight are the themes of the 2D pictures.
    const std::set<std::string> themes{"Image3D", "Animal", "Cartoon", "Cute", "Food",
                                       "Natural", "Goods",   "Character", "Other"};
    const std::regex safeId("^[a-z0-9_]+$");
    for (const std::string name : {"images3D.xml", "imagesClassic.xml"}) {
        SCOPED_TRACE(name);
        const ParsedCatalog catalog = Catalog(name);
        EXPECT_EQ(catalog.count, static_cast<int>(catalog.items.size()));
        std::set<std::string> ids;
        for (const CatalogItem& item : catalog.items) {
            SCOPED_TRACE(item.id);
            EXPECT_TRUE(ids.insert(item.id).second) << "duplicate identifier";
            EXPECT_TRUE(std::regex_match(item.id, safeId));  // names cache files
            EXPECT_FALSE(item.name.empty());
            EXPECT_EQ(item.access, "Free");
            EXPECT_TRUE(themes.contains(item.type));
            const fs::path url(item.url);
            EXPECT_TRUE(url.is_relative());
            EXPECT_EQ(item.url.find(".."), std::string::npos);
            EXPECT_EQ(item.url.find('\\'), std::string::npos);
            // The address is used as a key of the generated tree, so it has to match the file's
            // relative path exactly, letter case included.
            EXPECT_EQ(s_content->count(item.url), 1u) << "missing picture " << item.url;
            // Any other spelling counts as 2D here, and the next line then rejects it unless it is
            // exactly "false".
            const bool is3D = item.is3D == "true";
            EXPECT_TRUE(is3D || item.is3D == "false");
            EXPECT_EQ(item.source, is3D ? "gallery_3D" : "gallery_2D");
            // The flag, the source and the theme say the same thing three times and must agree.
            // The model lies beside its picture under the picture's name plus ".vox", and a 2D
            // entry must not have one.
            EXPECT_EQ(item.type == "Image3D", is3D);
            EXPECT_EQ(s_content->count(item.url + ".vox"), is3D ? 1u : 0u) << "model of " << item.url;
        }
    }
}

TEST_F(ContentGeneratorTest, ClassicCatalogIsThe2DPartOfThe3DEditionsCatalog) {
    const ParsedCatalog edition3D = Catalog("images3D.xml"), classic = Catalog("imagesClassic.xml");
    std::vector<std::string> ids2D;
    int count3D = 0;
    for (const CatalogItem& item : edition3D.items) {
        if (item.is3D == "true") ++count3D;
        else ids2D.push_back(item.id);
    }
    std::vector<std::string> classicIds;
    for (const CatalogItem& item : classic.items) {
        EXPECT_EQ(item.is3D, "false") << item.id;
        classicIds.push_back(item.id);
    }
    // Both lists keep catalog order, so the classic edition must show the 2D pictures in the same
    // sequence as the other edition.
    EXPECT_EQ(classicIds, ids2D);
    EXPECT_GE(count3D, 8);
    EXPECT_GE(classic.items.size(), 30u);
    // Every library category of the classic edition has pictures.
    std::set<std::string> used;
    for (const CatalogItem& item : classic.items) used.insert(item.type);
    // The nine themes less Image3D, which no 2D entry may carry.
    EXPECT_EQ(used.size(), 8u);
}

TEST_F(ContentGeneratorTest, GridPicturesFitTheBoardAndHaveColoursToPaint) {
    // These tallies run over the whole catalog and are checked after the loop, since each asks
    // that some pictures have a property, not every one.
    int rich = 0, threeDigits = 0, overOneTile = 0;
    // The loop binds to a member of the returned catalog, which keeps that temporary alive until
    // the loop ends.
    for (const CatalogItem& item : Catalog("imagesClassic.xml").items) {
        SCOPED_TRACE(item.url);
        const auto image = DecodePng(s_content->at(item.url));
        ASSERT_TRUE(image.has_value());
        EXPECT_GE(image->width, kMinPictureSide);
        EXPECT_LE(image->width, kMaxPictureSide);
        EXPECT_GE(image->height, kMinPictureSide);
        EXPECT_LE(image->height, kMaxPictureSide);
        std::set<std::tuple<int, int, int>> colours;
        bool opaque = true;
        for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
            opaque = opaque && image->pixels[i + 3] == 255;
            const auto c = std::make_tuple(image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]);
            if (c != std::make_tuple(255, 255, 255)) colours.insert(c);  // white is no cell
        }
        EXPECT_TRUE(opaque);
        // White was left out of the set, so this asks for two colours that are really painted.
        EXPECT_GE(colours.size(), 2u);
        // The palette panel stays usable; one picture runs to three-digit numbers.
        EXPECT_LE(colours.size(), item.id == "quilt" ? 120u : 40u);
        if (colours.size() >= 20) ++rich;
        if (colours.size() >= 100) ++threeDigits;
        if (image->width > 72 || image->height > 72) ++overOneTile;
    }
    EXPECT_GE(rich, 3) << "a few pictures should carry many colours";
    // The limit above lets only the quilt pass 40 colours, so this one picture must be the quilt,
    // with 100 to 120 of them.
    EXPECT_EQ(threeDigits, 1) << "one picture numbers its colours past 99";
    EXPECT_GE(overOneTile, 1) << "one picture needs more than one number tile (72 cells of 50 pixels)";
}

// The chunk layout of each model file: most are version 150 with SIZE,
// XYZI and RGBA; one leaves the palette out, one is an editor's version-200
// scene of two models.
struct VoxLayout {
    // The defaults are the usual layout, so LayoutOf spells out only the exceptions.
    std::uint32_t version = 150;
    std::vector<std::string> order{"SIZE", "XYZI", "RGBA"};
};

VoxLayout LayoutOf(const std::string& path) {
    if (path == "models/cactus.png.vox") return {150, {"SIZE", "XYZI"}};
    if (path == "models/windmill.png.vox") {
        std::vector<std::string> order{"SIZE", "XYZI", "SIZE", "XYZI", "nTRN", "nGRP", "nTRN", "nSHP", "nTRN",
                                       "nSHP", "LAYR", "LAYR", "RGBA", "rOBJ"};
        // Nine are the windmill's seven colours and the two of the boulder that shares its file.
        order.insert(order.end(), 9, "MATL");  // one a colour of the scene
        order.push_back("NOTE");
        return {200, order};
    }
    return {};
}

TEST_F(ContentGeneratorTest, VoxFilesHoldOneModelTheReaderAccepts) {
    int models = 0;
    for (const auto& [path, bytes] : *s_content) {
        if (!path.ends_with(".vox")) continue;
        SCOPED_TRACE(path);
        ++models;
        const VoxLayout layout = LayoutOf(path);
        // The smallest sensible file: 8 bytes of magic and version, then the 12-byte header of
        // MAIN.
        ASSERT_GE(bytes.size(), 20u);
        EXPECT_EQ(Id(bytes, 0), "VOX ");
        EXPECT_EQ(U32(bytes, 4), layout.version);
        ASSERT_EQ(Id(bytes, 8), "MAIN");
        // MAIN has no content of its own. Everything after its header is its children, so their
        // declared size must be the rest of the file.
        EXPECT_EQ(U32(bytes, 12), 0u);
        ASSERT_EQ(U32(bytes, 16), bytes.size() - 20);

        // The reader consumes exactly 12, 4 + 4n and 1024 bytes of these
        // chunks and trusts the declared sizes, so they must agree.
        std::vector<std::string> order;
        // These hold the latest SIZE chunk, so in a file of two models each XYZI chunk is checked
        // against the box announced just before it.
        std::uint32_t sx = 0, sy = 0, sz = 0;
        std::size_t at = 20;
        while (at < bytes.size()) {
            // The header has to fit before its three fields are read; the declared content is
            // checked the same way before anything inside it is used.
            ASSERT_LE(at + 12, bytes.size());
            const std::string id = Id(bytes, at);
            const std::uint32_t content = U32(bytes, at + 4), children = U32(bytes, at + 8);
            // No chunk below MAIN nests further, which lets this walk stay flat and step over the
            // content alone.
            ASSERT_EQ(children, 0u) << id;
            ASSERT_LE(at + 12 + content, bytes.size()) << id;
            const std::size_t body = at + 12;
            order.push_back(id);
            if (id == "SIZE") {
                ASSERT_EQ(content, 12u);
                sx = U32(bytes, body);
                sy = U32(bytes, body + 4);
                sz = U32(bytes, body + 8);
                for (std::uint32_t side : {sx, sy, sz}) {
                    EXPECT_GE(side, static_cast<std::uint32_t>(kMinModelSide));
                    EXPECT_LE(side, static_cast<std::uint32_t>(kMaxModelSide));
                }
            } else if (id == "XYZI") {
                const std::uint32_t n = U32(bytes, body);
                // A count, then four bytes a cube: 64 cubes take 260 bytes.
                ASSERT_EQ(content, 4 + 4 * n);
                EXPECT_GT(n, 0u);
                for (std::uint32_t i = 0; i < n; ++i) {
                    // Each cube is x, y, z and colour index, one byte apiece. The coordinates must
                    // lie below the sides, not on them.
                    const std::size_t v = body + 4 + 4 * i;
                    ASSERT_LT(bytes[v], sx);
                    ASSERT_LT(bytes[v + 1], sy);
                    ASSERT_LT(bytes[v + 2], sz);
                    ASSERT_NE(bytes[v + 3], 0) << "colour index 0 is an empty cell";
                }
            } else if (id == "RGBA") {
                // 256 colours of four bytes each.
                ASSERT_EQ(content, 1024u);
            }
            at = body + content;
        }
        EXPECT_EQ(order, layout.order);

        // The 3D picture's image is the model's preview.
        const std::string preview = path.substr(0, path.size() - 4);
        ASSERT_EQ(s_content->count(preview), 1u);
        const auto image = DecodePng(s_content->at(preview));
        ASSERT_TRUE(image.has_value());
        std::size_t drawn = 0;
        for (std::size_t i = 0; i < image->pixels.size(); i += 4)
            if (image->pixels[i] != 255 || image->pixels[i + 1] != 255 || image->pixels[i + 2] != 255) ++drawn;
        // The byte count divided by 4 is the number of pixels, and more than a tenth of them must
        // not be white. A 64 by 64 preview needs at least 410.
        EXPECT_GT(drawn, image->pixels.size() / 4 / 10) << "preview shows the model";
    }
    EXPECT_GE(models, 8);
}

// What the game's reader makes of each model file, against the model the
// generator drew: the grid in model axes (the file's z up), every visible
// cube at a filled cell in that cell's colour; and for the models that try
// the reader's other paths, their sizes, counts, colours and warnings.
TEST_F(ContentGeneratorTest, EveryModelReadsThroughTheImporterAsDrawn) {
    // Rounds where a plain cast would cut off: 51 stored as a float fraction may come back a hair
    // under 51 and would turn into 50.
    const auto rgb = [](const engine::Color& c) {
        return Rgb{static_cast<std::uint8_t>(std::lround(c.r * 255.0f)), static_cast<std::uint8_t>(std::lround(c.g * 255.0f)),
                   static_cast<std::uint8_t>(std::lround(c.b * 255.0f))};
    };
    int checked = 0;
    for (const Model3D& model : VoxelModels()) {
        SCOPED_TRACE(model.id);
        const std::string path = "models/" + model.file + ".png.vox";
        ASSERT_EQ(s_content->count(path), 1u);
        const Bytes& bytes = s_content->at(path);
        const VoxModel drawn = model.build();

        // Opened before the load, so it hears the reader's warnings, and made anew for each model,
        // so that the counts below belong to this one alone.
        testsupport::LogCapture log(engine::LogType::Warning);
        const std::unique_ptr<tesselka::MVMainChunk> read = tesselka::MVImporter::LoadVOXFromData(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->sizeX, drawn.SizeX());
        EXPECT_EQ(read->sizeY, drawn.SizeZ()) << "the file's z is the model's up";
        EXPECT_EQ(read->sizeZ, drawn.SizeY());
        const std::vector<tesselka::VoxCubeRecord> cubes = tesselka::MVImporter::CollectVisibleCubes(*read, 1.0f);
        ASSERT_FALSE(cubes.empty());
        std::set<std::tuple<int, int, int>> usedColours;
        for (const tesselka::VoxCubeRecord& cube : cubes) {
            // The reader has y pointing up and the drawn model has z, so the last two coordinates
            // change places, as the sizes did above.
            const std::uint8_t index = drawn.Get(cube.x, cube.z, cube.y);
            ASSERT_NE(index, 0) << VoxCubeName(cube);
            const Rgb colour = rgb(read->palatte[static_cast<std::size_t>(cube.paletteEntry)]);
            // Index 0 is an empty cell, so colour 1 is the first palette entry and every lookup
            // takes one off.
            ASSERT_EQ(colour, drawn.Palette()[index - 1u]) << VoxCubeName(cube);
            usedColours.insert({colour.r, colour.g, colour.b});
        }
        // The importer keeps this list in static state, so it has to be read before the loop loads
        // another model.
        const std::size_t numbers = tesselka::MVImporter::usedPallate.size();
        EXPECT_EQ(numbers, usedColours.size()) << "one number a colour";

        std::vector<std::string> warnings;
        for (const std::string& line : log.Messages())
            if (line.find("[MVImport") != std::string::npos) warnings.push_back(line);
        if (model.id == "vox_windmill") {
            // The scene's other chunks are skipped with the reader's warning,
            // and the model built is the last one, not the boulder before it.
            for (const char* id : {"nTRN", "nGRP", "nSHP", "LAYR", "MATL", "rOBJ", "NOTE"})
                EXPECT_TRUE(log.Contains(std::string("[MVImport] Chunk ID not recognized, got ") + id)) << id;
            // One warning for each skipped chunk, 19 in all: three nTRN, two nSHP, one nGRP, two
            // LAYR, nine MATL, one rOBJ and one NOTE, as LayoutOf lists them.
            EXPECT_EQ(warnings.size(), 3u + 2u + 1u + 2u + 9u + 1u + 1u);
            EXPECT_EQ(read->version[0], 200);
            EXPECT_EQ(numbers, 7u) << "the boulder's two colours are not the windmill's";
            // Counts the special models that were met, so that a renamed identifier cannot
            // silently skip its checks; the total is compared after the loop.
            ++checked;
        } else {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }
        if (model.id == "vox_cactus") {
            // No RGBA chunk: the default palette, in which colour index c is
            // the default colour c.
            EXPECT_TRUE(read->palatte == tesselka::MVMainChunk::defaultPalatte());
            EXPECT_EQ(rgb(read->palatte[DefaultPaletteIndex({0x33, 0x99, 0x33}) - 1u]), (Rgb{0x33, 0x99, 0x33}));
            EXPECT_EQ(numbers, 6u);
            ++checked;
        }
        if (model.id == "vox_stripes") {
            EXPECT_EQ(read->sizeX, 8);
            EXPECT_EQ(read->sizeY, 8);
            EXPECT_EQ(read->sizeZ, 1);
            // The model is 8 by 8 and one cube deep, so none of its 64 cubes can be hidden behind
            // another.
            EXPECT_EQ(cubes.size(), 64u) << "every cube shows from the start";
            ASSERT_EQ(numbers, 2u);
            // Numbers start at 1 and follow the order of this list, so its first entry is the
            // colour of number 1.
            EXPECT_EQ(rgb(read->palatte[static_cast<std::size_t>(tesselka::MVImporter::usedPallate[0])]), (Rgb{232, 90, 80}));
            EXPECT_EQ(rgb(read->palatte[static_cast<std::size_t>(tesselka::MVImporter::usedPallate[1])]), (Rgb{250, 240, 214}));
            // The counts are indexed by palette entry, not by number. Two colours of 32 cubes make
            // up the 64.
            for (std::int32_t entry : tesselka::MVImporter::usedPallate)
                EXPECT_EQ(tesselka::MVImporter::colorCountArray[static_cast<std::size_t>(entry)], 32);
            for (const tesselka::VoxCubeRecord& cube : cubes) {
                // Each row is one colour, in stripes two rows high.
                EXPECT_EQ(cube.number, (cube.y / 2) % 2 == 0 ? 1 : 2) << VoxCubeName(cube);
                EXPECT_TRUE(cube.faces[2] && cube.faces[3]) << "front and back show";
            }
            ++checked;
        }
        if (model.id == "vox_valley") {
            EXPECT_EQ(read->sizeX, 64);
            EXPECT_EQ(read->sizeY, 48);
            EXPECT_EQ(read->sizeZ, 64);
            EXPECT_GE(cubes.size(), 19'500u);
            EXPECT_LE(cubes.size(), 21'000u);
            // The box has 64 x 48 x 64 = 196608 cells. Comparing with the filled ones shows that
            // cubes with no open side are really left out.
            EXPECT_LT(cubes.size(), static_cast<std::size_t>(drawn.CountFilled()) / 2) << "most of it is buried";
            EXPECT_EQ(numbers, 30u);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4);
}

TEST(VoxEncoding, DefaultPaletteIndicesMatchTheReadersDefaultPalette) {
    const auto& palette = tesselka::MVMainChunk::defaultPalatte();
    int found = 0;
    // Six steps of 51 from 0 to 255 on each channel make 216 colours; without black, 215 remain to
    // be found.
    for (int r = 0; r <= 0xff; r += 0x33)
        for (int g = 0; g <= 0xff; g += 0x33)
            for (int b = 0; b <= 0xff; b += 0x33) {
                const Rgb colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
                const std::uint8_t index = DefaultPaletteIndex(colour);
                if (r == 0 && g == 0 && b == 0) {
                    EXPECT_EQ(index, 0) << "black is not in the cube of steps";
                    continue;
                }
                ASSERT_NE(index, 0);
                const engine::Color& c = palette[index - 1u];
                EXPECT_EQ(std::lround(c.r * 255.0f), r);
                EXPECT_EQ(std::lround(c.g * 255.0f), g);
                EXPECT_EQ(std::lround(c.b * 255.0f), b);
                ++found;
            }
    EXPECT_EQ(found, 215);
    // One step off in red gives 0, the answer for "not in the palette": only exact colours match,
    // and no nearest one is chosen.
    EXPECT_EQ(DefaultPaletteIndex({0x34, 0x99, 0x33}), 0);
    VoxModel offPalette(2, 2, 2);
    offPalette.Set(0, 0, 0, offPalette.Color({10, 20, 30}));
    // Without a palette of its own the file could not carry this colour, so the encoder must
    // refuse it and not write a wrong one.
    EXPECT_THROW(EncodeVoxDefaultPalette(offPalette), std::invalid_argument);
}

TEST(CatalogXmlTest, EscapesTextAndWritesAnEmptyListAsAnEmptyElement) {
    // The name holds an ampersand, double quotes and a less-than sign and the identifier an
    // apostrophe, so each of these has its escape checked in the raw text.
    const std::string xml = WriteCatalogXml({{"Tom & \"Jerry\" <3", "a'b", "p/q.png", false, "gallery_2D", ImageTheme::Food}});
    EXPECT_NE(xml.find("<Name>Tom &amp; &quot;Jerry&quot; &lt;3</Name>"), std::string::npos);
    EXPECT_NE(xml.find("<Id>a&apos;b</Id>"), std::string::npos);
    EXPECT_NE(xml.find("<Type>Food</Type>"), std::string::npos);
    const ParsedCatalog parsed = ParseCatalog(xml, "escaped");
    ASSERT_EQ(parsed.items.size(), 1u);
    // Reading the text back must give the original name, which shows that nothing is escaped
    // twice.
    EXPECT_EQ(parsed.items[0].name, "Tom & \"Jerry\" <3");

    const std::string empty = WriteCatalogXml({});
    // The exact bytes matter here: a count of 0 and a self-closing Images with a space before the
    // slash, each on its own line two spaces in.
    EXPECT_NE(empty.find("  <Count>0</Count>\n  <Images />\n"), std::string::npos);
}

}  // namespace
}  // namespace tesselka::content
