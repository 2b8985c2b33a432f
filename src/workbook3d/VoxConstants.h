#pragma once
// Constants of the voxel workbook.

#include <string>

#include "src/core/settings/AppPathsConfig.h"

namespace tesselka {

struct VoxConstants {
    // Turns the developer's frame-time readout on; nothing in the game sets it.
    static inline bool isTest = false;
    // The tag of every cube object, which the 3D input's ray casts look for.
    static constexpr const char* Tag = "Player";
    // The layer of the cubes' number faces, which the main camera draws, and
    // of their plain coloured twins, which only the snapshot camera draws.
    static constexpr const char* NumbersLayer = "Default";
    static constexpr const char* SnapshotLayer = "SaveCube";
    // The folder of built-in files.
    static const std::string& SavesPathVox() { return AppPathsConfig::StreamingAssetsPath(); }
};

}  // namespace tesselka
