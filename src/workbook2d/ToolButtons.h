#pragma once
// The tool buttons of the 2D workbook: lasso, bomb, bulb (highlight) and
// the brush-type switch. Each reads and writes the visit's models
// (WorkbookModel) and the stored settings; none keeps state of its own
// beyond what it shows. The tools are unlimited, so the count texts and
// the plus control stay hidden.

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tesselka {

class ColorizationModeModel;
class SpecBoostersModel;
class WorkbookModel;

// Keeps a stored tool count topped up to this on every lasso click.
inline constexpr int kLassoClickStock = 5;
// A developer's click adds this many tools.
inline constexpr int kCheatTools = 5;

// What the lasso and bomb buttons share: the model they follow, the
// pointer shown while their mode is on and the hidden count and plus.
class BoosterButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_activePointer;
    engine::Ref<engine::GameObject> m_plus;

    void Start() override;
    void OnDestroy() override;

    virtual void Click() = 0;
    virtual void CheatButtonClick() = 0;

protected:
    virtual bool ModeOn(const SpecBoostersModel& model) const = 0;
    virtual engine::ui::Text* CountField() const = 0;
    // The mode event this button follows.
    virtual int SubscribeMode(SpecBoostersModel& model, std::function<void()> handler) = 0;
    virtual void UnsubscribeMode(SpecBoostersModel& model, int token) = 0;
    // The visit's model; none outside a visit (logged once).
    SpecBoostersModel* Model() const;

private:
    void ModeHandler();
    void CountHandler();

    WorkbookModel* m_subscribedTo = nullptr;
    int m_modeToken = 0;
    int m_stateToken = 0;
};

class LassoButton : public BoosterButton {
public:
    engine::Ref<engine::ui::Text> m_lassosCountField;
    engine::Ref<engine::ui::Text> m_lassosCountFieldCopy;  // never touched; hidden with the count

    // Tops the stored count up to five, then toggles lasso mode (on turns
    // bomb mode off).
    void Click() override;
    // Five lassos more in the stored count.
    void CheatButtonClick() override;

protected:
    bool ModeOn(const SpecBoostersModel& model) const override;
    engine::ui::Text* CountField() const override;
    int SubscribeMode(SpecBoostersModel& model, std::function<void()> handler) override;
    void UnsubscribeMode(SpecBoostersModel& model, int token) override;
};

class BombButton : public BoosterButton {
public:
    engine::Ref<engine::ui::Text> m_bombsCountField;
    engine::Ref<engine::ui::Text> m_bombsCountFieldCopy;  // never touched; hidden with the count

    // With no bomb stored: one bomb and bomb mode on; else toggles bomb
    // mode (on turns lasso mode off).
    void Click() override;
    void CheatButtonClick() override;

protected:
    bool ModeOn(const SpecBoostersModel& model) const override;
    engine::ui::Text* CountField() const override;
    int SubscribeMode(SpecBoostersModel& model, std::function<void()> handler) override;
    void UnsubscribeMode(SpecBoostersModel& model, int token) override;
};

class BulbButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_highlightedGrid;  // the board's highlight grid
    engine::Ref<engine::ui::Image> m_image;
    std::shared_ptr<engine::Sprite> m_enableSprite;
    std::shared_ptr<engine::Sprite> m_disableSprite;

    void Start() override { Refresh(); }
    // Flips the stored bulb mode, then shows it.
    void Click();
    // The sprite and the grid follow the stored bulb mode.
    void Refresh();
};

class BrushTypeSwitcher : public engine::Component {
public:
    // Seconds of one half of the slide (up, then down).
    static constexpr float kSlideSeconds = 0.1f;
    // The longest frame a slide step takes into account.
    static constexpr float kMaxStep = 0.05f;

    engine::Ref<engine::ui::RectTransform> m_content;  // holds both icons
    engine::Ref<engine::GameObject> m_singualarImage;
    engine::Ref<engine::GameObject> m_pluralImage;

    void Start() override;
    void OnDestroy() override;
    // Switches the brush type.
    void Click();

    bool Sliding() const { return m_slide.IsRunning(); }

private:
    void OnSpaceTypeChanged(ColorizationModeModel& model);
    void ShowIcon(bool plural);
    engine::Routine Slide();

    WorkbookModel* m_subscribedTo = nullptr;
    int m_token = 0;
    engine::RoutineHandle m_slide;
};

}  // namespace tesselka
