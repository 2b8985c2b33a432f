#include "src/workbook3d/NewWorkbook3D.h"

#include <algorithm>
#include <cstdint>

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/NewWorkbook.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/IShareWindow.h"
#include "src/workbook3d/ProgressManager.h"

namespace tesselka {
namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

float PanelsHeight(const std::vector<engine::Ref<engine::ui::RectTransform>>& panels) {
    float sum = 0.0f;
    for (const auto& panel : panels) {
        if (const engine::ui::RectTransform* rect = panel.Get()) sum += rect->GetRect().height;
    }
    return sum;
}

}  // namespace

void NewWorkbook3D::Open() {
    BaseWindow::Open(WindowOpenStyle::None);
    m_openRoutine.Stop();
    m_openRoutine = StartRoutine(OpenRoutine());
}

engine::Routine NewWorkbook3D::OpenRoutine() {
    SendActiveScreenEvent();
    co_await engine::WaitForSeconds(kOpenDelay);
    if (m_blockPlane) m_blockPlane->SetActive(false);
    engine::ui::RectTransform* content = m_content.Get();
    if (!content) co_return;

    const float top = PanelsHeight(m_topPanels);
    const float bottom = PanelsHeight(m_bottomPanels);
    content->SetAnchoredPosition({0.0f, (top - bottom) / 2.0f});
    content->SetSizeDelta({0.0f, top + bottom});
    const glm::vec2 sizeSpeed = -content->SizeDelta() / kSlideSeconds;
    const glm::vec2 positionSpeed = -content->AnchoredPosition() / kSlideSeconds;
    const bool growing = content->SizeDelta().y > 0.0f;
    for (;;) {
        if (!m_content) co_return;
        const float dt = std::min(kMaxStep, engine::Time::deltaTime());
        const float next = content->SizeDelta().y + sizeSpeed.y * dt;
        if ((next > 0.0f) != growing || next == 0.0f) {
            content->SetSizeDelta({0.0f, 0.0f});
            content->SetAnchoredPosition({0.0f, 0.0f});
            break;
        }
        content->SetSizeDelta(content->SizeDelta() + sizeSpeed * dt);
        content->SetAnchoredPosition(content->AnchoredPosition() + positionSpeed * dt);
        co_await engine::NextFrame();
    }
}

void NewWorkbook3D::Init(const std::vector<engine::Color>& colors) {
    GameController* controller = GameController::Instance();
    if (GameController* old = m_controller.Get(); old && m_completeToken) old->OnComplete.RemoveListener(m_completeToken);
    engine::Ref<NewWorkbook3D> self(this);
    // Subscribed before the palette restores the progress: a finished work
    // completes again during the restore and shows its plate.
    m_completeToken = controller->OnComplete.AddListener([self] {
        if (NewWorkbook3D* window = self.Get()) window->StartPlate();
    });
    m_controller = controller;
    if (ColorsPanel* panel = m_colorsPanel.Get()) panel->Init(colors);
    else engine::Log::Warning("NewWorkbook3D: the window has no palette panel");
    if (m_layoutPanels) m_layoutPanels();
}

void NewWorkbook3D::StartPlate() { m_plateRoutine = StartRoutine(CompletePlateAppearRoutine()); }

void NewWorkbook3D::CountCompletion() {
    MainManager* root = MainManager::Instance();
    if (!root) engine::Log::Warning("NewWorkbook3D: no root object; the completion is counted from the stored count");
    static int s_withoutRoot = 0;
    if (!root) s_withoutRoot = engine::storage::Settings::GetInt(NewWorkbook::kCompletedNumKey, 0);
    int& completed = root ? root->completedNum : s_withoutRoot;
    ++completed;
    engine::storage::Settings::SetInt(NewWorkbook::kCompletedNumKey, completed);
    if (engine::storage::Settings::HasKey(NewWorkbook::kHasRatedKey) || completed % NewWorkbook::kRateEvery != 0) return;
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    if (!activity.CallVoid("GoRate", std::int32_t{1})) engine::Log::Warning("NewWorkbook3D: the host has no GoRate");
    engine::storage::Settings::SetInt(NewWorkbook::kHasRatedKey, 1);
}

engine::Routine NewWorkbook3D::CompletePlateAppearRoutine() {
    CountCompletion();
    // The plate would take the lifting finger's tap.
    while (engine::Input::touchCount() > 0) co_await engine::NextFrame();
    if (m_completedPlane) m_completedPlane->SetActive(true);

    std::vector<float> alphas;
    for (const auto& element : m_completePlateElements) {
        engine::ui::Graphic* graphic = element.Get();
        alphas.push_back(graphic ? graphic->GetColor().a : 0.0f);
        if (graphic) {
            engine::Color color = graphic->GetColor();
            color.a = 0.0f;
            graphic->SetColor(color);
        }
    }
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
            fade(-1.0f);
            co_return;
        }
        fade((kPlateFadeSeconds - remaining) / kPlateFadeSeconds);
    }
}

void NewWorkbook3D::SaveThen(std::function<void(std::shared_ptr<SavedWorkData3D>)> then) {
    ProgressManager::Instance()->SaveWork(std::move(then));
}

void NewWorkbook3D::OpenShare(std::shared_ptr<SavedWorkData3D> record) {
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* window = windows ? windows->OpenShareWindow() : nullptr;
    auto* share = dynamic_cast<IShareWindow*>(window);
    if (!share) {
        engine::Log::Info("NewWorkbook3D: no share window to hand the saved work to");
        return;
    }
    share->Init(std::move(record));
}

void NewWorkbook3D::OkButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D> record) {
        NewWorkbook3D* window = self.Get();
        if (!window) return;
        window->OpenShare(std::move(record));
        PlayClick();
        AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), false);
    });
}

void NewWorkbook3D::ShareButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D> record) {
        if (NewWorkbook3D* window = self.Get()) window->OpenShare(std::move(record));
    });
}

void NewWorkbook3D::BackButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D>) {
        if (NewWorkbook3D* window = self.Get()) window->Exit();
        PlayClick();
    });
}

bool NewWorkbook3D::Close() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D>) {
        if (NewWorkbook3D* window = self.Get()) window->Exit();
    });
    return false;
}

void NewWorkbook3D::CloseCompletedPlateButtonClick() {
    if (m_completedPlane) m_completedPlane->SetActive(false);
    PlayClick();
}

void NewWorkbook3D::Exit() {
    if (ExitForTesting) {
        ExitForTesting();
        return;
    }
    MainManager* root = MainManager::Instance();
    if (!root) {
        engine::Log::Error("NewWorkbook3D: no root object to go back to the library with");
        return;
    }
    // Run by the root object, which outlives this scene.
    root->StartRoutine(root->StartLibraryRoutine(MainMenuState::LastPage));
}

void NewWorkbook3D::OnDestroy() {
    if (GameController* controller = m_controller.Get(); controller && m_completeToken)
        controller->OnComplete.RemoveListener(m_completeToken);
    m_completeToken = 0;
}

}  // namespace tesselka
