/*
 * Exercises the two singleton bases on small probe components, the helper object that hosts
 * routines, and the shuffle, callback and logging helpers. The singleton and routine tests run on
 * the fixture's runtime, where objects are found by name and counted. The shuffle test works on
 * one random generator shared by all callers, so it seeds that first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "src/core/base/ComponentSingleton.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/base/MonoHelper.h"
#include "src/core/base/SystemExtends.h"
#include "tests/support/TestRuntime.h"

namespace probe {
// The type's qualified name becomes its object's name, and the tests spell out "probe::Keeper";
// moving or renaming the class means changing those texts too.
class Keeper : public tesselka::ComponentSingleton<Keeper> {};
class Unique : public tesselka::Singleton<Unique> {};
}  // namespace probe

namespace {

using testsupport::RuntimeTest;

TEST_F(RuntimeTest, ComponentSingletonCreatesOneObjectNamedByItsType) {
    probe::Keeper* first = probe::Keeper::Instance();
    probe::Keeper* second = probe::Keeper::instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject().Name(), "probe::Keeper");
    EXPECT_EQ(Rt().ObjectCount(), 1u);
}

TEST_F(RuntimeTest, ComponentSingletonUsesAnExistingObjectOfItsName) {
    engine::GameObject* holder = engine::GameObject::Create("probe::Keeper");
    // The holder has no Keeper yet, so Instance has to add the component to it instead of creating
    // a second object.
    probe::Keeper* keeper = probe::Keeper::Instance();
    EXPECT_EQ(&keeper->gameObject(), holder);
    EXPECT_EQ(Rt().ObjectCount(), 1u);
}

TEST_F(RuntimeTest, ComponentSingletonFindsAnotherOrMakesANewOneAfterDestruction) {
    probe::Keeper* first = probe::Keeper::Instance();
    auto* other = engine::GameObject::Create("elsewhere")->AddComponent<probe::Keeper>();
    // With the object named after the type gone, only a search by component can find the one on
    // "elsewhere".
    engine::Destroy(&first->gameObject());
    EXPECT_EQ(probe::Keeper::Instance(), other);
    engine::Destroy(&other->gameObject());
    probe::Keeper* fresh = probe::Keeper::Instance();
    EXPECT_NE(fresh, nullptr);
    // The new component isn't compared with the destroyed ones, since their memory may be used
    // again.
    EXPECT_TRUE(fresh->IsAlive());
}

TEST_F(RuntimeTest, SingletonDestroysALaterCopy) {
    auto* first = engine::GameObject::Create("a")->AddComponent<probe::Unique>();
    engine::GameObject* second = engine::GameObject::Create("b");
    // The Ref is taken before AddComponent, because that call already destroys object b;
    // afterwards the raw pointer must not be used.
    engine::Ref<engine::GameObject> secondRef(second);
    second->AddComponent<probe::Unique>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(probe::Unique::instance(), first);
}

TEST_F(RuntimeTest, MonoHelperHostsRoutines) {
    int steps = 0;
    // The counter comes in as a parameter, which the coroutine keeps in its frame. A capture would
    // live in the temporary lambda, which is gone before the routine resumes.
    tesselka::MonoHelper::StartRoutineOnHelper([](int* s) -> engine::Routine {
        ++*s;
        co_await engine::NextFrame{};
        ++*s;
    }(&steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_NE(engine::GameObject::Find("tesselka::MonoHelper"), nullptr);
}

TEST(SystemExtends, ShuffleKeepsElementsAndDrawsNothingForTinyLists) {
    tesselka::SystemExtends::SeedForTesting(7);
    std::vector<int> empty, one{42};
    // This copies the generator's whole state; a single drawn number would make the comparison
    // below fail.
    const auto before = tesselka::SystemExtends::Rng();
    tesselka::SystemExtends::Shuffle(empty);
    tesselka::SystemExtends::Shuffle(one);
    EXPECT_EQ(tesselka::SystemExtends::Rng(), before) << "no number drawn";
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    tesselka::SystemExtends::Shuffle(values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SystemExtends, SafeInvokeWithAnEmptyCallbackDoesNothing) {
    // Calling an empty std::function directly throws std::bad_function_call, so SafeInvoke has to
    // test it first.
    std::function<void(int, const std::string&)> empty;
    EXPECT_NO_THROW(tesselka::SystemExtends::SafeInvoke(empty, 1, std::string("x")));
    int got = 0;
    std::function<void(int)> set = [&](int v) { got = v; };
    tesselka::SystemExtends::SafeInvoke(set, 5);
    EXPECT_EQ(got, 5);
}

TEST(DebugLogger, PlainLogIsDiscardedErrorsReachThePlatformLog) {
    testsupport::LogCapture log(engine::LogType::Log);
    tesselka::DebugLogger::Log("quiet message");
    EXPECT_TRUE(log.Messages().empty());
    tesselka::DebugLogger::LogError("quiet message");
    tesselka::DebugLogger::LogWarning("a warning");
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0], "quiet message");
}

}  // namespace
