// With no settings at all, the application's content host and built-in
// folder are the content the build generated, and it plays with no network.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "tests/core/content/content_fixture.h"

namespace {

using namespace contenttest;

// Unsets an environment variable for the life of the object.
class UnsetEnvironment {
public:
    explicit UnsetEnvironment(const char* name) : m_name(name) {
        // The value is copied before unsetenv, because the pointer from getenv belongs to the
        // environment and may not outlive the change.
        if (const char* value = std::getenv(name)) m_saved = value;
        unsetenv(name);
    }
    ~UnsetEnvironment() {
        // A variable that was not set stays unset. One that was set to empty text is put back as
        // empty, since the optional then holds a value.
        if (m_saved) setenv(m_name, m_saved->c_str(), 1);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the fixture passes
    // string literals.
    const char* m_name;
    std::optional<std::string> m_saved;
};

class ContentDefaultsTest : public testsupport::RuntimeTest {
protected:
    // This body runs before the members are destroyed, so the configuration is reset while the
    // variables are still unset. The members then restore them in reverse order, before the base
    // class is torn down.
    ~ContentDefaultsTest() override {
        engine::net::Network::SetReachabilityForTesting(std::nullopt);
        tesselka::AppConfig::Reset();
    }
    UnsetEnvironment m_url{"TESSELKA_CONTENT_URL"};
    UnsetEnvironment m_builtin{"TESSELKA_BUILTIN_DIR"};
    UnsetEnvironment m_appId{"TESSELKA_APP_ID"};
};

TEST_F(ContentDefaultsTest, TheGeneratedContentPlaysWithNoNetwork) {
    // The fixture's members have already unset the variables, so no value from the caller's
    // environment is there when the paths are set up.
    tesselka::AppConfig::Reset();
    tesselka::AppPathsConfig::Init();
    const std::string host = tesselka::AppPathsConfig::Host();
    ASSERT_TRUE(host.starts_with("file://")) << host;
    const fs::path content = host.substr(std::string("file://").size());
    const fs::path builtin = tesselka::AppPathsConfig::StreamingAssetsPath();
    // A build without generated content skips the test. Once the host folder has a catalog,
    // though, the built-in folder must have one too.
    if (!fs::exists(content / tesselka::AppPathsConfig::ImagesFile())) GTEST_SKIP() << "no generated content in " << content;
    ASSERT_TRUE(fs::exists(builtin / tesselka::AppPathsConfig::ImagesFile())) << builtin;

    engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::NotReachable);
    auto* manager = engine::GameObject::Create("DataManager")->AddComponent<tesselka::DataManager>();
    std::vector<std::shared_ptr<tesselka::ImagesInfo>> answers;
    manager->GetImages(false, [&](std::shared_ptr<tesselka::ImagesInfo> catalog) { answers.push_back(catalog); });
    Frames(10);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    const auto localCatalog = answers[0];  // kept: the answers are cleared below
    const auto& images = localCatalog->Images;
    EXPECT_GE(images.size(), 38u);

    const auto first3D = std::find_if(images.begin(), images.end(), [](const auto& i) { return i.Is3D; });
    const auto first2D = std::find_if(images.begin(), images.end(), [](const auto& i) { return !i.Is3D; });
    ASSERT_NE(first3D, images.end());
    ASSERT_NE(first2D, images.end());
    int pictures = 0, models = 0;
    // One flat and one 3D image are asked for a picture, and both must deliver, hence the 2
    // expected. The 3D one must also give a model.
    for (const tesselka::ImageInfo& info : {*first2D, *first3D}) {
        manager->GetImageAsset(info, [&](bool ok, std::shared_ptr<engine::Texture2D> image) {
            if (ok && image && image->Width() >= 16) ++pictures;
        });
    }
    manager->GetImageAsset3D(*first3D, [&](bool ok, std::shared_ptr<tesselka::CashImage3D> model) {
        if (ok && tesselka::DataManager::IsVoxModel(model->Vox())) ++models;
    });
    // The callbacks write to local counters by reference, so the frames that deliver them have to
    // run before the checks.
    Frames(10);
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(models, 1);

    // The content host's catalog (the same content, by its file address)
    // has as many pictures: no second answer.
    engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
    answers.clear();
    manager->GetImages(true, [&](std::shared_ptr<tesselka::ImagesInfo> catalog) { answers.push_back(catalog); });
    Frames(10);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(manager->AllImages()->Images.size(), images.size());
}

}  // namespace
