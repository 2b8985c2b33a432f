// Picture tiles against a fake catalog service and saves: arrival, failure
// and retry, refills, late answers, hidden tiles, unreadable works, photo
// proportions and the big preview's flight.

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/library/BigPreview.h"
#include "src/library/GroupOfPreviews.h"
#include "src/library/ImagePreview.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/MyWorkPreview.h"
#include "src/library/PhotoPreview.h"
#include "src/library/PreviewDrawing.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Builds one tile under a bare root and drives it by hand: Init binds the content, LoadIcon asks
// the fake for the picture, and Answer delivers success or failure when the test chooses. Because
// a request stays pending until then, a test can rebind, hide or retry the tile in between.
// Results are read back from the tile's image, materials, waiter and marks. BigPreviewTest extends
// this fixture with a canvas and runs the flight frame by frame.
class PictureTilesTest : public testsupport::RuntimeTest {
protected:
    PictureTilesTest() : m_scope(services) {
        root = engine::ui::CreateUiObject("root");
        tile = library_templates::BuildImagePreview(root);
    }

    // Null when the tile has no grey material or when no paint is set on it; the tests read both
    // as an unpainted picture.
    engine::Texture2D* ResTex(const ImagePreview& t) const {
        return t.GreyMaterial() ? t.GreyMaterial()->GetTexture(preview::kResTex).get() : nullptr;
    }
    bool Active(const engine::Ref<engine::GameObject>& o) const { return o && o->ActiveSelf(); }

    FakeServices services;
    engine::GameObject* root = nullptr;
    ImagePreview* tile = nullptr;

private:
    ServicesScope m_scope;
};

TEST_F(PictureTilesTest, ArrivedPictureWithoutWorkShowsWholePictureUnpainted) {
    tile->Init(Picture("a"));
    tile->LoadIcon();
    ASSERT_EQ(services.pending.size(), 1u);
    EXPECT_TRUE(Active(tile->m_imageWaiter));
    tile->LoadIcon();  // under way: not asked twice
    EXPECT_EQ(services.imageRequests, 1);

    auto texture = SolidTexture(8, 6);
    services.Answer("a", true, texture);
    EXPECT_TRUE(tile->Loaded());
    EXPECT_EQ(tile->m_image->GetTexture(), texture);
    EXPECT_TRUE(tile->m_image->Enabled());
    EXPECT_FALSE(Active(tile->m_imageWaiter));
    EXPECT_FALSE(tile->m_filterImage->Enabled());
    EXPECT_EQ(tile->m_image->UvRect(), preview::kWholeTexture);
    EXPECT_EQ(ResTex(*tile), nullptr);
    EXPECT_FALSE(Active(tile->m_completedMark));
    EXPECT_FALSE(Active(tile->m_3dMark));
}

// A failed answer has to end the request. If the tile still counted it as under way, the second
// LoadIcon would be dropped like the repeated call in the test above.
TEST_F(PictureTilesTest, FailedLoadKeepsWaitingAndTheNextLoadIconAsksAgain) {
    tile->Init(Picture("a"));
    tile->LoadIcon();
    services.Answer("a", false, nullptr);
    EXPECT_FALSE(tile->Loaded());
    EXPECT_TRUE(Active(tile->m_imageWaiter));
    tile->LoadIcon();
    EXPECT_EQ(services.imageRequests, 2);
    services.Answer("a", true, SolidTexture(4, 4));
    EXPECT_TRUE(tile->Loaded());
    EXPECT_FALSE(Active(tile->m_imageWaiter));
}

TEST_F(PictureTilesTest, WorkPaintFilterAndMarksFollowTheLastSavedWork) {
    const ImageInfo voxel = Picture("v", ImageTheme::Image3D, true);
    services.lastSave["v"] = "save-v";
    // Completed, 6 by 5, filter 2: the true shows as the completed mark, the 6 as the width of the
    // paint, and the 2 picks the entry in services.filters.
    services.works["save-v"] = Work(voxel, true, 6, 5, 2);
    services.filters[2] = SolidTexture(2, 2);
    tile->Init(voxel);
    // The mark depends on the picture alone and is up after Init, before anything has been asked
    // for.
    EXPECT_TRUE(Active(tile->m_3dMark));
    tile->LoadIcon();
    EXPECT_EQ(services.modelRequests, 1);  // the model is cached before it is opened
    services.Answer("v", true, SolidTexture(6, 5));

    ASSERT_NE(ResTex(*tile), nullptr);
    EXPECT_EQ(ResTex(*tile)->Width(), 6);
    EXPECT_EQ(ResTex(*tile)->Filter(), engine::FilterMode::Bilinear);  // voxel pictures blend their paint
    EXPECT_TRUE(Active(tile->m_completedMark));
    EXPECT_TRUE(tile->m_filterImage->Enabled());
    EXPECT_EQ(tile->m_filterImage->GetTexture(), services.filters[2]);
    EXPECT_FLOAT_EQ(tile->FilterMaterial()->GetFloat(preview::kRepeatX), 6.0f);
    EXPECT_FLOAT_EQ(tile->FilterMaterial()->GetFloat(preview::kRepeatY), 5.0f);
}

TEST_F(PictureTilesTest, UnreadableWorkShowsThePictureUnstarted) {
    services.lastSave["a"] = "gone";  // the index names a record that does not load
    tile->Init(Picture("a"));
    tile->LoadIcon();
    // Capturing starts after LoadIcon, so the message must come while the answer is handled: that
    // is when the tile tries to read the work.
    testsupport::LogCapture log;
    services.Answer("a", true, SolidTexture(4, 4));
    EXPECT_TRUE(tile->Loaded());
    EXPECT_EQ(ResTex(*tile), nullptr);
    EXPECT_FALSE(tile->m_filterImage->Enabled());
    EXPECT_FALSE(Active(tile->m_completedMark));
    EXPECT_TRUE(log.Contains("cannot be read"));
}

// Init with new content makes the running request stale. The answer for "a" must neither be shown
// nor end the wait for "b".
TEST_F(PictureTilesTest, LateAnswerForEarlierContentIsDroppedWithItsTexture) {
    tile->Init(Picture("a"));
    tile->LoadIcon();
    tile->Init(Picture("b"));  // the row was rebound while "a" was on its way
    tile->LoadIcon();
    std::weak_ptr<engine::Texture2D> late;
    {
        // The block and the move leave the test with a weak pointer alone, so late expires unless
        // the tile or the fake keeps the texture.
        auto texture = SolidTexture(4, 4);
        late = texture;
        services.Answer("a", true, std::move(texture));
    }
    EXPECT_FALSE(tile->Loaded());
    EXPECT_TRUE(late.expired());
    EXPECT_TRUE(tile->IsLoading());  // still waiting for "b"
    auto mine = SolidTexture(5, 5);
    services.Answer("b", true, mine);
    EXPECT_EQ(tile->m_image->GetTexture(), mine);
}

TEST_F(PictureTilesTest, PaintOfAPictureThatArrivedWhileHiddenShowsAtTheNextLoadIcon) {
    const ImageInfo picture = Picture("a");
    services.lastSave["a"] = "save-a";
    services.works["save-a"] = Work(picture, false);
    tile->Init(picture);
    tile->LoadIcon();
    root->SetActive(false);  // the row scrolled out of view meanwhile
    services.Answer("a", true, SolidTexture(4, 4));
    EXPECT_EQ(ResTex(*tile), nullptr);

    root->SetActive(true);
    // The tile already has its picture, so this call adds the paint without a new request, and the
    // count stays at 1.
    tile->LoadIcon();
    EXPECT_NE(ResTex(*tile), nullptr);
    EXPECT_FALSE(Active(tile->m_completedMark));
    EXPECT_EQ(services.imageRequests, 1);
}

// Refills in the order SetIndex, Clear, AddPreview, LoadIcons. Clear must not cost a tile its
// texture if the same picture comes back: "a" and "b" make two requests, then "c" makes the third.
TEST_F(PictureTilesTest, RowRefilledWithTheSamePicturesKeepsItsTextures) {
    GroupOfPreviews* row = library_templates::BuildPreviewRow(root, false);
    services.answerAtOnce = glm::ivec2(4, 4);
    row->SetIndex(0);
    row->Clear();
    row->AddPreview(Picture("a"));
    row->AddPreview(Picture("b"));
    row->LoadIcons();
    Frames(1);
    ASSERT_TRUE(row->Loaded());
    const auto first = row->m_previews[0]->Texture();
    row->SetIndex(0);
    row->Clear();
    row->AddPreview(Picture("a"));
    row->AddPreview(Picture("c"));
    row->LoadIcons();
    Frames(1);
    EXPECT_EQ(row->m_previews[0]->Texture(), first);
    EXPECT_EQ(services.imageRequests, 3);  // only "c" was fetched again
}

TEST_F(PictureTilesTest, PhotoTileDrawsAtThePhotosProportions) {
    struct Case {
        int w, h;
        glm::vec3 scale;
    };
    // The longer side keeps scale 1 and the shorter one gets the ratio: 300x200 gives y = 0.6667,
    // 200x300 gives x = 0.6667, and a square stays at 1.
    for (const Case& c : {Case{300, 200, {1.0f, 200.0f / 300.0f, 1.0f}}, Case{200, 300, {200.0f / 300.0f, 1.0f, 1.0f}},
                          Case{50, 50, {1.0f, 1.0f, 1.0f}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(preview::PhotoAspectScale(c.w, c.h).x, c.scale.x, 1e-4f);
        EXPECT_NEAR(preview::PhotoAspectScale(c.w, c.h).y, c.scale.y, 1e-4f);
    }
    engine::GameObject* object = engine::ui::CreateUiObject("photo", root);
    auto* image = engine::ui::CreateUiObject("picture", object)->AddComponent<engine::ui::RawImage>();
    auto* photo = object->AddComponentWith<PhotoPreview>([&](PhotoPreview& p) { p.m_image = image; });
    photo->Init(PhotoInfo("ph", PhotoSource::Album));
    photo->LoadIcon();
    services.Answer("ph", true, SolidTexture(300, 200));
    EXPECT_NEAR(image->transform().LocalScale().y, 0.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(image->transform().LocalScale().x, 1.0f);
}

// This tile is bound to a save id; the picture it asks for, "a", comes from the work itself. The
// filter stays off until the picture arrives, even though its texture is at hand from the start.
TEST_F(PictureTilesTest, WorkTileWhosePictureFailsKeepsWaitingAndRetries) {
    const ImageInfo picture = Picture("a");
    services.works["w1"] = Work(picture, false);
    services.filters[0] = SolidTexture(2, 2);
    engine::GameObject* object = engine::ui::CreateUiObject("work", root);
    auto* image = engine::ui::CreateUiObject("picture", object)->AddComponent<engine::ui::RawImage>();
    auto* filter = engine::ui::CreateUiObject("filter", object)->AddComponent<engine::ui::RawImage>();
    engine::GameObject* waiter = engine::ui::CreateUiObject("waiter", object);
    auto* work = object->AddComponentWith<MyWorkPreview>([&](MyWorkPreview& p) {
        p.m_image = image;
        p.m_filterImage = filter;
        p.m_imageWaiter = waiter;
    });
    work->Init("w1");
    work->LoadIcon();
    services.Answer("a", false, nullptr);
    EXPECT_FALSE(work->Loaded());
    EXPECT_TRUE(waiter->ActiveSelf());
    EXPECT_FALSE(filter->Enabled());

    work->LoadIcon();
    EXPECT_EQ(services.imageRequests, 2);
    services.Answer("a", true, SolidTexture(4, 4));
    EXPECT_TRUE(work->Loaded());
    EXPECT_FALSE(waiter->ActiveSelf());
    EXPECT_TRUE(filter->Enabled());
    EXPECT_NE(work->GreyMaterial()->GetTexture(preview::kResTex), nullptr);
}

// Lays out a 1080 by 1920 canvas with a 240 by 240 sample, from which the flight starts. The
// preview object begins inactive and is stretched over the canvas by its anchors; the content
// inside it is the part that moves.
class BigPreviewTest : public PictureTilesTest {
protected:
    BigPreviewTest() {
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        engine::ui::RectTransform::Of(*canvas)->SetSizeDelta({1080.0f, 1920.0f});
        engine::GameObject* sampleObject = engine::ui::CreateUiObject("sample", canvas);
        sample = engine::ui::RectTransform::Of(*sampleObject);
        sample->SetSizeDelta({240.0f, 240.0f});
        sample->SetAnchoredPosition({-300.0f, -200.0f});
        engine::GameObject* previewObject = engine::ui::CreateUiObject("big_preview", canvas, false);
        auto* previewRect = engine::ui::RectTransform::Of(*previewObject);
        previewRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        previewRect->SetSizeDelta({0.0f, 0.0f});
        engine::GameObject* contentObject = engine::ui::CreateUiObject("content", previewObject);
        content = engine::ui::RectTransform::Of(*contentObject);
        // Anchored to the middle of the top edge, so position (0, 0) with pivot (0.5, 1) puts the
        // content's top on the canvas top, where the flight must end.
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        auto* image = engine::ui::CreateUiObject("picture", contentObject)->AddComponent<engine::ui::RawImage>();
        big = previewObject->AddComponentWith<BigPreview>([&](BigPreview& b) {
            b.m_content = content;
            b.m_image = image;
        });
    }
    engine::ui::RectTransform* sample = nullptr;
    engine::ui::RectTransform* content = nullptr;
    BigPreview* big = nullptr;
};

TEST_F(BigPreviewTest, FliesToTheTopAtCanvasWidthLessFiftyInAFifthOfASecond) {
    big->Init(sample, SolidTexture(4, 4), nullptr);
    EXPECT_TRUE(big->gameObject().ActiveSelf());
    // Six frames of 1/60 s. An even flight from 240 to 1030 would stand at 635 here; the bounds
    // 540 and 1030 leave room for easing.
    Frames(6);  // 0.1 s: half way
    EXPECT_GT(content->SizeDelta().x, 540.0f);
    EXPECT_LT(content->SizeDelta().x, 1030.0f);
    // Thirteen frames make about 0.217 s. The comparisons are exact, so the flight has to land on
    // its end values, 1080 - 50 = 1030 among them, and not just close to them.
    Frames(7);  // past 0.2 s
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(content->SizeDelta(), glm::vec2(1030.0f, 1030.0f));
    EXPECT_EQ(content->Pivot(), glm::vec2(0.5f, 1.0f));
}

TEST_F(BigPreviewTest, SlowFramesAdvanceAtMostAFiftiethOfASecondEach) {
    big->Init(sample, SolidTexture(4, 4), nullptr);
    // One uncapped frame of 0.25 s would finish the 0.2 s flight. Held to 0.05 s each, three
    // frames reach 0.15 s and leave the content short of 1030, while five reach 0.25 s and finish.
    Frames(3, 0.25f);  // three slow frames are 0.15 s of flight
    EXPECT_LT(content->SizeDelta().x, 1030.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(content->SizeDelta(), glm::vec2(1030.0f, 1030.0f));
    big->Close();
    EXPECT_FALSE(big->gameObject().ActiveSelf());
}

}  // namespace
