#pragma once
// The sample pictures: 2D grid pictures and voxel models, each with its
// identifier, catalog name, library category and drawing function.

#include <string>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/CatalogXml.h"
#include "tools/content/VoxModel.h"

namespace tesselka::content {

struct Picture2D {
    std::string id;      // unique in the catalogs; names the game's cache files
    std::string name;    // the catalog's display name
    ImageTheme theme;
    std::string folder;  // sub-folder of "pictures/"
    Canvas (*draw)();
};

struct Model3D {
    std::string id;
    std::string file;  // file name stem under "models/"
    std::string name;
    // The model the game shows (and the preview draws).
    VoxModel (*build)();
    // Its VOX file; none: EncodeVox.
    std::vector<std::uint8_t> (*encode)(const VoxModel&) = nullptr;
};

// In catalog order.
const std::vector<Picture2D>& GridPictures();
const std::vector<Model3D>& VoxelModels();

// Drawn from ASCII art (PicturesAscii.cpp) and from shapes
// (PicturesShapes.cpp, PicturesScenes.cpp).
Canvas DrawHeart();
Canvas DrawGhost();
Canvas DrawMushroom();
Canvas DrawStrawberry();
Canvas DrawAlien();
Canvas DrawCactus();
Canvas DrawPotion();
Canvas DrawCupcake();
Canvas DrawSpaceship();
Canvas DrawFish();
Canvas DrawSunnyHill();

Canvas DrawCat();
Canvas DrawOwl();
Canvas DrawPenguin();
Canvas DrawButterfly();
Canvas DrawLadybug();
Canvas DrawDuckling();
Canvas DrawApple();
Canvas DrawWatermelon();
Canvas DrawPizza();
Canvas DrawIceCream();
Canvas DrawDonut();
Canvas DrawTeacup();
Canvas DrawUmbrella();
Canvas DrawBalloons();
Canvas DrawSailboat();
Canvas DrawRobot();
Canvas DrawSnowman();
Canvas DrawSmiley();
Canvas DrawSunflower();
Canvas DrawTree();

Canvas DrawSunset();
Canvas DrawMountains();
Canvas DrawNightSky();
Canvas DrawRainbow();
Canvas DrawHotAirBalloon();
Canvas DrawLighthouse();
Canvas DrawHouse();
Canvas DrawPlanet();
Canvas DrawUnderwater();

// Large pictures (PicturesLarge.cpp).
Canvas DrawHarbour();
Canvas DrawQuilt();

VoxModel BuildHouse();
VoxModel BuildTree();
VoxModel BuildCar();
VoxModel BuildDuck();
VoxModel BuildMushroom();
VoxModel BuildRocket();
VoxModel BuildCup();
VoxModel BuildRobot();
VoxModel BuildSnowman();
VoxModel BuildCastle();

// Models that try the reader's other paths (Models3DFormats.cpp): a
// version-200 scene of two models whose last one is the windmill, a cactus
// in the default palette (no RGBA chunk), a flat picture of stripes one cube deep whose
// every cube shows from the start, and a valley of about 20,000 visible
// cubes in 30 colours.
VoxModel BuildWindmill();
std::vector<std::uint8_t> EncodeWindmillScene(const VoxModel& windmill);
VoxModel BuildCactus();
VoxModel BuildStripes();
VoxModel BuildValley();

}  // namespace tesselka::content
