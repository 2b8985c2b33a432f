/*
 * Holds three replaceable hooks, each a function-local static that starts as a logging default.
 * Callers get the hook by reference, so the same accessor serves to call it and to assign a new
 * function.
 */
#include "src/huegarden/catalog/MyWorksDialogs.h"

#include <string>

#include "engine/log/Log.h"

namespace huegarden {
namespace {

// The closure keeps the bare pointer, so the text must outlive the hook; string literals do.
std::function<void()> Logged(const char* what) {
    return [what] { engine::Log::Info(std::string("HueGarden: ") + what + " (no dialog layer yet)"); };
}

std::function<void(bool)> LoggedSaveResult() {
    return [](bool isError) {
        engine::Log::Info(std::string("HueGarden: the picture ") + (isError ? "was not saved" : "was saved") +
                          " (no dialog layer yet)");
    };
}

}  // namespace

std::function<void()>& MyWorksDialogs::ShowReplaySelectedHistorical() {
    static std::function<void()> hook = Logged("the replay confirmation");
    return hook;
}

std::function<void()>& MyWorksDialogs::ShowDeleteSelectedHistorical() {
    static std::function<void()> hook = Logged("the delete confirmation");
    return hook;
}

std::function<void(bool)>& MyWorksDialogs::ShowSavePicture() {
    static std::function<void(bool)> hook = LoggedSaveResult();
    return hook;
}

// Assigns into the existing statics, so references taken earlier stay valid and see the defaults.
void MyWorksDialogs::Reset() {
    ShowReplaySelectedHistorical() = Logged("the replay confirmation");
    ShowDeleteSelectedHistorical() = Logged("the delete confirmation");
    ShowSavePicture() = LoggedSaveResult();
}

}  // namespace huegarden
