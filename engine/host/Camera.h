#pragma once
// The device cameras and a running camera stream. On the desktop a camera is
// a folder of pictures (PNG or JPEG) and its stream shows them in the order
// of their file names, one after another, looping:
//
//   "host.camera.folder"         the cameras' folder (absolute path); default
//                                the folder "Camera" of the data folder
//   "host.camera.rotation"       the rotation angle the stream reports, degrees (default 0)
//   "host.camera.frame_seconds"  how long each picture shows, real seconds (default 0.5;
//                                0 or less: the first picture only)
//
// Pictures directly in the cameras' folder form the camera "Camera"; each
// sub-folder holding pictures is one more camera named by the sub-folder, a
// front-facing one when its name starts with "front". A camera holds at most
// 256 pictures of at most 4096 x 4096 pixels; other files are skipped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine::host {

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
    friend bool operator==(const CameraDevice&, const CameraDevice&) = default;
};

class CameraStream {
public:
    static constexpr const char* kFolderKey = "host.camera.folder";
    static constexpr const char* kRotationKey = "host.camera.rotation";
    static constexpr const char* kFrameSecondsKey = "host.camera.frame_seconds";
    static constexpr const char* kRootCameraName = "Camera";
    static constexpr std::size_t kMaxPictures = 256;
    static constexpr std::uint64_t kMaxPicturePixels = 4096ull * 4096ull;

    static std::filesystem::path Folder();
    // The cameras, the folder's own first, then the sub-folders by name.
    static std::vector<CameraDevice> Devices();

    explicit CameraStream(std::string deviceName);
    ~CameraStream();
    CameraStream(const CameraStream&) = delete;
    CameraStream& operator=(const CameraStream&) = delete;

    const std::string& DeviceName() const { return m_deviceName; }

    // Starts the stream; false, with the reason in *error, when the camera
    // does not exist or none of its pictures can be read.
    bool Play(std::string* error = nullptr);
    void Stop();
    bool IsPlaying() const { return m_playing; }

    // The angle (degrees) the stream reports its picture is rotated by.
    int VideoRotationAngle() const { return m_rotation; }

    // The current picture, bottom row first; null while the stream is not
    // playing. A picture that fails to decode is skipped (the previous one
    // stays).
    const Texture2D* CurrentFrame();

private:
    bool Decode(std::size_t index);

    std::string m_deviceName;
    std::vector<std::filesystem::path> m_files;
    std::unique_ptr<Texture2D> m_frame;
    std::size_t m_frameIndex = 0;
    std::vector<bool> m_failed;
    double m_startTime = 0;
    float m_frameSeconds = 0.5f;
    int m_rotation = 0;
    bool m_playing = false;
};

}  // namespace engine::host
