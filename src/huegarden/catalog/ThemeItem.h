#pragma once
// One theme of the Themes album: a named collection of pictures with a
// banner, a price in diamonds (0 or less: free) and a shown count of online
// players that grows with the time since updateTime.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/huegarden/catalog/Album.h"

namespace huegarden {

class ThemeItem {
public:
    static constexpr const char* kTemplatePath = "SelectionPrefabs/item_Theme";
    static constexpr float themeSizeW = 1080;
    static constexpr float themeSizeH = 433;
    static constexpr float themeSpacing = 20;
    static constexpr float themePadding = 20;
    static constexpr glm::vec2 themeanchors{0.0f, 1.0f};
    // The banner's address below the default content server, in every
    // edition: album folder, theme folder, banner name.
    static std::string BannerUrl(std::string_view albumFolder, std::string_view themeFolder, std::string_view banner);

    // The catalog's opener of a theme's own page, with the banner the row
    // shows (or none); unset until the catalog screen is made.
    static inline std::function<void(ThemeItem&, std::shared_ptr<engine::Texture2D>)> showAlonePanel;

    ThemeItem(std::string albumName, std::string albumFolderName, std::string themeName, std::string themeFolderName,
              std::string bannerName, std::int32_t price, engine::GameObject* themeParent);

    // False, and nothing stored, when updateTime is not a date.
    bool SetOnlineUserData(float cardinality, float increment0, float increment1, float increment2,
                           std::string_view updateTime);
    std::int32_t GetOnlineUser() const;
    // Free themes count as bought.
    bool IsPurchased() const;

    // The theme's cell on the themes list: borrowed from the pool, placed,
    // titled, its banner fetched and its tap bound; given back (reset) by
    // the hide. Nothing when there is no change to make. A banner that
    // arrives after the hide is dropped.
    void ThemeItemShow();
    void ThemeItemHide();
    // The tap on the cell: the theme's own page, then the analytics event.
    void ThemeItemClick();

    void SetThemePosition(glm::vec2 anchored, glm::vec3 local) {
        ThemeAnchoredPosition = anchored;
        ThemeLocalPosition = local;
    }

    bool isImagesJsonLoaded = false;
    Album::Names List_TextureInfoName;
    Album::Dict<TextureItem> Dict_TextureItem;
    std::string albumName;
    std::string albumFolderName;
    std::string themeName;
    std::string themeFolderName;
    std::string bannerName;
    std::int32_t price = 0;
    engine::Ref<engine::GameObject> themeParent;
    glm::vec2 ThemeAnchoredPosition{0.0f};
    glm::vec3 ThemeLocalPosition{0.0f};
    float themerectXMin = -540, themerectXMax = 540, themerectYMin = -216, themerectYMax = 216;
    bool isThemeItemShow = false;
    engine::Ref<engine::GameObject> themeItemCell;
    float cardinality = 0;
    float increment0 = 0, increment1 = 0, increment2 = 0;
    engine::DateTime updateTime;

private:
    // Late answers of the banner load test it: the record may be gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

}  // namespace huegarden
