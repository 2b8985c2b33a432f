#pragma once
// The social platform's leaderboards: whether the player is signed in,
// signing in with a yes-or-no answer, and the platform's leaderboard
// screen. On the desktop a stand-in answers from the settings store:
//
//   "host.leaderboard.signed_in"  int   1: the player starts signed in (default 0)
//   "host.leaderboard.sign_in"    text  "success" or "fail" (default): the answer to a sign-in
//
// A sign-in answers in a later frame, like a platform would; a successful
// one keeps the player signed in for the rest of the process. The screen
// is not drawn: each showing is counted and logged.

#include <functional>

namespace engine::host {

class Leaderboard {
public:
    static constexpr const char* kSignedInKey = "host.leaderboard.signed_in";
    static constexpr const char* kSignInAnswerKey = "host.leaderboard.sign_in";

    static bool IsAuthenticated();
    // The handler runs once, in a later frame, with the platform's answer.
    static void Authenticate(std::function<void(bool success)> handler);
    static void ShowLeaderboardUI();

    // How often the screen was shown in this process.
    static int ShownCount();
    // Forgets the sign-in and the count (tests).
    static void ResetForTesting();
};

}  // namespace engine::host
