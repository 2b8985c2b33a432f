#include "src/huegarden/catalog/Album.h"

#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"

namespace huegarden {

Album::Album(AlbumType albumType_, std::string albumName_, std::string albumFolderName_, bool isnew,
             engine::DateTime newestDate_)
    : albumType(albumType_),
      albumName(std::move(albumName_)),
      albumFolderName(std::move(albumFolderName_)),
      isNew(isnew),
      newestDate(newestDate_) {
    if (albumType == AlbumType::ActivityAlbum) {
        List_ActivityAlbumTextureInfoName.emplace();
        Dict_ActivityAlbumTextureItem.emplace();
    }
}

engine::ui::RectTransform* Album::ContentOf(const engine::Ref<engine::ui::ScrollRect>& scroll) {
    return scroll ? scroll->Content() : nullptr;
}

}  // namespace huegarden
