/*
 * Keeps a strip of tutorial pages and a row of dots in step. The strip raises the selected index,
 * the handler stores it, and the dots are repainted from the stored value. Awake subscribes to the
 * strip and OnDestroy unsubscribes; Init resets to page 0, sizes the pages and records the
 * tutorial as completed. Each page hides its close button until an event turns it on, and both
 * button handlers close the window by one path.
 */
#include "src/library/TutorialWindow.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/settings/AppData.h"
#include "src/library/LibraryServices.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UIExtents.h"
#include "src/ui/WindowManager.h"

namespace tesselka {

void TutorialPage::Awake() {
    // Registered under the event's name so that a call by that name reaches EnableCloseButton;
    // until then the button stays hidden.
    RegisterMethod(kEnableCloseButtonEvent, std::function<void()>([this] { EnableCloseButton(); }));
    if (engine::GameObject* button = m_closeButton.Get()) button->SetActive(false);
}

void TutorialPage::EnableCloseButton() {
    if (engine::GameObject* button = m_closeButton.Get()) button->SetActive(true);
}

void TutorialWindow::Awake() {
    engine::Ref<TutorialWindow> self(this);
    if (PositScrollRect* strip = m_positScrollRect.Get()) {
        m_selectToken = strip->OnSelectIndex.AddListener([self](int index) {
            if (TutorialWindow* window = self.Get()) window->OnSelectIndexHandler(index);
        });
    }
}

void TutorialWindow::OnDestroy() {
    if (PositScrollRect* strip = m_positScrollRect.Get()) strip->OnSelectIndex.RemoveListener(m_selectToken);
    m_selectToken = 0;
}

void TutorialWindow::Init(std::string_view placement, std::string_view type) {
    m_currentIndex = 0;
    m_placement = std::string(placement);
    m_type = std::string(type);
    // Every page is as large as the window, so one page fills the strip.
    if (engine::ui::RectTransform* own = rectTransform()) {
        const auto rect = own->GetRect();
        for (const auto& page : m_pages) {
            if (TutorialPage* each = page.Get()) {
                if (auto* pageRect = engine::ui::RectTransform::Of(each->gameObject())) {
                    pageRect->SetSizeDelta({rect.width, rect.height});
                }
            }
        }
    }
    if (PositScrollRect* strip = m_positScrollRect.Get()) strip->Reinit(0.0f, false);
    // Called directly because page 0 is already stored, and OnSelectIndexHandler ignores an index
    // equal to the stored one.
    UpdatePoint();
    AppData::SetTutorialCompleted(true);
}

void TutorialWindow::OnSelectIndexHandler(int index) {
    if (index == m_currentIndex) return;
    m_currentIndex = index;
    UpdatePoint();
}

void TutorialWindow::UpdatePoint() {
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_pages.size())) return;
    // Surplus dots are left untouched: with 4 pages and 5 dots only dots 0 to 3 are painted, and
    // on page 2 dot 2 gets alpha 1.0, the others 0.3.
    const int dots = std::min(static_cast<int>(m_points.size()), static_cast<int>(m_pages.size()));
    for (int i = 0; i < dots; ++i) {
        UIExtents::SetAlpha(m_points[static_cast<std::size_t>(i)].Get(), i == m_currentIndex ? 1.0f : kInactiveDotAlpha);
    }
}

void TutorialWindow::CloseWindow() {
    if (WindowManager* windows = WindowManager::Instance()) {
        windows->CloseMe(this);
    } else {
        Close();
    }
    // No member of this window is used once it has been closed.
    LibraryServices::Current().PlayClick();
}

void TutorialWindow::CloseButtonClick() { CloseWindow(); }

void TutorialWindow::StartButtonClick() { CloseWindow(); }

}  // namespace tesselka
