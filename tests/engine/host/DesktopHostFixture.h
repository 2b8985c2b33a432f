#pragma once
// A runtime test with the desktop host registered and its folders (gallery,
// camera) inside the test's own temporary folder, plus a picture writer.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/host/Camera.h"
#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/HostRegistry.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

class DesktopHostTest : public RuntimeTest {
protected:
    DesktopHostTest() {
        engine::host::HostRegistry::Reset();
        engine::host::HostCallbacks::ClearForTesting();
        m_activity = engine::host::RegisterDesktopHost();
        engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, GalleryFolder().string());
        engine::storage::Settings::SetString(engine::host::CameraStream::kFolderKey, CameraFolder().string());
    }
    ~DesktopHostTest() override {
        engine::host::HostCallbacks::ClearForTesting();
        engine::host::HostRegistry::Reset();
    }

    std::filesystem::path GalleryFolder() const { return Folder() / "gallery"; }
    std::filesystem::path CameraFolder() const { return Folder() / "camera"; }
    const std::shared_ptr<engine::host::DesktopActivity>& Activity() const { return m_activity; }

public:

    // Writes a PNG whose pixel (x, y) (row 0 at the bottom) is colour(x, y).
    static void WritePicture(const std::filesystem::path& path, int width, int height,
                             const std::function<engine::Color32(int x, int y)>& colour) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(x + y * width)] = colour(x, y);
        }
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(path, engine::codec::EncodePng(width, height, pixels)));
    }
    static void WriteText(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(path, text));
    }
    // An opaque colour that tells where a pixel came from (x and y below 4096).
    static engine::Color32 Where(int x, int y) {
        return engine::Color32{static_cast<std::uint8_t>(x & 0xff), static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)),
                               static_cast<std::uint8_t>(y & 0xff), 255};
    }
    static void WritePicture(const std::filesystem::path& path, int width, int height) {
        WritePicture(path, width, height, Where);
    }

private:
    std::shared_ptr<engine::host::DesktopActivity> m_activity;
};

}  // namespace testsupport
