/*
 * Builds the generated files in memory first and then brings two folder trees on disk into line
 * with them. BuildContentFiles draws the pictures and models and writes the two catalogs that
 * refer to them; GenerateContent appends the page and HueGarden files, then hands the list to
 * WriteTree twice, the second time with the tutorial model added. An exception from those builders
 * is caught in GenerateContent before anything has been written. WriteTree skips files that
 * already hold the right bytes and removes leftovers only after the whole list is in place.
 */
#include "tools/content/ContentGenerator.h"

#include <exception>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "tools/content/CatalogXml.h"
#include "tools/content/HueGarden.h"
#include "tools/content/LibraryContent.h"
#include "tools/content/Pictures.h"
#include "tools/content/PngWriter.h"
#include "tools/content/SamplePhotos.h"
#include "tools/content/VoxModel.h"
#include "tools/content/VoxPreview.h"

namespace tesselka::content {

namespace {

std::vector<std::uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// An empty result counts as a failed encoding, so no zero-byte PNG can enter the list of files.
std::vector<std::uint8_t> CheckedPng(const Canvas& canvas, const std::string& what) {
    std::vector<std::uint8_t> png = EncodePng(canvas);
    if (png.empty()) throw std::runtime_error("could not encode " + what);
    return png;
}

// Removes the files under root that are not in `keep` (paths relative to
// root), then the folders left empty.
void RemoveStaleFiles(const std::filesystem::path& root, const std::set<std::string>& keep) {
    std::error_code error;
    // Paths are collected during the walk and deleted after it, because removing entries under a
    // running directory iterator makes its further results unreliable.
    std::vector<std::filesystem::path> stale;
    std::vector<std::filesystem::path> folders;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // The "/" form matches the paths in `keep` on Windows too, so root/models/a.png is looked
        // up as "models/a.png".
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_directory(error)) folders.push_back(it->path());
        else if (!keep.contains(relative)) stale.push_back(it->path());
    }
    for (const auto& path : stale) {
        engine::Log::Info("Removing stale generated file " + path.string());
        engine::storage::DeleteFile(path);
    }
    // The walk meets a folder before its subfolders, so going backwards takes "a/b" before "a",
    // and "a" may then be empty too. A folder that still holds a kept file stays.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        if (std::filesystem::is_empty(*it, error)) std::filesystem::remove(*it, error);
    }
}

// True when the file at path holds exactly these bytes.
bool HoldsBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // Comparing sizes first spares reading most changed files. A missing file sets `error` and so
    // counts as different.
    if (std::filesystem::file_size(path, error) != bytes.size() || error) return false;
    const auto existing = engine::storage::ReadFile(path, bytes.size());
    return existing && *existing == bytes;
}

// Stops at the first file that cannot be written and returns before the removal step, so an
// incomplete run deletes nothing.
bool WriteTree(const std::filesystem::path& root, const std::vector<GeneratedFile>& files) {
    std::set<std::string> written;
    for (const GeneratedFile& file : files) {
        const std::filesystem::path target = root / file.path;
        // Every build regenerates the trees; a file that has not changed is
        // left as it is, which spares hundreds of synced writes.
        if (HoldsBytes(target, file.bytes)) {
            // Unchanged files must be recorded as well, or RemoveStaleFiles would delete them.
            written.insert(file.path);
            continue;
        }
        if (!engine::storage::CreateDirectories(target.parent_path()) ||
            !engine::storage::WriteFileAtomic(target, file.bytes)) {
            engine::Log::Error("Could not write " + target.string());
            return false;
        }
        written.insert(file.path);
    }
    RemoveStaleFiles(root, written);
    return true;
}

}  // namespace

// Serves both as the file's path in the tree and as its address in the catalog, which keeps the
// two in step.
std::string PictureUrl(const std::string& folder, const std::string& id) { return "pictures/" + folder + "/" + id + ".png"; }

std::string ModelUrl(const std::string& file) { return "models/" + file + ".png"; }

// Whatever lies under root and is not in `files` gets deleted, so root must be a folder given over
// to generated files.
bool WriteGeneratedTree(const std::filesystem::path& root, const std::vector<GeneratedFile>& files) {
    return WriteTree(root, files);
}

std::vector<GeneratedFile> BuildContentFiles() {
    std::vector<GeneratedFile> assets;
    std::vector<CatalogEntry> entries2D, entries3D;
    // One set covers models, drawn pictures and variants, so a 2D picture cannot reuse a model's
    // identifier either.
    std::set<std::string> ids;

    for (const Model3D& model : VoxelModels()) {
        if (!ids.insert(model.id).second) throw std::runtime_error("identifier used twice: " + model.id);
        const VoxModel voxels = model.build();
        // Both limits are inclusive: a side of 1 or 64 passes, 65 throws.
        for (int side : {voxels.SizeX(), voxels.SizeY(), voxels.SizeZ()})
            if (side < kMinModelSide || side > kMaxModelSide)
                throw std::runtime_error("model side outside the limits: " + model.id);
        const std::string url = ModelUrl(model.file);
        assets.push_back({url, CheckedPng(RenderVoxPreview(voxels), model.id)});
        // The suffix goes after the PNG's full name: file "fox" gives "models/fox.png" and
        // "models/fox.png.vox". A model with its own encoder uses that instead of EncodeVox.
        assets.push_back({url + ".vox", model.encode ? model.encode(voxels) : EncodeVox(voxels)});
        entries3D.push_back({model.name, model.id, url, true, "gallery_3D", ImageTheme::Image3D});
    }
    // Drawn pictures and variants both pass through here, so they meet the same checks and join
    // the catalog in call order.
    auto add2D = [&](const std::string& id, const std::string& name, ImageTheme theme, const std::string& folder,
                     const Canvas& canvas) {
        if (!ids.insert(id).second) throw std::runtime_error("identifier used twice: " + id);
        for (int side : {canvas.Width(), canvas.Height()})
            if (side < kMinPictureSide || side > kMaxPictureSide)
                throw std::runtime_error("picture side outside the limits: " + id);
        if (canvas.CountCellColors() < 2) throw std::runtime_error("picture with fewer than two colours: " + id);
        const std::string url = PictureUrl(folder, id);
        assets.push_back({url, CheckedPng(canvas, id)});
        entries2D.push_back({name, id, url, false, "gallery_2D", theme});
    };
    for (const Picture2D& picture : GridPictures()) add2D(picture.id, picture.name, picture.theme, picture.folder, picture.draw());
    // After every drawn picture, so that those keep their catalog places.
    for (const PictureVariant& variant : PictureVariants())
        add2D(variant.id, variant.name, variant.theme, variant.folder, DrawVariant(variant));

    // The 3D edition lists its voxel pictures first, then every 2D picture;
    // the classic edition has the 2D pictures only.
    std::vector<CatalogEntry> all = entries3D;
    all.insert(all.end(), entries2D.begin(), entries2D.end());

    std::vector<GeneratedFile> files;
    files.push_back({kCatalog3D, ToBytes(WriteCatalogXml(all))});
    files.push_back({kCatalogClassic, ToBytes(WriteCatalogXml(entries2D))});
    files.insert(files.end(), assets.begin(), assets.end());
    return files;
}

GeneratedFile BuildTutorialModelFile() {
    VoxModel fox(7, 5, 6);
    // These calls follow the colour-number order that the header promises, so keep their sequence
    // when changing a colour.
    const std::uint8_t orange = fox.Color({240, 116, 28});
    const std::uint8_t light = fox.Color({236, 144, 24});
    const std::uint8_t white = fox.Color({240, 240, 240});
    const std::uint8_t grey = fox.Color({187, 187, 187});
    const std::uint8_t black = fox.Color({34, 34, 34});
    const std::uint8_t pink = fox.Color({220, 77, 110});
    fox.Box(0, 1, 0, 6, 4, 4, orange);
    // Lies in the top layer (z = 4) of the orange box above, so it has to be drawn after it.
    fox.Box(1, 1, 4, 5, 4, 4, light);
    // The ears, grey at the tips.
    fox.Box(0, 2, 5, 1, 3, 5, grey);
    fox.Box(5, 2, 5, 6, 3, 5, grey);
    // The muzzle in front, its nose and tongue; the eyes above it.
    fox.Box(2, 0, 0, 4, 0, 2, white);
    fox.Set(3, 0, 2, black);
    fox.Set(3, 0, 0, pink);
    // The eyes sit at x = 1 and x = 5, two cells either side of the middle column x = 3 that holds
    // the nose and tongue.
    fox.PaintFront(1, 3, black);
    fox.PaintFront(5, 3, black);
    return {kTutorialModelPath, EncodeVox(fox)};
}

bool GenerateContent(const std::filesystem::path& outDir) {
    std::vector<GeneratedFile> files;
    try {
        files = BuildContentFiles();
        // HueGarden's content servers ("huegarden/") and its built-in string
        // table ("Localization/"), in both trees like every other file.
        std::vector<GeneratedFile> pages = BuildPageFiles();
        files.insert(files.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
        std::vector<GeneratedFile> hueGarden = BuildHueGardenFiles();
        files.insert(files.end(), std::make_move_iterator(hueGarden.begin()), std::make_move_iterator(hueGarden.end()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Sample content not generated: ") + e.what());
        return false;
    }
    // A copy, so that the tutorial model reaches the built-in tree but not the content tree.
    std::vector<GeneratedFile> builtin = files;
    builtin.push_back(BuildTutorialModelFile());
    // The steps run in this order and a failure skips the rest: if the content tree fails, the
    // built-in tree and the photos are left alone.
    return WriteTree(outDir / "content", files) && WriteTree(outDir / "builtin", builtin) &&
           GenerateSamplePhotos(outDir);
}

}  // namespace tesselka::content
