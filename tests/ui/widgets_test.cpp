/*
 * Tests the small behaviours attached to UI objects: the sliding switch, press effects on buttons,
 * the shaker, the tiled background, visibility that follows another object or the platform, and
 * the radial particle burst. Each test builds its objects under the scene's canvas, configures the
 * component in the AddComponentWith callback, then runs frames of a chosen length and reads
 * positions, colours and active flags. Many expected values depend on the exact number and length
 * of those frames, so changing a frame count usually means working the numbers out again.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/BackgroundTileController.h"
#include "src/ui/ButtonEffectComponent.h"
#include "src/ui/ObjectDependsOnEnother.h"
#include "src/ui/PlatformElement.h"
#include "src/ui/RadialParticlesScript.h"
#include "src/ui/Switcher.h"
#include "src/ui/UIExtents.h"
#include "src/ui/UIShaker.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

using engine::ui::RectTransform;

// Adds nothing to the scene fixture; it groups the tests that need just a canvas and frames.
class WidgetsTest : public UiSceneTest {};

// Green and grey are also the track colours the switch tests expect for on and off. Build does not
// set them, so they must match the Switcher's own defaults.
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kRed{1, 0, 0, 1};
// 1/32 s frames move the knob 62.5 units, exactly.
constexpr float kFrame = 1.0f / 32.0f;

// Holds a switch made of a track with a knob as its child. Each test calls Build first, since the
// pointers are null until then.
class SwitcherTest : public UiSceneTest {
protected:
    // Passing false creates the switch inactive, for the case where no slide can be watched.
    void Build(bool active = true) {
        m_object = engine::ui::CreateUiObject("switch", m_canvasObject, active);
        m_track = m_object->AddComponent<engine::ui::Image>();
        m_knob = RectTransform::Of(*engine::ui::CreateUiObject("knob", m_object));
        m_switch = m_object->AddComponentWith<Switcher>([this](Switcher& s) {
            s.m_pointer = m_knob;
            s.m_background = m_track;
        });
    }
    float KnobX() const { return m_knob->AnchoredPosition().x; }

    engine::GameObject* m_object = nullptr;
    engine::ui::Image* m_track = nullptr;
    RectTransform* m_knob = nullptr;
    Switcher* m_switch = nullptr;
};

TEST_F(SwitcherTest, FastUpdateSnapsKnobAndTrack) {
    Build();
    // The second argument asks for the fast form, so the result is checked without running a
    // frame.
    m_switch->UpdateState(true, true);
    EXPECT_TRUE(m_switch->Value());
    EXPECT_EQ(m_knob->AnchoredPosition(), glm::vec2(100, 0));
    EXPECT_EQ(m_track->GetColor(), kGreen);
    m_switch->UpdateState(false, true);
    EXPECT_EQ(m_knob->AnchoredPosition(), glm::vec2(-100, 0));
    EXPECT_EQ(m_track->GetColor(), kGrey);
}

TEST_F(SwitcherTest, SlideChangesTrackColourWhenKnobPassesCentre) {
    Build();
    m_switch->UpdateState(false, true);
    m_switch->UpdateState(true, false);
    EXPECT_TRUE(m_switch->Value());
    EXPECT_EQ(KnobX(), -100.0f);  // the first step moves nothing
    struct Step {
        float x;
        engine::Color track;
    };
    // Each frame adds 62.5: -100, -37.5, 25, 87.5, then 150 held at 100. The track is still grey
    // at 25, although the knob is past the centre, because the colour follows where the knob stood
    // before the step; it turns green one frame later. The repeated last entry shows that the knob
    // then stays put.
    const std::vector<Step> expected = {{-37.5f, kGrey}, {25.0f, kGrey}, {87.5f, kGreen}, {100.0f, kGreen}, {100.0f, kGreen}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Frames(1, kFrame);
        EXPECT_EQ(KnobX(), expected[i].x) << "frame " << i + 1;
        EXPECT_EQ(m_track->GetColor(), expected[i].track) << "frame " << i + 1;
    }
}

TEST_F(SwitcherTest, LongFramesStillSlideInCappedStepsAndEndExactly) {
    Build();
    m_switch->UpdateState(false, true);
    m_switch->UpdateState(true, false);
    // A 0.2 s frame counts as 0.05 s at most. Uncapped it would be 400 units, twice the whole
    // travel, and the knob would jump to the end in one frame.
    Frames(1, 0.2f);
    EXPECT_EQ(KnobX(), 0.0f);  // 0.05 s at 2000 units per second
    Frames(1, 0.2f);
    EXPECT_EQ(KnobX(), 100.0f);
    Frames(2, 0.2f);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_EQ(m_track->GetColor(), kGreen);
}

TEST_F(SwitcherTest, SameValueWithoutFastDoesNothingButFastStillSnaps) {
    Build();
    m_switch->UpdateState(true, true);
    // The centre and red belong to neither state, so any write by the switch would show.
    m_knob->SetAnchoredPosition({0, 0});
    m_track->SetColor(kRed);
    // The value is already true and the fast form is not asked for, so the call must not start a
    // slide or touch the colour.
    m_switch->UpdateState(true, false);
    Frames(5, kFrame);
    EXPECT_EQ(KnobX(), 0.0f);
    EXPECT_EQ(m_track->GetColor(), kRed);
    m_switch->UpdateState(true, true);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_EQ(m_track->GetColor(), kGreen);
}

TEST_F(SwitcherTest, SecondToggleStopsTheFirstSlideAndStartsFromTheKnob) {
    Build();
    m_switch->UpdateState(false, true);
    m_switch->UpdateState(true, false);
    Frames(2, kFrame);
    ASSERT_EQ(KnobX(), 25.0f);
    EXPECT_EQ(m_track->GetColor(), kGrey);
    // Reverses at 25. The new slide has to start there and not at the far end: 25 - 62.5 is -37.5,
    // and one more step lands exactly on -100.
    m_switch->UpdateState(false, false);
    EXPECT_FALSE(m_switch->Value());
    Frames(1, kFrame);
    EXPECT_EQ(KnobX(), -37.5f);
    Frames(1, kFrame);
    EXPECT_EQ(KnobX(), -100.0f);
    // Extra frames after the end: had the first slide survived, the knob would move right again
    // here.
    Frames(3, kFrame);
    EXPECT_EQ(KnobX(), -100.0f);  // the first slide no longer pulls it right
    EXPECT_EQ(m_track->GetColor(), kGrey);
}

TEST_F(SwitcherTest, SlideReversedBeforeCentreKeepsTrackColour) {
    Build();
    m_switch->UpdateState(true, true);
    m_switch->UpdateState(false, false);
    Frames(1, kFrame);
    // 100 - 62.5 leaves the knob right of the centre, so the track has had no reason to turn grey.
    ASSERT_EQ(KnobX(), 37.5f);
    m_switch->UpdateState(true, false);
    // One frame brings the knob back to 100; the other three would reveal a leftover slide to the
    // left.
    Frames(4, kFrame);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_EQ(m_track->GetColor(), kGreen);
}

TEST_F(SwitcherTest, SettingValueAloneChangesNothingOnScreen) {
    Build();
    m_switch->UpdateState(false, true);
    m_switch->SetValue(true);
    // Gives a slide time to show itself. SetValue stores the value alone; moving the knob and
    // colouring the track are left to UpdateState.
    Frames(3, kFrame);
    EXPECT_EQ(KnobX(), -100.0f);
    EXPECT_EQ(m_track->GetColor(), kGrey);
}

TEST_F(SwitcherTest, InactiveSwitchShowsTheStateAtOnce) {
    Build(false);
    // Asks for a slide, yet the end state must be there with no frame run, because an inactive
    // object gets no frames to slide in.
    m_switch->UpdateState(true, false);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_EQ(m_track->GetColor(), kGreen);
}

// Provides a button, graphics as its children and two sprites. Press and Release send pointer
// events to the button, so the effects are reached the way real input reaches them.
class ButtonEffectTest : public UiSceneTest {
protected:
    // Uses the canvas in the constructor, so the base class must have created it in its own
    // constructor; SetUp would run too late.
    ButtonEffectTest() {
        m_button = engine::ui::CreateUiObject("button", m_canvasObject);
        // The two sprites look the same but are separate objects, and the tests compare the
        // pointers.
        m_pressedSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
        m_normalSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    }
    engine::ui::Image* Graphic(const std::string& name) {
        return engine::ui::CreateUiObject(name, m_button)->AddComponent<engine::ui::Image>();
    }
    void Press() {
        engine::ui::PointerEventData data;
        // Goes through the handler interface on the button object, so the test does not depend on
        // which component answers.
        engine::ui::ExecuteEvents::Execute<engine::ui::IPointerDownHandler>(
            m_button, [&](engine::ui::IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    void Release() {
        engine::ui::PointerEventData data;
        engine::ui::ExecuteEvents::Execute<engine::ui::IPointerUpHandler>(
            m_button, [&](engine::ui::IPointerUpHandler& h) { h.OnPointerUp(data); });
    }

    engine::GameObject* m_button = nullptr;
    std::shared_ptr<engine::Sprite> m_pressedSprite, m_normalSprite;
};

TEST_F(ButtonEffectTest, PressAndReleaseApplyEveryKindOfEffect) {
    engine::ui::Image* sprite = Graphic("sprite");
    engine::ui::Image* colour = Graphic("colour");
    engine::ui::Image* hideOnPress = Graphic("onOff");
    engine::ui::Image* showOnPress = Graphic("offOn");
    showOnPress->gameObject().SetActive(false);
    engine::ui::Image* gone = Graphic("gone");
    // The destroyed graphic goes first in the list below, so the effect must step over it to reach
    // the four that follow.
    engine::Destroy(&gone->gameObject());
    auto* effects = m_button->AddComponentWith<ButtonEffectComponent>([&](ButtonEffectComponent& c) {
        // The order is graphic, kind, released colour, pressed colour, released sprite, pressed
        // sprite. Each kind uses its own fields and the rest stay empty.
        c.m_elements.push_back({gone, ButtonEffectType::Color, kGrey, kRed, nullptr, nullptr});
        c.m_elements.push_back({sprite, ButtonEffectType::Sprite, {}, {}, m_normalSprite, m_pressedSprite});
        c.m_elements.push_back({colour, ButtonEffectType::Color, kGrey, kRed, nullptr, nullptr});
        c.m_elements.push_back({hideOnPress, ButtonEffectType::OnOff, {}, {}, nullptr, nullptr});
        c.m_elements.push_back({showOnPress, ButtonEffectType::OffOn, {}, {}, nullptr, nullptr});
    });
    ASSERT_NE(effects, nullptr);
    Press();
    EXPECT_EQ(sprite->GetSprite(), m_pressedSprite);
    EXPECT_EQ(colour->GetColor(), kRed);
    EXPECT_FALSE(hideOnPress->gameObject().ActiveSelf());
    EXPECT_TRUE(showOnPress->gameObject().ActiveSelf());
    Release();
    EXPECT_EQ(sprite->GetSprite(), m_normalSprite);
    EXPECT_EQ(colour->GetColor(), kGrey);
    EXPECT_TRUE(hideOnPress->gameObject().ActiveSelf());
    EXPECT_FALSE(showOnPress->gameObject().ActiveSelf());
}

TEST_F(ButtonEffectTest, HighlightReleaseRestoresTheColourRememberedLast) {
    engine::ui::Image* first = Graphic("first");
    engine::ui::Image* second = Graphic("second");
    first->SetColor(kGrey);
    second->SetColor(kGreen);
    const engine::Color highlight{1, 1, 0, 1};
    m_button->AddComponentWith<ButtonEffectComponent>([&](ButtonEffectComponent& c) {
        // The released colour is left empty, because this kind puts back the colour it found on
        // the graphic when the press came.
        c.m_elements.push_back({first, ButtonEffectType::HighlightColor, {}, highlight, nullptr, nullptr});
        c.m_elements.push_back({second, ButtonEffectType::HighlightColor, {}, highlight, nullptr, nullptr});
    });
    Press();
    EXPECT_EQ(first->GetColor(), highlight);
    EXPECT_EQ(second->GetColor(), highlight);
    Release();
    // One remembered colour serves the component: both take the second's.
    EXPECT_EQ(first->GetColor(), kGreen);
    EXPECT_EQ(second->GetColor(), kGreen);
}

TEST_F(ButtonEffectTest, DisabledComponentChangesNothing) {
    engine::ui::Image* colour = Graphic("colour");
    colour->SetColor(kGreen);
    auto* effects = m_button->AddComponentWith<ButtonEffectComponent>([&](ButtonEffectComponent& c) {
        c.m_elements.push_back({colour, ButtonEffectType::Color, kGrey, kRed, nullptr, nullptr});
    });
    // The graphic starts green, which is neither of the element's colours, so a press or a release
    // that got through would show.
    effects->SetEnabled(false);
    Press();
    effects->ButtonDownHandler();  // a direct call (a bound event) too
    EXPECT_EQ(colour->GetColor(), kGreen);
    effects->ButtonUpHandler();
    EXPECT_EQ(colour->GetColor(), kGreen);
}

TEST(UIExtentsTest, IsDarkByLuma) {
    struct Case {
        engine::Color color;
        bool dark;
    };
    // Luma is 0.299 red + 0.587 green + 0.114 blue, and darkness is 1 minus that. A darkness of
    // exactly 0.5 still counts as dark, so 0.5 grey is dark and 0.51 grey is not.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, false},
        {{0, 0, 0, 1}, true},
        {{0.5f, 0.5f, 0.5f, 1}, true},  // darkness exactly 0.5
        {{0.51f, 0.51f, 0.51f, 1}, false},
        {{0, 1, 0, 1}, false},           // green: luma 0.587
        {{1, 0, 0, 1}, true},            // red: luma 0.299
        {{0, 0, 1, 1}, true},            // blue: luma 0.114
        {{1, 1, 0, 1}, false},           // yellow: luma 0.886
        {{0, 0, 0, 0}, true},            // alpha is ignored
        {{1, 1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIExtents::IsDark(c.color), c.dark) << c.color.r << ", " << c.color.g << ", " << c.color.b;
    }
}

TEST_F(WidgetsTest, SetAlphaKeepsTheColour) {
    auto* image = engine::ui::CreateUiObject("image", m_canvasObject)->AddComponent<engine::ui::Image>();
    image->SetColor({0.25f, 0.5f, 0.75f, 1});
    UIExtents::SetAlpha(image, 0.3f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.25f, 0.5f, 0.75f, 0.3f));
    UIExtents::SetAlpha(nullptr, 0.3f);  // no graphic: nothing
}

TEST_F(WidgetsTest, ShakerJigglesAroundTheOriginAndPauseRestsIt) {
    engine::GameObject* object = engine::ui::CreateUiObject("shaker", m_canvasObject);
    // A tilt of 10 degrees keeps the origin distinct from the identity rotation that Pause sets
    // below.
    const glm::quat origin = engine::QuaternionFromEuler({0, 0, 10});
    object->transform().SetLocalRotation(origin);
    auto* shaker = object->AddComponent<UIShaker>();
    Frames(1);
    EXPECT_EQ(shaker->originRotation, origin);
    // Each frame takes 0.002 off a starting intensity of 0.4, whatever the frame's length.
    EXPECT_NEAR(shaker->temp_shake_intensity, 0.4f - 0.002f, 1e-6f);
    EXPECT_NE(object->transform().LocalRotation(), origin);
    Frames(10);
    // Eleven frames so far, so about 0.378. The tolerance is wider than above because rounding
    // adds up over the subtractions.
    EXPECT_NEAR(shaker->temp_shake_intensity, 0.4f - 11 * 0.002f, 1e-5f);
    // Each component moves at most 0.2 * 0.4 before normalising.
    const glm::quat q = object->transform().LocalRotation();
    // Four components of at most 0.08 each give a length of at most 0.16, so 0.4 leaves room for
    // the normalising.
    EXPECT_LT(glm::length(glm::vec4(q.x, q.y, q.z, q.w) - glm::vec4(origin.x, origin.y, origin.z, origin.w)), 0.4f);
    // The cycle ends after about 200 frames and a new one starts.
    Frames(190);
    // That makes 201 frames, and 0.4 / 0.002 is 200. Without a new cycle the intensity would be
    // near 0 by now.
    EXPECT_GT(shaker->temp_shake_intensity, 0.3f);

    shaker->Pause();
    // Pause rests the object on the identity rotation, not on the tilted origin, and the frames
    // that follow must leave it there.
    EXPECT_EQ(object->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    Frames(3);
    EXPECT_EQ(object->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(shaker->temp_shake_intensity, 0.0f);
    shaker->Resume();
    // Resume restores the full intensity at once; the rotation moves only with the next frame.
    EXPECT_EQ(shaker->temp_shake_intensity, 0.4f);
    Frames(1);
    EXPECT_NE(object->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(WidgetsTest, TiledBackgroundKeepsItsTileSize) {
    engine::GameObject* object = engine::ui::CreateUiObject("background", m_canvasObject);
    auto* image = object->AddComponent<engine::ui::Image>();
    RectTransform::Of(*object)->SetSizeDelta({1024, 512});
    auto* tiles = object->AddComponent<BackgroundTileController>();
    ASSERT_NE(tiles->TileMaterial(), nullptr);
    // The controller puts its own material on the image, so the scale set below reaches what is
    // drawn.
    EXPECT_EQ(image->GetMaterial(), tiles->TileMaterial());
    Frames(1);
    // The scale is the size divided by 512: 1024 x 512 gives 2 and 1, and 256 x 1536 gives 0.5 and
    // 3. It is brought up to date in a frame, hence the Frames call after each resize.
    EXPECT_EQ(tiles->TileMaterial()->mainTextureScale(), glm::vec2(2, 1));
    RectTransform::Of(*object)->SetSizeDelta({256, 1536});
    Frames(1);
    EXPECT_EQ(tiles->TileMaterial()->mainTextureScale(), glm::vec2(0.5f, 3));
}

TEST_F(WidgetsTest, DependentObjectFollowsTheWatchedComponent) {
    engine::GameObject* content = engine::ui::CreateUiObject("content", m_canvasObject);
    content->SetActive(false);  // as the scene has it
    engine::GameObject* target = engine::ui::CreateUiObject("target", m_canvasObject);
    auto* watched = target->AddComponent<engine::ui::Image>();
    // A third object carries the component, so it keeps getting frames while the content or the
    // target is inactive.
    engine::GameObject* holder = engine::ui::CreateUiObject("holder", m_canvasObject);
    holder->AddComponentWith<ObjectDependsOnEnother>([&](ObjectDependsOnEnother& d) {
        d.m_content = content;
        d.m_targetObject = watched;
    });
    Frames(2);
    EXPECT_FALSE(content->ActiveSelf());  // active target on the first frame: left as it was
    // Disabling the component counts as the target going away even though its object stays active.
    // The content was hidden already, so the change shows when it is enabled again.
    watched->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(content->ActiveSelf());
    watched->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(content->ActiveSelf());
    // Deactivating the whole object hides the content too, with the watched component itself still
    // enabled.
    target->SetActive(false);
    Frames(1);
    EXPECT_FALSE(content->ActiveSelf());
    // The watched component goes with its object, and the frames after that must cope with the
    // missing target and keep the content hidden.
    engine::Destroy(target);
    Frames(2);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(WidgetsTest, PlatformElementKeepsObjectsOnlyOnListedPlatforms) {
    engine::GameObject* shown = engine::ui::CreateUiObject("shown", m_canvasObject, false);
    engine::GameObject* here = engine::ui::CreateUiObject("here", m_canvasObject);
    here->AddComponentWith<PlatformElement>([&](PlatformElement& p) {
        // With a target set, that object is switched on for a listed platform. The test expects to
        // run where the platform is called "Linux".
        p.target = shown;
        p.platforms = {"Android", "Linux"};
    });
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(here->ActiveSelf());
    engine::GameObject* elsewhere = engine::ui::CreateUiObject("elsewhere", m_canvasObject);
    // No target here, so the component acts on its own object. The result is checked without a
    // frame, so it has to be applied as the component is added.
    elsewhere->AddComponentWith<PlatformElement>([](PlatformElement& p) { p.platforms = {"Android"}; });
    EXPECT_FALSE(elsewhere->ActiveSelf());
}

TEST_F(WidgetsTest, RadialBurstOpensARingFadesAndRepeats) {
    engine::GameObject* object = engine::ui::CreateUiObject("burst", m_canvasObject);
    auto* system = object->AddComponent<engine::ui::ParticleSystem>();
    // Stopped, cleared of particles and set to emit none, so the count of 4 below comes from the
    // script alone.
    system->Stop(true);
    system->SetEmissionRate(0);
    auto* burst = object->AddComponentWith<RadialParticlesScript>([](RadialParticlesScript& r) {
        r.numParticles = 4;
        r.maxRadius = 2;
        r.processLifetime = 1;
        r.loops = 2;
    });
    Frames(1, 0.1f);
    // The first frame prepares the burst and hides the object, so the degrees start counting only
    // after SetActive(true).
    EXPECT_FALSE(object->ActiveSelf());  // waits for something to show it
    EXPECT_EQ(burst->currLoop, 2);
    // A burst sweeps 90 degrees over its lifetime of 1 s, so the rate is 90 degrees per second.
    EXPECT_EQ(burst->curveRate, 90.0f);
    object->SetActive(true);
    // Five frames of 0.1 s at 90 degrees per second make 45, where the radius has reached
    // maxRadius.
    Frames(5, 0.1f);  // 45 degrees: the ring is open
    EXPECT_NEAR(burst->currDegrees, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(burst->currRadius, 2.0f);
    std::vector<engine::ui::Particle> particles;
    ASSERT_EQ(system->GetParticles(particles), 4);
    // Four particles stand 90 degrees apart, so number 1 is straight up at (0, 2). The tolerance
    // covers a cosine that is not quite 0.
    EXPECT_NEAR(particles[1].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(particles[1].position.y, 2.0f, 1e-5f);
    Frames(6, 0.1f);  // past 90 degrees: the second burst starts
    EXPECT_TRUE(object->ActiveSelf());
    // One of the two loops is used up, and the degrees start again from exactly 0 in the frame
    // that passes the end.
    EXPECT_EQ(burst->currLoop, 1);
    EXPECT_EQ(burst->currDegrees, 0.0f);
    // Eleven more frames take the second burst past 90 degrees. No loop is left, so the object
    // hides itself again.
    Frames(11, 0.1f);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace tesselka::testing
