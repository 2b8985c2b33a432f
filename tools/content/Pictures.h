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
    VoxModel (*build)();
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

}  // namespace tesselka::content
