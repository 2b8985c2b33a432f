#include "src/core/device/RateUsWindow.h"

#include "engine/runtime/GameObject.h"
#include "src/core/device/RateUsTool.h"
#include "src/core/settings/AppData.h"

namespace tesselka {

void RateUsWindow::Init(std::function<void()> closeHandler) {
    m_closeHandler = std::move(closeHandler);
    gameObject().SetActive(true);
    AppData::AddNewRateUsView();
}

void RateUsWindow::YesButtonClick() {
    RateUsTool::OpenRateUs();
    AppData::SetAppRated(true);
}

void RateUsWindow::Close() {
    gameObject().SetActive(false);
    // Taken out before it runs: the handler may give the panel a new one.
    auto handler = std::move(m_closeHandler);
    m_closeHandler = nullptr;
    if (handler) handler();
}

}  // namespace tesselka
