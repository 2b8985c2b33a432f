#pragma once
// The registry of the HueGarden scene: the catalog maps the parser fills,
// the picture or puzzle the board or completion screen works on, and the
// three overlay panels of the scene.
//
// The catalog records and the overlay panels belong to the catalog screens
// above this layer; the registry holds them by handle only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/huegarden/data/BaseManager.h"
#include "src/huegarden/data/OrderedDict.h"

namespace huegarden {

class Album;
class BannerItem;
class BaseItem;
class TextureItem;

class GameFieldManager : public BaseManager {
public:
    using AlbumDict = OrderedDict<std::string, std::shared_ptr<Album>>;
    using TextureItemDict = OrderedDict<std::string, std::vector<std::shared_ptr<TextureItem>>>;
    using BannerItemDict = OrderedDict<std::string, std::shared_ptr<BannerItem>>;

    explicit GameFieldManager(GlobalControl& globalControl);

    AlbumDict& GetAlbumDict();
    TextureItemDict& GetAllTextureItem();
    BannerItemDict& GetBannerItemDict();

    const std::shared_ptr<BaseItem>& GetCurrentGameTextureItem() const { return curGameTextureItem; }
    void SetCurrentGameTextureItem(std::shared_ptr<BaseItem> item) { curGameTextureItem = std::move(item); }
    void GameFieldManagerClear() { curGameTextureItem.reset(); }

    // The overlay objects "loadingPanel", "tipsPanel" and "webPanel" under
    // "GamePanelCanvas"; none (said once per visit) while the scene has
    // no such objects.
    engine::GameObject* GetLoadingPanel() const;
    engine::GameObject* GetTipsPanel() const;
    engine::GameObject* GetWebPanel() const;

private:
    engine::GameObject* Overlay(const engine::Ref<engine::GameObject>& panel) const;

    std::unique_ptr<AlbumDict> dict_Album;
    std::unique_ptr<TextureItemDict> dict_AllTextureItem;
    std::unique_ptr<BannerItemDict> dict_BannerItem;
    std::shared_ptr<BaseItem> curGameTextureItem;
    engine::Ref<engine::GameObject> loadingPanel, tipsPanel, webPanel;
    mutable bool m_reportedMissing = false;
};

}  // namespace huegarden
