#pragma once
// What the Tesselka library needs of the sample content beyond the drawn
// pictures: a category long enough that its strip recycles its rows (the
// recoloured variants, listed after every other picture so that the
// catalog's earlier entries keep their places), and, on request, a catalog of
// ten thousand numbered pictures for trying the library at scale.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/CatalogXml.h"
#include "tools/content/ContentGenerator.h"

namespace tesselka::content {

// The asset path of a 2D picture, and of a voxel picture's image (its model
// lies beside it with ".vox" added), in both trees.
std::string PictureUrl(const std::string& folder, const std::string& id);
std::string ModelUrl(const std::string& file);

// A drawn picture again in other colours: every colour of the drawing turned
// round the colour wheel by `hueTurn` degrees (greys stay as they are).
struct PictureVariant {
    std::string id;
    std::string name;
    ImageTheme theme;
    std::string folder;
    Canvas (*draw)();
    int hueTurn;
};

// The theme whose category the variants fill, and how many pictures it
// holds with them at least: more than the ten rows of two tiles a strip
// recycles, twice over.
inline constexpr ImageTheme kLongCategory = ImageTheme::Animal;
inline constexpr int kLongCategoryMinimum = 48;

// In catalog order, after GridPictures().
const std::vector<PictureVariant>& PictureVariants();
Canvas DrawVariant(const PictureVariant& variant);

// The numbered catalog: kLargeCatalogSize pictures, each a small picture
// showing its number; the first kLargeThemeCount are in kLongCategory, the
// others go round the other 2D themes in turn.
inline constexpr int kLargeCatalogSize = 10'000;
inline constexpr int kLargeThemeCount = 2'500;

// Both catalogs (the same entries) and every picture, in a fixed order.
std::vector<GeneratedFile> BuildLargeCatalogFiles();
// Writes them as a content server's tree at outDir. Refuses (false, logged)
// an outDir that holds other files but no catalog of ours, since writing
// the tree removes every file it did not write.
bool GenerateLargeCatalog(const std::filesystem::path& outDir);

// Writes the files under root, leaving unchanged files alone, and removes
// the files under root it did not write. False on any failure (logged).
bool WriteGeneratedTree(const std::filesystem::path& root, const std::vector<GeneratedFile>& files);

}  // namespace tesselka::content
