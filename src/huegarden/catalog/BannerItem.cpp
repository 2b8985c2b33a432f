/*
 * Fills a carousel banner's scene object with its picture. Init remembers the object and starts
 * the load, and the load's callback later swaps the loading look for the picture. Picture keeps no
 * copy of its own but reads the texture back from that object, so it has none to give without a
 * bannerNode.
 */
#include "src/huegarden/catalog/BannerItem.h"

#include "engine/log/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RawImage.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

engine::ui::RawImage* PictureOf(engine::GameObject* node) {
    engine::Transform* image = node ? node->transform().Find(BannerItem::kPicture) : nullptr;
    return image ? image->gameObject().GetComponent<engine::ui::RawImage>() : nullptr;
}

}  // namespace

void BannerItem::Init(engine::GameObject* node) {
    bannerNode = node;
    GlobalControl* control = GlobalControl::Instance();
    if (!control || !node) return;
    const std::string url =
        GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/" + folderName + "/" + pictureName + ".png";
    engine::Ref<engine::GameObject> target(node);
    // The callback holds a Ref to the object and not this item, and asks it again on arrival. A
    // missing texture counts as a failure even without an error text.
    control->LoadTexture2D("", url, [target](const ResourceLoaderManager::Error& error, std::shared_ptr<engine::Texture2D> texture) {
        if ((error && !error->empty()) || !texture) {
            engine::Log::Error(error && !error->empty() ? *error : std::string("BannerItem: no picture"));
            return;
        }
        engine::GameObject* banner = target.Get();
        if (!banner) return;  // the scene ended meanwhile
        if (engine::Transform* loading = banner->transform().Find(kLoading)) loading->gameObject().SetActive(false);
        if (engine::ui::RawImage* image = PictureOf(banner)) {
            // The texture goes in before the object is activated.
            image->SetTexture(std::move(texture));
            image->gameObject().SetActive(true);
        }
    });
}

std::shared_ptr<engine::Texture2D> BannerItem::Picture() const {
    engine::ui::RawImage* image = PictureOf(bannerNode.Get());
    return image ? image->GetTexture() : nullptr;
}

}  // namespace huegarden
