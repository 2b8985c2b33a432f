// The layer receiver records the cells that taps and brush strokes hit on
// a textured quad, and the two-finger tracker measures fingers 0 and 1.
// Screen 1080 x 1920; the main camera shows 2 world units of height, so a
// pixel is 1/960 world unit and the screen centre is the world origin.

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PointerInput.h"
#include "src/workbook2d/ImageLayersManager.h"
#include "src/workbook2d/MultiTouchModule.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/workbook2d/WorkbookViewFixture.h"

namespace {

using engine::Input;
using State = tesselka::ImageLayersManager::TapState;
using tesselka::BrushType;

class ImageLayersTest : public viewtest::WorkbookView<> {
protected:
    ImageLayersTest() {
        tesselka::WorkbookModel::Init();
        engine::ui::PointerInput::Clear();
        camera->gameObject().SetTag("MainCamera");
        // The size is half the visible height, so 1920 pixels cover 2 world units, 960 pixels to a
        // unit.
        camera->SetOrthographicSize(1.0f);
        // A layer of 8 x 4 cells on a quad spanning -1..1, scaled to
        // -0.5..0.5 by -0.25..0.25.
        engine::GameObject* layer = engine::GameObject::Create("Layer");
        layer->transform().SetLocalScale({0.5f, 0.25f, 1.0f});
        // The size is in the layer's own units: 2 x 2 covers the whole quad and comes to 1 x 0.5
        // in the world after scaling.
        layer->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.01f});
        auto material = std::make_shared<engine::Material>("Custom/AlphaBaseShader");
        // The texture's size gives the cell grid. Eight cells over 1 world unit, or 960 pixels,
        // make a cell 120 pixels wide; four over 480 pixels make it as high.
        material->SetMainTexture(std::make_shared<engine::Texture2D>(8, 4));
        layer->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));

        engine::GameObject* area = HitArea("LayersArea");
        layers = area->AddComponentWith<tesselka::ImageLayersManager>(
            [this](tesselka::ImageLayersManager& m) { m.m_loupe = loupe; });
        Frame();
    }
    ~ImageLayersTest() override {
        // Pointer state and the model are static and outlive the fixture, so both are dropped here
        // to keep one test's fingers and tap count out of the next.
        engine::ui::PointerInput::Clear();
        tesselka::WorkbookModel::ResetForTesting();
    }

    void Frame() { Frames(1, 0.01f); }
    // Rounds, because a float quotient such as 0.6 / 0.01 may fall just under the whole number and
    // a plain cast would then lose a frame.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.01f)), 0.01f); }
    BrushType Brush() { return tesselka::WorkbookModel::Instance()->ColorizationModeModel().CurrentSpaceType(); }
    int Taps() { return tesselka::WorkbookModel::Instance()->TutorialModel().ImageClickCounter(); }

    tesselka::ImageLayersManager* layers = nullptr;
};

TEST_F(ImageLayersTest, ATapRecordsTheCellUnderIt) {
    EXPECT_EQ(tesselka::ImageLayersManager::Instance(), layers);
    // World (0.25, 0.125): halfway from the layer's centre to its right
    // and top edges.
    Input::QueueTouchDown(0, {540.0f + 240.0f, 960.0f + 120.0f});
    // Queued events take effect in the next frame. Press and lift get a frame each so that the
    // Down state between them can be read.
    Frame();
    EXPECT_EQ(layers->CurrentTapState(), State::Down);
    Input::QueueTouchUp(0, {540.0f + 240.0f, 960.0f + 120.0f});
    Frame();
    ASSERT_EQ(layers->ClickedPixels().size(), 1u);
    // x = 0.25 lies 0.75 of the way across -0.5..0.5, and 0.75 * 8 = 6; y = 0.125 lies 0.75 of the
    // way up -0.25..0.25, and 0.75 * 4 = 3.
    EXPECT_FLOAT_EQ(layers->ClickedPixels()[0].x, 6.0f);
    EXPECT_FLOAT_EQ(layers->ClickedPixels()[0].y, 3.0f);
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(layers->CurrentTapState(), State::None);

    // Beside the layer nothing is hit and nothing recorded.
    Input::QueueTouchDown(0, {540.0f, 960.0f + 700.0f});
    Frame();
    Input::QueueTouchUp(0, {540.0f, 960.0f + 700.0f});
    Frame();
    // The first tap's entry is gone too: the list holds the latest gesture only, while the tap
    // counter keeps its total.
    EXPECT_TRUE(layers->ClickedPixels().empty());
    EXPECT_EQ(Taps(), 1);
}

TEST_F(ImageLayersTest, AHoldOfMoreThanSevenTenthsBrushesAndItsStrokeRecordsEveryPixel) {
    Input::QueueTouchDown(0, {540.0f, 960.0f});
    Frame();
    Wait(0.6f);
    EXPECT_EQ(layers->CurrentTapState(), State::Down);
    EXPECT_EQ(Brush(), BrushType::Singular);
    // Brings the hold to about 0.75 s, past the limit that 0.6 s stayed under.
    Wait(0.15f);
    EXPECT_EQ(layers->CurrentTapState(), State::BrushMode);
    EXPECT_EQ(Brush(), BrushType::Plural);
    EXPECT_TRUE(loupe->gameObject().ActiveSelf());
    EXPECT_TRUE(layers->Drag());

    // 20 pixels right: 19 samples between and the end.
    Input::QueueTouchMove(0, {560.0f, 960.0f});
    Frame();
    // Entering brush mode recorded nothing, so the starting point is not among these 20.
    EXPECT_EQ(layers->ClickedPixels().size(), 20u);
    // Lifting at the stroke's end records that point once more, which makes 21.
    Input::QueueTouchUp(0, {560.0f, 960.0f});
    Frame();
    ASSERT_EQ(layers->ClickedPixels().size(), 21u);
    // A pixel is 1/960 world unit, 8 / 960 of a cell across.
    EXPECT_NEAR(layers->ClickedPixels()[0].x, 4.0f + 1.0f * 8.0f / 960.0f, 1e-4f);
    // Entries are not merged by cell: 20 pixels are only a sixth of a cell, so all 21 lie between
    // 4.008 and 4.167, inside cell 4.
    EXPECT_NEAR(layers->ClickedPixels()[19].x, 4.0f + 20.0f * 8.0f / 960.0f, 1e-4f);
    EXPECT_NEAR(layers->ClickedPixels()[20].x, 4.0f + 20.0f * 8.0f / 960.0f, 1e-4f);
    // The counter rises with each recorded pixel, not once per gesture.
    EXPECT_EQ(Taps(), 21);
    EXPECT_EQ(Brush(), BrushType::Singular);
    EXPECT_FALSE(loupe->gameObject().ActiveSelf());
    EXPECT_EQ(layers->CurrentTapState(), State::None);
}

TEST_F(ImageLayersTest, PluralBrushesAtOnceAndTwoFingersAreMultitouch) {
    // With Plural already chosen the hold time is skipped, and the first frame of the press
    // brushes.
    tesselka::WorkbookModel::Instance()->ColorizationModeModel().SetCurrentSpaceType(BrushType::Plural);
    Input::QueueTouchDown(0, {540.0f, 960.0f});
    Frame();
    EXPECT_EQ(layers->CurrentTapState(), State::BrushMode);
    Input::QueueTouchDown(1, {700.0f, 960.0f});
    Frame();
    EXPECT_EQ(layers->CurrentTapState(), State::Multitouch);
    Input::QueueTouchUp(1, {700.0f, 960.0f});
    Frame();
    EXPECT_EQ(layers->CurrentTapState(), State::None);  // the lifted finger's up
    Input::QueueTouchUp(0, {540.0f, 960.0f});
    Frame();
    EXPECT_EQ(layers->CurrentTapState(), State::None);
}

class MultiTouchTest : public testsupport::RuntimeTest {
protected:
    // Queued touches need the input installed on this test's runtime; the destructor undoes it,
    // since the input is static.
    MultiTouchTest() { Input::Install(Rt()); }
    ~MultiTouchTest() override { Input::Reset(); }
};

TEST_F(MultiTouchTest, MeasuresFingersZeroAndOneNowAndAFrameAgo) {
    auto* module = engine::GameObject::Create("MultiTouch")->AddComponent<tesselka::MultiTouchModule>();
    Input::QueueTouchDown(0, {100.0f, 100.0f});
    Frames(1);
    EXPECT_FALSE(module->HasTwoFingers());
    // Finger 2 is not one of the two.
    Input::QueueTouchDown(2, {900.0f, 900.0f});
    // Queued after finger 2, so a pair picked by order of arrival would be 0 and 2, about 1131
    // pixels apart instead of 500.
    Input::QueueTouchDown(1, {400.0f, 500.0f});
    Frames(1);
    ASSERT_TRUE(module->HasTwoFingers());
    EXPECT_FLOAT_EQ(module->CurrentDistance(), 500.0f);
    // Finger 1 has no position from a frame ago, so the previous distance equals the current one
    // and a zoom ratio would start at 1.
    EXPECT_FLOAT_EQ(module->PreviousDistance(), 500.0f);
    Input::QueueTouchMove(1, {700.0f, 900.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(module->CurrentDistance(), 1000.0f);
    EXPECT_FLOAT_EQ(module->PreviousDistance(), 500.0f);
    // Finger 1 stays at (700, 900), so moving finger 0 alone brings the distance back to 500 while
    // the 1000 of the last frame becomes the previous one.
    Input::QueueTouchMove(0, {400.0f, 500.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(module->CurrentDistance(), 500.0f);
    EXPECT_FLOAT_EQ(module->PreviousDistance(), 1000.0f);
}

}  // namespace
