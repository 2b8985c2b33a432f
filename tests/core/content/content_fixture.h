#pragma once
// What the content tests share: a runtime, a built-in folder, a content
// folder served by the loopback server (the content host), a reachable
// network, and small makers of catalogs, pictures and models.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Paths.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/content/DataManager.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppConfig.h"
#include "src/core/settings/AppPathsConfig.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRuntime.h"
#include "tools/server/ContentServer.h"

namespace contenttest {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using testsupport::WriteText;

// A picture of w x h pixels of one colour.
inline Bytes Png(int w, int h) {
    const std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), engine::Color32{200, 40, 40, 255});
    return engine::codec::EncodePng(w, h, pixels);
}

// The bytes of a model file: "VOX " and a tag that tells the copies apart.
inline Bytes Vox(const std::string& tag) {
    std::string text = "VOX " + tag;
    return Bytes(text.begin(), text.end());
}

// A catalog of `count` 2D pictures "<prefix>1".. at "pictures/<id>.png".
inline tesselka::ImagesInfo Catalog(int count, const std::string& prefix = "p", bool is3D = false) {
    tesselka::ImagesInfo catalog;
    catalog.Version = 1;
    for (int i = 1; i <= count; ++i) {
        tesselka::ImageInfo info(prefix + std::to_string(i));
        info.Name = "Picture " + std::to_string(i);
        info.Url = (is3D ? "models/" : "pictures/") + *info.Id + ".png";
        info.Is3D = is3D;
        info.Type = is3D ? tesselka::ImageTheme::Image3D : tesselka::ImageTheme::Animal;
        catalog.Add(info);
    }
    return catalog;
}

inline std::string CatalogXml(const tesselka::ImagesInfo& catalog) {
    std::string document, error;
    EXPECT_TRUE(tesselka::XmlRecord<tesselka::ImagesInfo>::Write(catalog, document, error)) << error;
    return document;
}

template <class T>
Bytes Record(const T& record) {
    Bytes bytes;
    EXPECT_TRUE(tesselka::Serializer::Encode(record, bytes));
    return bytes;
}

// Every regular file under a folder, relative to it.
inline std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.insert(it->path().lexically_relative(root).generic_string());
    }
    return files;
}

class ContentTest : public testsupport::RuntimeTest {
protected:
    ContentTest() : m_server(Folder() / "content") {
        fs::create_directories(ContentFolder());
        fs::create_directories(BuiltinFolder());
        engine::storage::Paths::SetBuiltinFolder(BuiltinFolder());
        engine::storage::Paths::SetApplicationIdentifier("com.test.Tesselka3D");
        SetNetwork(true);
        EXPECT_TRUE(m_server.Start());
        tesselka::AppConfig::SetContentHost(m_server.BaseUrl());
        tesselka::AppPathsConfig::Init();
    }
    ~ContentTest() override {
        m_server.Stop();
        engine::net::Network::SetReachabilityForTesting(std::nullopt);
        engine::net::Http::SetTransportTimeoutSeconds(0);
        tesselka::AppConfig::Reset();
    }

    fs::path ContentFolder() const { return Folder() / "content"; }
    fs::path BuiltinFolder() const { return Folder() / "builtin"; }
    fs::path DownloadsFolder() const { return fs::path(tesselka::AppPathsConfig::DownloadsPath()); }
    const std::string& CatalogFile() const { return tesselka::AppPathsConfig::ImagesFile(); }

    // The content host is the content folder itself, by its file:// address.
    void UseFileHost() { tesselka::AppPathsConfig::SetHost(engine::net::FileUrl(ContentFolder()) + "/"); }

    void SetNetwork(bool up) {
        engine::net::Network::SetReachabilityForTesting(up ? engine::net::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : engine::net::NetworkReachability::NotReachable);
    }

    // Steps frames, with a little real time each so the server thread gets
    // on, until the condition holds or the budget is spent.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 5.0, float dt = 1.0f / 60.0f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames enough for every request in flight to end, and then some.
    void Settle(double realSeconds = 5.0) {
        RunUntil([] { return engine::net::Http::ActiveRequestCount() == 0; }, realSeconds);
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunUntil([] { return engine::net::Http::ActiveRequestCount() == 0; }, realSeconds);
        }
    }

    tesselka::DataManager* MakeDataManager() {
        return engine::GameObject::Create("DataManager")->AddComponent<tesselka::DataManager>();
    }

    tesselka::server::ContentServer m_server;
};

}  // namespace contenttest
