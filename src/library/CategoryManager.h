#pragma once
// Sorts the catalog into the categories the scene defines; their order is
// the order of the library strips, the all categories pages and their
// buttons. A picture whose theme no category names is shown nowhere.

#include <vector>

#include "src/core/base/ComponentSingleton.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/library/Category.h"

namespace tesselka {

class CategoryManager : public Singleton<CategoryManager> {
public:
    // Set in the scene.
    std::vector<Category> categories;

    void InitCategories(const ImagesInfo& catalog);
    // The first category of the theme; none when no category names it.
    Category* GetCategory(ImageTheme theme);
};

}  // namespace tesselka
