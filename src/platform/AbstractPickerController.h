#pragma once
// A second shape of gallery picker, with events; its one implementation,
// PickerUnsupported, only reports that the platform is not supported.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "src/platform/PlatformEvent.h"

namespace tesselka {

class AbstractPickerController : public engine::Component {
public:
    bool IsInit = false;

    PlatformEvent<const std::string&> GetImagePathComplete;
    PlatformEvent<const std::vector<std::string>&> GetImageListPathComplete;
    PlatformEvent<const std::string&> GetImagePathError;
    PlatformEvent<> GetImageListPathError;

    virtual void GetAllGalleryImagePaths() = 0;
    virtual void Init(std::function<void(bool)> handler) = 0;
    virtual void OpenGallery() = 0;

    // Each raises its event when it has subscribers.
    virtual void OnGetImagePathComplete(const std::string& path);
    virtual void OnGetImageListPathComplete(const std::vector<std::string>& paths);
    virtual void OnGetImagePathError(const std::string& error);
    virtual void OnGetImageListPathError();
};

class PickerUnsupported : public AbstractPickerController {
public:
    // Each logs the warning "Current platform not supported" and does nothing else.
    void GetAllGalleryImagePaths() override;
    void Init(std::function<void(bool)> handler) override;
    void OpenGallery() override;
};

}  // namespace tesselka
