#pragma once
// Where HueGarden puts a picture saved into the device gallery: a PNG in
// the folder "Tintfolio" of the gallery folder that the utility plug-in
// "com.fennick.androidutils.Utils" reports, named by the local date and
// time of the save ("202612_345.png" for 2026-01-02 03:04:05), and the
// plug-in's refresh that makes the new file visible in the gallery. The
// desktop's stand-in of the plug-in answers its own gallery folder, so the
// save works there as on a phone.
//
// The name's fields carry no leading zeros, so two moments can give one
// name (25 January and 5 December at the same time of day, or two saves
// within a second); an existing file is never replaced: "_1", "_2", ... go
// before ".png" until the name is free.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/runtime/DateTime.h"

namespace huegarden {

class HueGardenGallery {
public:
    static constexpr const char* kUtilsClass = "com.fennick.androidutils.Utils";
    static constexpr const char* kFolderName = "Tintfolio";
    // Names tried for one moment before the save gives up.
    static constexpr int kMaxNameTries = 1000;

    // "{year}{month}{day}_{hour}{minute}{second}.png", no leading zeros.
    static std::string FileName(const engine::DateTime& local);
    // The first of "name.png", "name_1.png", ... that does not exist in
    // the folder; nothing when all kMaxNameTries are taken.
    static std::optional<std::filesystem::path> FreePath(const std::filesystem::path& folder,
                                                         const engine::DateTime& local);

    // The gallery folder the plug-in reports; empty (logged) when the
    // plug-in or the activity cannot be reached or answers nothing.
    static std::string ReturnGalleryFolder();
    // Has the plug-in pick up a new file, on the activity's UI thread; not
    // waited for. False (logged) when the calls could not be made.
    static bool RefreshGalleryFolder(const std::string& path);

    // Writes the PNG bytes into "Tintfolio" of the gallery folder (made
    // when missing) under a free name for the moment and refreshes the
    // gallery; the file written, or nothing (logged) on any failure.
    static std::optional<std::filesystem::path> SavePng(std::span<const std::uint8_t> png, const engine::DateTime& local);
};

}  // namespace huegarden
