#include <gtest/gtest.h>

#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/DesktopPermissions.h"
#include "engine/host/ObjectRef.h"
#include "engine/host/SystemBrowser.h"
#include "engine/host/WebView.h"
#include "engine/runtime/GameObject.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;

class DesktopPluginsTest : public testsupport::DesktopHostTest {
protected:
    DesktopPluginsTest() {
        SystemBrowser::SetLauncherForTesting([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The launcher captured this fixture's address, so it must be removed before the fixture goes;
    // a later Open would otherwise write into a destroyed vector.
    ~DesktopPluginsTest() override { SystemBrowser::SetLauncherForTesting(nullptr); }

    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopPluginsTest, PermissionsAnswerFromTheSettings) {
    ClassRef permissions(DesktopPermissions::kClassName);
    EXPECT_EQ(permissions.CallStatic<bool>("CheckPermission", "android.permission.CAMERA"), true) << "granted by default";
    // Zero under the permission's own key turns the default grant into a refusal. The activity's
    // AskForPermission reads the same key.
    Settings::SetInt("host.permission.android.permission.CAMERA", 0);
    EXPECT_EQ(permissions.CallStatic<bool>("CheckPermission", "android.permission.CAMERA"), false);
    EXPECT_EQ(ObjectRef(HostRegistry::CurrentActivity()).Call<bool>("AskForPermission", "android.permission.CAMERA"),
              false)
        << "the same key as the activity's";

    // Shared ownership lets the callback keep the vector alive however long the proxy is held.
    auto answers = std::make_shared<std::vector<Args>>();
    auto callback = std::make_shared<CallbackProxy>("PermissionCallback");
    callback->On("OnPermissionResult", [answers](const Args& args) { answers->push_back(args); });
    auto request = [&] {
        answers->clear();
        EXPECT_TRUE(permissions.CallStaticVoid("RequestPermission", "android.permission.CAMERA", callback));
        EXPECT_TRUE(answers->empty()) << "answered in a later frame";
        Frames(1);
        EXPECT_EQ(answers->size(), 1u);
        // An empty vector gives empty Args, so a missing answer fails the comparison below instead
        // of reading front() of nothing.
        return answers->empty() ? Args{} : answers->front();
    };
    EXPECT_EQ(request(), (Args{Value("android.permission.CAMERA"), Value(true)}));
    // The answer to a request has its own key. The check key is still 0 from above, yet the first
    // request was granted, so the two are independent.
    Settings::SetInt("host.permission_request.android.permission.CAMERA", 0);
    EXPECT_EQ(request(), (Args{Value("android.permission.CAMERA"), Value(false)}));

    testsupport::LogCapture log(engine::LogType::Error);
    // These expect no value at all, which is different from the value false compared above. A name
    // of 201 characters or one with a line break makes the call fail.
    EXPECT_FALSE(permissions.CallStatic<bool>("CheckPermission", std::string(201, 'p')));
    EXPECT_FALSE(permissions.CallStatic<bool>("CheckPermission", "line\nbreak"));
}

TEST_F(DesktopPluginsTest, HostAnswersWaitForTheNextFrameOfTheirOwnRuntime) {
    std::vector<int> order;
    HostCallbacks::Post([&] {
        order.push_back(1);
        // Posted while a frame's answers are running, so it waits for the following frame: the
        // order is 1, 2 after one frame and gains 3 after the second.
        HostCallbacks::Post([&] { order.push_back(3); });
    });
    // Placed between two good answers. The throw ends up as an Exception log entry carrying its
    // text.
    HostCallbacks::Post([] { throw std::runtime_error("broken answer"); });
    HostCallbacks::Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    {
        testsupport::LogCapture log(engine::LogType::Exception);
        Frames(1);
        EXPECT_TRUE(log.Contains("broken answer"));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "one failing answer does not stop the others";
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

}

TEST(HostCallbacksTest, AnswersForARuntimeThatEndedNeverReachTheNextOne) {
    // The queue is static and outlives any runtime, so leftovers from earlier tests would upset
    // the counts below.
    HostCallbacks::ClearForTesting();
    bool ran = false;
    {
        engine::Runtime ended;
        HostCallbacks::Post([&] { ran = true; });
    }
    // Ending the runtime leaves its answer in the queue; the step of the next runtime is what
    // discards it.
    EXPECT_EQ(HostCallbacks::PendingCount(), 1u);
    engine::Runtime next;
    HostCallbacks::Post([] {});
    next.Step(1.0f / 60.0f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(HostCallbacks::PendingCount(), 0u);
}

TEST_F(DesktopPluginsTest, OnlyWebAndFileAddressesReachTheSystemBrowser) {
    struct Case {
        std::string address;
        bool opens;
    };
    // The scheme is matched in any case, a web address needs a host, and spaces or line breaks are
    // refused. The last entry is 9018 characters long and is refused for its length.
    const Case cases[] = {
        {"https://tesselka.invalid/PrivacyPolicy.html", true},
        {"HTTP://tesselka.invalid/terms.html?lang=en&x=1", true},
        {"file:///usr/share/doc/index.html", true},
        {"market://details?id=com.tesselka", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///no-host", false},
        {"https://a.invalid/with space", false},
        {"https://a.invalid/\nnext", false},
        {"", false},
        {"https://a.invalid/" + std::string(9000, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 60));
        launched.clear();
        testsupport::LogCapture log;
        EXPECT_EQ(SystemBrowser::Open(c.address), c.opens);
        if (c.opens) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}}))
                << "the address is one argument, never a shell line";
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_TRUE(log.Contains("refusing"));
        }
    }
}

TEST_F(DesktopPluginsTest, AShownWebViewOpensItsPageOnceAndThenAsksToClose) {
    engine::GameObject* object = engine::GameObject::Create("webViewObject");
    auto* view = object->AddComponent<WebView>();
    int asked = 0;
    // Destroying the object from inside its own handler has to work, since the view is still
    // calling it. The object is gone once that frame is over.
    view->SetShouldCloseHandler([&] {
        ++asked;
        engine::Destroy(object);
        return true;
    });
    view->SetFrame({0, 0, 540, 960});
    view->Load("https://tesselka.invalid/PrivacyPolicy.html");
    EXPECT_TRUE(launched.empty()) << "not before it is shown";
    view->Show(false, false, 0.4f);
    ASSERT_EQ(launched.size(), 1u);
    // Element 0 is the program, element 1 the address.
    EXPECT_EQ(launched[0][1], "https://tesselka.invalid/PrivacyPolicy.html");
    view->Show();
    EXPECT_EQ(launched.size(), 1u) << "once per loaded page";
    EXPECT_EQ(asked, 0);
    // The page opens inside Show, but the request to close comes with the next frame, and only
    // once although Show was called twice.
    Frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine::GameObject::Find("webViewObject"), nullptr);
}

}  // namespace
