/*
 * Simulates sign-in and the leaderboard screen with a flag and a counter that last as long as the
 * process. The answer to a sign-in travels through HostCallbacks, so it needs a current runtime;
 * without one, Post drops it and the handler does not run.
 */
#include "engine/host/Leaderboard.h"

#include <memory>
#include <string>

#include "engine/host/HostCallbacks.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

struct State {
    bool signedInThisProcess = false;
    int shown = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool Leaderboard::IsAuthenticated() {
    return Current().signedInThisProcess || storage::Settings::GetInt(kSignedInKey, 0) != 0;
}

void Leaderboard::Authenticate(std::function<void(bool success)> handler) {
    // Read when the sign-in is asked for, so changing the setting before the answer arrives has no
    // effect on it.
    const bool success = storage::Settings::GetString(kSignInAnswerKey, "fail") == "success";
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(handler));
    HostCallbacks::Post([pending, success] {
        // Set before the handler runs, so that IsAuthenticated is already true inside it.
        if (success) Current().signedInThisProcess = true;
        Log::Info(std::string("Leaderboard: sign-in ") + (success ? "accepted" : "refused"));
        if (*pending) (*pending)(success);
    });
}

void Leaderboard::ShowLeaderboardUI() {
    ++Current().shown;
    Log::Info("Leaderboard: the leaderboard screen is shown");
}

int Leaderboard::ShownCount() { return Current().shown; }

// The settings are untouched, so a player signed in through kSignedInKey remains so.
void Leaderboard::ResetForTesting() { Current() = State{}; }

}  // namespace engine::host
