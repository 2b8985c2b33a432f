// The frame's UI draw list names textures and materials by bare pointer.
// When the UI that filled it goes away (its last canvas, or its runtime),
// what it named is freed soon after; the list must not keep naming it,
// or the next frame (of this runtime or a new one) draws freed memory.

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Texture2D;

const engine::UiDrawList& DrawList() { return engine::CurrentUiDrawList(); }

bool ListNames(const Texture2D* texture) {
    for (const engine::UiDrawCommand& c : DrawList().commands) {
        if (c.texture == texture) return true;
    }
    return false;
}

class DrawListLifetime : public uitest::UiTest {
protected:
    // A canvas drawing a texture that only the picture holds.
    std::weak_ptr<Texture2D> MakePicture(engine::GameObject*& canvasObject) {
        canvasObject = &MakeCanvas()->gameObject();
        auto texture = std::make_shared<Texture2D>(8, 8);
        auto* raw = MakeRect("picture", canvasObject, {40, 40})->gameObject().AddComponent<engine::ui::RawImage>();
        raw->SetTexture(texture);
        return texture;
    }
};

TEST_F(DrawListLifetime, TheLastCanvasDestroyedLeavesNothingToDraw) {
    engine::GameObject* canvas = nullptr;
    const std::weak_ptr<Texture2D> texture = MakePicture(canvas);
    Frames(1);
    ASSERT_TRUE(ListNames(texture.lock().get()));

    const Texture2D* drawn = texture.lock().get();
    engine::Destroy(canvas);
    Frames(2);
    ASSERT_TRUE(texture.expired());
    EXPECT_FALSE(ListNames(drawn));
    EXPECT_TRUE(DrawList().commands.empty());
}

TEST_F(DrawListLifetime, TheLastCanvasHiddenLeavesNothingToDraw) {
    engine::GameObject* canvas = nullptr;
    const std::weak_ptr<Texture2D> texture = MakePicture(canvas);
    Frames(1);
    ASSERT_FALSE(DrawList().commands.empty());

    canvas->SetActive(false);
    Frames(1);
    EXPECT_TRUE(DrawList().commands.empty());
}

TEST_F(DrawListLifetime, ARuntimeThatIsGoneLeavesNothingToDraw) {
    const Texture2D* drawn = nullptr;
    std::weak_ptr<Texture2D> texture;
    {
        // A second runtime, as a process that opens a scene again builds one.
        engine::Runtime inner;
        engine::GameObject* canvas = nullptr;
        texture = MakePicture(canvas);
        drawn = texture.lock().get();
        inner.StepFrames(1);
        ASSERT_TRUE(ListNames(drawn));
    }
    ASSERT_TRUE(texture.expired());
    EXPECT_FALSE(ListNames(drawn));
    EXPECT_TRUE(DrawList().commands.empty());
}

}  // namespace
