/*
 * Fills each category's picture list and count from the catalog by theme. The lists are emptied
 * first, so a second run doubles nothing.
 */
#include "src/library/CategoryManager.h"

namespace tesselka {

void CategoryManager::InitCategories(const ImagesInfo& catalog) {
    for (std::size_t i = 0; i < categories.size(); ++i) {
        categories[i].num = 0;
        categories[i].index = static_cast<int>(i);
        categories[i].imageInfos.clear();
    }
    for (const ImageInfo& picture : catalog.Images) {
        // When two categories name the same theme, the first takes the picture and the other stays
        // at 0.
        if (Category* category = GetCategory(picture.Type)) {
            category->imageInfos.push_back(picture);
            ++category->num;
        }
    }
}

Category* CategoryManager::GetCategory(ImageTheme theme) {
    for (Category& category : categories) {
        if (category.name == theme) return &category;
    }
    return nullptr;
}

}  // namespace tesselka
