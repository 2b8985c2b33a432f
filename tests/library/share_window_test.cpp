// The share window: what it shows, and Save and Share through the
// renderer, the images folder and the desktop gallery and share stand-ins,
// including every way they can fail; and the way back to the library.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/Popup.h"
#include "tests/library/finishing_fixture.h"

namespace {

using namespace finishingtest;
namespace fs = std::filesystem;

// A fixed step keeps the timing exact: 12 frames are 0.2 s, 2 frames about 0.03 s.
constexpr float kFrame = 1.0f / 60.0f;

class ShareWindowTest : public FinishingTest {
protected:
    // The rename fault is process-wide. A test that stops at an ASSERT while it is on never
    // reaches its own reset, so it is turned off here too.
    ~ShareWindowTest() override { engine::storage::SetFailBeforeRenameForTesting(false); }

    // Opens and fills the window, then runs 0.2 s so that the opening finishes. With waitForOpen
    // false it comes back still opening, which is the state in which Save and Share must refuse.
    // Null means that the manager opened nothing.
    ShareWindow* OpenShareWindow(std::shared_ptr<ISavedWorkData> work, bool waitForOpen = true) {
        ShareWindow* window = manager->OpenShareWindow<ShareWindow>();
        if (!window) return nullptr;
        window->Init(std::move(work));
        if (waitForOpen) Frames(12, kFrame);
        return window;
    }
    // How often the media-gallery stand-in was asked to store a copy.
    static std::size_t GalleryAsks() {
        // Gives 0 when the class is not registered or is no recorder. The count is a running
        // total, so callers compare it with an earlier reading.
        auto gallery = std::dynamic_pointer_cast<engine::host::CallRecorder>(
            engine::host::HostRegistry::FindClass(engine::host::DesktopMediaGallery::kClassName));
        return gallery ? gallery->CallCount("SaveImageToGallery") : 0;
    }
    // Reads the label's text only; it doesn't tell whether the popup is showing.
    static std::string Message(ShareWindow* window) { return window->m_popup->m_message->GetText(); }
    // Needs a work whose identifier gives a path, since the optional is dereferenced unchecked.
    // For a rejected identifier, ask ImagePath itself.
    static fs::path ImageFile(const ISavedWorkData& work) { return *ShareWindow::ImagePath(work); }
    // The copies the gallery holds in the work's album.
    std::vector<fs::path> AlbumFiles(const ISavedWorkData& work) const {
        std::vector<fs::path> files;
        std::error_code error;
        // With the error code overload a missing folder gives an empty range instead of an
        // exception, so an album that was never made reads as no copies. The order of the entries
        // is unspecified.
        for (const auto& entry : fs::directory_iterator(GalleryFolder() / work.Id(), error)) files.push_back(entry.path());
        return files;
    }
};

TEST_F(ShareWindowTest, ShowsTheWorkWithItsFilterFramingAndTitle) {
    LoadStringTable();
    std::shared_ptr<SavedWorkData> work = CatWork(true, 3);
    // The framing covers half of each side, not the full square, so a window that ignored it would
    // fail. The picture and its filter overlay must both take it, or they would no longer line up.
    work->SetUvRect(SerializableRect(0.0f, 0.0f, 0.5f, 0.5f));
    ShareWindow* window = OpenShareWindow(work);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_title->GetText(), "Share picture");
    EXPECT_EQ(window->m_image->GetTexture(), services.pictures["cat"]);
    EXPECT_EQ(window->m_image->UvRect(), engine::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_TRUE(window->m_filterImage->Enabled());
    EXPECT_EQ(window->m_filterImage->GetTexture(), t1);
    EXPECT_EQ(window->m_filterImage->UvRect(), engine::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(window->ImageSize(), glm::vec2(4.0f, 4.0f));
    // The social buttons are greyed out and never react.
    for (engine::ui::Button* button : {window->m_facebookButton.Get(), window->m_instButton.Get()}) {
        EXPECT_FALSE(button->Interactable());
    }
    for (const auto* images : {&window->m_facebookButtonImages, &window->m_instButtonImages}) {
        // An empty list would let the loop below pass without checking one image.
        ASSERT_FALSE(images->empty());
        for (const auto& image : *images) EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    }
}

TEST_F(ShareWindowTest, ACompletedWorkHidesThePictureUnderItsPaintAndTheEmptyFilterShowsNoOverlay) {
    struct Case {
        bool completed;
        std::int32_t filterId;
        int hide;
        bool overlay;
    };
    // The two cases turn both inputs around: completed with filter 0 hides the picture and shows
    // no overlay, unfinished with filter 2 does the opposite.
    for (const Case& c : {Case{true, 0, 1, false}, Case{false, 2, 0, true}}) {
        SCOPED_TRACE(c.completed);
        ShareWindow* window = OpenShareWindow(CatWork(c.completed, c.filterId));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ImageMaterial()->GetInt("_HideMainTex"), c.hide);
        EXPECT_EQ(window->m_filterImage->Enabled(), c.overlay);
    }
}

TEST_F(ShareWindowTest, SaveAndShareWaitUntilTheWindowHasFinishedOpening) {
    std::shared_ptr<SavedWorkData> work = CatWork();
    ShareWindow* window = OpenShareWindow(work, false);
    ASSERT_NE(window, nullptr);
    // No frame has run since the window opened, so it is still opening and the click is answered
    // with the waiting text.
    window->SaveButtonClick();
    EXPECT_EQ(Message(window), "Please wait...");
    window->ShareButtonClick();
    Frames(12, kFrame);
    // The window has now finished opening, and the checks below show that the early clicks were
    // dropped, not kept for later.
    EXPECT_TRUE(window->Completed());
    EXPECT_FALSE(fs::exists(ImageFile(*work)));
    EXPECT_TRUE(AlbumFiles(*work).empty());
    EXPECT_TRUE(Activity()->StartedIntents().empty());
}

TEST_F(ShareWindowTest, SaveWritesTheRenderedJpegAndCopiesItIntoTheWorksAlbum) {
    std::shared_ptr<SavedWorkData> work = CatWork();
    ShareWindow* window = OpenShareWindow(work);
    ASSERT_NE(window, nullptr);
    // The second round shows the difference between the two targets: the images folder keeps one
    // file under the same name, while the album gains a copy each time, so the copies equal the
    // round number.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        window->SaveButtonClick();
        Frames(2, kFrame);
        const auto bytes = engine::storage::ReadFile(ImageFile(*work));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(engine::codec::DetectImageFormat(*bytes), engine::codec::ImageFormat::Jpeg);
        const auto decoded = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(decoded.has_value());
        // The render has its own size, far above the 4 by 4 that ImageSize reports for the cat
        // picture.
        EXPECT_EQ(decoded->width, 800);
        EXPECT_EQ(decoded->height, 800);
        // Each save asks the gallery again.
        const std::vector<fs::path> copies = AlbumFiles(*work);
        ASSERT_EQ(copies.size(), static_cast<std::size_t>(round));
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test.
        for (const fs::path& copy : copies) EXPECT_EQ(copy.filename().string().rfind("Capture_", 0), 0u) << copy;
        EXPECT_EQ(Message(window), "saved");
    }
    // The name ends in .png although the bytes were just found to be JPEG, so the format has to be
    // told from the contents, not from the ending.
    EXPECT_EQ(ImageFile(*work), fs::path(AppPathsConfig::SavedImagesPath()) / (work->Id() + ".png"));
}

TEST_F(ShareWindowTest, ShareWritesTheFileAndStartsAJpegShareIntentWithIt) {
    std::shared_ptr<SavedWorkData> work = CatWork();
    ShareWindow* window = OpenShareWindow(work);
    ASSERT_NE(window, nullptr);
    window->ShareButtonClick();
    Frames(2, kFrame);
    ASSERT_TRUE(fs::exists(ImageFile(*work)));
    const auto& intents = Activity()->StartedIntents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].action, "android.intent.action.SEND");
    EXPECT_EQ(intents[0].type, "image/jpeg");
    // Without a package the intent is not tied to one app.
    EXPECT_FALSE(intents[0].package.has_value());
    EXPECT_FALSE(intents[0].keptFile.empty());
    // Sharing writes the file but makes no copy in the gallery; only Save does that.
    EXPECT_TRUE(AlbumFiles(*work).empty());
}

TEST_F(ShareWindowTest, AGalleryThatRefusesTheCopyShowsErrorAndKeepsTheFile) {
    // The gallery's folder cannot be made: a plain file stands in its way.
    WriteText(Folder() / "blocked", "not a folder");
    engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (Folder() / "blocked" / "g").string());
    std::shared_ptr<SavedWorkData> work = CatWork();
    ShareWindow* window = OpenShareWindow(work);
    ASSERT_NE(window, nullptr);
    testsupport::LogCapture quiet(engine::LogType::Error);
    window->SaveButtonClick();
    Frames(2, kFrame);
    EXPECT_EQ(Message(window), "error");
    // The file is written before the gallery is asked, so a refusal there cannot undo it.
    EXPECT_TRUE(fs::exists(ImageFile(*work)));
}

TEST_F(ShareWindowTest, NothingIsHandedOnWhenTheRenderOrTheWriteFails) {
    enum class Fault { PictureMissing, WriteFails };
    // Two faults by two buttons make four rounds, each with its own work and window.
    for (Fault fault : {Fault::PictureMissing, Fault::WriteFails}) {
        for (bool share : {false, true}) {
            SCOPED_TRACE(std::string(fault == Fault::PictureMissing ? "no picture" : "no write") +
                         (share ? ", share" : ", save"));
            std::shared_ptr<SavedWorkData> work = CatWork();
            // An older render of the work stands in the images folder.
            const std::vector<engine::Color32> grey(16, engine::Color32{128, 128, 128, 255});
            // Sixteen grey pixels fill the 4 by 4 picture. With an older file in place, the test
            // can tell one left alone from one cut short or deleted.
            const std::vector<std::uint8_t> older = engine::codec::EncodeJpeg(4, 4, grey, 90);
            fs::create_directories(ImageFile(*work).parent_path());
            ASSERT_TRUE(engine::storage::WriteFileAtomic(ImageFile(*work), older));
            if (fault == Fault::PictureMissing) services.pictures.erase("cat");
            ShareWindow* window = OpenShareWindow(work);
            ASSERT_NE(window, nullptr);
            // The activity and the gallery recorder are shared by all rounds, so one is cleared
            // and the other's total is noted before the click.
            Activity()->ClearStartedIntents();
            const std::size_t asksBefore = GalleryAsks();
            // Switched on only after the older render is written and off again before the checks,
            // so the fault meets nothing but the window's own write.
            engine::storage::SetFailBeforeRenameForTesting(fault == Fault::WriteFails);
            testsupport::LogCapture quiet(engine::LogType::Warning);
            if (share) {
                window->ShareButtonClick();
            } else {
                window->SaveButtonClick();
            }
            Frames(2, kFrame);
            engine::storage::SetFailBeforeRenameForTesting(false);
            EXPECT_EQ(Message(window), "error");
            // Compared byte for byte: a write that fails before its rename must leave the earlier
            // file as it was.
            EXPECT_EQ(engine::storage::ReadFile(ImageFile(*work)), older);
            EXPECT_TRUE(AlbumFiles(*work).empty());
            EXPECT_EQ(GalleryAsks(), asksBefore);
            EXPECT_TRUE(Activity()->StartedIntents().empty());
            // Puts back the picture that the missing-picture rounds erased, so the next round
            // starts complete.
            services.pictures["cat"] = librarytest::SolidTexture(4, 4, {30, 30, 30, 255});
        }
    }
}

TEST_F(ShareWindowTest, OkSavesOnlyInThe2DWorkbookAndOpensTheLibraryOnTheLastPage) {
    // A page other than Library, so a return that ignored the last page would be noticed.
    MainMenuState::LastPage = MainMenuPage::MyWorks;
    for (const char* scene : {"2DScene", "3DScene"}) {
        SCOPED_TRACE(scene);
        finishing.activeScene = scene;
        // Both records are emptied for each scene, so the second round can't pass on what the
        // first one left.
        finishing.saves2D = 0;
        finishing.libraryOpens.clear();
        ShareWindow* window = OpenShareWindow(CatWork());
        ASSERT_NE(window, nullptr);
        window->ReturnToMenu();
        // The 2D scene expects one save and the 3D scene none, while the library must open exactly
        // once in both.
        EXPECT_EQ(finishing.saves2D, std::string(scene) == "2DScene" ? 1 : 0);
        EXPECT_EQ(finishing.libraryOpens, std::vector<MainMenuPage>{MainMenuPage::MyWorks});
    }
    // The last page is static, so it is put back for the tests that follow.
    MainMenuState::LastPage = MainMenuPage::Library;
}

// A record whose identifier was written by something else.
class ForeignWork : public SavedWorkData {
public:
    // Sets the stored identifier directly, after Init has given the record its own.
    void SetId(std::string id) { m_id = std::move(id); }
};

TEST_F(ShareWindowTest, AWorkWhoseIdentifierIsNoFileNameWritesNothing) {
    auto work = std::make_shared<ForeignWork>();
    work->Init(std::make_shared<ImageInfo>(librarytest::Picture("cat")), CatWork()->Preview(), true);
    // The control: with its first identifier the work does have a path, so the refusal below comes
    // from the new identifier alone.
    EXPECT_TRUE(ShareWindow::ImagePath(*work).has_value());
    // Joined to the images folder, this name would climb two levels out of it.
    work->SetId("../../escape");
    EXPECT_FALSE(ShareWindow::ImagePath(*work).has_value());
    ShareWindow* window = OpenShareWindow(work);
    ASSERT_NE(window, nullptr);
    testsupport::LogCapture quiet(engine::LogType::Error);
    window->SaveButtonClick();
    Frames(2, kFrame);
    EXPECT_EQ(Message(window), "error");
    EXPECT_FALSE(fs::exists(Folder() / "escape.png"));
}

}  // namespace
