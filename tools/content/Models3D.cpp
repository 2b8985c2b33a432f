// The voxel models of the 3D pictures. Axes are the VOX file's: x to the
// right, y from front (0) to back, z up; the front faces the camera.

#include <array>
#include <cmath>

#include "tools/content/Pictures.h"

namespace tesselka::content {

// Each function here returns one finished voxel model: it fixes the grid size, gets colour indexes
// from m.Color, then stamps boxes, cylinders, cones and spheres into the grid. Box corners are
// inclusive, as 0 to 19 fills a grid 20 wide. Later shapes replace earlier ones where they
// overlap, so the order of the calls is part of the drawing: broad bodies first, then windows and
// trim. Recolor and PaintFront follow the shapes whose cubes they change, and colour 0 clears
// cubes. The functions share no state; the table in VoxelModels points to them.
VoxModel BuildHouse() {
    VoxModel m(20, 18, 19);
    const auto grass = m.Color({96, 176, 72}), path = m.Color({176, 170, 160}), wall = m.Color({242, 214, 160}),
               roof = m.Color({190, 62, 50}), brick = m.Color({150, 76, 56}), door = m.Color({126, 78, 40}),
               glass = m.Color({150, 210, 246}), knob = m.Color({250, 206, 60});
    m.Box(0, 0, 0, 19, 17, 0, grass);
    m.Box(8, 0, 0, 10, 2, 0, path);
    m.Box(3, 3, 1, 16, 14, 9, wall);
    // The gable loses one cube at the front and back with each level: y 3 to 14 at z 10, 8 to 9 at
    // z 15.
    for (int z = 10; z <= 16; ++z) m.Box(3, 3 + (z - 10), z, 16, 14 - (z - 10), z, wall);
    for (int z = 9; z <= 17; ++z) {
        const int front = 2 + (z - 9), back = 15 - (z - 9);
        // The slopes start at y 2 and 15 and close in by one per level. They meet as 8 and 9 on z
        // 15; on z 16 they would cross as 9 and 8, which ends the loop.
        if (front > back) break;
        m.Box(2, front, z, 17, std::min(front + 1, back), z, roof);
        m.Box(2, std::max(back - 1, front), z, 17, back, z, roof);
    }
    // Drawn after the roof, the chimney cuts through it. The ridge is at z 15, so three levels
    // stand clear, up to the grid's top level 18.
    m.Box(12, 8, 12, 13, 9, 18, brick);
    m.Box(8, 3, 1, 10, 3, 5, door);
    m.Set(10, 2, 3, knob);
    m.Box(4, 3, 4, 6, 3, 6, glass);
    m.Box(12, 3, 4, 14, 3, 6, glass);
    m.Box(16, 6, 4, 16, 7, 6, glass);
    m.Box(16, 10, 4, 16, 11, 6, glass);
    m.Box(3, 6, 4, 3, 7, 6, glass);
    return m;
}

VoxModel BuildTree() {
    VoxModel m(17, 17, 24);
    const auto ground = m.Color({110, 180, 80}), trunk = m.Color({130, 86, 48}), leaves = m.Color({60, 150, 60}),
               light = m.Color({120, 200, 90}), apple = m.Color({222, 44, 44});
    m.CylinderZ(8.5, 8.5, 7.5, 0, 0, ground);
    m.CylinderZ(8.5, 8.5, 1.8, 1, 12, trunk);
    m.Sphere(8.5, 8.5, 15, 6.5, leaves);
    m.Sphere(5, 7, 12, 4.2, leaves);
    m.Sphere(12, 10, 12.5, 4.5, leaves);
    m.Sphere(8.5, 8.5, 20, 3.8, leaves);
    // Only leaves change, so the trunk keeps its colour. Below z 17 the light cubes lie on slanted
    // planes: (8, 8, 12) adds up to 28, a multiple of 7.
    m.Recolor(leaves, light, [](int x, int y, int z) { return z >= 17 || (x + y + z) % 7 == 0; });
    for (const auto& p : {std::array<int, 3>{4, 3, 14}, {12, 3, 15}, {8, 2, 12}, {14, 7, 11}, {6, 4, 18}})
        m.PaintFront(p[0], p[2], apple);
    return m;
}

VoxModel BuildCar() {
    VoxModel m(24, 14, 11);
    const auto body = m.Color({220, 50, 50}), glass = m.Color({150, 210, 246}), tyre = m.Color({40, 40, 48}),
               hub = m.Color({190, 196, 206}), head = m.Color({255, 226, 100}), tail = m.Color({150, 20, 30}),
               bumper = m.Color({120, 124, 136});
    m.Box(1, 2, 2, 22, 11, 5, body);
    m.Box(6, 3, 6, 16, 10, 9, body);
    m.Box(7, 3, 7, 10, 3, 8, glass);
    m.Box(12, 3, 7, 15, 3, 8, glass);
    m.Box(7, 10, 7, 10, 10, 8, glass);
    m.Box(12, 10, 7, 15, 10, 8, glass);
    m.Box(16, 4, 7, 16, 9, 8, glass);
    m.Box(6, 4, 7, 6, 9, 8, glass);
    // The centres 5.5 and 18.5 mirror each other in the grid 24 wide. Radius 2.5 at height 2.5
    // rests the wheels on z 0; y 1 and 12 stand one cube outside the body, and there the hubs
    // replace tyre cubes.
    for (double cx : {5.5, 18.5}) {
        m.CylinderY(cx, 2.5, 2.5, 1, 3, tyre);
        m.CylinderY(cx, 2.5, 2.5, 10, 12, tyre);
        m.CylinderY(cx, 2.5, 1, 1, 1, hub);
        m.CylinderY(cx, 2.5, 1, 12, 12, hub);
    }
    m.Box(23, 3, 2, 23, 10, 2, bumper);
    m.Box(0, 3, 2, 0, 10, 2, bumper);
    m.Box(22, 3, 4, 22, 4, 4, head);
    m.Box(22, 9, 4, 22, 10, 4, head);
    m.Box(1, 3, 4, 1, 4, 4, tail);
    m.Box(1, 9, 4, 1, 10, 4, tail);
    return m;
}

VoxModel BuildDuck() {
    VoxModel m(16, 20, 16);
    const auto yellow = m.Color({255, 214, 60}), wing = m.Color({236, 176, 36}), beak = m.Color({250, 140, 30}),
               eye = m.Color({30, 30, 40}), water = m.Color({110, 190, 240});
    m.Box(0, 0, 0, 15, 19, 0, water);
    m.Ellipsoid(8, 11, 5, 6, 8, 4.5, yellow);
    m.Ellipsoid(8, 18, 7.5, 2.5, 2, 2.5, yellow);
    m.Sphere(8, 5, 11, 4, yellow);
    m.Recolor(yellow, wing, [](int x, int y, int z) { return (x <= 2 || x >= 13) && y >= 8 && z >= 3 && z <= 7; });
    m.Box(7, 0, 10, 8, 1, 11, beak);
    m.PaintFront(6, 12, eye);
    m.PaintFront(9, 12, eye);
    return m;
}

VoxModel BuildMushroom() {
    VoxModel m(16, 16, 15);
    const auto grass = m.Color({96, 176, 72}), stem = m.Color({244, 232, 204}), gill = m.Color({214, 196, 160}),
               cap = m.Color({220, 44, 44}), spot = m.Color({250, 246, 232});
    m.CylinderZ(8, 8, 7.5, 0, 0, grass);
    m.CylinderZ(8, 8, 3, 1, 8, stem);
    m.FillWhere(
        [](double x, double y, double z) {
            const double dx = (x - 8) / 7.5, dy = (y - 8) / 7.5, dz = (z - 8) / 6.5;
            return z >= 8 && dx * dx + dy * dy + dz * dz <= 1;
        },
        cap);
    m.Recolor(cap, gill, [](int, int, int z) { return z == 8; });
    // Turns the outer ring of the underside back to the cap's red, so it must follow the gill
    // step. Cube indexes use 7.5 for the axis the shapes put at 8: x 1, y 7 gives 42.5 and goes
    // red, x 2, y 7 gives 30.5 and stays gill.
    m.Recolor(gill, cap, [](int x, int y, int) { return (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) > 40; });
    m.Recolor(cap, spot, [](int x, int y, int z) {
        const int spots[][3] = {{4, 3, 11}, {10, 2, 10}, {8, 5, 13}, {13, 7, 11}, {3, 10, 11}, {11, 11, 12}};
        // A summed distance of at most 1 selects the centre cube and its six neighbours. Only cap
        // cubes are recoloured, so a spot adds nothing outside the cap.
        for (const auto& s : spots)
            if (std::abs(x - s[0]) + std::abs(y - s[1]) + std::abs(z - s[2]) <= 1) return true;
        return false;
    });
    return m;
}

VoxModel BuildRocket() {
    VoxModel m(15, 15, 32);
    const auto hull = m.Color({236, 238, 244}), red = m.Color({222, 50, 50}), glass = m.Color({90, 170, 236}),
               nozzle = m.Color({80, 84, 96}), flame = m.Color({250, 150, 30}), core = m.Color({255, 230, 90});
    m.ConeZ(7.5, 7.5, 2.6, 0.6, 3, 0, flame);
    m.CylinderZ(7.5, 7.5, 1.4, 1, 3, core);
    m.CylinderZ(7.5, 7.5, 2.8, 4, 4, nozzle);
    m.CylinderZ(7.5, 7.5, 4, 5, 23, hull);
    m.Recolor(hull, red, [](int, int, int z) { return z >= 13 && z <= 14; });
    m.ConeZ(7.5, 7.5, 4, 0.6, 24, 31, red);
    m.Recolor(hull, glass, [](int x, int y, int z) { return y <= 4 && z >= 17 && z <= 20 && x >= 6 && x <= 8; });
    for (int z = 3; z <= 11; ++z) {
        // At reach 3 the fins end at 14 and 0, the edges of the grid 15 wide, so longer fins need
        // a larger grid.
        const int reach = z <= 6 ? 3 : (z <= 9 ? 2 : 1);
        m.Box(11, 7, z, 11 + reach, 7, z, red);
        m.Box(3 - reach, 7, z, 3, 7, z, red);
        m.Box(7, 11, z, 7, 11 + reach, z, red);
        m.Box(7, 3 - reach, z, 7, 3, z, red);
    }
    return m;
}

VoxModel BuildCup() {
    VoxModel m(18, 16, 13);
    const auto saucer = m.Color({200, 220, 240}), cup = m.Color({70, 130, 220}), band = m.Color({250, 240, 214}),
               coffee = m.Color({120, 70, 36}), foam = m.Color({222, 186, 140});
    m.CylinderZ(8, 8, 7.5, 0, 0, saucer);
    m.CylinderZ(8, 8, 5.5, 1, 11, cup);
    m.CylinderZ(8, 8, 4.3, 2, 9, coffee);
    // The cup starts as a solid cylinder, coffee refills its core, and colour 0 clears the two
    // levels above, which leaves a rim around the surface at z 9.
    m.CylinderZ(8, 8, 4.3, 10, 11, 0);
    m.Recolor(coffee, foam, [](int x, int y, int z) { return z == 9 && (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 5; });
    m.Recolor(cup, band, [](int, int, int z) { return z == 6 || z == 7; });
    m.FillWhere(
        [](double x, double y, double z) {
            // The handle is the outer half of a ring around the cup's edge at x 13.5. It is filled
            // after the band is recoloured, so it stays plain at z 6 and 7.
            const double r = std::hypot(x - 13.5, z - 6.5);
            return x >= 13 && y >= 7 && y <= 9 && r <= 3.3 && r >= 1.7;
        },
        cup);
    return m;
}

VoxModel BuildRobot() {
    VoxModel m(16, 12, 26);
    const auto dark = m.Color({70, 74, 90}), metal = m.Color({170, 178, 194}), body = m.Color({80, 130, 210}),
               panel = m.Color({210, 218, 234}), eye = m.Color({80, 230, 240}), red = m.Color({230, 60, 60}),
               yellow = m.Color({250, 210, 60}), green = m.Color({90, 200, 100});
    // Paired parts mirror each other: their x values add up to 15, as with the feet at 3 to 6 and
    // 9 to 12. Move both sides together.
    m.Box(3, 3, 0, 6, 8, 1, dark);
    m.Box(9, 3, 0, 12, 8, 1, dark);
    m.Box(4, 5, 2, 5, 7, 6, metal);
    m.Box(10, 5, 2, 11, 7, 6, metal);
    m.Box(2, 3, 7, 13, 9, 15, body);
    m.Box(5, 3, 9, 10, 3, 13, panel);
    m.Set(6, 3, 11, red);
    m.Set(7, 3, 11, yellow);
    m.Set(8, 3, 11, green);
    m.Box(6, 3, 10, 9, 3, 10, dark);
    m.Box(0, 5, 8, 1, 7, 14, metal);
    m.Box(14, 5, 8, 15, 7, 14, metal);
    m.Box(0, 5, 7, 1, 7, 7, dark);
    m.Box(14, 5, 7, 15, 7, 7, dark);
    m.Box(7, 5, 16, 8, 7, 16, dark);
    m.Box(3, 3, 17, 12, 9, 22, metal);
    m.Box(5, 3, 19, 6, 3, 20, eye);
    m.Box(9, 3, 19, 10, 3, 20, eye);
    m.Box(6, 3, 18, 9, 3, 18, dark);
    m.Box(2, 5, 19, 2, 7, 20, dark);
    m.Box(13, 5, 19, 13, 7, 20, dark);
    m.Box(7, 6, 23, 8, 6, 24, dark);
    m.Box(7, 5, 25, 8, 7, 25, red);
    return m;
}

VoxModel BuildSnowman() {
    VoxModel m(16, 16, 28);
    const auto ground = m.Color({214, 230, 246}), snow = m.Color({244, 246, 252}), coal = m.Color({36, 36, 44}),
               carrot = m.Color({250, 140, 30}), scarf = m.Color({220, 50, 50}), stick = m.Color({120, 80, 50}),
               hatBand = m.Color({60, 110, 200});
    m.CylinderZ(8, 8, 7.5, 0, 0, ground);
    m.Sphere(8, 8, 5.5, 5.5, snow);
    m.Sphere(8, 8, 13.5, 4.2, snow);
    m.Sphere(8, 8, 19.5, 3.3, snow);
    // Radius 3.7 makes the scarf stand out: at height 16.5 the middle ball measures about 2.9 and
    // the head less.
    m.CylinderZ(8, 8, 3.7, 16, 16, scarf);
    m.Box(9, 3, 12, 10, 4, 15, scarf);
    m.CylinderZ(8, 8, 4, 22, 22, coal);
    m.CylinderZ(8, 8, 2.6, 23, 26, coal);
    m.CylinderZ(8, 8, 2.6, 23, 23, hatBand);
    m.Box(7, 2, 19, 8, 4, 19, carrot);
    m.PaintFront(6, 21, coal);
    m.PaintFront(9, 21, coal);
    m.PaintFront(7, 13, coal);
    m.PaintFront(7, 10, coal);
    m.PaintFront(7, 7, coal);
    // The arms rise one level per cube outwards and stop at x 0 and 15, the grid's edges.
    for (int i = 0; i <= 3; ++i) {
        m.Set(3 - i, 8, 13 + i, stick);
        m.Set(12 + i, 8, 13 + i, stick);
    }
    return m;
}

VoxModel BuildCastle() {
    VoxModel m(24, 24, 24);
    const auto grass = m.Color({96, 176, 72}), stone = m.Color({170, 170, 178}), tower = m.Color({196, 194, 200}),
               roof = m.Color({60, 90, 190}), keepRoof = m.Color({200, 56, 50}), gate = m.Color({120, 76, 40}),
               window = m.Color({44, 44, 60}), flag = m.Color({250, 210, 60});
    m.Box(0, 0, 0, 23, 23, 0, grass);
    m.Box(3, 3, 1, 20, 20, 7, stone);
    // Hollows the block into walls two cubes thick. It must come before the towers and the keep,
    // which reach into the cleared space.
    m.Box(5, 5, 1, 18, 18, 7, 0);
    m.Box(5, 5, 1, 18, 18, 1, grass);
    for (int i = 3; i <= 20; i += 2) {
        m.Box(i, 3, 8, i, 4, 8, stone);
        m.Box(i, 19, 8, i, 20, 8, stone);
        m.Box(3, i, 8, 4, i, 8, stone);
        m.Box(19, i, 8, 20, i, 8, stone);
    }
    m.Box(10, 3, 1, 13, 4, 5, gate);
    for (double cx : {4.5, 19.5})
        for (double cy : {4.5, 19.5}) {
            m.CylinderZ(cx, cy, 3, 1, 12, tower);
            m.ConeZ(cx, cy, 3.6, 0.6, 13, 18, roof);
        }
    m.Box(9, 10, 2, 14, 15, 14, stone);
    m.Box(11, 10, 10, 12, 10, 11, window);
    m.Box(11, 10, 5, 12, 10, 6, window);
    // Each step is one level higher and one cube smaller on every side: x 9 to 14, 10 to 13, then
    // 11 to 12, where the flagpole stands.
    for (int inset = 0; inset <= 2; ++inset) m.Box(9 + inset, 10 + inset, 15 + inset, 14 - inset, 15 - inset, 15 + inset, keepRoof);
    m.Box(11, 12, 18, 11, 12, 23, window);
    m.Box(12, 12, 21, 14, 12, 23, flag);
    for (int x : {4, 19}) m.PaintFront(x, 9, window);
    return m;
}

}  // namespace tesselka::content
