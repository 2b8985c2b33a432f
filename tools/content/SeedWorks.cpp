/*
 * Fills an empty data folder with drawn sample works and photos by way of a real SavedWorksList.
 * SeedWorksFolder points the process-wide Paths at the folder and at a temporary cache, starts one
 * store and hands it to Save2D, Save3D and SavePhoto in the order of the two tables. These draw a
 * canvas or model, encode it as the progress image and save it, then take the record's file on
 * disk as proof of success. The first failure stops the remaining items, but the cache is still
 * removed.
 */
#include "tools/content/SeedWorks.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <system_error>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageTheme.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "tools/content/LibraryContent.h"
#include "tools/content/Pictures.h"
#include "tools/content/VoxPreview.h"

namespace tesselka::content {

namespace {

namespace fs = std::filesystem;

// The share of a work in progress that is painted: its top rows in 2D, its
// first cubes in 3D.
constexpr double kPaintedShare = 0.45;
// Used for the 3D snapshot only. The 2D progress images are PNG because they need clear pixels,
// which JPEG cannot hold.
constexpr int kPreviewJpegQuality = 85;

std::shared_ptr<ImageInfo> CatalogPicture(const std::string& id, const std::string& name, const std::string& url,
                                          bool is3D, ImageTheme theme) {
    auto info = std::make_shared<ImageInfo>(id);
    info->Name = name;
    info->AccessStatus = AccessStatus::Free;
    info->Url = url;
    info->Is3D = is3D;
    info->Source = is3D ? "gallery_3D" : "gallery_2D";
    // The theme crosses between the two enums by its name; a name without a counterpart becomes
    // Other.
    info->Type = tesselka::ImageThemeFromName(ImageThemeName(theme)).value_or(tesselka::ImageTheme::Other);
    return info;
}

// The board's progress image: the painted cells in their colours, the
// others clear; bottom row first, as the game stores textures.
std::vector<std::uint8_t> Progress2D(const Canvas& picture, int paintedRows) {
    const int w = picture.Width(), h = picture.Height();
    // Starting all clear means that white pixels and rows past paintedRows need no write of their
    // own.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < std::min(paintedRows, h); ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture.Get(x, y);
            // White is skipped in painted rows too, so a completed picture still has clear pixels
            // wherever it has no cell.
            if (c == kWhite) continue;  // no cell
            // Canvas row 0 is the top and lands in the last row: with h = 32, y = 0 goes to row 31
            // and y = 13 to row 18.
            pixels[static_cast<std::size_t>(h - 1 - y) * w + x] = engine::Color32{c.r, c.g, c.b, 255};
        }
    }
    return engine::codec::EncodePng(w, h, pixels);
}

// Unlike Progress2D this writes every pixel opaque, white included, and only turns the rows bottom
// first.
std::vector<std::uint8_t> Snapshot3D(const Canvas& preview) {
    const int w = preview.Width(), h = preview.Height();
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = preview.Get(x, y);
            pixels[static_cast<std::size_t>(h - 1 - y) * w + x] = engine::Color32{c.r, c.g, c.b, 255};
        }
    }
    return engine::codec::EncodeJpeg(w, h, pixels, kPreviewJpegQuality);
}

// The model as a work in progress shows it: the first `painted` cubes (in
// the model's cube order, x fastest, then y, then z) in their colours, the
// others in grey.
VoxModel PaintedPart(VoxModel model, std::size_t painted) {
    std::size_t cube = 0;
    for (int z = 0; z < model.SizeZ(); ++z) {
        for (int y = 0; y < model.SizeY(); ++y) {
            for (int x = 0; x < model.SizeX(); ++x) {
                const std::uint8_t index = model.Get(x, y, z);
                // The counter advances for filled cells only, as the test for empty comes first.
                // With painted = 2, cubes 0 and 1 keep their colours and cube 2 is the first to
                // turn grey.
                if (index == 0 || cube++ < painted) continue;
                // This has to be a copy: Color() below may grow the palette and move its entries.
                const Rgb c = model.Palette()[index - 1u];
                // The weights add up to 1, so the result stays within a byte: (250, 200, 120)
                // gives 75 + 118 + 13.2, rounded to 206.
                const auto grey = static_cast<std::uint8_t>(std::lround(0.3 * c.r + 0.59 * c.g + 0.11 * c.b));
                // Color() adds the grey to this copy's palette and throws once 255 colours are in
                // use, so the model needs room for its greys.
                model.Set(x, y, z, model.Color(Mix({grey, grey, grey}, kWhite, 0.35)));
            }
        }
    }
    return model;
}

// The picture or model of that identifier; none (logged) when there is none.
template <typename Item>
const Item* FindById(const std::vector<Item>& items, const std::string& id) {
    // The result points into `items` and is valid only as long as that list is.
    const auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    if (it != items.end()) return &*it;
    engine::Log::Error("No picture " + id + " to seed a work of");
    return nullptr;
}

// Draws the catalog picture and saves it with as many painted rows as the kind asks for.
bool Save2D(SavedWorksList& store, const SeededWork& work) {
    const Picture2D* it = FindById(GridPictures(), work.pictureId);
    if (!it) return false;
    const Canvas canvas = it->draw();
    // A work with a filter counts as completed as well, so only InProgress is cut short.
    const bool completed = work.kind != SeededKind::InProgress;
    // The cast rounds down: 32 rows give 14.4, so 14 are painted.
    const int rows = completed ? canvas.Height() : static_cast<int>(canvas.Height() * kPaintedShare);
    auto record = std::make_shared<SavedWorkData>();
    // The filter is put on the record before Save receives it.
    if (work.kind == SeededKind::WithFilter) record->SetFilterId(kSeededFilterId);
    const auto picture = CatalogPicture(it->id, it->name, PictureUrl(it->folder, it->id), false, it->theme);
    store.Save(picture, Progress2D(canvas, rows), record, completed);
    // The record is shared with Save and asked for its file name only afterwards; the file's
    // existence decides the result.
    return engine::storage::FileExists(record->FullFileName());
}

// Saves a model with one progress flag per cube. CountFilled and PaintedPart both go by non-empty
// cells, so the flags set and the cubes left coloured are equal in number: 45 of 100.
bool Save3D(SavedWorksList& store, const SeededWork& work) {
    const Model3D* it = FindById(VoxelModels(), work.pictureId);
    if (!it) return false;
    const VoxModel voxels = it->build();
    const auto cubes = static_cast<std::size_t>(voxels.CountFilled());
    const auto painted = static_cast<std::size_t>(static_cast<double>(cubes) * kPaintedShare);
    std::vector<bool> progress(cubes, false);
    std::fill_n(progress.begin(), painted, true);
    const auto picture = CatalogPicture(it->id, it->name, ModelUrl(it->file), true, ImageTheme::Image3D);
    // Here the store hands back the record, so a null one has to be ruled out before its file is
    // looked for.
    const auto record =
        store.Save3D(picture, Snapshot3D(RenderVoxPreview(PaintedPart(voxels, painted))), nullptr, false, std::move(progress));
    return record && engine::storage::FileExists(record->FullFileName());
}

// The photo pictures: small, opaque (no white, so every pixel is a cell)
// and with a dozen colours, as a reduced photo is.
Canvas DrawPhoto(const std::string& id) {
    // An id other than photo_sunset gets the flower.
    const int n = kSeededPhotoSide;
    Canvas canvas(n, n, Rgb{250, 200, 120});
    if (id == "photo_sunset") {
        canvas.VerticalBands(0, n * 5 / 8 - 1, Rgb{70, 60, 150}, Rgb{250, 150, 90}, 6);
        canvas.FillCircle(n * 0.62, n * 0.55, n * 0.16, Rgb{250, 220, 80});
        // With a side of 32 the sky takes rows 0 to 19 and these bands 20 to 31. The sun reaches
        // down to about 22.7, so the bands must come after it to cut it off at the horizon.
        canvas.VerticalBands(n * 5 / 8, n - 1, Rgb{40, 110, 160}, Rgb{20, 50, 90}, 4);
        canvas.FillRect(0, n * 5 / 8, n - 1, n * 5 / 8, Rgb{240, 180, 110});
    } else {
        canvas.VerticalBands(0, n - 1, Rgb{120, 190, 110}, Rgb{50, 110, 60}, 5);
        for (int petal = 0; petal < 6; ++petal) {
            // Angles 0 to 150 are enough: turned by 180, an ellipse would lie on the first one
            // again.
            canvas.FillRotatedEllipse(n * 0.5, n * 0.42, n * 0.09, n * 0.24, petal * 30.0,
                                      petal % 2 ? Rgb{230, 90, 140} : Rgb{240, 130, 170});
        }
        canvas.FillCircle(n * 0.5, n * 0.42, n * 0.1, Rgb{250, 210, 60});
        canvas.DrawThickLine(n * 0.5, n * 0.6, n * 0.5, n - 1.0, 2.0, Rgb{40, 90, 40});
    }
    return canvas;
}

// PNG keeps the colours exact, and white is not treated as empty here.
std::vector<std::uint8_t> PhotoPng(const Canvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = canvas.Get(x, y);
            pixels[static_cast<std::size_t>(h - 1 - y) * w + x] = engine::Color32{c.r, c.g, c.b, 255};
        }
    }
    return engine::codec::EncodePng(w, h, pixels);
}

// Writes the picture file first, then the list entry, then the optional work, so that a failed
// write leaves no entry without its picture.
bool SavePhoto(SavedWorksList& store, const SeededPhoto& photo) {
    const Canvas canvas = DrawPhoto(photo.id);
    const fs::path file = fs::path(AppPathsConfig::DownloadsPath()) / (photo.id + ".png");
    if (!engine::storage::CreateDirectories(file.parent_path()) ||
        !engine::storage::WriteFileAtomic(file, PhotoPng(canvas))) {
        engine::Log::Error("Could not write the photo " + file.string());
        return false;
    }
    store.AddPhoto(PhotoInfo(photo.id, photo.source));
    if (!photo.withWork) return true;
    std::string source(PhotoSourceName(photo.source));
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(source.begin(), source.end(), source.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto record = std::make_shared<SavedWorkData>();
    // The same canvas serves the photo and its progress image, here with 14 of 32 rows painted.
    store.Save(std::make_shared<ImageInfo>(photo.id, source),
               Progress2D(canvas, static_cast<int>(canvas.Height() * kPaintedShare)), record, false);
    return engine::storage::FileExists(record->FullFileName());
}

}  // namespace

// Built on the first call and kept, so references to the list and its entries stay valid.
const std::vector<SeededPhoto>& SeededPhotos() {
    static const std::vector<SeededPhoto> photos{
        {"photo_sunset", PhotoSource::Camera, true},
        {"photo_flower", PhotoSource::Album, false},
    };
    return photos;
}

// The order is the saving order. A Voxel id must exist in VoxelModels(), the others in
// GridPictures(), or seeding stops there.
const std::vector<SeededWork>& SeededWorks() {
    static const std::vector<SeededWork> works{
        {SeededKind::InProgress, "cat"},
        {SeededKind::Completed, "owl"},
        {SeededKind::WithFilter, "penguin"},
        {SeededKind::Voxel, "vox_house"},
    };
    return works;
}

bool SeedWorksFolder(const fs::path& dataDir) {
    using engine::storage::Paths;
    if (!engine::storage::CreateDirectories(dataDir)) {
        engine::Log::Error("Cannot create the data folder " + dataDir.string());
        return false;
    }
    // mkdtemp replaces the six X in place, so they must end the name and the string must be
    // writable.
    std::string cache = (fs::temp_directory_path() / "tesselka-seed-cache-XXXXXX").string();
    if (mkdtemp(cache.data()) == nullptr) {
        engine::Log::Error("Cannot make a temporary cache folder for seeding");
        return false;
    }
    // Both folders are set before the Init calls, so that nothing below starts on folders set
    // earlier in the process.
    Paths::SetDataFolder(dataDir);
    Paths::SetCacheFolder(cache);
    AppPathsConfig::Init();

    SavedWorksList store;
    store.Init();
    // One flag carries the outcome: when works are found, both loops break at once and control
    // still reaches the cleanup.
    bool ok = store.GetSaves().empty();
    if (!ok) engine::Log::Error("Not seeding " + dataDir.string() + ": it holds saved works already");
    for (const SeededWork& work : SeededWorks()) {
        if (!ok) break;
        ok = work.kind == SeededKind::Voxel ? Save3D(store, work) : Save2D(store, work);
        if (!ok) engine::Log::Error("Could not seed the work of " + work.pictureId);
    }
    for (const SeededPhoto& photo : SeededPhotos()) {
        if (!ok) break;
        ok = SavePhoto(store, photo);
        if (!ok) engine::Log::Error("Could not seed the photo " + photo.id);
    }

    // With an error code, a failed removal neither throws nor changes the result.
    std::error_code ignored;
    fs::remove_all(cache, ignored);
    // The removed folder must not remain the cache setting; the data folder setting stays on
    // dataDir.
    Paths::SetCacheFolder({});
    return ok;
}

}  // namespace tesselka::content
