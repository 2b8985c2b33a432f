#pragma once
// What the 3D workbook window asks of the share window it hands a saved
// work to. The share window lives in the library, which stands above the
// workbook, so it implements this beside BaseWindow and the workbook finds
// it on the window the window manager opened.

#include <memory>

#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

class IShareWindow {
public:
    virtual ~IShareWindow() = default;
    virtual void Init(std::shared_ptr<ISavedWorkData> savedWorkData) = 0;
};

}  // namespace tesselka
