/*
 * Holds the two lists that tie every sample picture and model to its catalog data and to the
 * function that makes it. The rows store function pointers, so reading a list draws nothing; the
 * work happens when a caller runs draw or build. For a model, the result of build is also what a
 * custom encode function takes. A new entry needs its function declared in Pictures.h and a row
 * here, and the row's position sets its place in the catalog.
 */
#include "tools/content/Pictures.h"

namespace tesselka::content {

// Theme and folder are written separately in each row, and nothing here checks that they agree.
// Keep the pairs used so far, such as Animal with "animals" and Natural with "nature".
const std::vector<Picture2D>& GridPictures() {
    // Built on the first call and then kept until the program ends, so callers share one list and
    // may hold the returned reference.
    static const std::vector<Picture2D> pictures{
        // The two largest first, so that the library's first screen shows them.
        {"harbour", "Harbour", ImageTheme::Natural, "nature", DrawHarbour},
        {"quilt", "Quilt", ImageTheme::Other, "other", DrawQuilt},
        {"cat", "Cat", ImageTheme::Animal, "animals", DrawCat},
        {"owl", "Owl", ImageTheme::Animal, "animals", DrawOwl},
        {"penguin", "Penguin", ImageTheme::Animal, "animals", DrawPenguin},
        {"butterfly", "Butterfly", ImageTheme::Animal, "animals", DrawButterfly},
        {"fish", "Fish", ImageTheme::Animal, "animals", DrawFish},
        {"ghost", "Ghost", ImageTheme::Cartoon, "cartoon", DrawGhost},
        {"alien", "Alien", ImageTheme::Cartoon, "cartoon", DrawAlien},
        {"spaceship", "Spaceship", ImageTheme::Cartoon, "cartoon", DrawSpaceship},
        {"heart", "Heart", ImageTheme::Cute, "cute", DrawHeart},
        {"ladybug", "Ladybug", ImageTheme::Cute, "cute", DrawLadybug},
        {"duckling", "Duckling", ImageTheme::Cute, "cute", DrawDuckling},
        {"balloons", "Balloons", ImageTheme::Cute, "cute", DrawBalloons},
        {"strawberry", "Strawberry", ImageTheme::Food, "food", DrawStrawberry},
        {"apple", "Apple", ImageTheme::Food, "food", DrawApple},
        {"watermelon", "Watermelon", ImageTheme::Food, "food", DrawWatermelon},
        {"pizza", "Pizza", ImageTheme::Food, "food", DrawPizza},
        {"ice_cream", "Ice cream", ImageTheme::Food, "food", DrawIceCream},
        {"donut", "Donut", ImageTheme::Food, "food", DrawDonut},
        {"cupcake", "Cupcake", ImageTheme::Food, "food", DrawCupcake},
        {"mushroom", "Mushroom", ImageTheme::Natural, "nature", DrawMushroom},
        {"cactus", "Cactus", ImageTheme::Natural, "nature", DrawCactus},
        {"sunflower", "Sunflower", ImageTheme::Natural, "nature", DrawSunflower},
        {"tree", "Tree", ImageTheme::Natural, "nature", DrawTree},
        {"sunset", "Sunset", ImageTheme::Natural, "nature", DrawSunset},
        {"mountains", "Mountains", ImageTheme::Natural, "nature", DrawMountains},
        {"night_sky", "Night sky", ImageTheme::Natural, "nature", DrawNightSky},
        {"rainbow", "Rainbow", ImageTheme::Natural, "nature", DrawRainbow},
        {"underwater", "Underwater", ImageTheme::Natural, "nature", DrawUnderwater},
        {"potion", "Potion", ImageTheme::Goods, "goods", DrawPotion},
        {"teacup", "Teacup", ImageTheme::Goods, "goods", DrawTeacup},
        {"umbrella", "Umbrella", ImageTheme::Goods, "goods", DrawUmbrella},
        {"robot", "Robot", ImageTheme::Character, "characters", DrawRobot},
        {"snowman", "Snowman", ImageTheme::Character, "characters", DrawSnowman},
        {"smiley", "Smiley", ImageTheme::Character, "characters", DrawSmiley},
        {"sailboat", "Sailboat", ImageTheme::Other, "other", DrawSailboat},
        {"hot_air_balloon", "Hot air balloon", ImageTheme::Other, "other", DrawHotAirBalloon},
        {"lighthouse", "Lighthouse", ImageTheme::Other, "other", DrawLighthouse},
        {"house", "House", ImageTheme::Other, "other", DrawHouse},
        {"planet", "Planet", ImageTheme::Other, "other", DrawPlanet},
        // Three colours in three connected areas: three lasso taps finish it.
        {"sunny_hill", "Sunny hill", ImageTheme::Natural, "nature", DrawSunnyHill},
    };
    return pictures;
}

// The "vox_" prefix keeps model ids apart from grid picture ids: house, tree, mushroom, robot,
// snowman and cactus appear in both lists. The file stem needs no prefix.
const std::vector<Model3D>& VoxelModels() {
    // Rows with four values leave encode null, which selects the ordinary VOX encoding. The
    // windmill and the cactus name their own encoders; the windmill's puts a boulder model before
    // the one it is given.
    static const std::vector<Model3D> models{
        {"vox_house", "house", "House", BuildHouse},
        {"vox_tree", "tree", "Tree", BuildTree},
        {"vox_car", "car", "Car", BuildCar},
        {"vox_duck", "duck", "Duck", BuildDuck},
        {"vox_mushroom", "mushroom", "Mushroom", BuildMushroom},
        {"vox_rocket", "rocket", "Rocket", BuildRocket},
        {"vox_cup", "cup", "Cup", BuildCup},
        {"vox_robot", "robot", "Robot", BuildRobot},
        {"vox_snowman", "snowman", "Snowman", BuildSnowman},
        {"vox_castle", "castle", "Castle", BuildCastle},
        {"vox_windmill", "windmill", "Windmill", BuildWindmill, EncodeWindmillScene},
        {"vox_cactus", "cactus", "Cactus", BuildCactus, EncodeVoxDefaultPalette},
        {"vox_stripes", "stripes", "Stripes", BuildStripes},
        {"vox_valley", "valley", "Valley", BuildValley},
    };
    return models;
}

}  // namespace tesselka::content
