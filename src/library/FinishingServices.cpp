/*
 * Connects the finishing windows to the running program's managers, or to a substitute set by
 * tests. Callers go through Current on each use, which picks the substitute if there is one and
 * otherwise a single live object. Where the root object or the workbook is missing, the live
 * methods log or return an empty result instead of failing.
 */
#include "src/library/FinishingServices.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "src/core/device/VibroWrapper.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/LocalizationManager.h"
#include "src/workbook2d/NewWorkbookManager.h"

namespace tesselka {
namespace {

// Has no fields: each method looks its manager up at the time of the call, so a root object
// created or removed later is noticed.
class LiveFinishingServices final : public FinishingServices {
public:
    std::vector<FilterInfo> GetFilters() override {
        MainManager* root = MainManager::Instance();
        FilterManager* filters = root ? root->GetFilterManager() : nullptr;
        if (!filters) {
            engine::Log::Warning("Finishing a work: the root object has no filter list");
            // With an empty list the filter window builds a strip without entries.
            return {};
        }
        return filters->GetFilters();
    }
    void PlayVibro() override { VibroWrapper::PlayVibro(); }
    std::string GetString(std::string_view key) override { return LocalizationManager::Instance().GetString(key); }
    FreeImageSaver* Renderer() override {
        MainManager* root = MainManager::Instance();
        return root ? root->GetFreeImageSaver() : nullptr;
    }
    std::string ActiveSceneName() override { return engine::Runtime::Current().Scenes().ActiveSceneName(); }
    void SaveWork2D() override {
        if (NewWorkbookManager* workbook = NewWorkbookManager::Instance()) {
            workbook->SaveWork(false);
        } else {
            engine::Log::Error("Finishing a work: there is no 2D workbook to save the work through");
        }
    }
    void StartLibrary(MainMenuPage page) override {
        if (MainManager* root = MainManager::Instance()) {
            root->StartLibrary(page);
        } else {
            engine::Log::Error("Finishing a work: there is no root object to open the library with");
        }
    }
};

// Not owned: a test must keep its object alive for as long as it is set here.
FinishingServices* g_testing = nullptr;

}  // namespace

FinishingServices& FinishingServices::Current() {
    // Created on the first call and kept until the program ends, so references to it stay valid.
    static LiveFinishingServices live;
    return g_testing ? *g_testing : live;
}

void FinishingServices::SetForTesting(FinishingServices* services) { g_testing = services; }

}  // namespace tesselka
