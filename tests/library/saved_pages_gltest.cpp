// The photos and my works pages in the library scene's menu, drawn by GL:
// the new-photo tile, photos with a work in progress, a completed work and
// none; and the works of catalog pictures and photos newest first. The
// photos are sample pictures of the generated content standing in for
// pictures made from photos.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "src/library/MainMenu.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/ui/WindowManager.h"
#include "tests/library/library_fakes.h"
#include "tests/support/library/LibraryGlScene.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// The picture's own colours on its first `rows` rows from the top, the
// other cells unpainted.
std::vector<std::uint8_t> Progress(const engine::Texture2D& picture, int rows) {
    std::vector<engine::Color32> pixels(picture.Pixels32().begin(), picture.Pixels32().end());
    const int w = picture.Width(), h = picture.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color32& p = pixels[static_cast<std::size_t>(y * w + x)];
            const bool white = p.r == 255 && p.g == 255 && p.b == 255;
            if (white || h - 1 - y >= rows) p = {0, 0, 0, 0};
        }
    }
    return engine::codec::EncodePng(w, h, pixels);
}

// Photos and catalog pictures from the generated content, answered at once.
class PhotoServices : public FakeServices {
public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> pictures;
    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override { Serve(picture.Id.value_or(""), handler); }
    void GetPhotoAsset(const std::string& id, PictureHandler handler) override { Serve(id, handler); }

private:
    void Serve(const std::string& id, const PictureHandler& handler) {
        auto it = pictures.find(id);
        if (it == pictures.end()) {
            handler(false, nullptr);
        } else {
            handler(true, it->second);
        }
    }
};

class SavedPagesGlTest : public testsupport::LibraryGlTest {
protected:
    // p1 in progress, p2 completed, p3 without a work; and a catalog
    // picture's work, saved first (the oldest).
    ::testing::AssertionResult Serve(PhotoServices& services) {
        const std::filesystem::path content = testsupport::GeneratedFolder() / "content" / "pictures";
        const std::pair<const char*, const char*> files[] = {{"p1", "animals/butterfly.png"},
                                                             {"p2", "food/pizza.png"},
                                                             {"p3", "animals/fish.png"},
                                                             {"owl", "animals/owl.png"}};
        for (const auto& [id, file] : files) {
            auto texture = testsupport::LoadSamplePicture(content / file);
            if (!texture) return ::testing::AssertionFailure() << "no sample picture " << content / file;
            services.pictures[id] = texture;
        }
        services.photos = {{"p1", PhotoSource::Camera}, {"p2", PhotoSource::Album}, {"p3", PhotoSource::Selfie}};
        const auto add = [&](const std::string& id, std::shared_ptr<ImageInfo> picture, int rows, bool completed) {
            auto work = std::make_shared<SavedWorkData>();
            work->Init(picture, Progress(*services.pictures[id], rows), completed);
            services.works["w-" + id] = work;
            services.lastSave[id] = "w-" + id;
            services.saves.insert(services.saves.begin(), "w-" + id);
        };
        add("owl", std::make_shared<ImageInfo>(Picture("owl")), 12, false);
        add("p2", std::make_shared<ImageInfo>("p2", "album"), 1000, true);
        add("p1", std::make_shared<ImageInfo>("p1", "camera"), services.pictures["p1"]->Height() / 2, false);
        return ::testing::AssertionSuccess();
    }
    MainMenu* OpenPage(MainMenuPage page) {
        // A set clock, so that the countdown in the top bar reads the same.
        testsupport::BuildLibraryMenu({ImageTheme::Animal},
                                      *engine::DateTime::FromParts(2026, 12, 27, 7, 29, 30, engine::DateTimeKind::Utc));
        return OpenMenu(page, 10);
    }
};

TEST_F(SavedPagesGlTest, PhotosShowTheNewPhotoTileThenPhotosWithTheirPaint) {
    PhotoServices services;
    ServicesScope scope(services);
    ASSERT_TRUE(Serve(services));
    MainMenu* menu = OpenPage(MainMenuPage::Photos);
    ASSERT_NE(menu, nullptr);
    auto* photos = dynamic_cast<MyPhotosWindow*>(menu->CurrentWindow());
    ASSERT_NE(photos, nullptr);
    ASSERT_EQ(photos->PhotoInfos().size(), 4u);

    ExpectMatchesReference(Grab(), "library_photos");
}

TEST_F(SavedPagesGlTest, MyWorksShowTheWorksNewestFirst) {
    PhotoServices services;
    ServicesScope scope(services);
    ASSERT_TRUE(Serve(services));
    MainMenu* menu = OpenPage(MainMenuPage::MyWorks);
    ASSERT_NE(menu, nullptr);
    auto* works = dynamic_cast<NewMyWorksWindow*>(menu->CurrentWindow());
    ASSERT_NE(works, nullptr);
    ASSERT_TRUE(works->Inited());

    ExpectMatchesReference(Grab(), "library_my_works");
}

}  // namespace
