#pragma once
// A data folder with saved works and photos in it, written through the
// game's own saved-works store, so that the library can be tried (and
// tested) with tiles in every state: content_generator --seed-works DATA_DIR.

#include <filesystem>
#include <string>
#include <vector>

#include "src/core/catalog/PhotoInfo.h"

namespace tesselka::content {

enum class SeededKind { InProgress, Completed, WithFilter, Voxel };

struct SeededWork {
    SeededKind kind;
    std::string pictureId;  // a picture of the generated catalogs
};

// The filter the filtered work carries: the first filter of the strip after
// its empty entry.
inline constexpr int kSeededFilterId = 1;

// One work of each kind, newest last.
const std::vector<SeededWork>& SeededWorks();

// A photo turned into a grid picture, as the creation window leaves it:
// its picture in the downloads folder and its entry in the photo list.
struct SeededPhoto {
    std::string id;
    PhotoSource source;
    bool withWork;  // a work in progress of it, saved after the catalog works
};
inline constexpr int kSeededPhotoSide = 32;

// The photos in the order they were added: the first has a work.
const std::vector<SeededPhoto>& SeededPhotos();

// Makes dataDir (when missing) and saves the works of SeededWorks() into it
// as the game does: records in its saves folder and their index; then the
// photos of SeededPhotos() and the work of the first. A folder
// that already holds saved works is left alone (false), so that a seeded
// folder holds these works only. The store clears its temporary cache
// folder on start-up; the seeding gives it a fresh one of its own, removed
// afterwards. False on any failure (logged).
bool SeedWorksFolder(const std::filesystem::path& dataDir);

}  // namespace tesselka::content
