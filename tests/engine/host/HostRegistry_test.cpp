/*
 * Checks how classes and objects of the host are found and called by name. A ClassRef or ObjectRef
 * passes the call on to a recording fake, then compares the type of the returned Value with the
 * one asked for. Failures reach the caller as an empty optional, false or a null object, and the
 * reason goes to the error log, so the tests check both. The registry is static state shared by
 * all tests, and ClassRef looks its class up again when the registration changes, which lets one
 * reference outlive several registrations.
 */
#include "engine/host/HostRegistry.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/host/ClassRef.h"
#include "engine/host/ObjectRef.h"
#include "engine/host/RecordingClass.h"
#include "engine/host/RecordingObject.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace engine::host;

// Resets on both sides of a test, so classes registered elsewhere cannot be found here and fakes
// made here do not linger afterwards.
class HostRegistryTest : public ::testing::Test {
protected:
    HostRegistryTest() { HostRegistry::Reset(); }
    ~HostRegistryTest() override { HostRegistry::Reset(); }
};

// Needs no fixture, since it only builds values and never touches the registry.
TEST(HostValue, ConstructorsKeepTheTypeTheCallerMeant) {
    struct Case {
        Value value;
        ValueType type;
    };
    const Case cases[] = {
        {Value(), ValueType::None},
        {Value(nullptr), ValueType::None},
        {Value(true), ValueType::Bool},
        {Value(1), ValueType::Int32},
        {Value(std::int64_t{1}), ValueType::Int64},
        {Value(1.0f), ValueType::Float},
        {Value(1.0), ValueType::Double},
        {Value("text"), ValueType::String},  // not bool, which a bare const char* would turn into
        {Value(std::string_view("view")), ValueType::String},
        {Value(std::vector<std::uint8_t>{1, 2}), ValueType::Bytes},
        {Value(std::vector<std::string>{"a"}), ValueType::StringList},
        {Value(std::make_shared<RecordingObject>("x")), ValueType::Object},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Type(), c.type) << c.value.ToString();
    EXPECT_EQ(*Value("text").TryGet<std::string>(), "text");
    // Value(1) holds an Int32, and asking for an Int64 gives an empty result although the number
    // would fit. Callers have to name the exact type.
    EXPECT_FALSE(Value(1).As<std::int64_t>()) << "no conversions between types";
}

TEST_F(HostRegistryTest, ClassRegisteredAfterAFailedLookupIsFoundAtTheNextUse) {
    testsupport::LogCapture log(engine::LogType::Error);
    // Made before the class exists and used again after it is registered. A reference that
    // remembered the failed lookup would fail the second half of the test.
    ClassRef ads("com.example.ads.Bridge");
    EXPECT_EQ(HostRegistry::FindClass("com.example.ads.Bridge"), nullptr);
    EXPECT_FALSE(ads.CallStatic<bool>("IsReady"));
    EXPECT_FALSE(ads.CallStaticVoid("Show", "banner"));
    EXPECT_TRUE(log.Contains("Host: class com.example.ads.Bridge not found"));

    auto bridge = std::make_shared<RecordingClass>("com.example.ads.Bridge");
    bridge->SetResult("IsReady", Value(true));
    // An empty Value still makes the method exist. With no result set, a call to Show would fail
    // as a missing method, even as a void call.
    bridge->SetResult("Show", Value());
    HostRegistry::RegisterClass(bridge);

    EXPECT_EQ(HostRegistry::FindClass("com.example.ads.Bridge"), bridge);
    EXPECT_EQ(ads.CallStatic<bool>("IsReady"), true);
    EXPECT_TRUE(ads.CallStaticVoid("Show", "banner"));
    // Only one call is recorded although Show was called twice: the first came before the class
    // was registered and reached no object.
    ASSERT_EQ(bridge->ArgsOf("Show").size(), 1u);
    EXPECT_EQ(bridge->ArgsOf("Show")[0], Args{Value("banner")});
}

TEST_F(HostRegistryTest, FactoryRunsAtTheFirstLookupAndAFailedOneIsRetried) {
    testsupport::LogCapture log(engine::LogType::Error);
    int runs = 0;
    bool ready = false;
    // The three runs take three paths: run 1 throws, run 2 returns null because ready is still
    // false, and run 3 makes the class. The lambda captures locals by reference, so the
    // registration must not be used after this test; the fixture's reset sees to that.
    HostRegistry::RegisterClass("com.example.Late", [&]() -> std::shared_ptr<NativeClass> {
        ++runs;
        if (runs == 1) throw std::runtime_error("native library not loaded");
        if (!ready) return nullptr;
        return std::make_shared<RecordingClass>("com.example.Late");
    });
    EXPECT_EQ(runs, 0) << "registering does not make the class";

    EXPECT_EQ(HostRegistry::FindClass("com.example.Late"), nullptr);
    EXPECT_TRUE(log.Contains("native library not loaded"));
    EXPECT_EQ(HostRegistry::FindClass("com.example.Late"), nullptr);
    EXPECT_TRUE(log.Contains("made no class"));
    ready = true;
    auto found = HostRegistry::FindClass("com.example.Late");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(HostRegistry::FindClass("com.example.Late"), found);
    // Four lookups but three runs: two failed, the third made the class, and the fourth was
    // answered with the kept one.
    EXPECT_EQ(runs, 3) << "a made class is kept";
}

TEST_F(HostRegistryTest, ClassRefFollowsAReplacedOrRemovedClass) {
    testsupport::LogCapture log(engine::LogType::Error);
    auto first = std::make_shared<RecordingClass>("com.example.Tool");
    first->SetResult("Version", Value(1));
    HostRegistry::RegisterClass(first);
    ClassRef tool("com.example.Tool");
    EXPECT_EQ(tool.CallStatic<std::int32_t>("Version"), 1);

    auto second = std::make_shared<RecordingClass>("com.example.Tool");
    second->SetResult("Version", Value(2));
    // Registering under a name already in use replaces the earlier class. The existing reference
    // must then answer 2, not the 1 of the class it found before.
    HostRegistry::RegisterClass(second);
    EXPECT_EQ(tool.CallStatic<std::int32_t>("Version"), 2);

    HostRegistry::UnregisterClass("com.example.Tool");
    EXPECT_FALSE(tool.IsAvailable());
    EXPECT_FALSE(tool.CallStatic<std::int32_t>("Version"));
}

// Each failing case expects exactly one log line that names the class, the member and, for a wrong
// type, both types. The successful calls at the end must log nothing.
TEST_F(HostRegistryTest, TypedResultsOfAnotherTypeOrMissingMethodsAreEmptyAndLogged) {
    auto build = std::make_shared<RecordingClass>("android.os.Build");
    build->SetResult("Text", Value("brand"));
    build->SetResult("Number", Value(7));
    build->SetResult("Nothing", Value());
    build->SetField("BRAND", Value("Desk"));
    HostRegistry::RegisterClass(build);
    ClassRef ref("android.os.Build");

    struct Case {
        const char* what;
        std::function<bool()> call;  // true when the result came back empty
        const char* logLine;
    };
    const Case cases[] = {
        {"string read as bool", [&] { return !ref.CallStatic<bool>("Text"); },
         "Host: android.os.Build.Text returned string, expected bool"},
        {"int32 read as int64", [&] { return !ref.CallStatic<std::int64_t>("Number"); },
         "Host: android.os.Build.Number returned int32, expected int64"},
        {"none read as string", [&] { return !ref.CallStatic<std::string>("Nothing"); },
         "Host: android.os.Build.Nothing returned none, expected string"},
        {"missing method", [&] { return !ref.CallStatic<std::string>("Missing"); },
         "Host: android.os.Build.Missing does not exist"},
        {"missing void method", [&] { return !ref.CallStaticVoid("AlsoMissing"); },
         "Host: android.os.Build.AlsoMissing does not exist"},
        {"field of another type", [&] { return !ref.GetStatic<std::int32_t>("BRAND"); },
         "Host: android.os.Build.BRAND returned string, expected int32"},
        {"missing field", [&] { return !ref.GetStatic<std::string>("MODEL"); },
         "Host: android.os.Build.MODEL does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each round, so the count covers this case alone and a line from an earlier
        // case cannot satisfy the text check.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logLine)) << (log.Messages().empty() ? "" : log.Messages()[0]);
    }

    // A fresh capture for the successful calls, so that the final check for an empty log is not
    // upset by the cases above.
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(ref.CallStatic<std::string>("Text"), "brand");
    EXPECT_EQ(ref.GetStatic<std::string>("BRAND"), "Desk");
    EXPECT_TRUE(ref.CallStaticVoid("Number")) << "a void call ignores whatever comes back";
    // The same empty answer that fails when read as a string is valid for a handle. The optional
    // then has a value and the handle inside it is null, so callers need to test both levels.
    auto none = ref.CallStatic<NativeHandle>("Nothing");
    ASSERT_TRUE(none.has_value()) << "a method may answer no object";
    EXPECT_EQ(*none, nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(HostRegistryTest, ExceptionsOfTheNativeSideBecomeLoggedFailures) {
    auto broken = std::make_shared<RecordingClass>("com.example.Broken");
    // The handler throws instead of returning. The exception must not leave the ClassRef: the
    // typed call turns it into an empty result and the void call into false.
    broken->SetHandler("Explode", [](const Args&) -> std::optional<Value> { throw std::runtime_error("boom"); });
    HostRegistry::RegisterClass(broken);
    testsupport::LogCapture log(engine::LogType::Error);
    ClassRef ref("com.example.Broken");
    EXPECT_FALSE(ref.CallStatic<bool>("Explode"));
    EXPECT_FALSE(ref.CallStaticVoid("Explode"));
    EXPECT_TRUE(log.Contains("Host: com.example.Broken.Explode failed: boom"));
    EXPECT_EQ(log.Messages().size(), 2u) << "one line per failed call, no second 'does not exist'";
}

TEST_F(HostRegistryTest, RecordingFakesKeepEveryCallInOrder) {
    auto intent = std::make_shared<RecordingObject>("android.content.Intent");
    intent->SetHandler("putExtra", [](const Args& args) -> std::optional<Value> {
        // Returning nullopt tells the caller that no method takes these arguments, which is logged
        // as "does not exist". Returning an empty Value, as below, means that the call succeeded
        // without a result.
        if (args.size() != 2) return std::nullopt;  // no such overload
        return Value();
    });
    auto intentClass = std::make_shared<RecordingClass>("android.content.Intent");
    intentClass->SetField("ACTION_SEND", Value("android.intent.action.SEND"));
    // New on this class hands out this very object, so the calls made through the new reference
    // can be read back from intent.
    intentClass->SetNewObject(intent);
    HostRegistry::RegisterClass(intentClass);

    ClassRef ref("android.content.Intent");
    // Reading a field is recorded too, as a Get entry ahead of the construction.
    auto action = ref.GetStatic<std::string>("ACTION_SEND");
    ASSERT_TRUE(action);
    ObjectRef made(ref.New(*action));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.CallVoid("putExtra", "android.intent.extra.TEXT", "hello"));
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(made.CallVoid("putExtra", "only one"));
    EXPECT_TRUE(log.Contains("Host: android.content.Intent.putExtra does not exist"));

    // The construction appears under the name "<init>" with the arguments given to New, here the
    // text read from the field.
    const std::vector<RecordedCall> classCalls = {
        {CallKind::Get, "ACTION_SEND", {}},
        {CallKind::New, "<init>", {Value("android.intent.action.SEND")}},
    };
    EXPECT_EQ(intentClass->Calls(), classCalls);
    // The refused putExtra with one argument is listed as well: a call is recorded even when the
    // handler rejects it. That is why the count below is 2.
    const std::vector<RecordedCall> objectCalls = {
        {CallKind::Call, "putExtra", {Value("android.intent.extra.TEXT"), Value("hello")}},
        {CallKind::Call, "putExtra", {Value("only one")}},
    };
    EXPECT_EQ(intent->Calls(), objectCalls);
    EXPECT_EQ(intent->CallCount("putExtra"), 2u);
    EXPECT_EQ(intent->Calls()[0].ToString(), R"(putExtra("android.intent.extra.TEXT", "hello"))");

    intent->ClearCalls();
    EXPECT_TRUE(intent->Calls().empty());
}

TEST_F(HostRegistryTest, ConstructionWithoutConstructorAndCallsOnNullObjectsAreLogged) {
    HostRegistry::RegisterClass(std::make_shared<RecordingClass>("com.example.NoCtor"));
    testsupport::LogCapture log(engine::LogType::Error);
    // The class is found but has no object to hand out, so New gives null. The message lists the
    // arguments in brackets, which tells this failure from the missing class checked next.
    EXPECT_EQ(ClassRef("com.example.NoCtor").New(1), nullptr);
    EXPECT_TRUE(log.Contains("Host: class com.example.NoCtor has no constructor for (1)"));
    EXPECT_EQ(ClassRef("com.example.Absent").New(), nullptr);
    EXPECT_TRUE(log.Contains("Host: class com.example.Absent not found"));

    // A default ObjectRef refers to no object. Calls on it fail with a log line and do not crash,
    // so a caller may pass on the result of a failed New.
    ObjectRef nothing;
    EXPECT_FALSE(nothing.Call<bool>("Anything"));
    EXPECT_FALSE(nothing.CallVoid("Anything"));
    EXPECT_TRUE(log.Contains("Host: calling Anything on a null object"));
}

}  // namespace
