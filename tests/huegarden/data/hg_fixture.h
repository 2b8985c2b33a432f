/*
 * Sets up the process-wide state that the loader code reads, runs a test against a real server on
 * real threads, and puts the state back afterwards. The constructor resets the singletons, starts
 * the server and only then derives both content hosts from its address; the destructor stops the
 * server before it resets them. Game time stands on a manual clock while requests take real time,
 * so tests step frames through RunUntil and Settle instead of counting on a fixed number of
 * frames.
 */
#pragma once
// What the HueGarden data tests share: a runtime on a manual clock in UTC,
// private folders, a content folder served by the loopback server as the
// default content server (its "Quorvex/" folder the overseas one), and the
// root object of the scene.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "engine/host/HostRegistry.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/settings/AppConfig.h"
#include "src/huegarden/data/GlobalControl.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRuntime.h"
#include "tools/server/ContentServer.h"

namespace hgtest {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using testsupport::WriteText;

// Copies byte for byte, so NUL and non-ASCII bytes stay and no terminator is added.
inline Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A local moment on the manual clock (the tests run with TZ=UTC).
inline void SetNow(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    engine::Time::clock().SetUtcNow(*engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Utc));
}

inline int CountEvents(std::string_view name, std::string_view value) {
    int n = 0;
    for (const auto& r : engine::host::Analytics::Records())
        if (r.kind == "event" && r.name == name && r.value == value) ++n;
    return n;
}

class HueGardenTest : public testsupport::RuntimeTest {
protected:
    // The base class is constructed before m_server, so Folder() is already usable here.
    HueGardenTest() : m_server(Folder() / "hg") {
        fs::create_directories(ContentFolder() / "Quorvex");
        tesselka::MainManager::ResetProcessStateForTesting();
        tesselka::AdsManager::ResetForTesting();
        engine::host::HostRegistry::Reset();
        engine::storage::Paths::SetApplicationIdentifier("com.test.huegarden");
        engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Must come before the two hosts below are set, as they are built from the address of the
        // running server.
        EXPECT_TRUE(m_server.Start());
        tesselka::AppConfig::SetHueGardenContentHost(m_server.BaseUrl());
        tesselka::AppConfig::SetHueGardenOverseasContentHost(m_server.BaseUrl() + "Quorvex/");
        engine::host::Analytics::SetFileEnabled(false);
        engine::host::Analytics::ClearForTesting();
        SetNow(2024, 5, 10, 12, 0, 0);
    }
    ~HueGardenTest() override {
        m_server.Stop();
        engine::net::Network::SetReachabilityForTesting(std::nullopt);
        tesselka::AppConfig::Reset();
        tesselka::AdsManager::ResetForTesting();
        engine::host::HostRegistry::Reset();
        tesselka::MainManager::ResetProcessStateForTesting();
    }

    fs::path ContentFolder() const { return Folder() / "hg"; }
    std::string Server() const { return m_server.BaseUrl(); }

    // The object belongs to the runtime, so callers keep the plain pointer and do not delete it.
    huegarden::GlobalControl* MakeRoot() {
        return engine::GameObject::Create("GlobalControl")->AddComponent<huegarden::GlobalControl>();
    }

    // Tests the condition before the first frame, so a condition already met steps none. The limit
    // is wall time, as the manual clock says nothing about the server's progress. The condition is
    // evaluated once more for the result, so it must bear repeated calls.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 5.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Settle() {
        // One round is not enough: a finished request may let a routine start the next one in a
        // later frame. A round that times out is not reported, so a request that never ends costs
        // up to five seconds in each of the five rounds.
        for (int i = 0; i < 5; ++i) {
            RunUntil([] { return engine::net::Http::ActiveRequestCount() == 0; });
            Frames(2);
        }
    }

    tesselka::server::ContentServer m_server;
};

}  // namespace hgtest
