/*
 * Checks camera streams that play picture files from a folder. The folder itself and its
 * subfolders with pictures are listed as devices, and a stream opened by device name shows the
 * pictures one after another as frame time passes. Tests write small pictures, start a stream and
 * run frames to move it on.
 */
#include <gtest/gtest.h>

#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;
namespace fs = std::filesystem;

class DesktopCameraTest : public testsupport::DesktopHostTest {};

TEST_F(DesktopCameraTest, CamerasAreTheFolderAndItsSubFoldersWithPictures) {
    EXPECT_TRUE(CameraStream::Devices().empty()) << "no folder";
    WritePicture(CameraFolder() / "a.png", 2, 2);
    WritePicture(CameraFolder() / "rear" / "a.png", 2, 2);
    WritePicture(CameraFolder() / "Front camera" / "a.png", 2, 2);
    fs::create_directories(CameraFolder() / "empty");
    WriteText(CameraFolder() / "notes" / "a.txt", "text");
    // The folders "empty" and "notes" are left out because they hold no picture. The second field
    // is true only for "Front camera".
    const std::vector<CameraDevice> expected = {{"Camera", false}, {"Front camera", true}, {"rear", false}};
    EXPECT_EQ(CameraStream::Devices(), expected);

    CameraStream missing("empty");
    std::string error;
    EXPECT_FALSE(missing.Play(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(missing.CurrentFrame(), nullptr);
    CameraStream climbing("../camera");
    EXPECT_FALSE(climbing.Play(&error)) << "a name is looked up, never joined into a path";
}

TEST_F(DesktopCameraTest, AStreamShowsItsPicturesInNameOrderAndLoops) {
    Settings::SetFloat(CameraStream::kFrameSecondsKey, 0.5f);
    Settings::SetInt(CameraStream::kRotationKey, 90);
    // Each picture has its own red value and size, so a single pixel tells which one is showing.
    WritePicture(CameraFolder() / "1.png", 4, 2, [](int, int) { return engine::Color32{10, 0, 0, 255}; });
    WritePicture(CameraFolder() / "2.png", 3, 3, [](int, int) { return engine::Color32{20, 0, 0, 255}; });
    // The name ends like a picture, so the file takes a turn in the sequence, but its content
    // cannot be decoded.
    WriteText(CameraFolder() / "3.png", "broken");
    CameraStream stream("Camera");
    ASSERT_TRUE(stream.Play());
    EXPECT_EQ(stream.VideoRotationAngle(), 90);

    auto red = [&] {
        const engine::Texture2D* frame = stream.CurrentFrame();
        return frame ? frame->GetPixel32(0, 0).r : 0;
    };
    EXPECT_EQ(red(), 10);
    EXPECT_EQ(stream.CurrentFrame()->Width(), 4);
    // Six frames of 0.1 seconds pass the 0.5 second mark and bring up the second picture. Five
    // more reach 1.1, where the broken file is due and the second picture stays. Another five
    // reach 1.6, where the first returns.
    Frames(6, 0.1f);
    EXPECT_EQ(red(), 20);
    EXPECT_EQ(stream.CurrentFrame()->Height(), 3);
    testsupport::LogCapture log;
    Frames(5, 0.1f);
    EXPECT_EQ(red(), 20) << "the broken picture is skipped";
    EXPECT_TRUE(log.Contains("cannot be read"));
    Frames(5, 0.1f);
    EXPECT_EQ(red(), 10) << "looped";

    stream.Stop();
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(stream.CurrentFrame(), nullptr);
}

TEST_F(DesktopCameraTest, ACameraWhosePicturesAllFailDoesNotStart) {
    // The file ending alone is enough to list the camera; the unreadable content shows only when
    // Play tries to load a picture.
    WriteText(CameraFolder() / "a.jpg", "no jpeg");
    ASSERT_EQ(CameraStream::Devices().size(), 1u);
    testsupport::LogCapture log;
    CameraStream stream("Camera");
    std::string error;
    EXPECT_FALSE(stream.Play(&error));
    EXPECT_NE(error.find("Could not read"), std::string::npos);
    EXPECT_FALSE(stream.IsPlaying());
}

}  // namespace
