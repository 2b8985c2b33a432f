// Messages by name to one object or a subtree, and stored assets listed by
// resource folder.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Component;
using engine::GameObject;

// Null unless a MessagesToObjects test is running. The fixture's constructor points it at its own
// list and its destructor clears it, so receivers check it before writing.
std::vector<std::string>* g_heard = nullptr;

class Listener : public Component {
public:
    // The name is bound when Awake runs, so a Listener answers only after that. Each entry joins
    // the receiving object's name and the argument: "a" sent to "cell" is heard as "cell:a".
    void Awake() override {
        RegisterMethod("ItemRecycling", [this](std::string_view arg) {
            if (g_heard) g_heard->push_back(gameObject().Name() + ":" + std::string(arg));
        });
    }
};
class Deaf : public Component {};

class MessagesToObjects : public testsupport::RuntimeTest {
protected:
    MessagesToObjects() { g_heard = &heard; }
    ~MessagesToObjects() override { g_heard = nullptr; }
    std::vector<std::string> heard;
};

TEST_F(MessagesToObjects, SendReachesOnlyTheTargetsComponentsEvenWhenInactive) {
    GameObject* cell = GameObject::Create("cell");
    cell->AddComponent<Listener>();
    // A second Listener on the same object must give a second entry for one send, while the one on
    // the child would add "child:a" if the send went further down.
    cell->AddComponent<Listener>();
    GameObject* child = GameObject::Create("child", cell);
    child->AddComponent<Listener>();
    GameObject* deaf = GameObject::Create("deaf");
    deaf->AddComponent<Deaf>();
    testsupport::LogCapture log;

    EXPECT_TRUE(cell->SendMessage("ItemRecycling", "a"));
    EXPECT_EQ(heard, (std::vector<std::string>{"cell:a", "cell:a"}));
    // No receiver is not an error: pooled objects need not carry one.
    EXPECT_FALSE(deaf->SendMessage("ItemRecycling"));
    EXPECT_TRUE(log.Messages().empty());

    heard.clear();
    cell->SetActive(false);
    // Both Listeners registered while the cell was active. Switching the object off afterwards
    // does not take the registrations away, so a direct send still finds them.
    EXPECT_TRUE(cell->SendMessage("ItemRecycling", "off"));
    EXPECT_EQ(heard, (std::vector<std::string>{"cell:off", "cell:off"}));
}

TEST_F(MessagesToObjects, BroadcastWalksActiveSubtreeDepthFirstInSiblingOrder) {
    GameObject* card = GameObject::Create("card");
    GameObject* mask = GameObject::Create("mask", card);
    GameObject* t0 = GameObject::Create("t0", mask);
    GameObject* t0a = GameObject::Create("t0a", t0);
    GameObject* t1 = GameObject::Create("t1", mask);
    GameObject* off = GameObject::Create("off", mask);
    GameObject* underOff = GameObject::Create("underOff", off);
    for (GameObject* o : {card, mask, t0, t0a, t1, off, underOff}) o->AddComponent<Listener>();
    // Switched off only after its Listener was added, so both "off" and "underOff" have a
    // registered receiver and their silence comes from the walk itself.
    off->SetActive(false);

    // Sent from the card to the subtree of its child "mask" only.
    EXPECT_TRUE(card->transform().Find("mask")->gameObject().BroadcastMessage("ItemRecycling"));
    // "t0a" comes before "t1" because a child's subtree is finished before its next sibling.
    // Skipping "off" also skips "underOff", whose own active flag was never cleared.
    EXPECT_EQ(heard, (std::vector<std::string>{"mask:", "t0:", "t0a:", "t1:"}));

    heard.clear();
    mask->SetActive(false);
    // Unlike SendMessage, a broadcast from an inactive object reaches nobody, not even that
    // object's own components, and returns false.
    EXPECT_FALSE(mask->BroadcastMessage("ItemRecycling"));
    EXPECT_TRUE(heard.empty());
}

// A receiver that destroys a later object and moves another under itself.
class Rearranger : public Component {
public:
    // Both pointers stay null on "b" and "stranger", whose receivers would therefore only record
    // their names.
    GameObject* victim = nullptr;
    GameObject* adoptee = nullptr;
    void Awake() override {
        RegisterMethod("ItemRecycling", [this] {
            if (g_heard) g_heard->push_back(gameObject().Name());
            if (victim) engine::Destroy(victim);
            if (adoptee) adoptee->transform().SetParent(&transform());
        });
    }
};

TEST_F(MessagesToObjects, BroadcastHearsTheTreeAsItWasAndSkipsTheDestroyed) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* stranger = GameObject::Create("stranger");
    stranger->AddComponent<Rearranger>();
    b->AddComponent<Rearranger>();
    a->AddComponentWith<Rearranger>([&](Rearranger& r) {
        r.victim = b;
        r.adoptee = stranger;
    });
    root->BroadcastMessage("ItemRecycling");
    // "b" is destroyed before its turn comes. "stranger" is under "a" by then, but was not in the
    // tree when the broadcast began, so neither is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

struct Looks {
    std::string name;
    int on = 0;
};
struct Other {
    int value = 0;
};

class AssetsByFolder : public testsupport::RuntimeTest {
protected:
    ~AssetsByFolder() override { engine::Assets::Clear(); }
};

TEST_F(AssetsByFolder, LoadAllTakesTheFoldersAssetsOfOneTypeInPathOrder) {
    engine::Assets::Register("SelectionPrefabs/BtnImagesAsset/btn_Themes", Looks{"btn_Themes", 2});
    engine::Assets::Register("SelectionPrefabs/BtnImagesAsset/btn_Album", Looks{"btn_Album", 1});
    engine::Assets::Register("SelectionPrefabs/BtnImagesAsset/deeper/btn_Audio", Looks{"btn_Audio", 3});
    engine::Assets::Register("SelectionPrefabs/BtnImagesAsset/count", Other{7});
    // This folder's name begins with the whole of the requested one, so matching on the bare text
    // without a separator would wrongly take it in.
    engine::Assets::Register("SelectionPrefabs/BtnImagesAssetOld/btn_Gone", Looks{"btn_Gone", 9});
    engine::Assets::Register("Elsewhere/btn_Far", Looks{"btn_Far", 9});

    std::vector<std::string> names;
    for (const auto& looks : engine::Assets::LoadAll<Looks>("SelectionPrefabs/BtnImagesAsset")) names.push_back(looks->name);
    // The order follows the full path, not the asset name: "deeper/btn_Audio" sorts after
    // "btn_Themes", although "btn_Audio" alone would come second.
    EXPECT_EQ(names, (std::vector<std::string>{"btn_Album", "btn_Themes", "btn_Audio"}));
    EXPECT_EQ(engine::Assets::LoadAll<Looks>("SelectionPrefabs/BtnImagesAsset/").size(), 3u);
    // List ignores the type, so the Other at "count" joins the three Looks.
    EXPECT_EQ(engine::Assets::List("SelectionPrefabs/BtnImagesAsset").size(), 4u);
    EXPECT_TRUE(engine::Assets::LoadAll<Looks>("Nowhere").empty());
    EXPECT_EQ(engine::Assets::LoadAll<Looks>("").size(), 5u);

    ASSERT_TRUE(engine::Assets::Load<Other>("SelectionPrefabs/BtnImagesAsset/count"));
    EXPECT_EQ(engine::Assets::Load<Other>("SelectionPrefabs/BtnImagesAsset/count")->value, 7);
    testsupport::LogCapture log(engine::LogType::Error);
    // The path exists but holds an Other. Asking for the wrong type gives an empty result and an
    // error that names the path.
    EXPECT_FALSE(engine::Assets::Load<Looks>("SelectionPrefabs/BtnImagesAsset/count"));
    EXPECT_TRUE(log.Contains("SelectionPrefabs/BtnImagesAsset/count"));

    // A new registration at a path replaces the old value.
    engine::Assets::Register("SelectionPrefabs/BtnImagesAsset/btn_Album", Looks{"btn_Album", 5});
    EXPECT_EQ(engine::Assets::Load<Looks>("SelectionPrefabs/BtnImagesAsset/btn_Album")->on, 5);
}

}  // namespace
