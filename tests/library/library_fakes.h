/*
 * A test fills the maps and lists of FakeServices, installs it through ServicesScope and then runs
 * library code that calls LibraryServices. A call is counted or recorded and, where it carries a
 * handler, is either answered inside the call or has its handler parked in a list. The test later
 * picks a parked handler with Answer, AnswerSheet or AnswerDelete, which decides when and in what
 * order replies arrive. Picture, Work and SolidTexture make the data to feed in, and
 * BuildMenuScene sets up the objects a menu test runs against.
 */
#pragma once
// Fakes for the library's tests: the catalog service, the saved works,
// the filters, the network, the sheet and dialogs and the way into the
// workbooks, answered by hand or at once and recorded.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryScene.h"
#include "src/library/LibraryServices.h"
#include "src/library/LibraryTemplates.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"

namespace librarytest {

using namespace tesselka;

// The product w * h is taken in int before the cast, so both sizes have to be non-negative and
// small. The one colour lets a test recognise the texture by any single pixel.
inline std::shared_ptr<engine::Texture2D> SolidTexture(int w, int h, engine::Color32 c = {200, 60, 60, 255}) {
    auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), c);
    texture->SetPixels32(pixels);
    return texture;
}

// The address is derived from the id without an extension: "a1" gives "pictures/a1". Theme and
// is3D are independent, so passing ImageTheme::Image3D alone leaves Is3D false.
inline ImageInfo Picture(const std::string& id, ImageTheme theme = ImageTheme::Animal, bool is3D = false) {
    ImageInfo info(id);
    info.Url = "pictures/" + id;
    info.Type = theme;
    info.Is3D = is3D;
    return info;
}

// A work whose progress image is w x h, half painted.
inline std::shared_ptr<SavedWorkData> Work(const ImageInfo& picture, bool completed, int w = 4, int h = 4,
                                           std::int32_t filterId = 0) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), engine::Color32{0, 0, 0, 0});
    // Integer division rounds the painted half down: the default 4 x 4 paints the first 8 pixels
    // and leaves 8 transparent, 3 x 3 paints 4 of 9, and 1 x 1 paints none.
    for (std::size_t i = 0; i < pixels.size() / 2; ++i) pixels[i] = {20, 160, 80, 255};
    auto work = std::make_shared<SavedWorkData>();
    // The work gets its own copy of the picture, so changing the caller's ImageInfo afterwards
    // does not reach it.
    work->Init(std::make_shared<ImageInfo>(picture), engine::codec::EncodePng(w, h, pixels), completed);
    work->SetFilterId(filterId);
    return work;
}

class FakeServices : public LibraryServices {
public:
    // Picture and photo requests share this type and one queue, so an id used for both is answered
    // in the order the requests came.
    struct Request {
        std::string id;
        PictureHandler handler;
    };

    // Answer every picture at once with a texture of this size.
    std::optional<glm::ivec2> answerAtOnce;

    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override {
        ++imageRequests;
        // The handler runs before GetImageAsset returns, so the caller must already be in a state
        // to take the reply. Nothing is queued in this mode, but the request is still counted
        // above.
        if (answerAtOnce) {
            handler(true, SolidTexture(answerAtOnce->x, answerAtOnce->y));
            return;
        }
        pending.push_back({picture.Id.value_or(""), std::move(handler)});
    }
    void CacheImageAsset3D(const ImageInfo&) override { ++modelRequests; }
    void GetPhotoAsset(const std::string& id, PictureHandler handler) override {
        ++photoRequests;
        // Photos ignore answerAtOnce and wait for Answer, whatever the setting for pictures.
        pending.push_back({id, std::move(handler)});
    }
    std::optional<std::string> LastSaveOfImageId(const std::string& imageId) override {
        auto it = lastSave.find(imageId);
        // The explicit optional gives both branches of the conditional a common type; nullopt and
        // a plain string have none.
        return it == lastSave.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string& saveId) override {
        auto it = works.find(saveId);
        // An id that lastSave names but works lacks yields null here, which is how a test stages a
        // save that does not load.
        return it == works.end() ? nullptr : it->second;
    }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t filterId) override {
        auto it = filters.find(filterId);
        return it == filters.end() ? nullptr : it->second;
    }
    void PlayClick() override { ++clicks; }

    // What reached the root object's StartWorkbook.
    struct Opened {
        std::shared_ptr<ImageInfo> picture;  // none for a continued work
        std::shared_ptr<ISavedWorkData> work;
        ImageOpenType openType = ImageOpenType::New;
        std::optional<MainMenuPage> page;  // none for a continued work
        // Kept but not called by the fake; a test invokes it to play a workbook that failed to
        // open.
        std::function<void()> badHandler;
    };

    void GetImages(bool, CatalogHandler handler) override {
        // The handler is copied and kept even when it is answered on the next line, so a test can
        // call it again with another catalog. These handlers are not removed after use.
        catalogHandlers.push_back(handler);
        if (catalog) handler(catalog);
    }
    bool InternetAvailable() override { return internet; }
    bool CheckLocalAsset(const ImageInfo& picture) override { return downloaded.count(picture.Id.value_or("")) > 0; }
    std::shared_ptr<ISavedWorkData> Load(const std::string& path) override {
        for (const auto& [id, work] : works) {
            // The map is keyed by save id, so each id is turned into its path and compared. Only
            // the exact string GetPathToSave returns will match.
            if (SavedWorksList::GetPathToSave(id) == path) return work;
        }
        return nullptr;
    }
    void ShowNoInternetDialog() override { ++noInternetDialogs; }
    void ShowImagePreviewActionSheet(SheetHandler handler) override {
        // Kind and handler are pushed as a pair, so sheetKinds[i] names sheets[i] until the first
        // answer. AnswerSheet shortens sheets alone, while the kinds stay as a history of what was
        // shown.
        sheetKinds.push_back("image preview");
        sheets.push_back(std::move(handler));
    }
    void ShowIntl() override { ++interstitials; }
    void SendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
    void StartWorkbook(std::shared_ptr<ImageInfo> picture, ImageOpenType openType, MainMenuPage page,
                       std::function<void()> badHandler) override {
        // The values follow the member order of Opened, here and in the overload below, so a new
        // or moved member has to be matched in both.
        opened.push_back({std::move(picture), nullptr, openType, page, std::move(badHandler)});
    }
    void StartWorkbook(std::shared_ptr<ISavedWorkData> work, ImageOpenType openType,
                       std::function<void()> badHandler) override {
        opened.push_back({nullptr, std::move(work), openType, std::nullopt, std::move(badHandler)});
    }
    void Minimize() override { ++minimizes; }

    std::vector<std::string> GetSaves() override { return saves; }
    PhotoList GetPhotos() override { return photos; }
    void Delete(const std::string& saveId) override {
        deleted.push_back(saveId);
        std::erase(saves, saveId);
        works.erase(saveId);
        // The entry is dropped, not moved back to an older save. With s2 and s1 saved for one
        // picture and lastSave naming s2, deleting s2 leaves the picture without a last save
        // although s1 is still in saves.
        std::erase_if(lastSave, [&](const auto& entry) { return entry.second == saveId; });
    }
    void DeletePhoto(const std::string& photoId) override {
        // Recorded before the search, so an id that matches no photo still shows up in
        // deletedPhotos.
        deletedPhotos.push_back(photoId);
        std::erase_if(photos, [&](const PhotoInfo& photo) { return photo.Id == photoId; });
    }
    void ShowSavedWorkActionSheet(SheetHandler handler) override {
        sheetKinds.push_back("saved work");
        sheets.push_back(std::move(handler));
    }
    void ShowEmptyPhotoActionSheet(SheetHandler handler) override {
        sheetKinds.push_back("empty photo");
        sheets.push_back(std::move(handler));
    }
    void ShowDeleteDialog(ConfirmHandler handler) override { deleteDialogs.push_back(std::move(handler)); }

    // Answers the oldest open delete dialog; false when none is open.
    bool AnswerDelete(bool confirmed) {
        if (deleteDialogs.empty()) return false;
        // The handler is moved out and its slot erased before the call, because it may open
        // another dialog. That push could reallocate the vector under a handler still stored in
        // it; this way the new dialog simply joins the end.
        ConfirmHandler handler = std::move(deleteDialogs.front());
        deleteDialogs.erase(deleteDialogs.begin());
        handler(confirmed);
        return true;
    }

    // Answers the oldest open sheet; false when none is open.
    bool AnswerSheet(ActionSheetResult result) {
        if (sheets.empty()) return false;
        // Taken out before the call for the same reason as in AnswerDelete: a choice may open a
        // further sheet.
        SheetHandler handler = std::move(sheets.front());
        sheets.erase(sheets.begin());
        handler(result);
        return true;
    }

    // Answers the oldest pending request for that identifier.
    bool Answer(const std::string& id, bool success, std::shared_ptr<engine::Texture2D> texture) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->id != id) continue;
            PictureHandler handler = std::move(it->handler);
            // Erasing invalidates the iterator, which is fine only because the function returns
            // without going on with the loop. Two requests for one id therefore take two calls,
            // the earlier one first.
            pending.erase(it);
            handler(success, std::move(texture));
            return true;
        }
        return false;
    }

    std::vector<Request> pending;
    // The test fills lastSave, works and saves separately, and nothing checks that they agree.
    // Delete is the one call that removes an id from all three.
    std::map<std::string, std::string> lastSave;
    std::map<std::string, std::shared_ptr<ISavedWorkData>> works;
    std::map<std::int32_t, std::shared_ptr<engine::Texture2D>> filters;
    int imageRequests = 0;
    int photoRequests = 0;
    int modelRequests = 0;
    int clicks = 0;

    std::shared_ptr<ImagesInfo> catalog;  // answered at once when set
    std::vector<CatalogHandler> catalogHandlers;
    bool internet = true;
    std::set<std::string> downloaded;  // picture identifiers in the download folder
    std::vector<SheetHandler> sheets;
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<Opened> opened;
    int noInternetDialogs = 0;
    int interstitials = 0;
    int minimizes = 0;

    std::vector<std::string> saves;  // newest first, as the store lists them
    PhotoList photos;
    std::vector<std::string> deleted, deletedPhotos;
    std::vector<std::string> sheetKinds;  // which sheet each of `sheets` is
    std::vector<ConfirmHandler> deleteDialogs;
};

// Installs the fake for the life of a test.
class ServicesScope {
public:
    // Only the address is passed on, so the fake has to outlive the scope: declare the scope after
    // it.
    explicit ServicesScope(LibraryServices& services) { LibraryServices::SetForTesting(&services); }
    // Leaves null installed, not whatever was there before, so an inner scope that ends also
    // uninstalls the outer one's fake.
    ~ServicesScope() { LibraryServices::SetForTesting(nullptr); }
    // A copy would uninstall the fake when it is destroyed, while the first scope is still in use.
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;
};

// The library scene's main menu as the scene builds it, on a 540 x 960
// screen with a scaled canvas, a category per theme given and a window
// manager; not opened yet.
inline void BuildMenuScene(std::initializer_list<ImageTheme> themes) {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto* manager = engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>();
    // Categories keep the order of the list, and a theme given twice makes two entries.
    for (ImageTheme theme : themes) manager->categories.push_back(LibraryCategory(theme));
    engine::GameObject* ui = engine::ui::CreateUiObject("ui", canvasObject);
    // Anchors on opposite corners together with a zero size delta stretch the ui object over the
    // whole canvas.
    engine::ui::RectTransform::Of(*ui)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*ui)->SetSizeDelta({0.0f, 0.0f});
    library_templates::BuildMainMenu(ui);
    // Added last, when the canvas and the menu under ui exist; the callback fills in the two
    // references while the component is being added.
    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([ui, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*ui);
        m.m_canvas = canvas;
    });
}

}  // namespace librarytest
