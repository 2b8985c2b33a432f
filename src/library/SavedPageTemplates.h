#pragma once
// The templates of the my works and photos pages, as builders: a saved
// work tile, a photo tile (or the new-photo tile), their rows of two side
// by side, and the two pages over the whole parent. Sizes are at the
// canvas reference resolution; colours come from the theme.

namespace engine {
class GameObject;
}

namespace tesselka {

class GroupOfMyPhotos;
class GroupOfMyWorks;
class MyPhotosWindow;
class MyWorkPreview;
class NewMyWorksWindow;
class PhotoPreview;

namespace library_templates {

MyWorkPreview* BuildMyWorkPreview(engine::GameObject* parent);
PhotoPreview* BuildPhotoPreview(engine::GameObject* parent);
GroupOfMyWorks* BuildMyWorksRow(engine::GameObject* parent);
GroupOfMyPhotos* BuildPhotosRow(engine::GameObject* parent);
// The page with its list, its notice for no works and its block plane,
// hidden; the big preview is the menu's.
NewMyWorksWindow* BuildMyWorksPage(engine::GameObject* parent);
MyPhotosWindow* BuildPhotosPage(engine::GameObject* parent);

}  // namespace library_templates
}  // namespace tesselka
