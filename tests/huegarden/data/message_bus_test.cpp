/*
 * Checks the root object's message bus, which keeps a list of delegates per MethodName and calls
 * them in order when an event is sent. The tests record the calls in a local vector that the
 * delegates capture by reference, so it has to outlive every send. They cover repeated
 * registration, ids without listeners, and listeners that send, register or throw during a
 * message.
 */
#include <gtest/gtest.h>

#include "tests/huegarden/data/hg_fixture.h"

namespace {

using huegarden::MessageArgs;
using huegarden::MessageDelegate;
using huegarden::MethodName;

class MessageBusTest : public hgtest::HueGardenTest {};

TEST_F(MessageBusTest, ListenersRunInRegistrationOrderAndATwiceAddedOneTwiceUntilRemovedOnce) {
    auto* root = MakeRoot();
    std::vector<std::string> calls;
    MessageDelegate catalog([&](const MessageArgs&) { calls.push_back("catalog"); });
    MessageDelegate board([&](const MessageArgs& args) {
        calls.push_back("board:" + std::to_string(args.size()));
    });
    root->AddListener(MethodName::UpdateTapBarTopUI, catalog);
    root->AddListener(MethodName::UpdateTapBarTopUI, board);
    root->AddListener(MethodName::UpdateTapBarTopUI, catalog);
    root->SendEvent(MethodName::UpdateTapBarTopUI, {1, std::string("x")});
    EXPECT_EQ(calls, (std::vector<std::string>{"catalog", "board:2", "catalog"}));

    calls.clear();
    // One call takes out one entry, and it is the last: of catalog, board, catalog the first two
    // remain. Removing the first would leave board ahead of catalog.
    root->RemoveListener(MethodName::UpdateTapBarTopUI, catalog);
    root->SendEvent(MethodName::UpdateTapBarTopUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"catalog", "board:0"}));

    // A copy of a delegate is the same listener; an equal function is not.
    calls.clear();
    MessageDelegate copy = board;
    root->RemoveListener(MethodName::UpdateTapBarTopUI, copy);
    root->RemoveListener(MethodName::UpdateTapBarTopUI, MessageDelegate([&](const MessageArgs&) {}));
    root->SendEvent(MethodName::UpdateTapBarTopUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"catalog"}));
}

TEST_F(MessageBusTest, AnIdNobodyRegisteredIsLoggedAndCallsNothing) {
    auto* root = MakeRoot();
    testsupport::LogCapture log(engine::LogType::Error);
    root->SendEvent(MethodName::DirectJumpPuzzleDonePanel);
    EXPECT_TRUE(log.Contains("unregistered:DirectJumpPuzzleDonePanel"));
    // Removing from an id without listeners is logged as an error and does not throw.
    root->RemoveListener(MethodName::PlayGame, MessageDelegate([](const MessageArgs&) {}));
    EXPECT_TRUE(log.Contains("none"));
}

TEST_F(MessageBusTest, AListenerMaySendAndRegisterWhileAMessageRuns) {
    auto* root = MakeRoot();
    std::vector<std::string> calls;
    MessageDelegate late([&](const MessageArgs&) { calls.push_back("late"); });
    MessageDelegate first([&](const MessageArgs&) {
        calls.push_back("first");
        // The running message does not pick up a listener added now, so late is first called by
        // the second send.
        root->AddListener(MethodName::TipsPanelClose, late);
        // The inner message runs to its end before this call returns, which puts nested straight
        // after first.
        root->SendEvent(MethodName::CompletedPanelGoBack);
    });
    MessageDelegate nested([&](const MessageArgs&) { calls.push_back("nested"); });
    MessageDelegate throwing([&](const MessageArgs&) { throw std::runtime_error("listener broke"); });
    root->AddListener(MethodName::TipsPanelClose, first);
    root->AddListener(MethodName::TipsPanelClose, throwing);
    root->AddListener(MethodName::CompletedPanelGoBack, nested);
    testsupport::LogCapture log(engine::LogType::Error);
    root->SendEvent(MethodName::TipsPanelClose);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested"}));
    EXPECT_TRUE(log.Contains("listener broke"));
    calls.clear();
    root->SendEvent(MethodName::TipsPanelClose);
    // late stands behind throwing in the list, so its call also shows that an exception does not
    // stop the listeners that follow.
    EXPECT_EQ(calls.back(), "late");
}

}  // namespace
