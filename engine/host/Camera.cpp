/*
 * Plays folders of pictures as if they were cameras. Devices turns the folders that hold pictures
 * into names and FolderOf turns such a name back into a folder, so both must follow the same
 * naming rules. Play lists the files, decodes the first readable one and notes the start time;
 * CurrentFrame then works out from the elapsed time which picture is due and decodes it on demand.
 * One decoded picture is kept between calls, and m_failed, which runs parallel to m_files, keeps
 * unreadable ones from being tried again during the same playback.
 */
#include "engine/host/Camera.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxPictureBytes = 64ull * 1024 * 1024;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsPictureFile(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return false;
    const std::string extension = Lower(entry.path().extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// The pictures directly in a folder, by file name, at most kMaxPictures.
std::vector<fs::path> PicturesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overload makes a folder that is missing or cannot be opened an empty list
    // rather than an exception; callers take that as no camera.
    fs::directory_iterator it(folder, error);
    if (error) return files;
    for (const fs::directory_entry& entry : it) {
        if (IsPictureFile(entry)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Cut after sorting, so the first 256 by name stay; the unspecified directory order would
    // otherwise decide which ones survive.
    if (files.size() > CameraStream::kMaxPictures) files.resize(CameraStream::kMaxPictures);
    return files;
}

std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return folders;
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        if (entry.is_directory(entryError)) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The folder of a camera by its name, as Devices lists it; empty when there
// is no such camera. The name is only compared, never joined into a path.
fs::path FolderOf(std::string_view deviceName) {
    const fs::path root = CameraStream::Folder();
    // The reserved name means the root even when a sub-folder is called "Camera" too.
    if (deviceName == CameraStream::kRootCameraName) return PicturesIn(root).empty() ? fs::path() : root;
    for (const fs::path& folder : SubFolders(root)) {
        if (folder.filename().string() == deviceName && !PicturesIn(folder).empty()) return folder;
    }
    return {};
}

}  // namespace

fs::path CameraStream::Folder() {
    const std::string configured = storage::Settings::GetString(kFolderKey);
    if (!configured.empty()) {
        fs::path path(configured);
        if (path.is_absolute()) return path;
        Log::Warning(std::string("Camera: ") + kFolderKey + " is not an absolute path, ignored: " + configured);
    }
    return storage::Paths::DataFolder() / "Camera";
}

std::vector<CameraDevice> CameraStream::Devices() {
    std::vector<CameraDevice> devices;
    const fs::path root = Folder();
    if (!PicturesIn(root).empty()) devices.push_back(CameraDevice{kRootCameraName, false});
    for (const fs::path& folder : SubFolders(root)) {
        const std::string name = folder.filename().string();
        // FolderOf maps this name to the root, so a sub-folder listed under it could not be opened
        // by its name.
        if (name == kRootCameraName || PicturesIn(folder).empty()) continue;
        // rfind from position 0 tests only the start: "FrontLeft" counts as front-facing,
        // "upfront" does not.
        devices.push_back(CameraDevice{name, Lower(name).rfind("front", 0) == 0});
    }
    return devices;
}

CameraStream::CameraStream(std::string deviceName) : m_deviceName(std::move(deviceName)) {}

CameraStream::~CameraStream() = default;

bool CameraStream::Play(std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (m_playing) return true;
    const fs::path folder = FolderOf(m_deviceName);
    if (folder.empty()) return fail("Could not find camera '" + m_deviceName + "'");
    m_files = PicturesIn(folder);
    // Must be as long as m_files before the first Decode, which indexes both; it also forgets the
    // failures of an earlier playback.
    m_failed.assign(m_files.size(), false);
    m_frame.reset();
    std::size_t first = 0;
    while (first < m_files.size() && !Decode(first)) ++first;
    if (!m_frame) return fail("Could not read any picture of camera '" + m_deviceName + "'");
    m_frameIndex = first;
    m_rotation = storage::Settings::GetInt(kRotationKey, 0);
    m_frameSeconds = storage::Settings::GetFloat(kFrameSecondsKey, 0.5f);
    m_startTime = Time::unscaledTimeAsDouble();
    m_playing = true;
    return true;
}

void CameraStream::Stop() {
    m_playing = false;
    m_frame.reset();
    m_files.clear();
    m_failed.clear();
}

const Texture2D* CameraStream::CurrentFrame() {
    if (!m_playing) return nullptr;
    // A single picture, or a duration that is zero, negative or not finite, keeps the picture Play
    // chose and never reaches the division.
    if (m_files.size() > 1 && m_frameSeconds > 0 && std::isfinite(m_frameSeconds)) {
        const double elapsed = std::max(0.0, Time::unscaledTimeAsDouble() - m_startTime);
        const auto step = static_cast<std::uint64_t>(elapsed / m_frameSeconds);
        // Follows the clock, not the number of calls: with 3 pictures of 0.5 s, 1.7 s elapsed give
        // step 3 and so index 0 again.
        const std::size_t index = static_cast<std::size_t>(step % m_files.size());
        if (index != m_frameIndex && !m_failed[index] && Decode(index)) m_frameIndex = index;
    }
    return m_frame.get();
}

bool CameraStream::Decode(std::size_t index) {
    const fs::path& file = m_files[index];
    std::optional<codec::DecodedImage> image;
    if (auto bytes = storage::ReadFile(file, kMaxPictureBytes)) image = codec::DecodeImage(*bytes, kMaxPicturePixels);
    // The pixel limit bounds only the area, which a long thin picture can meet, so each side is
    // checked as well.
    if (!image || image->width <= 0 || image->height <= 0 || image->width > kMaxTextureSize ||
        image->height > kMaxTextureSize) {
        if (!m_failed[index]) Log::Warning("Camera: skipping a picture that cannot be read: " + file.string());
        m_failed[index] = true;
        return false;
    }
    // Filled on the side and moved into m_frame only on success, so a failure leaves the previous
    // picture showing. The move destroys the old texture: a pointer from CurrentFrame lasts only
    // until the picture changes or the stream stops.
    auto frame = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    if (!frame->ReplaceContent(image->width, image->height, TextureFormat::RGBA32, std::move(image->pixels))) {
        m_failed[index] = true;
        return false;
    }
    m_frame = std::move(frame);
    return true;
}

}  // namespace engine::host
