/*
 * Follows a gallery picture from the pick to the subscribed handler: its address is formed, the
 * file is loaded, large pictures are reduced and the texture is delivered once. The static steps
 * are tested on their own; the rest runs on the desktop host, where the pick answers in one frame
 * and the load ends in the next, so tests must advance Frames before they look at the result. The
 * fixture subscribes a handler that gathers textures in a vector. A last test covers a component
 * that only warns when its operations are called.
 */
#include "src/platform/PickerController.h"

#include <gtest/gtest.h>

#include "engine/host/ObjectRef.h"
#include "engine/host/RecordingClass.h"
#include "src/platform/AbstractPickerController.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using engine::Texture2D;
using engine::codec::DecodedImage;
using engine::storage::Settings;
using tesselka::PickerController;
namespace fs = std::filesystem;

// Builds a row-major picture, pixel (x, y) at index x + y * width, whose colours encode their own
// position so that a sampled pixel can be traced to its source. Positions wrap at 4096, so column
// 4096 looks like column 0. The index is computed in size_t to keep the product out of int.
DecodedImage Picture(int width, int height) {
    DecodedImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)] =
                testsupport::DesktopHostTest::Where(x % 4096, y % 4096);
        }
    }
    return image;
}

TEST(PickerReductionTest, PicturesAreHalvedUntilNoSideIsAbove2048) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight, step;
    };
    // The step doubles until both sides fit: 5000 x 3000 gives 2500 x 1500, then 1250 x 750 at
    // step 4. Division drops the remainder, so 2049 becomes 1024, and a side never falls below 1:
    // 3 / 4 would be 0 but stays 1. Exactly 2048 is left alone.
    const Case cases[] = {
        {5000, 3000, 1250, 750, 4}, {4096, 100, 2048, 50, 2}, {2048, 2048, 2048, 2048, 1},
        {2049, 10, 1024, 5, 2},     {3, 5000, 1, 1250, 4},    {1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const DecodedImage image = Picture(c.width, c.height);
        auto texture = PickerController::MakeDeliveredTexture(image);
        EXPECT_EQ(texture->Width(), c.expectedWidth);
        EXPECT_EQ(texture->Height(), c.expectedHeight);
        EXPECT_EQ(texture->Format(), engine::TextureFormat::BGRA32);
        EXPECT_FALSE(texture->Mipmaps());
        // Point sampling at every step-th pixel.
        const int x = c.expectedWidth - 1;
        const int y = c.expectedHeight - 1;
        // The last pixel shows a wrong step most clearly, as the offset grows with the position:
        // for 5000 x 3000, pixel (1249, 749) must equal source pixel (4996, 2996).
        EXPECT_EQ(texture->GetPixel32(x, y), image.pixels[static_cast<std::size_t>(x * c.step) +
                                                          static_cast<std::size_t>(y * c.step) * c.width]);
    }
}

TEST(PickerReductionTest, TheLoadedAddressKeepsAFileAddressAndPrefixesAPath) {
    EXPECT_EQ(PickerController::ImageUrl("/home/p/Pictures/a.png"), "file:///home/p/Pictures/a.png");
    EXPECT_EQ(PickerController::ImageUrl("file:///home/p/a.png"), "file:///home/p/a.png");
    EXPECT_EQ(PickerController::ImageUrl("file:/home/p/a.png"), "file:/home/p/a.png");
}

class PickerControllerTest : public testsupport::DesktopHostTest {
protected:
    PickerControllerTest() {
        picker = PickerController::Instance();
        // The picker holds one image handler; a test that subscribes again takes this one out of
        // use.
        picker->Subscribe([this](std::shared_ptr<Texture2D> texture) { delivered.push_back(std::move(texture)); });
    }
    PickerController* picker = nullptr;
    std::vector<std::shared_ptr<Texture2D>> delivered;
};

TEST_F(PickerControllerTest, APickedPictureIsDeliveredToTheImageHandler) {
    WritePicture(GalleryFolder() / "camera roll" / "beach.png", 3000, 20);
    // The pick is given relative to the gallery folder, here with a subfolder and a space in its
    // name.
    Settings::SetString("host.gallery.pick", "camera roll/beach.png");
    picker->OpenGallery();
    Frames(1);  // the pick answers
    EXPECT_TRUE(delivered.empty());
    Frames(1);  // the load ends
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]->Width(), 1500);
    EXPECT_EQ(delivered[0]->Height(), 10);
    // A width of 3000 is above 2048, so the picture is halved once to 1500 x 10 and pixel (7, 3)
    // comes from source (14, 6).
    EXPECT_EQ(delivered[0]->GetPixel32(7, 3), Where(14, 6));
    // Further frames show that a finished load is not delivered again.
    Frames(3);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(PickerControllerTest, ACancelOrAFileThatIsNoPictureDeliversNothing) {
    picker->OpenGallery();  // no pick set: the player cancels
    Frames(3);
    EXPECT_TRUE(delivered.empty());

    WriteText(GalleryFolder() / "notes.png", "not a picture");
    Settings::SetString("host.gallery.pick", "notes.png");
    testsupport::LogCapture log(engine::LogType::Error);
    picker->OpenGallery();
    Frames(3);
    EXPECT_TRUE(delivered.empty());
    // The path is made canonical because the logged address holds the resolved path, which differs
    // from the plain one if the test folder is reached through a link.
    const std::string url = "file://" + fs::canonical(GalleryFolder() / "notes.png").string();
    EXPECT_TRUE(log.Contains("Failed to load texture url:" + url));
}

TEST_F(PickerControllerTest, AGalleryPictureOverTheDecodeBoundDeliversNothing) {
    // 8193 a side is more than any camera photo the picker expects; 8192 is scaled down.
    WritePicture(GalleryFolder() / "huge.png", 8193, 2);
    WritePicture(GalleryFolder() / "large.png", 8192, 2);
    Settings::SetString("host.gallery.pick", "huge.png");
    {
        // The capture ends with this block, so it covers the refused picture and not the accepted
        // one after it.
        testsupport::LogCapture log(engine::LogType::Error);
        picker->OpenGallery();
        Frames(3);
        EXPECT_TRUE(delivered.empty());
        EXPECT_TRUE(log.Contains("Failed to load texture url:"));
    }
    Settings::SetString("host.gallery.pick", "large.png");
    picker->OpenGallery();
    Frames(3);
    ASSERT_EQ(delivered.size(), 1u);
    // 8192 is halved twice, to 4096 and then 2048. The height of 2 would reach 0 at step 4 and is
    // held at 1.
    EXPECT_EQ(delivered[0]->Width(), 2048);
}

TEST_F(PickerControllerTest, AnUnsubscribedPickerLoadsButDeliversNothing) {
    WritePicture(GalleryFolder() / "a.png", 4, 4);
    Settings::SetString("host.gallery.pick", "a.png");
    int other = 0;
    // Whatever is passed, the image handler is cleared.
    picker->UnSubscribe([&](std::shared_ptr<Texture2D>) { ++other; });
    EXPECT_FALSE(picker->HasImageHandler());
    picker->OpenGallery();
    Frames(3);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(other, 0);

    // Subscribing replaces the handler.
    picker->Subscribe([&](std::shared_ptr<Texture2D>) { ++other; });
    picker->Subscribe([this](std::shared_ptr<Texture2D> t) { delivered.push_back(t); });
    // The pick setting is still in place, so opening the gallery again loads the same file.
    picker->OpenGallery();
    Frames(3);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(other, 0);
}

TEST_F(PickerControllerTest, InitilizedRaisesInitCompleteAndStaysReady) {
    EXPECT_FALSE(picker->IsInit());
    // The creation window's handler removes itself and opens the gallery.
    int opened = 0;
    // Captured by reference because the listener is built before AddListener returns its token;
    // the handler reads the value only when the event is raised, by which time it is set.
    int token = 0;
    token = picker->InitComplete.AddListener([&](bool ok) {
        picker->InitComplete.RemoveListener(token);
        if (ok) ++opened;
    });
    picker->Initilized();
    // A second call must do no harm: the picker stays ready, and the handler, having removed
    // itself, is not run again.
    picker->Initilized();
    EXPECT_TRUE(picker->IsInit());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PickerController::Instance(), picker) << "one picker";
    EXPECT_EQ(picker->gameObject().SceneId(), engine::GameObject::kKeptScene) << "kept across scenes";
}

TEST_F(PickerControllerTest, ThePluginIsAskedForOnePictureAndFileAddressesAreDecoded) {
    // Registered under the gallery's own class name, this fake takes the place of the desktop one.
    // It never answers by itself, so the test decides when and how often the callback is called.
    auto gallery = std::make_shared<engine::host::RecordingClass>("engine.host.MediaGallery");
    engine::host::NativeHandle callback;
    gallery->SetHandler("GetImageFromGallery", [&](const engine::host::Args& args) -> std::optional<engine::host::Value> {
        // The first argument is the callback object; the title, the type filter and the size limit
        // follow it.
        callback = *args.at(0).TryGet<engine::host::NativeHandle>();
        return engine::host::Value();
    });
    engine::host::HostRegistry::RegisterClass(gallery);

    picker->OpenGallery();
    ASSERT_EQ(gallery->ArgsOf("GetImageFromGallery").size(), 1u);
    const engine::host::Args args = gallery->ArgsOf("GetImageFromGallery")[0];
    EXPECT_EQ(args[1], engine::host::Value("Select an image"));
    EXPECT_EQ(args[2], engine::host::Value("image/*"));
    EXPECT_EQ(args[3], engine::host::Value(std::int32_t{-1})) << "no size limit";

    WritePicture(Folder() / "with space.png", 2, 3);
    // The address is written with %20 while the file on disk has a real space, so the load
    // succeeds only if the address is decoded.
    const std::string address = "file://" + (Folder() / "with%20space.png").string();
    engine::host::ObjectRef(callback).CallVoid("OnMediaPickResult", address);
    // The same callback answers twice before a frame runs; the second answer must not start
    // another delivery.
    engine::host::ObjectRef(callback).CallVoid("OnMediaPickResult", address);
    Frames(2);
    ASSERT_EQ(delivered.size(), 1u) << "one answer per pick";
    EXPECT_EQ(delivered[0]->Height(), 3);
}

TEST(PickerUnsupportedTest, EveryOperationOnlyWarns) {
    // This test has no fixture, so it needs a runtime of its own before it can create a game
    // object.
    engine::Runtime runtime;
    auto* picker = engine::GameObject::Create("picker")->AddComponent<tesselka::PickerUnsupported>();
    int raised = 0;
    picker->GetImagePathComplete.AddListener([&](const std::string&) { ++raised; });
    testsupport::LogCapture log;
    picker->GetAllGalleryImagePaths();
    // The Init callback and the path listener share one counter, so a single zero below shows that
    // neither was called.
    picker->Init([&](bool) { ++raised; });
    picker->OpenGallery();
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, "Current platform not supported"));
    EXPECT_EQ(raised, 0);

    // The completion method itself still raises its event, which takes the counter from 0 to 1.
    picker->OnGetImagePathComplete("/a.png");
    picker->OnGetImageListPathError();  // no subscribers: nothing happens
    EXPECT_EQ(raised, 1);
}

}  // namespace
