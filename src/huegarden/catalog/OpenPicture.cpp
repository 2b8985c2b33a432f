/*
 * Builds the addresses of a picture's files and carries a request to play or view a picture
 * through to the message that opens it. PlayGame and ShowCompletedPanel send that message at once
 * when the record already holds a model. Otherwise LoadModel picks one of three loads by the
 * record's flags, and each ends in the same done handler, which stores the model on the record
 * before it sends the message. While that stored model is set, further requests skip the load.
 */
#include "src/huegarden/catalog/OpenPicture.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace picture_urls {
namespace {

// The picture content folder of the default server, or of the overseas
// one when the edition takes this kind from there.
std::string ContentRoot(bool byEdition) {
    if (byEdition && GlobalControl::IsOverseasBuild()) return GlobalControl::OverseasServer() + "TextureInfoFolder_v4/";
    return GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/";
}

// Takes root by value and appends to that copy. Root must already end in a slash, since none is
// added between it and the folder.
std::string Join(std::string root, std::string_view folder, std::string_view kind, std::string_view name,
                 std::string_view extension) {
    root.append(folder).append("/").append(kind).append("/").append(name).append(extension);
    return root;
}

}  // namespace

std::string Description(std::string_view folder, std::string_view name) {
    return Join(ContentRoot(true), folder, "Json", name, ".zip");
}
std::string Shapes(std::string_view folder, std::string_view name) {
    return Join(ContentRoot(false), folder, "SVG", name, ".zip");
}
std::string Recolor(std::string_view folder, std::string_view name) {
    return Join(ContentRoot(false), folder, "Recolor", name, ".png");
}
std::string LineDraft(std::string_view folder, std::string_view name) {
    return Join(ContentRoot(true), folder, "LineDraft", name, ".png");
}
// No server and no extension here: folder Cats and name cat1 give Album/Cats/Json/cat1.
std::string BuiltinDescription(std::string_view folder, std::string_view name) {
    return Join("Album/", folder, "Json", name, "");
}
std::string BuiltinLineDraft(std::string_view folder, std::string_view name) {
    return Join("Album/", folder, "LineDraft", name, "");
}

}  // namespace picture_urls

namespace {

std::function<void(ThemeItem&)> LoggedThemeOffer() {
    return [](ThemeItem& theme) { engine::Log::Info("HueGarden: offer of the theme " + theme.themeName + " (no dialog layer yet)"); };
}

}  // namespace

std::function<void(ThemeItem&)>& PictureSeams::ShowWhetherToBuyThemes() {
    static std::function<void(ThemeItem&)> hook = LoggedThemeOffer();
    return hook;
}

void PictureSeams::Reset() { ShowWhetherToBuyThemes() = LoggedThemeOffer(); }

std::shared_ptr<TextureItem> TextureItem::FromMessage(const std::vector<std::any>& args) {
    if (args.empty()) return nullptr;
    // The pointer form of any_cast gives null instead of throwing when the first argument holds
    // another type. The match is exact, so a sender must pack a shared_ptr to TextureItem, not a
    // raw or weak pointer.
    if (const auto* item = std::any_cast<std::shared_ptr<TextureItem>>(&args.front())) return *item;
    return nullptr;
}

void TextureItem::PlayGame(std::function<void()> onFailed) {
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    control->ShowInt(false);
    control->UMEvent("picture", {{"picture_playGame", textureInfoName}});
    if (ThisPuzzle) control->UMEvent("puzzle", {{"puzzle_play", ThisPuzzle->puzzleName}, {"puzzle_play1", textureInfoName}});
    HistoricalObj();
    // Raised before the model is checked, so it is up both when the message goes out at once and
    // while a load runs. LoadModel hides it only on failure; after a successful load it is still
    // up when the message is sent.
    if (LoadingPanel* loading = LoadingPanel::Of(*control)) loading->ShowLoading();
    if (textureInfo) {
        // Locking the weak pointer gives an empty pointer when no shared_ptr owns the record,
        // where shared_from_this would throw.
        control->SendEvent(MethodName::PlayGame, {weak_from_this().lock()});
        return;
    }
    LoadModel(false, MethodName::PlayGame, std::move(onFailed));
}

void TextureItem::ShowCompletedPanel() {
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    control->ShowInt(false);
    if (textureInfo) {
        control->SendEvent(MethodName::ShowCompletedPanel, {weak_from_this().lock()});
        return;
    }
    // No overlay was raised on this path, and passing true keeps the failure branch from hiding
    // one.
    LoadModel(true, MethodName::ShowCompletedPanel);
}

// The message is what goes out on success, while forCompletedPanel only changes the failure
// handling and the log text. isPureVector is tested before isColorful, so a record with both set
// loads as pure vector.
void TextureItem::LoadModel(bool forCompletedPanel, MethodName message, std::function<void()> onFailed) {
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    // The answer may come after the record is gone (the scene ended).
    std::weak_ptr<TextureItem> weak = weak_from_this();
    auto done = [weak, message, forCompletedPanel, onFailed](std::optional<TextureInfo> model,
                                                             const std::string& failure) {
        // The lock keeps the record alive until the handler ends. With the record or the root gone
        // it stops silently, without calling onFailed.
        auto self = weak.lock();
        GlobalControl* hub = GlobalControl::Instance();
        if (!self || !hub) return;
        if (!model) {
            engine::Log::Error(failure);
            // An overlay left up would block every touch and the back key;
            // the record stays without a model, so the next tap fetches again.
            if (!forCompletedPanel)
                if (LoadingPanel* loading = LoadingPanel::Of(*hub)) loading->HideLoading();
            if (onFailed) onFailed();
            return;
        }
        // Stored before the message goes out, so a receiver finds textureInfo already set on the
        // record it is handed.
        self->textureInfo = std::make_shared<TextureInfo>(std::move(*model));
        hub->SendEvent(message, {self});
    };
    const std::string description = picture_urls::Description(textureInfoFolderName, textureInfoName);
    if (isPureVector) {
        control->LoadPureVectorTextureInfo(
            description, picture_urls::Shapes(textureInfoFolderName, textureInfoName),
            picture_urls::Recolor(textureInfoFolderName, textureInfoName),
            [done, name = textureInfoName, forCompletedPanel](const ResourceLoaderManager::Error& error,
                                                              const std::string& json, const std::string& shapes,
                                                              const ResourceLoaderManager::Bytes& image) {
                // For a play request the log text starts with the picture's name, so a failed cat1
                // reads "cat1," and then the error.
                auto prefix = [&](const std::string& text) { return forCompletedPanel ? text : name + "," + text; };
                // An error that is present but empty counts as success, here and in the other two
                // loads.
                if (error && !error->empty()) return done(std::nullopt, prefix(*error));
                std::string reason;
                auto model = TextureInfo::FromPureVector(name, json, shapes, image, &reason);
                // The failure text is built even when the model is good; done reads it only when
                // there is no model.
                done(std::move(model), prefix("the picture does not build: " + reason));
            });
        return;
    }
    if (isColorful) {
        control->LoadColorfulTextureInfo(
            description, picture_urls::Recolor(textureInfoFolderName, textureInfoName),
            [done](const ResourceLoaderManager::Error& error, const std::string& json,
                   const ResourceLoaderManager::Bytes& image) {
                if (error && !error->empty()) return done(std::nullopt, *error);
                GlobalControl* hub = GlobalControl::Instance();
                // The root is looked up again because it may have gone while the load ran. The
                // model is then none, and done returns before it logs anything.
                auto model = hub ? hub->ParseTextureInfo(json) : std::nullopt;
                if (model) {
                    // The image arrives beside the description, not through the parse, so its
                    // bytes and the flag go on the model before done publishes it.
                    model->SetColorfulPng(image);
                    model->SetIsColorful(true);
                }
                done(std::move(model), "the picture description does not map");
            });
        return;
    }
    if (!forCompletedPanel) engine::Log::Info(description);
    control->LoadTextureInfo(picture_urls::BuiltinDescription(textureInfoFolderName, textureInfoName), description,
                             [done](const ResourceLoaderManager::Error& error, const std::string& json) {
                                 if (error && !error->empty()) return done(std::nullopt, *error);
                                 GlobalControl* hub = GlobalControl::Instance();
                                 done(hub ? hub->ParseTextureInfo(json) : std::nullopt,
                                      "the picture description does not map");
                             });
}

}  // namespace huegarden
