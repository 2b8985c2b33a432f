/*
 * Runs the two timed sequences of a workbook window as routines that advance a frame at a time.
 * Open replaces a slide still under way with a new one, which enlarges the content rectangle by
 * the panels' heights and then shrinks it to zero offset. StartPlate begins a routine that counts
 * the completion first, waits for the fingers to lift and then fades the plate in. Both cap the
 * frame time they use, so a long frame slows the motion instead of skipping it.
 */
#include "src/ui/WorkbookWindow.h"

#include <algorithm>
#include <cstdint>

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"

namespace tesselka {
namespace {

// Empty references add nothing, so a panel missing from the scene only shortens the starting
// offset.
float PanelsHeight(const std::vector<engine::Ref<engine::ui::RectTransform>>& panels) {
    float sum = 0.0f;
    for (const auto& panel : panels) {
        if (const engine::ui::RectTransform* rect = panel.Get()) sum += rect->GetRect().height;
    }
    return sum;
}

}  // namespace

void WorkbookWindow::PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void WorkbookWindow::Open() {
    // The window itself shows in place; its panels slide.
    BaseWindow::Open(WindowOpenStyle::None);
    // Two slides at once would both write the content's size and position, so the earlier one ends
    // first.
    m_openRoutine.Stop();
    m_openRoutine = StartRoutine(OpenRoutine());
}

engine::Routine WorkbookWindow::OpenRoutine() {
    SendActiveScreenEvent();
    co_await engine::WaitForSeconds(kOpenDelay);
    if (m_blockPlane) m_blockPlane->SetActive(false);
    engine::ui::RectTransform* content = m_content.Get();
    if (!content) co_return;

    // Panels anchored to the content's upper and lower edges start just
    // outside the screen.
    const float top = PanelsHeight(m_topPanels);
    const float bottom = PanelsHeight(m_bottomPanels);
    // With stretched anchors and a centred pivot, heights of 300 above and 200 below give a size
    // offset of 500 and a y of 50: the upper edge moves out by 250 + 50 = 300, the lower by 250 -
    // 50 = 200.
    content->SetAnchoredPosition({0.0f, (top - bottom) / 2.0f});
    content->SetSizeDelta({0.0f, top + bottom});
    // Both speeds are fixed from the starting values, so size and position reach zero together.
    const glm::vec2 sizeSpeed = -content->SizeDelta() / kSlideSeconds;
    const glm::vec2 positionSpeed = -content->AnchoredPosition() / kSlideSeconds;
    const bool growing = content->SizeDelta().y > 0.0f;
    for (;;) {
        // The content can be destroyed while the routine waits for a frame, so the reference is
        // tested again before the raw pointer is used.
        if (!m_content) co_return;
        const float dt = std::min(kMaxStep, engine::Time::deltaTime());
        const float next = content->SizeDelta().y + sizeSpeed.y * dt;
        // Ends on a change of sign, since steps rarely land on zero, and snaps both values to
        // exact zeros. With no panel height the first pass ends here.
        if ((next > 0.0f) != growing || next == 0.0f) {
            content->SetSizeDelta({0.0f, 0.0f});
            content->SetAnchoredPosition({0.0f, 0.0f});
            break;
        }
        content->SetSizeDelta(content->SizeDelta() + sizeSpeed * dt);
        content->SetAnchoredPosition(content->AnchoredPosition() + positionSpeed * dt);
        co_await engine::NextFrame();
    }
    // The palette's animator animates wherever the panel stands, so a first
    // visit's hint at the special page plays from the first frame on.
}

void WorkbookWindow::StartPlate() { m_plateRoutine = StartRoutine(CompletePlateAppearRoutine()); }

void WorkbookWindow::HidePlate() {
    if (m_completedPlane) m_completedPlane->SetActive(false);
    PlayClick();
}

void WorkbookWindow::CountCompletion() const {
    MainManager* root = MainManager::Instance();
    // Without the root object (a workbook scene on its own) the stored count
    // goes on, rather than starting again from 0.
    int withoutRoot = 0;
    if (!root) {
        engine::Log::Warning(std::string(LogName()) + ": no root object; the completion is counted from the stored count");
        withoutRoot = engine::storage::Settings::GetInt(kCompletedNumKey, 0);
    }
    // The reference makes the increment below reach the root's own counter, or the local copy when
    // there is no root.
    int& completed = root ? root->completedNum : withoutRoot;
    ++completed;
    engine::storage::Settings::SetInt(kCompletedNumKey, completed);
    // Only the key's presence counts, not its value. Counts 1 to 4 return here, 5 goes on to ask,
    // and 10 returns because the key then exists.
    if (engine::storage::Settings::HasKey(kHasRatedKey) || completed % kRateEvery != 0) return;
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    if (!activity.CallVoid("GoRate", std::int32_t{1}))
        engine::Log::Warning(std::string(LogName()) + ": the host has no GoRate");
    engine::storage::Settings::SetInt(kHasRatedKey, 1);
}

engine::Routine WorkbookWindow::CompletePlateAppearRoutine() {
    CountCompletion();
    // The plate would take the lifting finger's tap.
    while (engine::Input::touchCount() > 0) co_await engine::NextFrame();
    // The plate goes on and its elements turn transparent without a wait in between, so it is not
    // drawn at full opacity first.
    if (m_completedPlane) m_completedPlane->SetActive(true);

    std::vector<float> alphas;
    for (const auto& element : m_completePlateElements) {
        engine::ui::Graphic* graphic = element.Get();
        // An empty element still takes a slot, which keeps alphas[i] matched to element i.
        alphas.push_back(graphic ? graphic->GetColor().a : 0.0f);
        if (graphic) {
            engine::Color color = graphic->GetColor();
            color.a = 0.0f;
            graphic->SetColor(color);
        }
    }
    // A negative share means "restore the recorded opacity"; otherwise 0.2 turns a recorded 0.5
    // into 0.1.
    auto fade = [this, &alphas](float share) {
        for (std::size_t i = 0; i < m_completePlateElements.size(); ++i) {
            if (engine::ui::Graphic* graphic = m_completePlateElements[i].Get()) {
                engine::Color color = graphic->GetColor();
                color.a = share < 0.0f ? alphas[i] : alphas[i] * share;
                graphic->SetColor(color);
            }
        }
    };
    float remaining = kPlateFadeSeconds;
    for (;;) {
        co_await engine::NextFrame();
        remaining -= std::min(engine::Time::deltaTime(), kMaxStep);
        if (remaining < 0.0f) {
            fade(-1.0f);  // exactly the opacity each had before
            co_return;
        }
        fade((kPlateFadeSeconds - remaining) / kPlateFadeSeconds);
    }
}

}  // namespace tesselka
