#pragma once
// The HueGarden panel stack: the top panel is the visible one. A panel type
// is made from its template "UIPanelPrefabs/<type name>" on its first push,
// under the scene object "Canvas", and is reused by every later push.
//
// A push that cannot make its panel (no template, a template without a
// panel, no "Canvas") is logged and changes nothing: the top panel stays
// shown, and the loading overlay is hidden so the player is never left
// behind it.

#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/CatalogTypes.h"
#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class UIManager : public BaseManager {
public:
    static constexpr const char* kPanelFolder = "UIPanelPrefabs";
    static constexpr const char* kCanvasName = "Canvas";

    using BaseManager::BaseManager;
    // The stack of the root object, or none.
    static UIManager* Of(GlobalControl& control);

    // Pushes the catalog panel.
    void OnCreated() override;

    // False (logged) when the panel could not be made; nothing changed then.
    bool PushPanel(PanelType panelType);
    // Nothing on an empty stack.
    void PopPanel();

    BasePanel* TopPanel() const;
    std::size_t StackCount() const { return uiPanelStack.size(); }
    // The panel of a type once made, else none.
    BasePanel* GetPanel(PanelType panelType) const;

    static std::string TemplatePath(PanelType panelType);

private:
    bool CanMakePanel(PanelType panelType) const;
    BasePanel* MakePanel(PanelType panelType);
    void HideLoadingAfterFailure();

    std::vector<engine::Ref<BasePanel>> uiPanelStack;
    std::map<PanelType, engine::Ref<BasePanel>> uiPanelDict;
};

}  // namespace huegarden
