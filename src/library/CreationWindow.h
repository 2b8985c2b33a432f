#pragma once
// The window that turns a camera snapshot or a gallery image into a small
// square grid picture. The photos page opens it through the window manager
// and hands it the handler that receives the new photo.

#include <functional>
#include <optional>
#include <string>

#include "src/core/catalog/PhotoInfo.h"
#include "src/ui/BaseWindow.h"

namespace tesselka {

class CreationWindow : public BaseWindow {
public:
    using CreateHandler = std::function<void(const PhotoInfo&)>;

    std::optional<std::string> WindowName() const override { return "createImageWindow"; }
    using BaseWindow::Close;

    // Keeps the handler that receives each photo the window saves.
    void Init(CreateHandler onCreate);

    CreateHandler OnCreate;
};

}  // namespace tesselka
