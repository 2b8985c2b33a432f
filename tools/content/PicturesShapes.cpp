// Pictures of single things drawn from shapes: circles, ellipses and
// polygons in flat colours, outlined where they meet the white ground.

#include <cmath>
#include <vector>

#include "tools/content/Pictures.h"

namespace tesselka::content {

namespace {

// Draws single animals, foods and things on a bare ground, one function per picture, each with its
// own small Canvas. Shapes are stacked from back to front, and a call to OutlineShapes(kInk) then
// edges the figure. Its place matters: what should have no ink border, such as water, grass, rain
// or snowflakes, is painted after it. Filling with kWhite before that call cuts a shape back to
// bare ground, which makes notches and holes. Apart from the constants here the functions share no
// state.
constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kInk{48, 36, 40};      // outlines and dark details
// Use this where a white part belongs to the figure, as with an eye or a belly; kWhite would cut a
// hole there instead.
constexpr Rgb kSnow{246, 248, 252};  // "white" that is still a cell

}  // namespace

Canvas DrawCat() {
    Canvas c(40, 40);
    const Rgb fur{240, 150, 60}, body{228, 134, 48}, stripe{196, 96, 30}, cream{252, 228, 184}, pink{250, 150, 170},
        eye{120, 200, 80};
    // Tail curling up the right side.
    c.DrawThickLine(28, 37, 35, 32, 4, body);
    c.DrawThickLine(35, 32, 36, 23, 4, body);
    c.FillCircle(36, 22, 2.2, stripe);
    // Body, chest and paws.
    c.FillEllipse(20, 29, 12, 9.5, body);
    c.FillEllipse(20, 30, 6, 7, cream);
    c.FillRect(12, 26, 13, 30, stripe);
    c.FillRect(27, 26, 28, 30, stripe);
    c.FillEllipse(14.5, 37, 3.5, 2, cream);
    c.FillEllipse(25.5, 37, 3.5, 2, cream);
    // Ears, then the head over them.
    c.FillPolygon({{7, 1}, {17, 8}, {9, 14}}, fur);
    c.FillPolygon({{33, 1}, {23, 8}, {31, 14}}, fur);
    c.FillPolygon({{9.5, 4.5}, {15, 8.5}, {10.5, 11.5}}, pink);
    c.FillPolygon({{30.5, 4.5}, {25, 8.5}, {29.5, 11.5}}, pink);
    // Painted after the ears, so their lower corners vanish behind the head and only the tips
    // stand up.
    c.FillEllipse(20, 15, 12, 9.5, fur);
    c.FillRect(19, 6, 20, 9, stripe);
    c.FillRect(15, 7, 16, 9, stripe);
    c.FillRect(23, 7, 24, 9, stripe);
    // Muzzle, eyes, nose and mouth.
    c.FillEllipse(17, 19.5, 3.5, 2.6, cream);
    c.FillEllipse(23, 19.5, 3.5, 2.6, cream);
    c.FillEllipse(14.5, 14, 2.6, 3, eye);
    c.FillEllipse(25.5, 14, 2.6, 3, eye);
    c.FillRect(14, 12, 14, 16, kInk);
    c.FillRect(25, 12, 25, 16, kInk);
    c.Set(13, 12, kSnow);
    c.Set(24, 12, kSnow);
    c.FillPolygon({{18, 17}, {22, 17}, {20, 19.5}}, pink);
    c.DrawLine(20, 19, 20, 20, kInk);
    c.DrawLine(18, 21, 19, 21, kInk);
    c.DrawLine(21, 21, 22, 21, kInk);
    // Whiskers.
    c.DrawLine(13, 19, 5, 17, kInk);
    c.DrawLine(13, 21, 5, 22, kInk);
    c.DrawLine(27, 19, 35, 17, kInk);
    c.DrawLine(27, 21, 35, 22, kInk);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawOwl() {
    Canvas c(36, 40);
    const Rgb brown{150, 100, 60}, dark{106, 68, 40}, face{236, 206, 156}, belly{222, 184, 124}, iris{250, 170, 40},
        beak{226, 124, 30}, branch{120, 80, 50};
    // The branch goes in first because the body and, near the end, the feet have to lie over it.
    c.DrawThickLine(0, 36, 35, 35, 3, branch);
    c.FillPolygon({{5, 3}, {13, 9}, {6, 13}}, dark);
    c.FillPolygon({{31, 3}, {23, 9}, {30, 13}}, dark);
    c.FillEllipse(18, 22, 13, 13.5, brown);
    c.FillEllipse(5.5, 25, 4, 8.5, dark);
    c.FillEllipse(30.5, 25, 4, 8.5, dark);
    c.FillEllipse(18, 28.5, 8, 6.5, belly);
    for (int row = 0; row < 3; ++row) {
        for (int col = -1; col <= 1; ++col) {
            // Odd rows shift two cells left, half the spacing of four, so the feathers interlock:
            // x = 14, 18, 22 in the first row and 12, 16, 20 in the second. A mark is three cells
            // forming a small v.
            const int x = 18 + col * 4 - (row % 2) * 2, y = 25 + row * 3;
            c.Set(x - 1, y, dark);
            c.Set(x + 1, y, dark);
            c.Set(x, y + 1, dark);
        }
    }
    // Both eyes are stacked discs of radius 6.5, 4.8, 3.2 and 1.7. The largest has to come first,
    // as it would hide the smaller ones if it came later.
    c.FillCircle(12, 16, 6.5, face);
    c.FillCircle(24, 16, 6.5, face);
    c.FillCircle(12, 16, 4.8, kSnow);
    c.FillCircle(24, 16, 4.8, kSnow);
    c.FillCircle(12, 16, 3.2, iris);
    c.FillCircle(24, 16, 3.2, iris);
    c.FillCircle(12, 16, 1.7, kInk);
    c.FillCircle(24, 16, 1.7, kInk);
    c.Set(11, 15, kSnow);
    c.Set(23, 15, kSnow);
    c.FillPolygon({{16, 20}, {20, 20}, {18, 24.5}}, beak);
    c.FillEllipse(14, 35.5, 2.5, 1.5, beak);
    c.FillEllipse(22, 35.5, 2.5, 1.5, beak);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawPenguin() {
    Canvas c(32, 40);
    const Rgb body{44, 50, 70}, flipper{30, 34, 50}, orange{250, 150, 30}, blush{250, 170, 180};
    // Flippers before the body, which hides their inner edges. Their centres and angles mirror
    // each other about x = 16; change one and the other has to follow.
    c.FillRotatedEllipse(5.5, 25, 3, 8, 20, flipper);
    c.FillRotatedEllipse(26.5, 25, 3, 8, -20, flipper);
    c.FillEllipse(16, 22, 11, 15.5, body);
    c.FillEllipse(16, 26, 7.5, 10.5, kSnow);
    // Overlaps the belly from y = 15.5 to 19.5 in the same colour, so the two read as one white
    // front.
    c.FillEllipse(16, 14.5, 7, 5, kSnow);
    c.FillCircle(12.5, 13, 1.5, kInk);
    c.FillCircle(19.5, 13, 1.5, kInk);
    c.Set(12, 12, kSnow);
    c.Set(19, 12, kSnow);
    c.FillCircle(10, 16.5, 1.4, blush);
    c.FillCircle(22, 16.5, 1.4, blush);
    c.FillPolygon({{13.5, 15.5}, {18.5, 15.5}, {16, 19}}, orange);
    c.FillEllipse(11, 37.5, 4, 1.8, orange);
    c.FillEllipse(21, 37.5, 4, 1.8, orange);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawButterfly() {
    Canvas c(48, 40);
    const Rgb edge{70, 36, 90}, orange{250, 140, 40}, yellow{255, 214, 70}, magenta{210, 60, 150}, pink{250, 160, 210},
        spot{250, 246, 230}, body{60, 40, 50};
    // Left wings; the right ones are their mirror image.
    c.FillRotatedEllipse(13, 14, 12.5, 9.5, 36, edge);
    c.FillRotatedEllipse(14, 14.5, 10, 7.5, 36, orange);
    c.FillRotatedEllipse(16, 16, 6, 4, 36, yellow);
    c.FillRotatedEllipse(15, 29, 9.5, 7, -42, edge);
    c.FillRotatedEllipse(16, 28.5, 7.5, 5.2, -42, magenta);
    c.FillRotatedEllipse(18, 27, 4, 2.6, -42, pink);
    c.FillCircle(5, 8, 1.3, spot);
    c.FillCircle(8, 5, 1.3, spot);
    c.FillCircle(3.5, 12, 1.1, spot);
    c.FillCircle(10, 35, 1.3, spot);
    c.FillCircle(13.5, 21, 1.6, edge);
    // Up to here only the left half matters, since this call replaces the right one. The body and
    // the feelers, which differ a little from side to side, have to come later or their right half
    // would be overwritten.
    c.MirrorLeftToRight();
    c.FillEllipse(24, 22, 2, 11, body);
    c.FillCircle(24, 9.5, 2.6, body);
    c.DrawLine(23, 7, 18, 1, body);
    c.DrawLine(24, 7, 29, 1, body);
    c.FillCircle(18, 1.5, 1.2, body);
    c.FillCircle(29.5, 1.5, 1.2, body);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawLadybug() {
    Canvas c(36, 36);
    const Rgb leaf{90, 170, 70}, vein{60, 130, 50}, head{40, 36, 44};
    c.FillRotatedEllipse(18, 24, 17, 9, -25, leaf);
    c.DrawThickLine(3, 31, 33, 17, 1.2, vein);
    // Legs, then head and shell over their inner ends.
    c.DrawLine(8, 17, 4, 14, kInk);
    c.DrawLine(7, 22, 3, 23, kInk);
    c.DrawLine(9, 27, 6, 31, kInk);
    c.DrawLine(27, 17, 31, 14, kInk);
    c.DrawLine(28, 22, 32, 23, kInk);
    c.DrawLine(26, 27, 29, 31, kInk);
    c.DrawLine(16, 6, 13, 1, kInk);
    c.DrawLine(19, 6, 22, 1, kInk);
    c.FillEllipse(18, 9.5, 6, 4.5, head);
    c.FillCircle(15.5, 8.5, 1.1, kSnow);
    c.FillCircle(20.5, 8.5, 1.1, kSnow);
    // Covers the inner ends of the legs and the lower part of the head, so the seam and the spots
    // have to follow it.
    c.FillShadedEllipse(18, 20.5, 11, 11, 13, 15, {{255, 110, 100}, {234, 52, 48}, {206, 32, 38}, {176, 22, 30}});
    c.FillRect(17, 11, 18, 31, kInk);
    // Three pairs mirrored about the seam at x = 18; the two x values of a pair add up to 36.
    for (const Point& p : {Point{12, 16}, Point{24, 16}, Point{11, 23}, Point{25, 23}, Point{14.5, 28}, Point{21.5, 28}})
        c.FillCircle(p.x, p.y, 2.2, kInk);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawDuckling() {
    Canvas c(36, 32);
    const Rgb yellow{255, 214, 60}, wing{240, 180, 40}, beak{250, 140, 30}, blush{250, 160, 140}, water{150, 210, 240},
        ripple{96, 166, 220};
    c.FillPolygon({{28, 15}, {34, 11}, {32, 20}}, yellow);
    c.FillEllipse(21, 20, 11, 8, yellow);
    c.FillCircle(12, 10, 7, yellow);
    c.FillPolygon({{11, 3.5}, {12, 0.5}, {13.5, 3.5}}, yellow);
    c.FillPolygon({{6.5, 9.5}, {1, 12}, {6.5, 14.5}}, beak);
    c.FillRotatedEllipse(22, 19, 6.5, 3.6, 15, wing);
    // The eye, blush and water come after this call and so get no ink edge. The water then hides
    // the belly and its outline from row 26 down, which makes the duckling float.
    c.OutlineShapes(kInk);
    c.FillCircle(10.5, 8.5, 1.4, kInk);
    c.Set(10, 8, kSnow);
    c.FillCircle(14.5, 12.5, 1.5, blush);
    c.FillRect(0, 26, 35, 31, water);
    c.DrawLine(3, 28, 9, 28, ripple);
    c.DrawLine(14, 27, 30, 27, ripple);
    c.DrawLine(8, 30, 20, 30, ripple);
    c.DrawLine(25, 30, 33, 30, ripple);
    return c;
}

Canvas DrawApple() {
    Canvas c(40, 40);
    const Rgb stem{110, 70, 40}, leaf{90, 170, 60}, vein{56, 124, 40};
    c.FillShadedEllipse(20, 23, 15, 14, 14, 17,
                        {{255, 120, 110}, {242, 72, 62}, {226, 46, 46}, {204, 32, 38}, {176, 22, 30}, {146, 16, 26}});
    // Bites a notch out of the top with the ground colour; the next line does the same at the
    // base. The stem has to come later, as its foot at (20, 11) lies inside the notch.
    c.FillEllipse(20, 9, 3.5, 2.5, kWhite);
    c.FillEllipse(20, 37.5, 3, 1.2, kWhite);
    c.FillEllipse(12.5, 17, 1.8, 3, {255, 206, 200});
    c.DrawThickLine(20, 11, 22, 3, 2, stem);
    c.FillRotatedEllipse(27.5, 6, 6, 2.8, -25, leaf);
    c.DrawLine(23, 8, 31, 4, vein);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawWatermelon() {
    Canvas c(48, 32);
    const double cx = 24, top = 5;
    const Rgb rind{40, 120, 50}, light{140, 200, 100}, pale{222, 240, 192}, red{236, 60, 70}, bright{250, 110, 110};
    // Returns a test for the half disc of radius r below the cut edge. The inner lambda copies
    // what it needs, because r is gone once the outer call returns.
    auto halfDisc = [&](double r) {
        return [=](double x, double y) { return y >= top && (x - cx) * (x - cx) + (y - top) * (y - top) <= r * r; };
    };
    c.FillWhere(halfDisc(22), rind);
    c.FillWhere(halfDisc(20.5), light);
    c.FillWhere(halfDisc(19), pale);
    c.FillWhere(halfDisc(18), red);
    c.FillWhere([&](double x, double y) { return halfDisc(18)(x, y) && y < top + 2; }, bright);
    for (int i = 0; i < 7; ++i) {
        // The half step spaces seven seeds evenly over the half circle and keeps them off the cut
        // edge: the angles start at about 13 degrees, and i = 3 gives 90, straight down at (24,
        // 17).
        const double a = kPi * (i + 0.5) / 7;
        c.FillEllipse(cx + std::cos(a) * 12, top + std::sin(a) * 12, 1, 1.5, kInk);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = kPi * (i + 0.5) / 4;
        c.FillEllipse(cx + std::cos(a) * 6, top + 1 + std::sin(a) * 6, 1, 1.5, kInk);
    }
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawPizza() {
    Canvas c(40, 40);
    const Rgb crust{214, 146, 64}, crustDark{172, 104, 40}, cheese{255, 212, 84}, melt{255, 236, 150},
        pepperoni{200, 50, 40}, spots{150, 30, 30}, pepper{80, 160, 60};
    c.FillPolygon({{5, 7}, {35, 7}, {20, 37}}, cheese);
    c.FillPolygon({{9, 11}, {14, 9}, {12, 14}}, melt);
    c.FillPolygon({{22, 24}, {25, 22}, {23, 27}}, melt);
    c.DrawThickLine(5, 6, 35, 6, 5, crust);
    // Round ends for the crust; the radius of 2.5 is half the line's thickness of 5.
    c.FillCircle(5, 6, 2.5, crust);
    c.FillCircle(35, 6, 2.5, crust);
    c.DrawLine(5, 5, 35, 5, crustDark);
    for (const Point& p : {Point{14, 14}, Point{25, 13}, Point{20, 22.5}, Point{19, 31}}) {
        c.FillCircle(p.x, p.y, 3.5, pepperoni);
        // Point holds doubles and Set works on whole cells, so the cast drops the fraction: the
        // slice at (20, 22.5) gets its spots at (19, 21) and (21, 23).
        c.Set(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, spots);
        c.Set(static_cast<int>(p.x) + 1, static_cast<int>(p.y) + 1, spots);
    }
    c.DrawLine(27, 19, 29, 17, pepper);
    c.DrawLine(10, 10, 11, 12, pepper);
    c.DrawLine(15, 20, 17, 20, pepper);
    c.DrawLine(23, 29, 24, 27, pepper);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawIceCream() {
    Canvas c(28, 48);
    const Rgb cone{232, 172, 92}, waffle{190, 120, 60}, mint{160, 230, 190}, mintDark{110, 196, 150},
        pink{255, 160, 190}, pinkLight{255, 206, 222}, cherry{210, 30, 50}, stem{90, 60, 40};
    c.FillPolygon({{5, 25}, {23, 25}, {14, 47}}, cone);
    // Two families of diagonals, five cells apart, cross to form the waffle. The 100 keeps the
    // second sum positive and, as a multiple of 5, leaves the lines where they were. inCone
    // repeats the cone's outline: half width 9 at y = 25, 0 at y = 47.
    c.FillWhere(
        [](double x, double y) {
            const int a = static_cast<int>(std::floor(x + y)), b = static_cast<int>(std::floor(x - y + 100));
            const bool inCone = y > 25 && std::abs(x - 14) < (47 - y) * 9 / 22;
            return inCone && (a % 5 == 0 || b % 5 == 0);
        },
        waffle);
    c.FillCircle(14, 21, 8.5, mint);
    c.FillCircle(7, 25, 2.5, mint);
    c.FillCircle(12, 26, 2.5, mint);
    c.FillCircle(18, 26.5, 2.2, mint);
    c.FillCircle(22, 25, 2.3, mint);
    c.FillEllipse(17, 24, 4, 1.5, mintDark);
    c.FillCircle(14, 12, 7.5, pink);
    c.FillEllipse(11, 9, 2.5, 2, pinkLight);
    for (const Point& p : {Point{16, 9}, Point{10, 13}, Point{18, 15}, Point{14, 16}, Point{19, 11}})
        c.Set(static_cast<int>(p.x), static_cast<int>(p.y), {120, 70, 40});
    c.DrawLine(14, 4, 16, 1, stem);
    c.FillCircle(14, 5, 2.5, cherry);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawDonut() {
    Canvas c(40, 40);
    const Rgb dough{222, 164, 94}, doughDark{186, 124, 64}, icing{250, 128, 180}, icingLight{255, 186, 214};
    const double cx = 20, cy = 20;
    // Half a cell larger and one lower than the disc that follows, so a dark edge remains visible,
    // mostly along the bottom.
    c.FillCircle(cx, cy + 1, 16, doughDark);
    c.FillCircle(cx, cy, 15.5, dough);
    // The sine gives the icing seven waves around the ring, its edge moving between radius 10.9
    // and 14.1, still inside the dough's 15.5.
    c.FillWhere(
        [&](double x, double y) {
            const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
            return r < 12.5 + 1.6 * std::sin(7 * a) && r > 6.5;
        },
        icing);
    c.FillWhere(
        [&](double x, double y) {
            const double r = std::hypot(x - cx, y - cy);
            return r > 7.5 && r < 9 && x < cx && y < cy;
        },
        icingLight);
    const Rgb sprinkle[] = {{255, 230, 90}, {90, 170, 240}, {250, 250, 240}, {120, 210, 120}};
    Scatter scatter(7);
    for (int i = 0; i < 22; ++i) {
        // The angle is drawn first and the distance second; swapping them would scatter the
        // sprinkles differently. Distances run from 8 to 12, clear of the hole.
        const double a = scatter.Next() * 2 * kPi, r = 8 + scatter.Next() * 4;
        const int x = static_cast<int>(cx + std::cos(a) * r), y = static_cast<int>(cy + std::sin(a) * r);
        const Rgb col = sprinkle[i % 4];
        c.Set(x, y, col);
        if (i % 2 == 0) c.Set(x + 1, y, col);
        else c.Set(x, y + 1, col);
    }
    c.FillCircle(cx, cy, 5.5, kWhite);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawTeacup() {
    Canvas c(44, 36);
    const Rgb saucer{150, 200, 230}, saucerDark{112, 166, 210}, cup{92, 150, 220}, rim{226, 238, 250},
        tea{150, 90, 40}, dot{250, 236, 200}, steam{200, 200, 222};
    c.FillEllipse(22, 31, 20, 4, saucer);
    c.FillEllipse(21, 30.5, 12, 2.5, saucerDark);
    c.FillRing(33, 19, 6, 3.3, cup);
    c.FillWhere(
        [](double x, double y) {
            const double dx = (x - 20) / 12.5, dy = (y - 12) / 18;
            return y >= 12 && dx * dx + dy * dy <= 1;
        },
        cup);
    c.FillEllipse(20, 12, 12.5, 3, rim);
    c.FillEllipse(20, 12, 10.5, 1.8, tea);
    for (const Point& p : {Point{12, 19}, Point{17, 21}, Point{23, 21}, Point{28, 19}, Point{15, 25}, Point{25, 25}})
        c.FillCircle(p.x, p.y, 1.2, dot);
    for (int i = 0; i < 3; ++i) {
        const double x0 = 14 + i * 6;
        // i shifts the phase, so the three wisps do not sway in step.
        for (int y = 1; y <= 8; ++y) c.Set(static_cast<int>(x0 + 1.5 * std::sin(y * 0.9 + i)), y, steam);
    }
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawUmbrella() {
    Canvas c(40, 44);
    const Rgb red{230, 60, 60}, yellow{250, 210, 60}, shaft{90, 70, 70}, drop{120, 180, 240};
    const double cx = 20, cy = 18, topY = 4;
    // Red panels of the canopy. A cell in the dome is projected from the tip at (20, 4) down to
    // the hem at y = 18, and the nine-wide panel it lands in decides the colour. The point (24,
    // 11) is halfway down, so it lands at 28; (28 - 2) / 9 floors to 2, which is even, so it is
    // red. The max keeps the divisor away from zero at the tip.
    c.FillWhere(
        [&](double x, double y) {
            const double dx = (x - cx) / 18, dy = (y - cy) / 14;
            if (y > cy || dx * dx + dy * dy > 1) return false;
            const double bottomX = cx + (x - cx) * (cy - topY) / std::max(0.5, y - topY);
            return static_cast<int>(std::floor((bottomX - 2) / 9)) % 2 == 0;
        },
        red);
    // The same test with the opposite parity, so a cell of the dome is either red or yellow. A
    // cell left of the first panel can give -1, whose remainder is -1, so the check has to be != 0
    // and not == 1. Keep both tests in step.
    c.FillWhere(
        [&](double x, double y) {
            const double dx = (x - cx) / 18, dy = (y - cy) / 14;
            if (y > cy || dx * dx + dy * dy > 1) return false;
            const double bottomX = cx + (x - cx) * (cy - topY) / std::max(0.5, y - topY);
            return static_cast<int>(std::floor((bottomX - 2) / 9)) % 2 != 0;
        },
        yellow);
    // Scallops the hem by painting ground over it, one bite centred under each nine-wide panel:
    // 6.5 is the middle of 2 to 11. This comes before the shaft, which it would otherwise cut.
    for (double x : {6.5, 15.5, 24.5, 33.5}) c.FillEllipse(x, 19, 4.5, 2.2, kWhite);
    c.FillRect(19, 18, 20, 37, shaft);
    // Lower half of a ring around (23, 37). Its left limb lies at x = 19 to 21 and so continues
    // the shaft.
    c.FillWhere(
        [](double x, double y) {
            const double r = std::hypot(x - 23, y - 37);
            return y >= 37 && r <= 4 && r >= 2;
        },
        shaft);
    c.FillRect(19, 1, 20, 3, shaft);
    c.OutlineShapes(kInk);
    // Rain drops after the outline, which would swallow shapes this small.
    for (const Point& p : {Point{4, 27}, Point{9, 34}, Point{33, 26}, Point{30, 36}, Point{6, 41}, Point{36, 41}})
        c.FillRect(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.x), static_cast<int>(p.y) + 1, drop);
    return c;
}

Canvas DrawBalloons() {
    Canvas c(40, 48);
    const Rgb string{130, 120, 130}, bow{250, 120, 170};
    c.DrawLine(12, 25, 20, 41, string);
    c.DrawLine(28, 24, 20, 41, string);
    c.DrawLine(20, 33, 20, 41, string);
    c.FillShadedEllipse(11, 14, 8, 10, 8, 10, {{255, 130, 130}, {234, 60, 60}, {196, 36, 44}});
    c.FillShadedEllipse(29, 13, 8, 10, 26, 9, {{140, 190, 255}, {70, 130, 230}, {44, 92, 186}});
    c.FillPolygon({{10.5, 24}, {13.5, 24}, {12, 26}}, {196, 36, 44});
    c.FillPolygon({{26.5, 23}, {29.5, 23}, {28, 25}}, {44, 92, 186});
    // Painted after the other two balloons and the strings, since it hangs in front of them.
    c.FillShadedEllipse(20, 22, 8, 10, 17, 18, {{255, 236, 130}, {250, 204, 50}, {222, 166, 20}});
    c.FillPolygon({{18.5, 32}, {21.5, 32}, {20, 34}}, {222, 166, 20});
    c.FillPolygon({{20, 41}, {14, 38}, {14, 44}}, bow);
    c.FillPolygon({{20, 41}, {26, 38}, {26, 44}}, bow);
    c.DrawLine(20, 41, 18, 47, string);
    c.DrawLine(20, 41, 22, 47, string);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawSailboat() {
    Canvas c(48, 44);
    const Rgb hull{150, 80, 40}, stripe{250, 214, 100}, mast{100, 60, 40}, sail{250, 242, 218}, redSail{230, 70, 60},
        flag{250, 200, 50}, sun{255, 190, 50}, sea1{110, 190, 240}, sea2{70, 150, 220}, sea3{40, 110, 190},
        foam{220, 240, 252};
    c.FillCircle(41, 8, 5, sun);
    c.FillRect(23, 3, 24, 31, mast);
    c.FillPolygon({{26, 5}, {26, 28}, {41, 28}}, sail);
    c.FillPolygon({{21.5, 8}, {21.5, 28}, {8, 28}}, redSail);
    c.FillPolygon({{24.5, 1}, {24.5, 5}, {30, 3}}, flag);
    c.FillPolygon({{6, 30}, {42, 30}, {36, 38}, {12, 38}}, hull);
    c.DrawLine(9, 32, 39, 32, stripe);
    c.DrawLine(4, 6, 6, 8, kInk);
    c.DrawLine(6, 8, 8, 6, kInk);
    c.DrawLine(11, 12, 12, 13, kInk);
    c.DrawLine(12, 13, 13, 12, kInk);
    c.OutlineShapes(kInk);
    // The sea follows the outline and covers the hull from row 36 down, ink included, so the boat
    // sits in the water rather than on it.
    c.FillRect(0, 36, 47, 38, sea1);
    c.FillRect(0, 39, 47, 40, sea2);
    c.FillRect(0, 41, 47, 43, sea3);
    for (int x = 0; x < 48; x += 8) {
        c.DrawLine(x, 36, x + 3, 36, foam);
        c.DrawLine(x + 4, 39, x + 6, 39, foam);
    }
    return c;
}

Canvas DrawRobot() {
    Canvas c(36, 44);
    const Rgb metal{170, 180, 196}, metalDark{120, 130, 150}, body{80, 130, 200}, panel{206, 214, 232},
        eye{80, 220, 240}, red{230, 60, 60}, yellow{250, 210, 60}, green{90, 200, 100};
    c.FillRect(17, 3, 18, 6, metalDark);
    c.FillCircle(18, 2.5, 2.2, red);
    c.FillRect(5, 10, 7, 14, metalDark);
    c.FillRect(28, 10, 30, 14, metalDark);
    c.FillRect(8, 6, 27, 18, metal);
    c.FillCircle(13, 11.5, 2.8, eye);
    c.FillCircle(22, 11.5, 2.8, eye);
    c.FillRect(13, 11, 13, 12, kInk);
    c.FillRect(22, 11, 22, 12, kInk);
    c.FillRect(12, 15, 23, 16, kInk);
    for (int x = 14; x <= 22; x += 2) c.FillRect(x, 15, x, 16, panel);
    c.FillRect(15, 19, 20, 20, metalDark);
    c.FillRect(2, 22, 5, 31, metal);
    c.FillRect(30, 22, 33, 31, metal);
    c.FillCircle(3.5, 33.5, 2.5, metalDark);
    c.FillCircle(31.5, 33.5, 2.5, metalDark);
    c.FillRect(6, 21, 29, 35, body);
    c.FillRect(10, 24, 25, 31, panel);
    c.FillCircle(13.5, 27.5, 1.8, red);
    c.FillCircle(18, 27.5, 1.8, yellow);
    c.FillCircle(22.5, 27.5, 1.8, green);
    c.FillRect(10, 36, 15, 40, metalDark);
    c.FillRect(20, 36, 25, 40, metalDark);
    c.FillRect(8, 41, 16, 43, metal);
    c.FillRect(19, 41, 27, 43, metal);
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawSnowman() {
    Canvas c(36, 48);
    const std::vector<Rgb> snow{kSnow, {226, 234, 246}, {200, 214, 236}};
    const Rgb ground{214, 228, 244}, hat{44, 44, 56}, band{200, 40, 50}, scarf{220, 50, 50}, scarfDark{170, 30, 40},
        carrot{250, 140, 30}, stick{120, 80, 50}, flake{170, 200, 240};
    c.FillEllipse(18, 50, 24, 7, ground);
    c.DrawLine(11, 21, 3, 14, stick);
    c.DrawLine(5, 16, 3, 18, stick);
    c.DrawLine(25, 21, 33, 13, stick);
    c.DrawLine(31, 15, 33, 17, stick);
    // From the bottom up, so a ball overlaps the one below it; the middle one also hides the inner
    // ends of the stick arms.
    c.FillShadedEllipse(18, 36, 10, 10, 14, 31, snow);
    c.FillShadedEllipse(18, 22, 7.5, 7.5, 15, 18.5, snow);
    c.FillShadedEllipse(18, 11, 6, 6, 16, 8, snow);
    c.FillRect(11, 5, 25, 6, hat);
    c.FillRect(13, 0, 23, 4, hat);
    c.FillRect(13, 3, 23, 4, band);
    c.FillCircle(16, 10, 0.9, kInk);
    c.FillCircle(20.5, 10, 0.9, kInk);
    c.FillPolygon({{18, 11.5}, {18, 13.5}, {24, 13}}, carrot);
    c.Set(15, 14, kInk);
    c.Set(16, 15, kInk);
    c.Set(18, 15, kInk);
    c.Set(20, 15, kInk);
    c.Set(21, 14, kInk);
    c.FillRect(12, 16, 24, 17, scarf);
    c.FillPolygon({{21, 17}, {24, 17}, {26, 25}, {23, 25}}, scarfDark);
    for (int y : {21, 25, 32, 37}) c.FillCircle(18, y + 0.5, 1, kInk);
    c.OutlineShapes(kInk);
    for (const Point& p : {Point{3, 4}, Point{31, 3}, Point{6, 28}, Point{30, 31}, Point{2, 40}, Point{34, 40}}) {
        c.Set(static_cast<int>(p.x), static_cast<int>(p.y), flake);
        c.Set(static_cast<int>(p.x) - 1, static_cast<int>(p.y), flake);
        c.Set(static_cast<int>(p.x) + 1, static_cast<int>(p.y), flake);
        c.Set(static_cast<int>(p.x), static_cast<int>(p.y) - 1, flake);
        c.Set(static_cast<int>(p.x), static_cast<int>(p.y) + 1, flake);
    }
    return c;
}

Canvas DrawSmiley() {
    Canvas c(32, 32);
    c.FillShadedEllipse(16, 16, 14, 14, 11, 10, {{255, 240, 130}, {255, 214, 60}, {244, 184, 30}});
    c.FillEllipse(11, 12, 1.8, 3, kInk);
    c.FillEllipse(21, 12, 1.8, 3, kInk);
    // The mouth is the part of a ring below y = 18, between radius 7.8 and 9.5 around (16, 15).
    c.FillWhere(
        [](double x, double y) {
            const double r = std::hypot(x - 16, y - 15);
            return y > 18 && r <= 9.5 && r >= 7.8;
        },
        kInk);
    // Painted after the mouth so that the cheeks cover its ends.
    c.FillEllipse(8, 19, 2.5, 1.6, {250, 150, 130});
    c.FillEllipse(24, 19, 2.5, 1.6, {250, 150, 130});
    c.OutlineShapes(kInk);
    return c;
}

Canvas DrawSunflower() {
    Canvas c(40, 52);
    const Rgb stem{60, 140, 50}, leaf{90, 176, 70}, petal1{255, 204, 40}, petal2{250, 168, 20}, seed{120, 70, 30},
        seedDark{80, 46, 20}, seedRing{164, 104, 40}, grass{110, 190, 80};
    c.DrawThickLine(20, 24, 20, 50, 3, stem);
    c.FillRotatedEllipse(13, 38, 7, 3, -30, leaf);
    c.FillRotatedEllipse(27, 33, 7, 3, 30, leaf);
    const double cx = 20, cy = 16;
    // Fourteen petals about 26 degrees apart, turned to point outwards. They start 4.5 from the
    // centre and end at 15.5; the discs that follow hide the inner ends. An even count is needed
    // for the two colours to alternate all the way round.
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * kPi * i / 14;
        c.FillRotatedEllipse(cx + std::cos(a) * 10, cy + std::sin(a) * 10, 5.5, 2.6, a * 180 / kPi,
                             i % 2 == 0 ? petal1 : petal2);
    }
    c.FillCircle(cx, cy, 7.5, seedRing);
    c.FillCircle(cx, cy, 6.3, seed);
    // Seeds on every second cell of every second row, with rows -3 and 3 moved one cell right. The
    // limit of 26 keeps them within about 5.1 of the centre, inside the disc of 6.3.
    for (int y = -5; y <= 5; y += 2)
        for (int x = -5 + (y / 2 % 2 == 0 ? 0 : 1); x <= 5; x += 2)
            if (x * x + y * y <= 26) c.Set(static_cast<int>(cx) + x, static_cast<int>(cy) + y, seedDark);
    c.OutlineShapes(kInk);
    // The grass hides the foot of the stem and, coming after the outline, has no ink edge.
    c.FillRect(0, 49, 39, 51, grass);
    return c;
}

Canvas DrawTree() {
    Canvas c(44, 48);
    const Rgb grass{110, 190, 80}, trunk{130, 84, 46}, bark{96, 60, 32}, dark{46, 120, 50}, mid{76, 160, 60},
        light{140, 206, 90}, apple{220, 40, 40};
    c.FillEllipse(22, 47, 22, 4, grass);
    c.FillPolygon({{18, 45}, {26, 45}, {24, 26}, {20, 26}}, trunk);
    c.DrawLine(21, 30, 21, 42, bark);
    c.DrawLine(23, 34, 23, 44, bark);
    // Paired by index with radius below; the loops count to 6, so a blob added here needs a radius
    // and a new count in all three.
    const Point blobs[] = {{22, 16}, {12, 21}, {32, 21}, {16, 10}, {28, 10}, {22, 25}};
    const double radius[] = {11, 8, 8, 7, 7, 7};
    // One full pass per tone. Finishing blob by blob would let the dark disc of a later blob cover
    // the light of its neighbours. The smaller discs shift up and left, so the crown looks lit
    // from there.
    for (int i = 0; i < 6; ++i) c.FillCircle(blobs[i].x, blobs[i].y, radius[i], dark);
    for (int i = 0; i < 6; ++i) c.FillCircle(blobs[i].x - 1.2, blobs[i].y - 1.5, radius[i] - 1.8, mid);
    for (int i = 0; i < 6; ++i) c.FillCircle(blobs[i].x - 2.5, blobs[i].y - 3, radius[i] - 5, light);
    for (const Point& p : {Point{15, 15}, Point{27, 13}, Point{34, 22}, Point{10, 24}, Point{21, 21}, Point{26, 27}})
        c.FillCircle(p.x, p.y, 1.6, apple);
    c.OutlineShapes(kInk);
    return c;
}

}  // namespace tesselka::content
