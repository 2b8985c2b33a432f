/*
 * Signs in to the platform's leaderboard service and opens its screen. Calls into the platform run
 * through Guarded, which turns an exception into a log entry, so a failing platform does not
 * disturb the caller.
 */
#include "src/library/LeaderboardScript.h"

#include <exception>
#include <string>

#include "engine/host/Leaderboard.h"
#include "engine/log/Log.h"

namespace tesselka {
namespace {

using engine::host::Leaderboard;

template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // Only standard exceptions carry a text to log; the next handler takes whatever else is
        // thrown.
        engine::Log::Error(std::string("Leaderboard: ") + e.what());
    } catch (...) {
        engine::Log::Error("Leaderboard: the platform failed");
    }
}

}  // namespace

void LeaderboardScript::Start() {
    Guarded([] {
        if (Leaderboard::IsAuthenticated()) {
            engine::Log::Info("InitLeaderboards :  Already Authenticated");
            return;
        }
        Leaderboard::Authenticate([](bool success) {
            engine::Log::Info(success ? "ProcessAuthentication - success" : "ProcessAuthentication - failed");
        });
    });
}

void LeaderboardScript::ShowLeaderboards() {
    Guarded([] {
        if (Leaderboard::IsAuthenticated()) {
            Leaderboard::ShowLeaderboardUI();
            return;
        }
        Leaderboard::Authenticate([](bool success) {
            if (!success) {
                engine::Log::Info("ProcessAuthentication - failed");
                return;
            }
            // The answer may come after the outer Guarded has returned, when its try block no
            // longer covers this call.
            Guarded([] { Leaderboard::ShowLeaderboardUI(); });
        });
    });
}

}  // namespace tesselka
