#include "src/workbook2d/NewWorkbook.h"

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
#include "src/ui/WindowManager.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/IFilterWindow.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"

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

NumberColoring* NewWorkbook::Board() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    return manager ? manager->GetNumberColoring() : nullptr;
}

void NewWorkbook::Open() {
    // The window itself shows in place; its panels slide.
    BaseWindow::Open(WindowOpenStyle::None);
    m_openRoutine.Stop();
    m_openRoutine = StartRoutine(OpenRoutine());
}

engine::Routine NewWorkbook::OpenRoutine() {
    SendActiveScreenEvent();
    co_await engine::WaitForSeconds(kOpenDelay);
    if (m_blockPlane) m_blockPlane->SetActive(false);
    engine::ui::RectTransform* content = m_content.Get();
    if (!content) co_return;

    // Panels anchored to the content's upper and lower edges start just
    // outside the screen.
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
    // The palette's animator animates wherever the panel stands, so a first
    // visit's hint at the special page plays from the first frame on.
}

void NewWorkbook::Init(const std::vector<engine::Color>& colors) {
    if (ColorsPanel* panel = m_colorsPanel.Get()) panel->Init(colors);
    else engine::Log::Warning("NewWorkbook: the window has no palette panel");
    if (m_layoutPanels) m_layoutPanels();
    NumberColoring* board = Board();
    if (!board) {
        engine::Log::Warning("NewWorkbook: no board to follow; the completion plate stays hidden");
        return;
    }
    if (board->Completed()) StartPlate();
    if (m_subscribedBoard && m_completeToken) m_subscribedBoard->OnComplete.RemoveListener(m_completeToken);
    engine::Ref<NewWorkbook> self(this);
    m_completeToken = board->OnComplete.AddListener([self] {
        if (NewWorkbook* window = self.Get()) window->StartPlate();
    });
    m_subscribedBoard = board;
}

void NewWorkbook::StartPlate() { m_plateRoutine = StartRoutine(CompletePlateAppearRoutine()); }

void NewWorkbook::CountCompletion() {
    MainManager* root = MainManager::Instance();
    if (!root) engine::Log::Warning("NewWorkbook: no root object; the completion is counted from 0");
    static int s_withoutRoot = 0;
    int& completed = root ? root->completedNum : s_withoutRoot;
    ++completed;
    engine::storage::Settings::SetInt(kCompletedNumKey, completed);
    if (engine::storage::Settings::HasKey(kHasRatedKey) || completed % kRateEvery != 0) return;
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    if (!activity.CallVoid("GoRate", std::int32_t{1})) engine::Log::Warning("NewWorkbook: the host has no GoRate");
    engine::storage::Settings::SetInt(kHasRatedKey, 1);
}

engine::Routine NewWorkbook::CompletePlateAppearRoutine() {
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
            fade(-1.0f);  // exactly the opacity each had before
            co_return;
        }
        fade((kPlateFadeSeconds - remaining) / kPlateFadeSeconds);
    }
}

void NewWorkbook::RemoveVideoWaiter() {
    if (m_videoWaiter) m_videoWaiter->SetActive(false);
}

void NewWorkbook::OkButtonClick() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* filter = windows ? windows->OpenFilterWindow() : nullptr;
    if (filter) {
        NumberColoring* board = Board();
        engine::Ref<engine::GameObject> boardObject(board ? &board->gameObject() : nullptr);
        engine::Ref<BaseWindow> filterRef(filter);
        filter->OnOpen.AddListener([boardObject] {
            if (boardObject) boardObject->SetActive(false);
        });
        filter->OnClose.AddListener([boardObject, filterRef] {
            if (boardObject) boardObject->SetActive(true);
            if (BaseWindow* window = filterRef.Get()) {
                window->OnClose.RemoveAllListeners();
                window->OnStartOpen.RemoveAllListeners();
            }
        });
    } else {
        engine::Log::Info("NewWorkbook: no filter window to hand the finished work to; it is saved all the same");
    }
    // The finished work is saved whether or not a filter window takes it.
    std::shared_ptr<ISavedWorkData> record = manager ? manager->SaveWork(true) : nullptr;
    if (auto* filterWindow = dynamic_cast<IFilterWindow*>(filter)) {
        const CameraManager* camera = manager ? manager->GetCameraManager() : nullptr;
        filterWindow->Init(record, camera ? camera->MaxZoom() : 1.0f, engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
    }
    PlayClick();
}

void NewWorkbook::BackButtonClick() {
    AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), false);
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->Exit();
    else engine::Log::Error("NewWorkbook: no workbook controller to leave through");
    PlayClick();
}

bool NewWorkbook::Close() {
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->Exit();
    else engine::Log::Error("NewWorkbook: no workbook controller to leave through");
    return false;
}

void NewWorkbook::CloseCompletedPlateButtonClick() {
    if (m_completedPlane) m_completedPlane->SetActive(false);
    PlayClick();
}

void NewWorkbook::OnDestroy() {
    if (m_subscribedBoard && m_completeToken) m_subscribedBoard->OnComplete.RemoveListener(m_completeToken);
    m_completeToken = 0;
}

}  // namespace tesselka
