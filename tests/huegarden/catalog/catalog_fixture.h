#pragma once
// What the HueGarden catalog tests share: the services fixture, the scene
// built with its catalog layer (canvases, overlays, cell templates, the
// root object with the pools, the reader and the panel stack), and a
// catalog panel template of the tests' own so the start-up push finds one.

#include <string>
#include <vector>

#include "engine/runtime/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/UIManager.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace hgtest {

// A panel that writes its hooks into a trace; GoBack acts only when its
// panel is the visible one, as every real panel's does.
class TracePanel : public huegarden::BasePanel {
public:
    static inline std::vector<std::string>* trace = nullptr;
    std::string tag;

    void OnCreated() override {
        BasePanel::OnCreated();
        Note("OnCreated");
    }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnEnter() override {
        Note("OnEnter");
        BasePanel::OnEnter();
    }
    void OnPause() override {
        Note("OnPause");
        BasePanel::OnPause();
    }
    void OnResume() override {
        Note("OnResume");
        BasePanel::OnResume();
    }
    void OnExit() override {
        Note("OnExit");
        BasePanel::OnExit();
    }
    void RecyclingResources() override { Note("RecyclingResources"); }
    void GoBack() override {
        if (IsVisiblePanel()) Note("GoBack");
    }

private:
    void Note(const char* hook) {
        if (trace) trace->push_back(tag + "." + hook);
    }
};

class CatalogTest : public HueGardenTest {
protected:
    CatalogTest() { TracePanel::trace = &trace; }
    ~CatalogTest() override { TracePanel::trace = nullptr; }

    // A panel template at "UIPanelPrefabs/<name>" that counts its builds.
    void RegisterPanel(const std::string& name) {
        engine::Templates::Register("UIPanelPrefabs/" + name, [this, name](engine::GameObject* parent) {
            ++builds[name];
            engine::GameObject* root = engine::ui::CreateUiObject(name, parent);
            root->AddComponentWith<TracePanel>([&name](TracePanel& p) { p.tag = name; });
            return root;
        });
    }

    huegarden::GlobalControl* BuildScene() {
        root = huegarden::CatalogScene::Build();
        return root;
    }
    huegarden::UIManager& Panels() { return *huegarden::UIManager::Of(*root); }
    huegarden::PoolManager& Pools() { return *huegarden::PoolManager::Of(*root); }
    huegarden::JsonParserManager& Reader() { return *huegarden::JsonParserManager::Of(*root); }

    // A scroll view on the catalog canvas whose content starts at the top
    // left and is 1080 wide, as the album pages are.
    engine::ui::ScrollRect* MakePage(const std::string& name, bool horizontal = false) {
        engine::GameObject* canvas = engine::GameObject::Find(huegarden::UIManager::kCanvasName);
        engine::GameObject* view = engine::ui::CreateUiObject(name, canvas);
        auto* viewRect = engine::ui::RectTransform::Of(*view);
        viewRect->SetAnchors({0, 0}, {1, 1});
        viewRect->SetSizeDelta({0, 0});
        engine::GameObject* content = engine::ui::CreateUiObject("content", view);
        auto* rect = engine::ui::RectTransform::Of(*content);
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot(horizontal ? glm::vec2{0.0f, 0.5f} : glm::vec2{0.0f, 1.0f});
        rect->SetSizeDelta({1080, 600});
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(rect);
        scroll->SetViewport(viewRect);
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(!horizontal);
        return scroll;
    }

    huegarden::GlobalControl* root = nullptr;
    std::vector<std::string> trace;
    std::map<std::string, int> builds;
};

}  // namespace hgtest
