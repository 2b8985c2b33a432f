// The off-screen render of a finished work and the filter and share
// windows, drawn by GL: the render's size and samples, what a framing
// shows, the overlay, the failed request, nothing left behind; and the
// screens and the 800 x 800 JPEG of a finished work with a filter as the
// player sees them.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Resources.h"
#include "engine/storage/Files.h"
#include "engine/ui/RawImage.h"
#include "tests/library/finishing_fixture.h"

// The reference and output folders are set for the target in tests/CMakeLists.txt.
#include "tests/ui/UiGlScreen.h"

namespace {

using namespace finishingtest;

constexpr float kFrame = 1.0f / 60.0f;

// The fixture of the finishing windows, drawn by GL.
class FinishingGlTest : public FinishingTest {
protected:
    // Runs after the fixture's constructor has built the scene. The context has to exist before
    // Graphics::Init, and the render system is added last so that each later frame is drawn. A
    // failed assertion here skips the test body.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tesselka::testing::OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(kScreenWidth, kScreenHeight, true));
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
    }
    // Runs before the fixture's destructor and also after a failed SetUp. The UI draw list is
    // shared by the whole process, so it is emptied before the graphics it was drawn with shut
    // down.
    void TearDown() override {
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }

    // The render of the work, decoded; fails the test when none comes.
    engine::codec::DecodedImage Render(std::shared_ptr<ISavedWorkData> work, bool antialiasing) {
        std::vector<std::uint8_t> bytes;
        int answers = 0;
        // The fixture's table answers picture requests at once, so the callback has run by the
        // time this call returns. That is why it may write to the locals above, and why exactly
        // one answer is expected right after it.
        finishing.renderer->GetFilteredImage(
            std::move(work),
            [&](std::vector<std::uint8_t> jpeg) {
                bytes = std::move(jpeg);
                ++answers;
            },
            antialiasing);
        EXPECT_EQ(answers, 1);
        // Kept in encoded form for the test that writes the JPEG to the output folder.
        lastJpeg = bytes;
        EXPECT_EQ(engine::codec::DetectImageFormat(bytes), engine::codec::ImageFormat::Jpeg);
        auto decoded = engine::codec::DecodeImage(bytes);
        EXPECT_TRUE(decoded.has_value());
        // When decoding fails, the callers get an empty image. They assert its width before
        // reading pixels from it.
        return decoded.value_or(engine::codec::DecodedImage{});
    }

    // Row 0 is the bottom of the picture, so (8, 8) lies near the lower left corner and (8, 791)
    // near the upper left. In an 800 wide image the latter is pixel 8 + 791 * 800 = 632808. The
    // point must lie inside the image.
    static engine::Color32 At(const engine::codec::DecodedImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(x + y * image.width)];
    }
    // The tolerance covers what JPEG compression does to a flat colour. Alpha is left out because
    // JPEG stores none.
    static void ExpectNear(engine::Color32 actual, engine::Color32 expected, int tolerance = 6) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // A 4 x 4 work painted by quarter: red lower left, green lower right,
    // blue upper left, yellow upper right.
    static std::shared_ptr<SavedWorkData> QuarterWork(std::int32_t filterId, bool is3D = false) {
        std::vector<engine::Color32> pixels(16);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool right = x >= 2, top = y >= 2;
                // Row 0 is the lowest here too: x = 3, y = 0 is right but not top, so pixel 3 is
                // green. The paint is then stored as PNG, which is lossless, so these exact
                // colours reach the render.
                pixels[static_cast<std::size_t>(x + y * 4)] = top ? (right ? engine::Color32{230, 220, 30, 255}
                                                                            : engine::Color32{30, 40, 220, 255})
                                                                  : (right ? engine::Color32{30, 200, 60, 255}
                                                                           : engine::Color32{220, 30, 30, 255});
            }
        }
        auto work = std::make_shared<SavedWorkData>();
        work->Init(std::make_shared<ImageInfo>(librarytest::Picture("cat", ImageTheme::Animal, is3D)),
                   engine::codec::EncodePng(4, 4, pixels), true);
        work->SetFilterId(filterId);
        return work;
    }

    // Reads what the last frame left on the screen, so run frames after changing a window and
    // before grabbing it.
    static tesselka::testing::Screenshot Grab() {
        const engine::PixelReadback read = engine::Graphics::ReadScreen();
        return {read.width, read.height, read.Pixels32()};
    }
    // As the UI screenshots are compared (UiGlScreen.h), for this fixture.
    static void ExpectMatchesReference(const tesselka::testing::Screenshot& shot, const std::string& name) {
        const std::vector<std::uint8_t> png = engine::codec::EncodePng(shot.width, shot.height, shot.pixels);
        const std::filesystem::path output = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR) / (name + ".png");
        std::filesystem::create_directories(output.parent_path());
        // Written before any comparison, so a failing run leaves its picture behind to look at.
        ASSERT_TRUE(engine::storage::WriteFileAtomic(output, png)) << output;
        const std::filesystem::path reference = std::filesystem::path(TESSELKA_UI_REFERENCE_DIR) / (name + ".png");
        const char* update = std::getenv("TESSELKA_UPDATE_UI_REFERENCES");
        // Only the value "1" replaces the reference. The function then goes on and compares with
        // the file just written, which also shows that it can be read back.
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(reference.parent_path());
            ASSERT_TRUE(engine::storage::WriteFileAtomic(reference, png)) << reference;
        }
        // A missing reference is a failure, not a reason to create one, and the message says where
        // the drawn picture is.
        const auto expectedBytes = engine::storage::ReadFile(reference);
        ASSERT_TRUE(expectedBytes.has_value()) << "no reference picture " << reference << "; what was drawn is in "
                                               << output;
        const auto expected = engine::codec::DecodeImage(*expectedBytes);
        ASSERT_TRUE(expected.has_value()) << reference;
        EXPECT_TRUE(tesselka::testing::MatchesReference(shot, *expected)) << name << ": compare " << output << " with "
                                                                          << reference;
    }

    std::vector<std::uint8_t> lastJpeg;
};

TEST_F(FinishingGlTest, A2DWorkRendersAt800WithoutSamplesAnd3DWithThem) {
    for (bool is3D : {false, true}) {
        SCOPED_TRACE(is3D ? "3D" : "2D");
        const engine::codec::DecodedImage image = Render(QuarterWork(0, is3D), is3D);
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 800);
        // The report belongs to the latest render, so it is read before the loop renders again.
        const FreeImageSaver::RenderReport& report = FreeImageSaver::LastRender();
        EXPECT_EQ(report.samplesAsked, is3D ? 8 : 1);
        // Eight samples are asked for, but the device may offer fewer, and the smaller number
        // counts.
        EXPECT_EQ(report.samples, is3D ? std::min(8, engine::Graphics::MaxSamples()) : 1);
        if (is3D) {
            // GL ES 3 promises at least 4 samples, so a single one would mean that antialiasing
            // was not applied.
            EXPECT_GT(report.samples, 1);
        }
        // Nothing stays behind: the target is gone and the camera draws to
        // no target, nothing is the read source.
        EXPECT_TRUE(report.target.expired());
        EXPECT_EQ(finishing.renderer->m_freeImageCamera->targetTexture(), nullptr);
        EXPECT_EQ(engine::RenderTexture::Active(), nullptr);
    }
}

TEST_F(FinishingGlTest, TheFramingIsWhatFillsTheRender) {
    struct Case {
        const char* what;
        std::optional<SerializableRect> framing;
        engine::Color32 lowerLeft, lowerRight, upperLeft, upperRight;
    };
    // The same four colours that QuarterWork paints.
    const engine::Color32 red{220, 30, 30, 255}, green{30, 200, 60, 255}, blue{30, 40, 220, 255},
        yellow{230, 220, 30, 255};
    const Case cases[] = {
        {"no stored framing: the whole picture", std::nullopt, red, green, blue, yellow},
        {"the lower left quarter", SerializableRect(0.0f, 0.0f, 0.5f, 0.5f), red, red, red, red},
        {"the upper right quarter", SerializableRect(0.5f, 0.5f, 0.5f, 0.5f), yellow, yellow, yellow, yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<SavedWorkData> work = QuarterWork(0);
        // An empty optional must behave like the whole picture. The rectangle (0.5, 0.5, 0.5, 0.5)
        // covers cells 2 and 3 in both directions, which are all yellow, so every corner of that
        // render has one colour.
        work->SetUvRect(c.framing);
        const engine::codec::DecodedImage image = Render(work, false);
        ASSERT_EQ(image.width, 800);
        // No filter: the paint's own colours, exactly (JPEG aside).
        ExpectNear(At(image, 8, 8), c.lowerLeft);
        // The sample points lie 8 pixels in from the corners (799 - 8 = 791). A cell is at least
        // 200 pixels wide, so they stay well inside a flat colour.
        ExpectNear(At(image, 791, 8), c.lowerRight);
        ExpectNear(At(image, 8, 791), c.upperLeft);
        ExpectNear(At(image, 791, 791), c.upperRight);
    }
}

TEST_F(FinishingGlTest, TheFilterDrawsOncePerCellAndTheEmptyEntryNotAtAll) {
    // A filter that darkens its left half: over 4 cells, 4 dark bands.
    auto bands = librarytest::SolidTexture(8, 8, {0, 0, 0, 0});
    // Columns 0 to 3 become opaque black, while columns 4 to 7 stay transparent and let the paint
    // through.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) bands->SetPixel32(x, y, {0, 0, 0, 255});
    }
    bands->Apply();
    // Point sampling keeps the edge between the halves hard when 8 texels are stretched over 200
    // pixels.
    bands->SetFilter(engine::FilterMode::Point);
    // Replaces the texture for filter id 1 in this test's own table, which is where the renderer
    // finds the filter of the work drawn below.
    services.filters[1] = bands;
    // The same work without a filter gives the colours to expect wherever the filter is
    // transparent.
    const engine::codec::DecodedImage plain = Render(QuarterWork(0), false);
    const engine::codec::DecodedImage filtered = Render(QuarterWork(1), false);
    ASSERT_EQ(filtered.width, 800);
    // Each cell is 200 pixels: dark in its left 100, the paint in its right.
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        // The middle of each half: for cell 1, pixel 250 must be black and pixel 350 must show the
        // paint.
        ExpectNear(At(filtered, cell * 200 + 50, 50), {0, 0, 0, 255}, 8);
        ExpectNear(At(filtered, cell * 200 + 150, 50), At(plain, cell * 200 + 150, 50), 8);
    }
    // Comes after a render with a filter, to show that the overlay is switched off again and not
    // left over from the render before.
    Render(QuarterWork(0), false);
    EXPECT_FALSE(finishing.renderer->m_filterImage->Enabled());
}

TEST_F(FinishingGlTest, AFailedPictureRequestGivesNoBytes) {
    // With no entry for "cat" the table answers at once with a failure and a null picture.
    services.pictures.erase("cat");
    testsupport::LogCapture quiet(engine::LogType::Error);
    // An optional tells a callback that never came from one that came with no bytes; the renderer
    // owes an answer in either case.
    std::optional<std::vector<std::uint8_t>> bytes;
    finishing.renderer->GetFilteredImage(QuarterWork(0), [&](std::vector<std::uint8_t> jpeg) { bytes = std::move(jpeg); },
                                         false);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());
    EXPECT_TRUE(quiet.Contains("did not arrive"));
}

// A finished 16 x 16 work with the built-in glass filter, as the player
// sees it in the filter window, zoomed and moved, and as the renderer
// writes it.
TEST_F(FinishingGlTest, TheFilterWindowAndTheRenderOfAFinishedWork) {
    LoadStringTable();
    constexpr int kSide = 16;
    std::vector<engine::Color32> picture(kSide * kSide), paint(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Square rings, two cells wide, counted from the centre. For x = 0 the distance is |0
            // - 16 + 1| = 15 and 15 / 4 gives ring 3; for x = 4 it is 7, ring 1; for x = 8 it is
            // 1, ring 0. The larger of the x and y distances makes the ring square.
            const int ring = std::max(std::abs(2 * x - kSide + 1), std::abs(2 * y - kSide + 1)) / 4;
            const engine::Color32 colours[] = {{240, 90, 60, 255}, {250, 200, 60, 255}, {80, 170, 90, 255},
                                               {60, 120, 200, 255}};
            picture[static_cast<std::size_t>(x + y * kSide)] = colours[ring % 4];
            // The paint equals the picture in each cell, as in a work finished without a mistake.
            paint[static_cast<std::size_t>(x + y * kSide)] = colours[ring % 4];
        }
    }
    auto pictureTexture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::TextureFormat::RGB24, false);
    pictureTexture->SetPixels32(picture);
    pictureTexture->Apply();
    pictureTexture->SetFilter(engine::FilterMode::Point);
    services.pictures["cat"] = pictureTexture;
    // The strip's place 2 (T3).
    std::shared_ptr<engine::Texture2D> glassFilter = engine::Resources::LoadTexture("filters/filter_glass");
    ASSERT_NE(glassFilter, nullptr);
    // The texture's name serves as its localization key, so it has to match the string table for
    // the window to show a name.
    glassFilter->SetName("filter_glass");
    // The window's strip and the table that the renderer reads by id must hold the same texture,
    // or the screens and the render would show different filters. Both are set before the window
    // opens.
    finishing.strip[2].Texture = glassFilter;
    services.filters[2] = glassFilter;

    auto work = std::make_shared<SavedWorkData>();
    work->Init(std::make_shared<ImageInfo>(librarytest::Picture("cat")), engine::codec::EncodePng(kSide, kSide, paint),
               true);
    work->SetFilterId(2);
    FilterWindow* window = OpenFilterWindow(work, 4.0f);
    ASSERT_NE(window, nullptr);
    Frames(20, kFrame);
    // Zoom first, since at zoom 1 there is no room to pan. The side becomes 1 / 1.6 = 0.625 with
    // its corner at 0.1875. The drag then adds 60 * 0.625 / 540 = 0.069 to x and 0.046 to y, which
    // stays below the limit of 0.375.
    window->OnZoomedImageHandler(1.6f);
    window->OnImageDraggedHandler({-60.0f, -40.0f});
    Frames(2, kFrame);
    ExpectMatchesReference(Grab(), "finishing_filter_window");

    // Besides opening the share window, this stores the framing in the work, and the render below
    // depends on it.
    window->OkButtonClick();
    Frames(20, kFrame);
    ExpectMatchesReference(Grab(), "finishing_share_window");

    const engine::codec::DecodedImage image = Render(work, false);
    ASSERT_EQ(image.width, 800);
    ExpectMatchesReference({image.width, image.height, image.pixels}, "finishing_render_800");
    const std::filesystem::path jpeg = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR) / "finishing_render_800.jpg";
    // Written for looking at; the comparison above uses the decoded pixels.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(jpeg, lastJpeg));
}

}  // namespace
