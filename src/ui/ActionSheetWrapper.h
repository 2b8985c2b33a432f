#pragma once
// The action sheets of the Tesselka screens: localized choices laid on the
// shared panel, the pressed choice turned into an ActionSheetResult.

#include <functional>

#include "engine/runtime/Object.h"
#include "src/ui/ActionSheetResult.h"

namespace tesselka {

class ActionSheetUI;

class ActionSheetWrapper {
public:
    using Callback = std::function<void(ActionSheetResult)>;

    // The panel, recorded when it is created (the last one made).
    static inline engine::Ref<ActionSheetUI> actionSheet;

    // "continue", "new", "delete", "cancel".
    static void ShowSavedWorkActionSheet(Callback callback);
    // "new", "delete", "cancel".
    static void ShowEmptyPhotoActionSheet(Callback callback);
    // "continue", "new", "cancel".
    static void ShowImagePreviewActionSheet(Callback callback);
};

}  // namespace tesselka
