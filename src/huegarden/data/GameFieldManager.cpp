/*
 * Holds what the scene's screens share, among it three catalog maps and handles to three overlay
 * panels. The panels are looked up once, in the constructor, so they must be in the scene by then;
 * the maps are made at the first request for them. The panel getters all go through Overlay, which
 * adds the single warning.
 */
#include "src/huegarden/data/GameFieldManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/Transform.h"

namespace huegarden {

GameFieldManager::GameFieldManager(GlobalControl& globalControl) : BaseManager(globalControl) {
    if (engine::GameObject* canvas = engine::GameObject::Find("GamePanelCanvas")) {
        auto child = [&](const char* name) -> engine::GameObject* {
            engine::Transform* found = canvas->transform().Find(name);
            return found ? &found->gameObject() : nullptr;
        };
        loadingPanel = child("loadingPanel");
        tipsPanel = child("tipsPanel");
        webPanel = child("webPanel");
    }
}

GameFieldManager::AlbumDict& GameFieldManager::GetAlbumDict() {
    // Nothing resets the pointer later, so returned references stay valid as long as the manager
    // lives.
    if (!dict_Album) dict_Album = std::make_unique<AlbumDict>();
    return *dict_Album;
}

GameFieldManager::TextureItemDict& GameFieldManager::GetAllTextureItem() {
    if (!dict_AllTextureItem) dict_AllTextureItem = std::make_unique<TextureItemDict>();
    return *dict_AllTextureItem;
}

GameFieldManager::BannerItemDict& GameFieldManager::GetBannerItemDict() {
    if (!dict_BannerItem) dict_BannerItem = std::make_unique<BannerItemDict>();
    return *dict_BannerItem;
}

engine::GameObject* GameFieldManager::Overlay(const engine::Ref<engine::GameObject>& panel) const {
    engine::GameObject* object = panel.Get();
    // The flag is shared by the three getters, so only the first miss is logged.
    if (!object && !m_reportedMissing) {
        m_reportedMissing = true;
        engine::Log::Warning("GameFieldManager: the scene has no overlay panels under \"GamePanelCanvas\"");
    }
    return object;
}

engine::GameObject* GameFieldManager::GetLoadingPanel() const { return Overlay(loadingPanel); }
engine::GameObject* GameFieldManager::GetTipsPanel() const { return Overlay(tipsPanel); }
engine::GameObject* GameFieldManager::GetWebPanel() const { return Overlay(webPanel); }

}  // namespace huegarden
