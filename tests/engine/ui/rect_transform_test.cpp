/*
 * Checks the geometry of UI rectangles against numbers worked out by hand: how anchors, pivot,
 * offsets and size combine, how edits to the Transform flow back, how screen points map into a
 * rectangle, and how the root canvas follows the screen. The fixture centres a 400 x 300 parent on
 * a 1080 x 1920 canvas, and the tests hang children under it. No test here runs a frame: a getter
 * must give up-to-date geometry straight after a setter, even when the change was made to an
 * ancestor.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::Rect;
using engine::ui::RectTransformUtility;
using uitest::GameObject;
using uitest::RectTransform;

constexpr float kEps = 1e-3f;

// Failures are reported at these lines, not at the caller's, so the label in `what` is what tells
// one check or table row from another.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// At scale 1 a canvas unit is one pixel, and the parent's centre is the screen point (540, 960),
// from which the expected world figures are counted.
class RectLayout : public uitest::UiTest {
protected:
    RectLayout() {
        canvas = MakeCanvas();
        parent = MakeRect("Parent", &canvas->gameObject(), {400, 300});
    }
    Canvas* canvas;
    RectTransform* parent;
};

// One row of the table below: the inputs for a child, then the results expected from them.
struct AnchorCase {
    const char* name;
    // The position is the pivot's distance from the anchor point. The size delta is added to the
    // span between the anchors, so it is the plain size when both anchors coincide and is negative
    // for a stretched child with margins.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect rect;            // in the child's space
    glm::vec2 local;      // local position in the parent
    glm::vec2 worldMin;   // bottom-left corner on the screen
    glm::vec2 worldMax;   // top-right corner
};

// Takes the stretched row as an example: 400 - 20 = 380 wide and 300 - 20 = 280 high, with a
// centred pivot, so the rect starts at (-190, -140) and the left edge lies at 340 + 10 = 350. In
// the top-left row the anchor is (-200, 150) in the parent, and adding (5, -5) gives the local
// position (-195, 145). Where the anchors are apart, the pivot picks the reference point between
// them: with pivot x = 1 it is the right edge, local x = 200.
TEST_F(RectLayout, AnchorsPivotAndSizeGiveRectLocalPositionAndCorners) {
    // The parent is 400 x 300 centred on the 1080 x 1920 screen: it spans
    // x 340..740 and y 810..1110.
    const AnchorCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20},
         {500, 955}, {600, 1005}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -140, 380, 280}, {0, 0},
         {350, 820}, {730, 1100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}, {0, -40, 50, 40}, {-195, 145}, {345, 1065},
         {395, 1105}},
        {"stretched across, pivot bottom-right", {0, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}, {-100, 60}, {-300, 0, 300, 60},
         {200, 0}, {440, 960}, {740, 1020}},
        {"bottom edge, pivot centre", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 30}, {0, 20}, {-200, -10, 400, 20}, {0, -120},
         {340, 830}, {740, 850}},
    };
    for (const AnchorCase& c : cases) {
        // The size delta is given here, before the anchors and pivot, and is not set again, so the
        // table also relies on those setters leaving it alone.
        RectTransform* child = MakeRect(c.name, &parent->gameObject(), c.sizeDelta);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        const Rect r = child->GetRect();
        EXPECT_NEAR(r.x, c.rect.x, kEps) << c.name;
        EXPECT_NEAR(r.y, c.rect.y, kEps) << c.name;
        EXPECT_NEAR(r.width, c.rect.width, kEps) << c.name;
        EXPECT_NEAR(r.height, c.rect.height, kEps) << c.name;
        const glm::vec3 local = child->transform().LocalPosition();
        ExpectVec({local.x, local.y}, c.local, c.name);
        // Corners run clockwise from the bottom left: bottom-left, top-left, top-right,
        // bottom-right.
        const auto corners = child->WorldCorners();
        ExpectVec({corners[0].x, corners[0].y}, c.worldMin, c.name);
        ExpectVec({corners[2].x, corners[2].y}, c.worldMax, c.name);
        ExpectVec({corners[1].x, corners[1].y}, {c.worldMin.x, c.worldMax.y}, c.name);  // top-left
        ExpectVec({corners[3].x, corners[3].y}, {c.worldMax.x, c.worldMin.y}, c.name);  // bottom-right
        // Reading the corners and the local position must not have disturbed the value that was
        // set.
        ExpectVec(child->AnchoredPosition(), c.position, c.name);
    }
}

TEST_F(RectLayout, OffsetsMoveTheCornersRelativeToTheAnchors) {
    RectTransform* child = MakeRect("child", &parent->gameObject(), {0, 0});
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectVec(child->OffsetMin(), {10, 20}, "offset min");
    ExpectVec(child->OffsetMax(), {-30, -40}, "offset max");
    // The size delta is offset max minus offset min: -30 - 10 = -40 and -40 - 20 = -60.
    ExpectVec(child->SizeDelta(), {-40, -60}, "size delta");
    const auto corners = child->WorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {350, 830}, "bottom-left");
    // Offsets count from the parent's corners: 740 - 30 = 710 and 1110 - 40 = 1070.
    ExpectVec({corners[2].x, corners[2].y}, {710, 1070}, "top-right");
}

TEST_F(RectLayout, ReadingAfterAParentChangesSizeGivesTheNewGeometryAtOnce) {
    RectTransform* stretched = MakeRect("stretched", &parent->gameObject(), {-20, -20});
    stretched->SetAnchors({0, 0}, {1, 1});
    RectTransform* corner = MakeRect("corner", &parent->gameObject(), {50, 50});
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({0, 0});
    // A second stretched level, which shows that a size change travels further down than the
    // direct children.
    RectTransform* grandchild = MakeRect("grandchild", &stretched->gameObject(), {0, 0});
    grandchild->SetAnchors({0, 0}, {1, 1});

    parent->SetSizeDelta({600, 500});
    EXPECT_NEAR(stretched->GetRect().width, 580, kEps);
    // 500 - 20 = 480 for the stretched child, passed on in full to the grandchild.
    EXPECT_NEAR(grandchild->GetRect().height, 480, kEps);
    // Pushed into the Transforms too, for code that reads only those.
    EXPECT_NEAR(corner->transform().Position().x, 540 - 300, kEps);
    EXPECT_NEAR(corner->transform().Position().y, 960 + 250, kEps);
    ExpectVec(corner->AnchoredPosition(), {0, 0}, "anchored position kept");
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* child = MakeRect("child", &parent->gameObject(), {50, 50}, {10, 10});
    const glm::vec3 local = child->transform().LocalPosition();
    child->transform().SetLocalPosition(local + glm::vec3(5, 7, 3));
    // The anchored position takes up the same shift: 10 + 5 and 10 + 7. The z part is kept as well
    // and shows in the 3D variant.
    ExpectVec(child->AnchoredPosition(), {15, 17}, "after a local move");
    EXPECT_NEAR(child->AnchoredPosition3D().z, 3, kEps);
    child->transform().SetPosition({100, 200, 0});
    const glm::vec3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 100, kEps);
    // The child is anchored to the parent's centre, so its anchored position is the world point
    // minus (540, 960).
    ExpectVec(child->AnchoredPosition(), {100 - 540.0f, 200 - 960.0f}, "after a world move");
}

TEST_F(RectLayout, ReparentingKeepsTheWorldPositionAndTakesTheNewAnchors) {
    RectTransform* other = MakeRect("other", &canvas->gameObject(), {200, 200}, {-300, 0});
    RectTransform* child = MakeRect("child", &parent->gameObject(), {50, 50}, {20, 0});
    const glm::vec3 before = child->transform().Position();
    // The true argument asks to keep the world position, so the anchored position has to change
    // instead.
    child->transform().SetParent(&other->transform(), true);
    const glm::vec3 after = child->transform().Position();
    EXPECT_NEAR(after.x, before.x, kEps);
    EXPECT_NEAR(after.y, before.y, kEps);
    // The child stays at x = 560 while its new parent is centred at 540 - 300 = 240, which leaves
    // 320.
    ExpectVec(child->AnchoredPosition(), {20 + 300, 0}, "relative to the new parent");
    EXPECT_EQ(child->ParentRect(), other);
}

TEST_F(RectLayout, SizeWithCurrentAnchorsAndInsetFromEdges) {
    RectTransform* child = MakeRect("child", &parent->gameObject(), {0, 0});
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child->GetRect().width, 100, kEps);
    // The anchors span the parent's 400 units, so a width of 100 needs a size delta of 100 - 400 =
    // -300.
    EXPECT_NEAR(child->SizeDelta().x, -300, kEps);

    RectTransform* edge = MakeRect("edge", &parent->gameObject(), {0, 0});
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 80);
    // Each call settles one axis and must leave the other as it was, since the corners below check
    // both together.
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 40);
    const auto corners = edge->WorldCorners();
    ExpectVec({corners[2].x, corners[2].y}, {740 - 10, 1110 - 5}, "top-right");
    // Inset plus size gives the far side: 10 + 80 = 90 from the right edge and 5 + 40 = 45 from
    // the top.
    ExpectVec({corners[0].x, corners[0].y}, {740 - 90, 1110 - 45}, "bottom-left");
}

TEST_F(RectLayout, ScreenPointToLocalPointWithoutCameraFollowsRotationAndScale) {
    RectTransform* child = MakeRect("child", &parent->gameObject(), {100, 100}, {0, 0});
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, {545, 970});
    ASSERT_TRUE(local.has_value());
    ExpectVec(*local, {5, 10}, "plain");
    // The child covers x 490 to 590 and y 910 to 1010, so this point is one unit inside the corner
    // and the next is two units past the right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*child, {589, 1009}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child, {592, 960}));

    // The parent is turned and scaled, not the child, so the conversion has to undo the whole
    // chain above the rectangle.
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, {540, 980});
    ASSERT_TRUE(local.has_value());
    // 20 px up on the screen is 10 units along the turned parent's x (it points up).
    ExpectVec(*local, {10, 0}, "rotated and scaled");

    // A rectangle turned edge-on to the screen is never met by the ray.
    child->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, {540, 960}).has_value());
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child, {540, 960}));
}

TEST_F(RectLayout, ScreenPointToLocalPointThroughACamera) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Straight in front of the canvas centre, 1000 units from its plane, so the middle of the
    // screen maps to the child's own origin.
    cameraObject->transform().SetPosition({540, 960, -1000});
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(5000);
    RectTransform* child = MakeRect("child", &parent->gameObject(), {100, 100}, {0, 0});

    auto centre = RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, {540, 960}, camera);
    ASSERT_TRUE(centre.has_value());
    ExpectVec(*centre, {0, 0}, "screen centre");
    // At 1000 units a 60 degree view spans 2 * 1000 * tan(30) units over 1920 pixels.
    const float unitsPerPixel = 2.0f * 1000.0f * std::tan(glm::radians(30.0f)) / 1920.0f;
    auto right = RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, {640, 960}, camera);
    ASSERT_TRUE(right.has_value());
    // About 0.601 units per pixel, so 100 pixels make roughly 60 units. That is past the child's
    // edge at 50: the conversion works on the rectangle's whole plane and does not ask whether the
    // point is inside.
    EXPECT_NEAR(right->x, 100 * unitsPerPixel, 0.2f);
    EXPECT_NEAR(right->y, 0, 0.05f);
    // Goes back from the local point to the screen, so both directions are checked against each
    // other.
    const glm::vec2 back = RectTransformUtility::WorldToScreenPoint(camera, child->transform().TransformPoint(glm::vec3(*right, 0.0f)));
    EXPECT_NEAR(back.x, 640, 0.2f);  // the camera's own unprojection is good to a fraction of a pixel
    EXPECT_NEAR(back.y, 960, 0.05f);
}

TEST_F(RectLayout, RootCanvasCoversTheScreenDividedByItsScale) {
    RectTransform* root = canvas->GetRectTransform();
    ExpectVec(root->GetRect().Size(), {1080, 1920}, "scale 1");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});

    // A screen size and match settings, with the scale factor they should give for the 1080 x 1920
    // reference.
    struct ScalerCase {
        int width, height;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float scale;
    };
    // The scale comes from the ratios of screen to reference. For 2160 x 960 these are 2 across
    // and 0.5 down: Expand takes the smaller, Shrink the larger. A match of 0 follows the width
    // and 1 the height, as in 1080 / 1920 = 0.5625.
    const ScalerCase cases[] = {
        {540, 960, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f},
        {1080, 1080, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1080, 1080, 1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5625f},
        // Half way in log space: doubling the width and halving the height cancel.
        {2160, 960, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {2160, 960, 0.0f, CanvasScaler::ScreenMatchMode::Expand, 0.5f},
        {2160, 960, 0.0f, CanvasScaler::ScreenMatchMode::Shrink, 2.0f},
    };
    // One scaler serves all rows, so the mode and the match are set every time and no row inherits
    // them from the one before.
    for (const ScalerCase& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        // The rectangle follows on the next read, and still covers the screen.
        ExpectVec(root->GetRect().Size(), glm::vec2(c.width, c.height) / c.scale, "canvas size");
        // The canvas size is in scaled units, but world corners are in pixels, so they reach the
        // screen's edges at any scale.
        const auto corners = root->WorldCorners();
        ExpectVec({corners[0].x, corners[0].y}, {0, 0}, "screen bottom-left");
        ExpectVec({corners[2].x, corners[2].y}, {static_cast<float>(c.width), static_cast<float>(c.height)}, "top-right");
    }
    // A stretched child follows a screen change at its next read.
    RectTransform* full = MakeRect("full", &canvas->gameObject(), {0, 0});
    full->SetAnchors({0, 0}, {1, 1});
    engine::Screen::SetSize(1080, 2340);
    // The last row left Shrink in place, which would scale by 2340 / 1920 and keep the height at
    // 1920. Matching the width gives scale 1 and the full 2340.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(full->GetRect().height, 2340, kEps);
}

}  // namespace
