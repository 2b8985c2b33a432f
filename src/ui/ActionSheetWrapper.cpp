/*
 * Turns a fixed list of choices into localized titles on the shared panel and maps the pressed
 * index back to an ActionSheetResult. The public methods only supply their lists; ShowSheet does
 * the work and needs a panel to have been created first.
 */
#include "src/ui/ActionSheetWrapper.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "src/core/services/LocalizationManager.h"
#include "src/ui/ActionSheetUI.h"

namespace tesselka {
namespace {

struct Choice {
    const char* key;
    ActionSheetResult result;
};

void ShowSheet(std::vector<Choice> choices, ActionSheetWrapper::Callback callback) {
    ActionSheetUI* sheet = ActionSheetWrapper::actionSheet.Get();
    if (!sheet) {
        engine::Log::Error("ActionSheetWrapper: no action sheet panel has been created");
        return;
    }
    // Refused here, since calling an empty std::function would throw only later, when the player
    // presses a button.
    if (!callback) {
        engine::Log::Error("ActionSheetWrapper: an action sheet needs a callback");
        return;
    }
    // Filled before choices is moved into the lambda, and in the same order, so one index fits
    // both lists.
    std::vector<std::string> titles;
    titles.reserve(choices.size());
    for (const Choice& choice : choices) titles.push_back(LocalizationManager::Instance().GetString(choice.key));
    sheet->ShowButtons(titles, [choices = std::move(choices), callback = std::move(callback)](int index) {
        if (index < 0 || index >= static_cast<int>(choices.size())) return;
        callback(choices[static_cast<std::size_t>(index)].result);
    });
}

}  // namespace

void ActionSheetWrapper::ShowSavedWorkActionSheet(Callback callback) {
    // The panel fills its buttons from the last title, so "cancel" lands on button 0; its press
    // reports index 3, which becomes Cancel.
    ShowSheet({{"continue", ActionSheetResult::Continue},
               {"new", ActionSheetResult::New},
               {"delete", ActionSheetResult::Delete},
               {"cancel", ActionSheetResult::Cancel}},
              std::move(callback));
}

void ActionSheetWrapper::ShowEmptyPhotoActionSheet(Callback callback) {
    // Without "continue" the indexes shift: 0 means New here, but Continue in the other two
    // sheets.
    ShowSheet({{"new", ActionSheetResult::New}, {"delete", ActionSheetResult::Delete}, {"cancel", ActionSheetResult::Cancel}},
              std::move(callback));
}

void ActionSheetWrapper::ShowImagePreviewActionSheet(Callback callback) {
    ShowSheet({{"continue", ActionSheetResult::Continue}, {"new", ActionSheetResult::New}, {"cancel", ActionSheetResult::Cancel}},
              std::move(callback));
}

}  // namespace tesselka
