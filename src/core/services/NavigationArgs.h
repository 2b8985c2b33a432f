/*
 * Describes where a navigation goes and what it brings along. NavigationService holds the
 * arguments through the base type until the opening scene's controller receives them, and the
 * scene type tells that controller which subclass to expect.
 */
#pragma once
// The arguments of a scene navigation: the scene to load and its type, and
// what the scene's controller needs to open.

#include <memory>
#include <string>

#include "src/core/services/MainMenuPage.h"

namespace tesselka {

// Declared by name only, which is enough for shared pointers to them; code that uses their members
// must include the full types.
class ImageInfo;
class SavedWorkData;

enum class SceneType { Undefined = 0, Menu = 1, Workbook = 2, Game = 3 };

class NavigationArgs {
public:
    NavigationArgs(SceneType sceneType, std::string sceneName)
        : SceneName(std::move(sceneName)), m_sceneType(sceneType) {}
    // Makes the type polymorphic, so a receiver holding a base pointer can cast to the subclass.
    virtual ~NavigationArgs() = default;

    std::string SceneName;
    SceneType GetSceneType() const { return m_sceneType; }

private:
    // Fixed at construction, unlike SceneName, which can be changed later.
    SceneType m_sceneType;
};

class MenuNavigationArgs : public NavigationArgs {
public:
    MenuNavigationArgs() : NavigationArgs(SceneType::Menu, "LibraryScene") {}
    // The member hides the type of the same name inside this class, hence the qualified parameter
    // type.
    explicit MenuNavigationArgs(tesselka::MainMenuPage page) : MenuNavigationArgs() { MainMenuPage = page; }
    tesselka::MainMenuPage MainMenuPage = tesselka::MainMenuPage::Library;
};

class WorkbookNavigationArgs : public NavigationArgs {
public:
    WorkbookNavigationArgs(std::shared_ptr<tesselka::ImageInfo> imageInfo, MainMenuPage page)
        : NavigationArgs(SceneType::Workbook, "2DScene"), ImageInfo(std::move(imageInfo)), Page(page) {}
    explicit WorkbookNavigationArgs(std::shared_ptr<tesselka::SavedWorkData> savedWorkData);
    // Takes picture and work as given and does not derive one from the other, unlike the
    // constructor above.
    WorkbookNavigationArgs(std::shared_ptr<tesselka::ImageInfo> imageInfo, int part,
                           std::shared_ptr<tesselka::SavedWorkData> savedWorkData)
        : NavigationArgs(SceneType::Workbook, "2DScene"),
          ImageInfo(std::move(imageInfo)),
          SavedWorkData(std::move(savedWorkData)),
          Part(part) {}

    std::shared_ptr<tesselka::ImageInfo> ImageInfo;
    MainMenuPage Page = MainMenuPage::Library;
    std::shared_ptr<tesselka::SavedWorkData> SavedWorkData;
    int Part = 0;
};

}  // namespace tesselka
