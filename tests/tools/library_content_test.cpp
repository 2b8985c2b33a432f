// The sample content of the Tesselka library: the long animal category with
// its recoloured variants, the numbered catalog of ten thousand pictures,
// the seeded data folder read back through the saved-works store, and the
// category titles and filter names of the string table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/services/LocalizationManager.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/core/works/SavedWorksList.h"
#include "tests/support/TestRuntime.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/LibraryContent.h"
#include "tools/content/Pictures.h"
#include "tools/content/SeedWorks.h"
#include "tools/content/VoxModel.h"

namespace {

namespace fs = std::filesystem;
namespace content = tesselka::content;
using tesselka::ImageInfo;
using tesselka::ImagesInfo;
using tesselka::ImageTheme;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// The generator's themes carry the values the game stores.
ImageTheme GameTheme(content::ImageTheme theme) { return static_cast<ImageTheme>(static_cast<int>(theme)); }

// Keys the generated files by path. emplace keeps the first file when a path occurs twice and
// reports the second as a failure, where operator[] would silently replace the first.
Files ByPath(std::vector<content::GeneratedFile> files) {
    Files byPath;
    for (auto& file : files) EXPECT_TRUE(byPath.emplace(file.path, std::move(file.bytes)).second) << file.path << " twice";
    return byPath;
}

// The catalog as the game reads it.
std::shared_ptr<ImagesInfo> ReadCatalog(const Files& files, const std::string& name) {
    // EXPECT is used because ASSERT only works in functions returning void. A failed read
    // therefore still returns, with a null pointer, and callers have to ASSERT the result before
    // using it. A name missing from the map makes at() throw, which ends the test as a failure.
    std::string error;
    auto catalog = tesselka::XmlRecord<ImagesInfo>::Read(std::span<const std::uint8_t>(files.at(name)), error);
    EXPECT_TRUE(catalog) << name << ": " << error;
    return catalog;
}

// One integer per pixel, red in the top byte and alpha in the lowest, so {1, 2, 3, 4} becomes
// 0x01020304. Integers have an ordering, which lets a whole picture be an element of a std::set.
std::vector<std::uint32_t> Packed(const std::vector<engine::Color32>& pixels) {
    std::vector<std::uint32_t> packed;
    for (const engine::Color32& p : pixels) packed.push_back(p.r << 24 | p.g << 16 | p.b << 8 | p.a);
    return packed;
}

// Alpha is left out, so pixels that differ only in alpha count as one colour. White counts like
// any other colour, although other checks here treat it as no cell.
std::set<std::uint32_t> Colours(const engine::codec::DecodedImage& image) {
    std::set<std::uint32_t> colours;
    for (const engine::Color32& p : image.pixels) colours.insert(p.r << 16 | p.g << 8 | p.b);
    return colours;
}

// Built on the first call and kept until the program ends, so tests in one run share a single
// build and may hold references into it.
const Files& SampleContent() {
    static const Files files = ByPath(content::BuildContentFiles());
    return files;
}

// Kept like the sample content, since building it means making thousands of pictures. The test of
// repeatable output builds a second set to compare with this one.
const Files& NumberedCatalog() {
    static const Files files = ByPath(content::BuildLargeCatalogFiles());
    return files;
}

TEST(LibraryContentTest, TheLongCategoryHoldsEnoughPicturesForItsStripToRecycle) {
    const auto catalog = ReadCatalog(SampleContent(), content::kCatalog3D);
    ASSERT_TRUE(catalog);
    std::set<std::string> ids;
    int longOnes = 0;
    for (const ImageInfo& picture : catalog->Images) {
        // A picture without an identifier counts as the empty string, so two such pictures fail as
        // duplicates.
        EXPECT_TRUE(ids.insert(picture.Id.value_or("")).second) << "identifier used twice: " << picture.Id.value_or("");
        if (picture.Type == GameTheme(content::kLongCategory)) ++longOnes;
    }
    // Ten rows of two tiles are recycled; the strip holds more than twice that.
    EXPECT_GE(longOnes, content::kLongCategoryMinimum);
    // Checks the constant itself: ten rows of two tiles are 20 pictures, and twice that is 40.
    // Without this line, lowering the minimum would let the check above pass with a strip too
    // short to recycle.
    EXPECT_GE(content::kLongCategoryMinimum, 2 * 10 * 2);
}

TEST(LibraryContentTest, VariantsComeAfterEveryDrawnPictureWhichKeepsItsPlace) {
    const auto catalog = ReadCatalog(SampleContent(), content::kCatalogClassic);
    ASSERT_TRUE(catalog);
    const auto& drawn = content::GridPictures();
    const auto& variants = content::PictureVariants();
    // The sizes must match before the loop, because the index into the variants is derived from
    // the place in the catalog.
    ASSERT_EQ(catalog->Images.size(), drawn.size() + variants.size());
    for (std::size_t i = 0; i < catalog->Images.size(); ++i) {
        // With 5 drawn pictures, places 0 to 4 are drawn[0] to drawn[4] and place 5 is
        // variants[0]. A variant inserted among the drawn pictures would shift those after it and
        // fail here.
        const std::string expected = i < drawn.size() ? drawn[i].id : variants[i - drawn.size()].id;
        EXPECT_EQ(catalog->Images[i].Id.value_or(""), expected) << "place " << i;
    }
}

TEST(LibraryContentTest, EveryVariantIsItsPictureInOtherColours) {
    std::map<std::string, const content::Picture2D*> drawn;
    // The pointers are used after this loop ends, so GridPictures() has to return a reference to
    // lasting storage, not a temporary list.
    for (const auto& picture : content::GridPictures()) drawn[picture.id] = &picture;
    for (const content::PictureVariant& variant : content::PictureVariants()) {
        SCOPED_TRACE(variant.id);
        const auto bytes = SampleContent().at(content::PictureUrl(variant.folder, variant.id));
        const auto image = engine::codec::DecodeImage(bytes);
        ASSERT_TRUE(image);
        const content::Canvas original = variant.draw();
        ASSERT_EQ(image->width, original.Width());
        ASSERT_EQ(image->height, original.Height());
        // Cuts at the last underscore, so an identifier like "big_cat_red" gives "big_cat": a base
        // name may hold underscores itself, but the variant's suffix may not.
        const std::string base = variant.id.substr(0, variant.id.rfind('_'));
        // Has to come before drawn[base], which would add a null pointer for an unknown name and
        // then dereference it.
        ASSERT_TRUE(drawn.contains(base));
        const auto baseImage = engine::codec::DecodeImage(SampleContent().at(content::PictureUrl(drawn[base]->folder, base)));
        ASSERT_TRUE(baseImage);
        EXPECT_NE(image->pixels, baseImage->pixels) << "recoloured";
        // The same cells: white (no cell) exactly where the original has it,
        // and about as many colours to paint.
        int moved = 0;
        for (std::size_t i = 0; i < image->pixels.size(); ++i) {
            const engine::Color32 a = image->pixels[i], b = baseImage->pixels[i];
            const bool whiteA = a.r == 255 && a.g == 255 && a.b == 255, whiteB = b.r == 255 && b.g == 255 && b.b == 255;
            // Adds 1 for a pixel that is white in just one of the two pictures. A recolouring that
            // turned a cell white, or gave an empty place a colour, would change which cells there
            // are to paint.
            moved += whiteA != whiteB;
        }
        EXPECT_EQ(moved, 0);
        const auto colours = Colours(*image).size(), baseColours = Colours(*baseImage).size();
        // Recolouring may merge colours but not add any: a base of 10 colours allows 8, 9 or 10.
        // The 2 is added on the left because subtracting it from an unsigned count below 2 would
        // wrap around.
        EXPECT_GE(colours + 2, baseColours);
        EXPECT_LE(colours, baseColours);
    }
}

TEST(LibraryContentTest, TheNumberedCatalogHasTenThousandPicturesTheGameReads) {
    const Files& files = NumberedCatalog();
    // One file for each picture plus the two catalogs, which list the same number of pictures.
    EXPECT_EQ(files.size(), static_cast<std::size_t>(content::kLargeCatalogSize) + 2);
    // Compares the shared set with a fresh build, so anything random or time-dependent in the
    // generator shows up. EXPECT_TRUE on the comparison avoids printing the contents of both maps
    // when they differ.
    EXPECT_TRUE(files == ByPath(content::BuildLargeCatalogFiles())) << "the same bytes on every run";
    for (const char* name : {content::kCatalog3D, content::kCatalogClassic}) {
        SCOPED_TRACE(name);
        const auto catalog = ReadCatalog(files, name);
        ASSERT_TRUE(catalog);
        ASSERT_EQ(catalog->Images.size(), static_cast<std::size_t>(content::kLargeCatalogSize));
        std::set<std::string> ids;
        std::map<ImageTheme, int> perTheme;
        for (const ImageInfo& picture : catalog->Images) {
            // Both optionals are dereferenced below, so a missing one has to stop the test here.
            ASSERT_TRUE(picture.Id && picture.Url);
            EXPECT_TRUE(ids.insert(*picture.Id).second) << *picture.Id;
            EXPECT_FALSE(picture.Is3D);
            // The address in the catalog must be exactly the path under which the generator stores
            // the picture.
            EXPECT_TRUE(files.contains(*picture.Url)) << *picture.Url;
            ++perTheme[picture.Type];
        }
        // For a theme without pictures, operator[] would add an entry of zero and raise the size
        // checked next, but this check would already have failed.
        EXPECT_GE(perTheme[GameTheme(content::kLongCategory)], 2000);
        EXPECT_EQ(perTheme.size(), 8u) << "every 2D category has pictures";
    }
}

TEST(LibraryContentTest, NumberedPicturesAreSmallPlayablePicturesThatDifferByNumber) {
    const Files& files = NumberedCatalog();
    std::set<std::vector<std::uint32_t>> seen;
    // Covers the first and last numbers, different digit counts, and neighbours such as n02500 and
    // n02501 that differ in one digit only.
    for (const char* id : {"n00001", "n00007", "n00010", "n02500", "n02501", "n09999", "n10000"}) {
        SCOPED_TRACE(id);
        const auto image = engine::codec::DecodeImage(files.at(content::PictureUrl("numbered", id)));
        ASSERT_TRUE(image);
        EXPECT_GE(image->width, content::kMinPictureSide);
        EXPECT_LE(image->width, content::kMaxPictureSide);
        EXPECT_GE(image->height, content::kMinPictureSide);
        EXPECT_LE(image->height, content::kMaxPictureSide);
        EXPECT_EQ(Colours(*image).size(), 3u) << "ground, frame and the number";
        // A picture equal to one already seen is refused by the set, so drawing the wrong number,
        // or none, fails here.
        EXPECT_TRUE(seen.insert(Packed(image->pixels)).second) << "the picture shows its own number";
    }
}

TEST(LibraryContentTest, TheNumberedCatalogIsNotWrittenOverForeignFiles) {
    testsupport::TempFolder folder;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes it,
    // so the file is on disk before the generator looks at the folder.
    std::ofstream(folder.Path() / "notes.txt") << "mine";
    testsupport::LogCapture log(engine::LogType::Error);
    // Refusing is not enough: the checks below also require that the foreign file survives and
    // that the 3D catalog was not written before the refusal.
    EXPECT_FALSE(content::GenerateLargeCatalog(folder.Path()));
    EXPECT_TRUE(fs::exists(folder.Path() / "notes.txt"));
    EXPECT_FALSE(fs::exists(folder.Path() / content::kCatalog3D));
}

// Tests on this fixture seed the folder first, then call AppPathsConfig::Init(), then the store's
// Init(), so that the store reads works already on disk. The seeded path, Folder() / "data", has
// to be the one the path configuration arrives at.
class SeededFolderTest : public testsupport::RuntimeTest {};

TEST_F(SeededFolderTest, TheStoreLoadsOneWorkOfEachKind) {
    const fs::path data = Folder() / "data";
    ASSERT_TRUE(content::SeedWorksFolder(data));

    const auto catalog = ReadCatalog(SampleContent(), content::kCatalog3D);
    ASSERT_TRUE(catalog);
    std::map<std::string, ImageInfo> pictures;
    for (const ImageInfo& picture : catalog->Images) pictures.emplace(picture.Id.value_or(""), picture);

    tesselka::AppPathsConfig::Init();
    tesselka::SavedWorksList store;
    store.Init();
    // And the work of the first photo.
    ASSERT_EQ(store.GetSaves().size(), content::SeededWorks().size() + 1);
    for (const content::SeededWork& seeded : content::SeededWorks()) {
        SCOPED_TRACE(seeded.pictureId);
        const auto saveId = store.LastSaveOfImageId(seeded.pictureId);
        ASSERT_TRUE(saveId);
        const auto work = store.LoadById(*saveId);
        ASSERT_TRUE(work);
        // The work's picture is the catalog's, so the library finds it.
        ASSERT_TRUE(pictures.contains(seeded.pictureId));
        const ImageInfo& inCatalog = pictures.at(seeded.pictureId);
        EXPECT_EQ(work->GetImageInfo()->Url, inCatalog.Url);
        EXPECT_EQ(work->GetImageInfo()->Type, inCatalog.Type);
        EXPECT_EQ(work->GetImageInfo()->Is3D, inCatalog.Is3D);

        const bool voxel = seeded.kind == content::SeededKind::Voxel;
        // Together the two casts require exactly one of the work types. They would also fail for a
        // voxel work if its class came to derive from the flat one.
        EXPECT_EQ(std::dynamic_pointer_cast<tesselka::SavedWorkData3D>(work) != nullptr, voxel);
        EXPECT_EQ(std::dynamic_pointer_cast<tesselka::SavedWorkData>(work) != nullptr, !voxel);
        EXPECT_EQ(work->Completed(),
                  seeded.kind == content::SeededKind::Completed || seeded.kind == content::SeededKind::WithFilter);
        // A filter is expected only on the work seeded with one; the others must report 0.
        EXPECT_EQ(work->FilterId(), seeded.kind == content::SeededKind::WithFilter ? content::kSeededFilterId : 0);

        const auto preview = engine::codec::DecodeImage(work->Preview());
        ASSERT_TRUE(preview);
        if (voxel) {
            // begin() and end() come from separate calls, so VoxelModels() has to return the same
            // container each time for the range to be valid.
            const auto model = std::find_if(content::VoxelModels().begin(), content::VoxelModels().end(),
                                            [&](const content::Model3D& m) { return m.id == seeded.pictureId; });
            ASSERT_NE(model, content::VoxelModels().end());
            const auto& progress = std::dynamic_pointer_cast<tesselka::SavedWorkData3D>(work)->Progress();
            // Progress holds one flag for each filled voxel of the model, not for each place in
            // its box.
            EXPECT_EQ(progress.size(), static_cast<std::size_t>(model->build().CountFilled()));
            const auto painted = std::count(progress.begin(), progress.end(), true);
            EXPECT_GT(painted, 0);
            EXPECT_LT(painted, static_cast<std::ptrdiff_t>(progress.size())) << "a work in progress";
            // A voxel work's preview only has to decode; the cell by cell comparison below is for
            // flat pictures.
            continue;
        }
        // The progress image has the picture's cells; a work in progress
        // has painted and clear cells, a finished one every cell painted.
        const auto picture = engine::codec::DecodeImage(SampleContent().at(*inCatalog.Url));
        ASSERT_TRUE(picture);
        EXPECT_EQ(preview->width, picture->width);
        EXPECT_EQ(preview->height, picture->height);
        int painted = 0, clear = 0;
        for (std::size_t i = 0; i < preview->pixels.size(); ++i) {
            const engine::Color32 cell = picture->pixels[i];
            if (cell.r == 255 && cell.g == 255 && cell.b == 255) continue;  // no cell
            // Full alpha marks a painted cell, and any lower alpha counts as clear.
            if (preview->pixels[i].a == 255) {
                ++painted;
                EXPECT_EQ(preview->pixels[i], cell) << "painted in its own colour";
            } else {
                ++clear;
            }
        }
        EXPECT_GT(painted, 0);
        // Holds in both directions: a work in progress needs at least one clear cell, while a
        // finished one, with or without a filter, must have none.
        EXPECT_EQ(clear > 0, seeded.kind == content::SeededKind::InProgress);
    }
}

TEST_F(SeededFolderTest, AFolderWithWorksIsNotSeededAgain) {
    const fs::path data = Folder() / "data";
    ASSERT_TRUE(content::SeedWorksFolder(data));
    // Created after the first seeding, so that only the refused second attempt falls within its
    // scope.
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(content::SeedWorksFolder(data));
    tesselka::AppPathsConfig::Init();
    tesselka::SavedWorksList store;
    store.Init();
    // The extra one is the work of the first photo. Seeding a second time must leave the works and
    // the photos at the counts of a single run.
    EXPECT_EQ(store.GetSaves().size(), content::SeededWorks().size() + 1);
    EXPECT_EQ(store.GetPhotos().size(), content::SeededPhotos().size());
}

// The photos as the creation window leaves them: a grid picture in the
// downloads folder, an entry in the photo list in the order added, and a
// work in progress of the first.
TEST_F(SeededFolderTest, ThePhotosHaveTheirPicturesListEntriesAndOneWork) {
    const fs::path data = Folder() / "data";
    ASSERT_TRUE(content::SeedWorksFolder(data));
    tesselka::AppPathsConfig::Init();
    tesselka::SavedWorksList store;
    store.Init();

    const tesselka::PhotoList photos = store.GetPhotos();
    ASSERT_EQ(photos.size(), content::SeededPhotos().size());
    // The comparison above would also hold for two empty lists, and the loop would then check
    // nothing. The fixed number rules that out.
    ASSERT_EQ(photos.size(), 2u);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const content::SeededPhoto& seeded = content::SeededPhotos()[i];
        SCOPED_TRACE(seeded.id);
        EXPECT_EQ(photos[i].Id, seeded.id);
        EXPECT_EQ(photos[i].Source, seeded.source);
        // DownloadsPath() is read after AppPathsConfig::Init(), which the test calls before
        // opening the store.
        const auto bytes = engine::storage::ReadFile(fs::path(tesselka::AppPathsConfig::DownloadsPath()) / (seeded.id + ".png"));
        ASSERT_TRUE(bytes);
        const auto picture = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, content::kSeededPhotoSide);
        EXPECT_EQ(picture->height, content::kSeededPhotoSide);
        std::set<std::uint32_t> colours;
        for (const engine::Color32 c : picture->pixels) {
            EXPECT_FALSE(c.r == 255 && c.g == 255 && c.b == 255) << "every pixel is a cell";
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
        EXPECT_GE(colours.size(), 5u);
        EXPECT_LE(colours.size(), 50u);

        const auto saveId = store.LastSaveOfImageId(seeded.id);
        // Checks both cases: a photo seeded with a work must have a save, and one without must
        // have none. The latter then has nothing more to check and is skipped.
        ASSERT_EQ(saveId.has_value(), seeded.withWork);
        if (!saveId) continue;
        const auto work = store.LoadById(*saveId);
        ASSERT_TRUE(work);
        EXPECT_FALSE(work->GetImageInfo()->Url) << "a photo picture has no asset path";
        // The value is fixed here and not taken from seeded.source, so any further photo given a
        // work would need this source as well.
        EXPECT_EQ(work->GetImageInfo()->Source, "camera");
        EXPECT_FALSE(work->Completed());
        const auto preview = engine::codec::DecodeImage(work->Preview());
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->width, content::kSeededPhotoSide);
    }
}

// The library translates its category titles by theme name and the filter
// window its filter names by texture name.
TEST(LibraryContentTest, TheStringTableHasEveryCategoryTitleAndFilterNameInBothLanguages) {
    // Found from this source file's own path, two folders up from tests/tools, so the test needs
    // the source tree at the place where it was compiled.
    const fs::path table = fs::path(__FILE__).parent_path() / "../../assets/strings/localization.xml";
    std::ifstream in(table, std::ios::binary);
    ASSERT_TRUE(in) << table;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tesselka::NewLockitInfo lockit(xml);
    std::vector<std::string> keys;
    // Theme values 1 to 9 give nine titles; with the five filter names below, 14 keys are checked.
    for (int theme = 1; theme <= 9; ++theme) keys.emplace_back(tesselka::ImageThemeName(static_cast<ImageTheme>(theme)));
    for (const char* filter : {"filter_none", "filter_canvas", "filter_wood", "filter_glass", "filter_knit"}) keys.emplace_back(filter);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(lockit.Contains(key));
        const std::string english = lockit.Lookup(key, "en-US"), chinese = lockit.Lookup(key, "zh-cn");
        EXPECT_FALSE(english.empty());
        // The cast matters where char is signed: a UTF-8 byte such as 0xE4 would be negative and
        // pass as below 0x80. all_of is true for an empty string, hence the separate check above.
        EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        // This title may read the same in both languages, so only the other keys must differ.
        if (key != "Image3D") {
            EXPECT_NE(chinese, english) << "translated";
        }
    }
}

}  // namespace
