/*
 * Turns clicks on the tool buttons into changes of the visit's models or the stored settings, and
 * shows the result. Lasso, bomb and brush switch don't redraw in their click: they subscribe to
 * model events in Start, and the event updates the picture. The bulb has no event here, so its
 * click refreshes it directly. Subscriptions belong to one visit container, so OnDestroy removes
 * them only while that container is still the current one.
 */
#include "src/workbook2d/ToolButtons.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {

// Lasso and bomb.

SpecBoostersModel* BoosterButton::Model() const {
    // Looked up on each call rather than cached, because a new visit replaces the container and
    // its models.
    WorkbookModel* model = WorkbookModel::Instance();
    if (!model) {
        engine::Log::Warning("Tool button: no workbook visit");
        return nullptr;
    }
    return &model->SpecBoostersModel();
}

void BoosterButton::Start() {
    SpecBoostersModel* model = Model();
    if (model) {
        m_subscribedTo = WorkbookModel::Instance();
        // The handlers hold a Ref instead of a bare this and test it on every event, so an event
        // that arrives after the button is gone does nothing.
        engine::Ref<BoosterButton> self(this);
        m_modeToken = SubscribeMode(*model, [self] {
            if (BoosterButton* button = self.Get()) button->ModeHandler();
        });
        m_stateToken = model->OnStateChanged.AddListener([self](SpecBoostersModel&) {
            if (BoosterButton* button = self.Get()) button->CountHandler();
        });
    }
    // Events report changes only, so the first state has to be pulled by hand. This also runs
    // without a visit, where it hides the pointer.
    ModeHandler();
    CountHandler();
    if (engine::GameObject* plus = m_plus.Get()) plus->SetActive(false);
}

// m_subscribedTo may point at a destroyed container, so it is compared with the current one before
// it is dereferenced. It is null when Start found no visit, and then there is nothing to remove.
void BoosterButton::OnDestroy() {
    // The visit's models may have gone before the button.
    if (!m_subscribedTo || WorkbookModel::Instance() != m_subscribedTo) return;
    SpecBoostersModel& model = m_subscribedTo->SpecBoostersModel();
    UnsubscribeMode(model, m_modeToken);
    model.OnStateChanged.RemoveListener(m_stateToken);
    m_subscribedTo = nullptr;
}

void BoosterButton::ModeHandler() {
    // Asks for the instance directly, not through Model(), so a missing visit hides the pointer
    // without a second warning.
    const SpecBoostersModel* model = WorkbookModel::Instance() ? &WorkbookModel::Instance()->SpecBoostersModel() : nullptr;
    if (engine::GameObject* pointer = m_activePointer.Get()) pointer->SetActive(model && ModeOn(*model));
}

void BoosterButton::CountHandler() {
    // The tools are unlimited: no count to show.
    if (engine::ui::Text* field = CountField()) field->gameObject().SetActive(false);
}

// The stock is filled before the mode changes. With 2 lassos stored the loop adds 3; with 5 or
// more it adds none. It relies on each AddLasso raising LassoCount().
void LassoButton::Click() {
    SpecBoostersModel* model = Model();
    if (!model) return;
    while (model->LassoCount() < kLassoClickStock) model->AddLasso();
    model->ChangeLassoMode(false);
}

void LassoButton::CheatButtonClick() {
    if (SpecBoostersModel* model = Model()) {
        for (int i = 0; i < kCheatTools; ++i) model->AddLasso();
    }
}

bool LassoButton::ModeOn(const SpecBoostersModel& model) const { return model.LassoMode(); }
engine::ui::Text* LassoButton::CountField() const { return m_lassosCountField.Get(); }
// Lasso and bomb follow different events of one model. A token belongs to the event that issued
// it, so this and UnsubscribeMode must name the same event.
int LassoButton::SubscribeMode(SpecBoostersModel& model, std::function<void()> handler) {
    return model.OnLassoModeChanged.AddListener([handler = std::move(handler)](SpecBoostersModel&) { handler(); });
}
void LassoButton::UnsubscribeMode(SpecBoostersModel& model, int token) { model.OnLassoModeChanged.RemoveListener(token); }

void BombButton::Click() {
    SpecBoostersModel* model = Model();
    if (!model) return;
    // The count decides the branch: at 0 a bomb is added first, so the mode starts with one in
    // stock; at 1 or more the stock is left as it is.
    if (model->BombCount() <= 0) {
        model->AddBomb();
        model->ChangeBombMode(true);
    } else {
        model->ChangeBombMode(false);
    }
}

// Adds stock without touching the mode, so the next Click finds a count above zero and takes its
// else branch.
void BombButton::CheatButtonClick() {
    if (SpecBoostersModel* model = Model()) {
        for (int i = 0; i < kCheatTools; ++i) model->AddBomb();
    }
}

bool BombButton::ModeOn(const SpecBoostersModel& model) const { return model.BombMode(); }
engine::ui::Text* BombButton::CountField() const { return m_bombsCountField.Get(); }
int BombButton::SubscribeMode(SpecBoostersModel& model, std::function<void()> handler) {
    return model.OnBombModeChanged.AddListener([handler = std::move(handler)](SpecBoostersModel&) { handler(); });
}
void BombButton::UnsubscribeMode(SpecBoostersModel& model, int token) { model.OnBombModeChanged.RemoveListener(token); }

// Bulb.

void BulbButton::Click() {
    // The setting is written first because Refresh reads it back instead of taking the new value
    // as an argument.
    AppData::SetBulbMode(!AppData::BulbMode());
    Refresh();
}

void BulbButton::Refresh() {
    const bool on = AppData::BulbMode();
    if (engine::ui::Image* image = m_image.Get()) image->SetSprite(on ? m_enableSprite : m_disableSprite);
    // The grid is optional: a window built without a board leaves it unset, and then only the
    // sprite changes.
    if (engine::GameObject* grid = m_highlightedGrid.Get()) grid->SetActive(on);
}

// Brush type.

void BrushTypeSwitcher::Start() {
    WorkbookModel* model = WorkbookModel::Instance();
    if (!model) {
        engine::Log::Warning("BrushTypeSwitcher: no workbook visit");
        return;
    }
    m_subscribedTo = model;
    engine::Ref<BrushTypeSwitcher> self(this);
    m_token = model->ColorizationModeModel().OnSpaceTypeChanged.AddListener([self](ColorizationModeModel& m) {
        if (BrushTypeSwitcher* switcher = self.Get()) switcher->OnSpaceTypeChanged(m);
    });
}

void BrushTypeSwitcher::OnDestroy() {
    if (m_subscribedTo && WorkbookModel::Instance() == m_subscribedTo)
        m_subscribedTo->ColorizationModeModel().OnSpaceTypeChanged.RemoveListener(m_token);
    m_subscribedTo = nullptr;
}

void BrushTypeSwitcher::Click() {
    // The icon isn't touched here. The model's event starts the slide, so a type change made
    // elsewhere is shown in the same way.
    if (WorkbookModel* model = WorkbookModel::Instance()) model->ColorizationModeModel().ChangeBrushType();
}

void BrushTypeSwitcher::OnSpaceTypeChanged(ColorizationModeModel& model) {
    // A second change during a slide must stop the first routine, or two would move the same
    // content. The new one starts from wherever the content stands and rises again.
    StopRoutine(m_slide);
    if (!IsActiveAndEnabled()) {
        // A hidden switch has no slide to show: it shows the new type at rest.
        ShowIcon(model.CurrentSpaceType() == BrushType::Plural);
        // A slide stopped halfway may have left the content raised, so it is put back to rest.
        if (engine::ui::RectTransform* content = m_content.Get()) content->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    m_slide = StartRoutine(Slide());
}

void BrushTypeSwitcher::ShowIcon(bool plural) {
    if (engine::GameObject* icon = m_pluralImage.Get()) icon->SetActive(plural);
    if (engine::GameObject* icon = m_singualarImage.Get()) icon->SetActive(!plural);
}

// Moves the content up by the switch's own height, swaps the icon at the top and comes back down,
// one step per frame. At a height of 128 the speed is 1280 units a second. Frames of 0.04 s give
// steps of 51.2: up through 51.2 and 102.4, then 153.6 passes the top and is clamped to 128; down
// through 76.8 and 25.6, then clamped to 0.
engine::Routine BrushTypeSwitcher::Slide() {
    const engine::ui::RectTransform* own = engine::ui::RectTransform::Of(gameObject());
    const glm::vec2 closed{0.0f, own ? own->SizeDelta().y : 0.0f};
    const glm::vec2 speed = closed / kSlideSeconds;
    bool rising = true;
    // With zero height the step would be zero too, the top would never be passed and the loop
    // below would never end.
    if (!(closed.y > 0.0f)) {
        // No height to slide through: the icon changes in place.
        co_await engine::NextFrame{};
        WorkbookModel* model = WorkbookModel::Instance();
        ShowIcon(model && model->ColorizationModeModel().CurrentSpaceType() == BrushType::Plural);
        co_return;
    }
    for (;;) {
        co_await engine::NextFrame{};
        // Fetched anew after each wait, since the content may be destroyed between frames.
        engine::ui::RectTransform* content = m_content.Get();
        if (!content) co_return;
        // A long frame counts as 0.05 s at most, so a step covers no more than half the height and
        // a hitch can't skip the slide.
        const glm::vec2 step = speed * std::min(kMaxStep, engine::Time::deltaTime());
        const glm::vec2 position = content->AnchoredPosition();
        if (rising) {
            const glm::vec2 next = position + step;
            if (next.y > closed.y) {
                content->SetAnchoredPosition(closed);
                WorkbookModel* model = WorkbookModel::Instance();
                // The type is read at the moment of the swap, so the icon shows the model's
                // current value. Without a visit it falls back to the singular icon.
                ShowIcon(model && model->ColorizationModeModel().CurrentSpaceType() == BrushType::Plural);
                rising = false;
            } else {
                content->SetAnchoredPosition(next);
            }
        } else {
            const glm::vec2 next = position - step;
            if (next.y < 0.0f) {
                content->SetAnchoredPosition({0.0f, 0.0f});
                co_return;
            }
            content->SetAnchoredPosition(next);
        }
    }
}

}  // namespace tesselka
