/*
 * Runs a camera component against a simulated desktop host and checks what it raises, what it
 * returns and when it lets go of its stream. A typical test prepares pictures or settings in the
 * host, calls Initilized and then advances the runtime with Frames, because previews come with the
 * frames and a permission answer may come a frame later. The fixture's listeners collect both
 * events in vectors, so a test reads the number, order and content of events from there. Expected
 * pixels are written as Where(x, y), which ties a colour to its position in the source picture.
 */
#include "src/platform/CameraPlugin.h"

#include <gtest/gtest.h>

#include "engine/host/DesktopPermissions.h"
#include "engine/runtime/GameObject.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::storage::Settings;
using tesselka::CameraPlugin;

class CameraPluginTest : public testsupport::DesktopHostTest {
protected:
    CameraPluginTest() {
        camera = engine::GameObject::Create("createImageWindow")->AddComponent<CameraPlugin>();
        // Both listeners are attached before a test body runs, so an event raised inside
        // Initilized itself is recorded too.
        camera->InitComplete.AddListener([this](bool ok) { inits.push_back(ok); });
        camera->OnUpdateTexture.AddListener([this](std::shared_ptr<Texture2D> preview, int angle) {
            previews.push_back(preview);
            angles.push_back(angle);
        });
    }
    // Not owned: the component belongs to its game object, so this pointer must not be used once
    // that object is destroyed.
    CameraPlugin* camera = nullptr;
    std::vector<bool> inits;
    std::vector<std::shared_ptr<Texture2D>> previews;
    std::vector<int> angles;
};

TEST_F(CameraPluginTest, ThePreviewIsTheCentredSquareRaisedEveryFrame) {
    WritePicture(CameraFolder() / "frame.png", 1280, 720);
    Settings::SetInt("host.camera.rotation", 90);
    camera->Initilized();
    EXPECT_EQ(inits, std::vector<bool>{true}) << "permission granted: started at once";
    EXPECT_TRUE(camera->isAvalibleCam);
    EXPECT_EQ(camera->DeviceName(), "Camera");

    Frames(3);
    ASSERT_EQ(previews.size(), 3u);
    const auto& preview = previews.back();
    EXPECT_EQ(preview->Width(), 720);
    EXPECT_EQ(preview->Height(), 720);
    EXPECT_EQ(preview->Format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(preview->Filter(), engine::FilterMode::Point);
    // The side is the shorter one, 720, and the left margin is (1280 - 720) / 2 = 280, so preview
    // column 0 shows source column 280 and column 719 shows 999. The preview itself is not turned;
    // the angle travels beside it in the event.
    EXPECT_EQ(preview->GetPixel32(0, 0), Where(280, 0));
    EXPECT_EQ(preview->GetPixel32(719, 719), Where(999, 719));
    EXPECT_EQ(previews[0], previews[2]) << "one preview texture while the side stays";
    EXPECT_EQ(angles, (std::vector<int>{-90, -90, -90}));
    EXPECT_EQ(camera->orient, -90);
    EXPECT_EQ(camera->GetTextureByQuality(), preview);
}

TEST_F(CameraPluginTest, TheSnapshotIsCutFromTheMiddleTurnedUprightAndStopsTheCamera) {
    WritePicture(CameraFolder() / "frame.png", 1280, 720);
    Settings::SetInt("host.camera.rotation", 90);  // orient -90: turned once clockwise
    camera->Initilized();
    Frames(1);
    const auto preview = previews.back();
    const Color32 previewCorner = preview->GetPixel32(0, 0);

    auto snapshot = camera->TakeSnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Width(), 720);
    EXPECT_EQ(snapshot->Height(), 720);
    // Clockwise: source (x, y) goes to (y, w - 1 - x) of the square cut at column 280.
    EXPECT_EQ(snapshot->GetPixel32(0, 719), Where(280, 0));
    // The far corner of the square, (719, 719), goes to (719, 720 - 1 - 719) = (719, 0); its
    // picture column is 280 + 719 = 999.
    EXPECT_EQ(snapshot->GetPixel32(719, 0), Where(999, 719));
    // The two corners alone would also pass for a vertical flip. This pixel tells them apart:
    // square (7, 5) turns to (5, 712), while a flip would put square (5, 7) there.
    EXPECT_EQ(snapshot->GetPixel32(5, 719 - 7), Where(280 + 7, 5));
    EXPECT_FALSE(camera->isAvalibleCam);
    EXPECT_EQ(camera->Stream(), nullptr);
    EXPECT_EQ(camera->texture, snapshot);
    EXPECT_EQ(camera->TakeSnapshot(), nullptr) << "no running camera";

    // A later start keeps the snapshot untouched.
    camera->Initilized();
    Frames(2);
    EXPECT_EQ(snapshot->GetPixel32(0, 719), Where(280, 0));
    EXPECT_EQ(preview->GetPixel32(0, 0), previewCorner);
}

TEST_F(CameraPluginTest, AnUnturnedSnapshotKeepsItsOrientation) {
    WritePicture(CameraFolder() / "frame.png", 300, 500);
    camera->Initilized();
    Frames(1);
    auto snapshot = camera->TakeSnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(snapshot->Filter(), engine::FilterMode::Point);
    EXPECT_EQ(snapshot->Width(), 300);
    // A portrait picture loses rows instead of columns: the side is 300 and (500 - 300) / 2 = 100
    // rows go at each end, leaving rows 100 to 399.
    EXPECT_EQ(snapshot->GetPixel32(0, 0), Where(0, 100));
    EXPECT_EQ(snapshot->GetPixel32(299, 299), Where(299, 399));
}

TEST_F(CameraPluginTest, TurningFollowsTheOrientationTable) {
    // A 3 x 2 picture; each case names where the source pixel (0, 0) lands.
    auto source = std::make_shared<Texture2D>(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) source->SetPixel32(x, y, Where(x, y));
    }
    struct Case {
        int angle;
        int width;
        int originX, originY;
    };
    // A width of 2 means the sides were swapped by a quarter turn. With w = 3 and h = 2, an angle
    // of 90 sends (0, 0) to (h - 1, 0) = (1, 0), -90 sends it to (0, w - 1) = (0, 2), and 180 to
    // (2, 1). Angles a full turn apart agree, and 45, which is no quarter turn, leaves the picture
    // alone.
    const Case cases[] = {
        {90, 2, 1, 0},  {-270, 2, 1, 0}, {180, 3, 2, 1},  {270, 2, 0, 2},
        {-90, 2, 0, 2}, {-180, 3, 2, 1}, {0, 3, 0, 0},    {45, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto turned = CameraPlugin::TurnByOrientation(source, c.angle);
        EXPECT_EQ(turned->Width(), c.width);
        EXPECT_EQ(turned->GetPixel32(c.originX, c.originY), Where(0, 0));
    }
    EXPECT_EQ(CameraPlugin::TurnByOrientation(source, 0), source) << "unchanged: the same texture";
    EXPECT_EQ(source->GetPixel32(0, 0), Where(0, 0)) << "the source is left as it was";
    EXPECT_EQ(CameraPlugin::Rotate(*source, true)->Format(), engine::TextureFormat::RGBA32);
}

TEST_F(CameraPluginTest, ChangeCameraCyclesThroughTheCameras) {
    // Each subfolder acts as a camera named after it, whereas a picture directly in the camera
    // folder shows up as the device "Camera".
    WritePicture(CameraFolder() / "back" / "a.png", 4, 4);
    WritePicture(CameraFolder() / "front" / "a.png", 4, 4);
    camera->Initilized();
    EXPECT_EQ(camera->DeviceName(), "back");
    camera->ChangeCamera();
    EXPECT_EQ(camera->DeviceName(), "front");
    EXPECT_TRUE(camera->CurrentDevice()->isFrontFacing);
    camera->ChangeCamera();
    EXPECT_EQ(camera->DeviceName(), "back");
    // One event from Initilized and one from each change: switching restarts the camera and
    // reports it again.
    EXPECT_EQ(inits, (std::vector<bool>{true, true, true}));

    // From "back" the next camera would be "front". Staying at index 0 therefore needs the device
    // list to be read again at the change, not kept from the start.
    std::filesystem::remove_all(CameraFolder() / "front");
    camera->ChangeCamera();
    EXPECT_EQ(camera->indexCam, 0);
    EXPECT_EQ(camera->DeviceName(), "back") << "one camera: restarted";
    EXPECT_TRUE(camera->Stream() && camera->Stream()->IsPlaying());
}

TEST_F(CameraPluginTest, APermissionIsAskedForWhenNotGranted) {
    WritePicture(CameraFolder() / "a.png", 4, 4);
    Settings::SetInt("host.permission.android.permission.CAMERA", 0);
    camera->Initilized();
    EXPECT_TRUE(inits.empty()) << "waits for the answer";
    Frames(1);
    EXPECT_EQ(inits, std::vector<bool>{true});

    camera->Stop();
    // With the request answered by 0, the next Initilized is refused: false arrives as a second
    // event and the camera stays off.
    Settings::SetInt("host.permission_request.android.permission.CAMERA", 0);
    testsupport::LogCapture log(engine::LogType::Error);
    camera->Initilized();
    Frames(1);
    EXPECT_EQ(inits, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("[CameraPlugin] RequestPremission Error"));
    EXPECT_FALSE(camera->isAvalibleCam);
}

TEST_F(CameraPluginTest, WithoutThePermissionServiceTheCameraStaysOff) {
    engine::host::HostRegistry::UnregisterClass(engine::host::DesktopPermissions::kClassName);
    testsupport::LogCapture log(engine::LogType::Error);
    camera->Initilized();
    Frames(1);
    EXPECT_EQ(inits, std::vector<bool>{false});
}

TEST_F(CameraPluginTest, NoCameraLogsOnceAndRaisesNothing) {
    testsupport::LogCapture log(engine::LogType::Error);
    camera->Initilized();
    Frames(10);
    // A missing camera raises no event at all, not even false, unlike a refused permission.
    EXPECT_TRUE(inits.empty());
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(log.Contains("[CameraPlugin] devices == null || devices.Length == 0"));
    EXPECT_EQ(std::count_if(log.Messages().begin(), log.Messages().end(),
                            [](const std::string& m) { return m.find("webcamTexture is null") != std::string::npos; }),
              1)
        << "not every frame";
    EXPECT_EQ(camera->TakeSnapshot(), nullptr);
}

TEST_F(CameraPluginTest, AStreamThatCannotStartLogsBothErrors) {
    // The file is enough for a device to be found, so the failure comes only when the stream
    // starts and reads it.
    WriteText(CameraFolder() / "a.png", "not a picture");
    testsupport::LogCapture log(engine::LogType::Error);
    camera->Initilized();
    EXPECT_TRUE(inits.empty());
    EXPECT_TRUE(log.Contains("Could not read any picture"));
    EXPECT_TRUE(log.Contains("[CameraPlugin] webcamTexture.Play"));
    EXPECT_EQ(camera->Stream(), nullptr);
}

TEST_F(CameraPluginTest, StopAndDestroyReleaseTheStream) {
    WritePicture(CameraFolder() / "a.png", 4, 4);
    camera->Initilized();
    ASSERT_NE(camera->Stream(), nullptr);
    camera->Stop();
    EXPECT_EQ(camera->Stream(), nullptr);
    EXPECT_FALSE(camera->isAvalibleCam);
    Frames(2);
    EXPECT_TRUE(previews.empty());
    // ForceUpdate runs the frame step by hand, but without a stream it has no picture to raise.
    camera->ForceUpdate();
    EXPECT_TRUE(previews.empty());

    camera->Initilized();
    camera->ForceUpdate();
    EXPECT_EQ(previews.size(), 1u) << "the step at once";
    // The object goes while its stream is still running, without a Stop first. The fixture's
    // camera pointer is dead from here on.
    engine::Destroy(&camera->gameObject());
    Frames(1);
}

}  // namespace
