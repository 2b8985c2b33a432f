#pragma once
// What the 2D workbook window asks of the filter window it hands a
// finished work to. The filter window lives in the library, which stands
// above the workbook, so it implements this beside BaseWindow and the
// workbook finds it on the window the window manager opened.

#include <memory>

#include "engine/render/Rect.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

class IFilterWindow {
public:
    virtual ~IFilterWindow() = default;
    // The finished work's record, the camera's largest zoom (the bound of
    // the preview's zoom) and the picture's texture rectangle (all zero:
    // the whole picture).
    virtual void Init(std::shared_ptr<ISavedWorkData> savedWorkData, float maxZoom, engine::Rect uvRect) = 0;
};

}  // namespace tesselka
