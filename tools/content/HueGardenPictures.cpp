// HueGarden's sample pictures, drawn from shapes on a 1024 x 1024 canvas
// (y down): 6 raster, 4 colorful and 6 pure-vector pictures of gardens,
// animals and patterns, from 4 to just under 300 regions.

#include <cmath>
#include <numbers>

#include "tools/content/HueGardenPicture.h"

namespace tesselka::content::huegarden {

namespace {

constexpr double kPi = std::numbers::pi;

// On a canvas with y down, growing angles turn clockwise: 0 points right, 90 down and -90 up.
double Rad(double degrees) { return degrees * kPi / 180.0; }

// A cloud: circles united under the non-zero rule, one region.
void Cloud(Drawing& d, double cx, double cy, double s, int family) {
    // All parts go into one path and so into one shape. As separate shapes the circles would have
    // different labels and split into several regions.
    PathBuilder p;
    p.Circle(cx - 60 * s, cy + 10 * s, 42 * s).Circle(cx, cy - 15 * s, 58 * s).Circle(cx + 62 * s, cy + 8 * s, 44 * s);
    // Fills the space under the middle circle. Its lower side lies at cy + 52 s, which is also the
    // lowest point of both outer circles (10 + 42 and 8 + 44), so the cloud gets a flat base.
    p.Polygon({{cx - 60 * s, cy + 10 * s}, {cx + 62 * s, cy + 8 * s}, {cx + 62 * s, cy + 52 * s}, {cx - 60 * s, cy + 52 * s}});
    d.Path(p, family);
}

// A band from the wavy line y = base + amp sin(...) down to the bottom.
std::vector<Pt> WaveDown(double base, double amp, double waves, double phase, double bottom = 1024) {
    std::vector<Pt> points;
    // 65 points, 16.125 apart, from x = -4 to 1028. Running past both sides keeps the slanted ends
    // of the band off the canvas. waves is the number of full periods across 1024 pixels, and a
    // positive sine lowers the line because y points down.
    for (int i = 0; i <= 64; ++i) {
        const double x = -4 + 1032.0 * i / 64;
        points.push_back({x, base + amp * std::sin(phase + waves * 2 * kPi * x / 1024)});
    }
    // The lower right corner comes before the lower left one, so the outline continues from the
    // last wave point without crossing itself.
    points.push_back({1028, bottom});
    points.push_back({-4, bottom});
    return points;
}

// A pointed leaf along the direction `degrees` from its base.
PathBuilder Leaf(double x, double y, double length, double width, double degrees) {
    // (ux, uy) points along the leaf and (nx, ny) across it. The two curves below use the same
    // control points with the sign of n turned, which makes the leaf symmetrical about its axis.
    const double ux = std::cos(Rad(degrees)), uy = std::sin(Rad(degrees));
    const double nx = -uy, ny = ux;
    const Pt tip{x + ux * length, y + uy * length};
    PathBuilder p;
    p.MoveTo(x, y);
    // width is the offset of a control point, not the width of the leaf. Halfway along the curve a
    // side lies 0.375 + 0.1875 = 0.5625 widths from the axis, so width 48 gives 27 pixels there.
    p.CubicTo(x + ux * length * 0.3 + nx * width, y + uy * length * 0.3 + ny * width, tip.x - ux * length * 0.2 + nx * width * 0.5,
              tip.y - uy * length * 0.2 + ny * width * 0.5, tip.x, tip.y);
    p.CubicTo(tip.x - ux * length * 0.2 - nx * width * 0.5, tip.y - uy * length * 0.2 - ny * width * 0.5,
              x + ux * length * 0.3 - nx * width, y + uy * length * 0.3 - ny * width, x, y);
    p.Close();
    return p;
}

// Petals around (cx, cy), each an ellipse turned by a group's rotation.
void Petals(Drawing& d, double cx, double cy, int n, double distance, double rx, double ry, std::vector<int> families,
            double start = 0) {
    // Each ellipse is drawn straight above the centre and then turned, so petal 0 points up when
    // start is 0. The colours repeat through families, which must not be empty. Each Rotate opens
    // a group that the EndGroup of the same pass has to close, or the next petal would be turned
    // further.
    for (int i = 0; i < n; ++i) {
        d.Rotate(start + 360.0 * i / n, cx, cy);
        d.Ellipse(cx, cy - distance, rx, ry, families[i % families.size()]);
        d.EndGroup();
    }
}

void SmallFlower(Drawing& d, double cx, double cy, double r, int petal, int centre) {
    // Petal centres lie 0.9 r out and the petals are 0.8 r long each way, so the flower reaches
    // 1.7 r: a flower of r = 46 needs about 78 pixels around its centre.
    Petals(d, cx, cy, 5, r * 0.9, r * 0.55, r * 0.8, {petal});
    // Drawn last, so that the disc hides the inner ends of the petals, which come as near as 0.1 r
    // to the centre.
    d.Circle(cx, cy, r * 0.55, centre);
}

// Starts at the lower tip, climbs the left side to the notch at cy - 160 s and comes down the
// right side. The right half repeats the left control points with the sign of x turned and in
// reverse order; a change to one half needs the same change in the other.
PathBuilder Heart(double cx, double cy, double s) {
    PathBuilder p;
    p.MoveTo(cx, cy + 300 * s);
    p.CubicTo(cx - 120 * s, cy + 200 * s, cx - 330 * s, cy + 60 * s, cx - 300 * s, cy - 120 * s);
    p.CubicTo(cx - 270 * s, cy - 290 * s, cx - 60 * s, cy - 300 * s, cx, cy - 160 * s);
    p.CubicTo(cx + 60 * s, cy - 300 * s, cx + 270 * s, cy - 290 * s, cx + 300 * s, cy - 120 * s);
    p.CubicTo(cx + 330 * s, cy + 60 * s, cx + 120 * s, cy + 200 * s, cx, cy + 300 * s);
    p.Close();
    return p;
}

// ---------------------------------------------------------------- raster

void DaisyMeadow(Drawing& d) {
    const int sky = d.Family(C(0xA9D8F0)), sun = d.Family(C(0xFFD54F)), cloud = d.Family(C(0xF4F8FB));
    const int hill = d.Family(C(0x9CCC65)), grass = d.Family(C(0x66BB6A)), stem = d.Family(C(0x388E3C));
    const int white = d.Family(C(0xFFFDF5)), pink = d.Family(C(0xF8BBD0)), yellow = d.Family(C(0xFFC107));
    const int orange = d.Family(C(0xF57C00)), violet = d.Family(C(0x9575CD));
    // Shapes are painted in order and later ones hide earlier ones, so the background comes first
    // and covers the whole canvas.
    d.Rect(0, 0, 1024, 1024, sky);
    d.Circle(870, 140, 78, sun);
    Cloud(d, 220, 160, 1.1, cloud);
    Cloud(d, 640, 110, 0.7, cloud);
    // Both bands run to the bottom of the canvas. The grass covers the lower part of the hill, so
    // no gap can open between the two wavy lines.
    d.Polygon(WaveDown(640, 30, 1.2, 0.5), hill);
    d.Polygon(WaveDown(770, 22, 2.0, 2.0), grass);
    // The stem starts at y = 520, behind the flower: the petal that points down covers y 433 to
    // 617 and is painted afterwards.
    d.Line({512, 520}, {492, 960}, 24, stem);
    d.Path(Leaf(500, 760, 170, 48, -35), stem);
    d.Path(Leaf(496, 850, 150, 42, 210), stem);
    // An even number of petals keeps white and pink alternating where the circle closes; with 13
    // petals two white ones would meet.
    Petals(d, 512, 400, 14, 125, 34, 92, {white, pink});
    // The petals begin 33 pixels from the centre, so this disc of radius 72 covers their inner
    // ends. The smaller disc then leaves a yellow ring 34 pixels wide.
    d.Circle(512, 400, 72, yellow);
    d.Circle(512, 400, 38, orange);
    SmallFlower(d, 170, 880, 46, violet, yellow);
    SmallFlower(d, 830, 900, 52, pink, yellow);
    SmallFlower(d, 330, 970, 36, white, orange);
}

void Cottage(Drawing& d) {
    const int sky = d.Family(C(0xB3E5FC)), sun = d.Family(C(0xFFE082)), cloud = d.Family(C(0xFAFAFA));
    const int grass = d.Family(C(0x8BC34A)), wall = d.Family(C(0xFFE0B2)), roof = d.Family(C(0xD84315));
    const int brick = d.Family(C(0x8D6E63)), door = d.Family(C(0x6D4C41)), glass = d.Family(C(0x81D4FA));
    const int frame = d.Family(C(0xFFFFFF)), path = d.Family(C(0xD7CCC8)), trunk = d.Family(C(0x795548));
    const int leaves = d.Family(C(0x43A047)), fence = d.Family(C(0xFFF3E0)), flower = d.Family(C(0xEC407A));
    d.Rect(0, 0, 1024, 1024, sky);
    d.Circle(120, 120, 70, sun);
    Cloud(d, 760, 140, 0.9, cloud);
    d.Rect(0, 700, 1024, 324, grass);
    // The chimney stands behind the roof.
    d.Rect(590, 250, 56, 120, brick);
    // The roof is painted after the wall and reaches down to y = 412, so it overlaps the top of
    // the wall by 12 pixels.
    d.Rect(270, 400, 420, 330, wall);
    d.Polygon({{236, 412}, {480, 228}, {724, 412}}, roof);
    // The glass disc on top leaves a frame ring 10 pixels wide.
    d.Circle(480, 330, 34, frame);
    d.Circle(480, 330, 24, glass);
    // The door, with a 12 x 12 peephole.
    d.Rect(430, 560, 100, 170, door);
    // At 144 pixels the peephole is above kMinPiece and stays a region of its own; a piece under
    // 48 pixels would be merged into the door.
    d.Rect(474, 590, 12, 12, glass);
    // Family -1 is ink: it is painted dark and gets no number.
    d.Circle(510, 650, 7, -1);
    // Two windows of four panes.
    for (const double x : {300.0, 570.0}) {
        // One frame with four panes on top. The panes are 37 wide at offsets 6 and 49, which
        // leaves bars of 6 pixels on each side and between them, so the frame stays one connected
        // region.
        d.Rect(x, 470, 92, 92, frame);
        for (int i = 0; i < 4; ++i) d.Rect(x + 6 + (i % 2) * 43, 476 + (i / 2) * 43, 37, 37, glass);
    }
    // The garden path turns a corner: one L-shaped region.
    d.Polygon({{430, 730}, {530, 730}, {530, 860}, {780, 860}, {780, 950}, {430, 950}}, path);
    // The tree.
    d.Rect(110, 520, 44, 200, trunk);
    // Three circles in one path make one shape, so the crown is a single region. It is painted
    // after the trunk and hides the trunk's upper end.
    PathBuilder crown;
    crown.Circle(132, 470, 90).Circle(70, 540, 60).Circle(196, 540, 60);
    d.Path(crown, leaves);
    // The fence.
    d.Rect(760, 630, 264, 18, fence);
    // The pickets that follow are painted over both rails and cut them up. Each rail shows in
    // seven pieces: 10 pixels at the left, five gaps of 16 and 6 at the right. Even the smallest,
    // 6 x 18 = 108 pixels, is above kMinPiece and becomes its own region.
    d.Rect(760, 680, 264, 18, fence);
    for (int i = 0; i < 6; ++i) {
        const double x = 770 + i * 44;
        d.Polygon({{x, 720}, {x, 610}, {x + 14, 592}, {x + 28, 610}, {x + 28, 720}}, fence);
    }
    // These x values keep the flowers off the path, which spans 430 to 530 at this height; a
    // flower of r = 18 reaches about 31 pixels to each side.
    for (const double x : {300.0, 360.0, 600.0, 660.0}) SmallFlower(d, x, 760, 18, flower, sun);
}

void ReefFish(Drawing& d) {
    const int w1 = d.Family(C(0x4FC3F7)), w2 = d.Family(C(0x29B6F6)), w3 = d.Family(C(0x039BE5)), w4 = d.Family(C(0x0288D1));
    const int sand = d.Family(C(0xFFE0A3)), weed = d.Family(C(0x2E7D32)), weed2 = d.Family(C(0x66BB6A));
    const int body = d.Family(C(0xFF8A3D)), stripe = d.Family(C(0xFFFFFF)), fin = d.Family(C(0xF4511E));
    const int eye = d.Family(C(0xFAFAFA)), bubble = d.Family(C(0xE1F5FE)), pebble = d.Family(C(0xA1887F));
    const int star = d.Family(C(0xEF5350));
    // Four bands, each starting 200 pixels below the last. The fourth is 424 high, so it ends at
    // 600 + 424 = 1024 and leaves no bare canvas.
    for (int i = 0; i < 4; ++i) d.Rect(0, i * 200.0, 1024, i == 3 ? 424 : 200, std::vector<int>{w1, w2, w3, w4}[i]);
    d.Polygon(WaveDown(860, 18, 1.5, 1.0), sand);
    for (const double x : {110.0, 200.0, 900.0}) {
        PathBuilder p;
        // The blade is 44 wide at its foot and runs to a point at y = 560. The foot at y = 880
        // stands in the sand, which is painted before it.
        p.MoveTo(x - 22, 880);
        p.CubicTo(x - 70, 760, x + 40, 680, x - 10, 560);
        p.CubicTo(x + 50, 660, x - 20, 760, x + 22, 880);
        p.Close();
        d.Path(p, x < 150 ? weed : weed2);
    }
    // Fins and tail behind the body.
    PathBuilder tail;
    // Starts at x = 700 while the body reaches 730, so the body painted later hides the joint.
    tail.MoveTo(700, 470).CubicTo(780, 380, 850, 330, 900, 320).CubicTo(860, 420, 860, 520, 900, 620).CubicTo(850, 610, 780, 560, 700, 470).Close();
    d.Path(tail, fin);
    d.Polygon({{380, 330}, {470, 220}, {620, 250}, {640, 340}}, fin);
    d.Polygon({{420, 600}, {520, 700}, {580, 600}}, fin);
    PathBuilder shape;
    // This outline is used twice, first as the fish's body and then as the clip for its stripes,
    // so the stripes follow when the body changes.
    shape.MoveTo(200, 470).CubicTo(260, 300, 560, 270, 730, 470).CubicTo(560, 670, 260, 640, 200, 470).Close();
    d.Path(shape, body);
    d.SetClip(shape);
    // The stripes are taller than the body and the clip trims them. Since they cross it from top
    // to bottom, the body shows in separate pieces, and the flood fill makes each one a region.
    d.Rect(330, 250, 46, 440, stripe);
    d.Rect(470, 250, 52, 440, stripe);
    d.Rect(610, 250, 40, 440, stripe);
    // Has to come before the bubbles and pebbles, which lie outside the body and would otherwise
    // be cut away.
    d.ClearClip();
    // The ink pupil lies wholly inside the white disc, so the white around it remains one
    // connected region.
    d.Circle(280, 440, 34, eye);
    d.Circle(272, 440, 16, -1);
    d.Line({206, 490}, {238, 500}, 7, -1);
    // The bubbles drift left, rise and grow, and odd ones are pushed 30 to the right: the first is
    // at (180, 330) with radius 14, the last at (124, 82) with radius 26.
    for (int i = 0; i < 5; ++i) d.Circle(180 - i * 14.0 + (i % 2) * 30, 330 - i * 62.0, 14 + i * 3.0, bubble);
    d.Ellipse(420, 925, 48, 24, pebble);
    d.Ellipse(540, 950, 36, 20, pebble);
    d.Polygon(Star(720, 930, 62, 26, 5), star);
}

// Rings of scalloped sectors: centre, 8, 16, 24, 32, 48, 64 and 96 sectors,
// each ring half a sector out of step with its neighbours, in the corners
// two quarter discs: 298 regions.
void MandalaRose(Drawing& d) {
    const std::vector<Rgb8> colours = {C(0xFCE4EC), C(0xF06292), C(0xAD1457), C(0xFFB74D), C(0xFFF176), C(0x4DB6AC),
                                       C(0x00796B), C(0x7986CB), C(0x3949AB), C(0xCE93D8), C(0xA5D6A7), C(0xFFCCBC)};
    std::vector<int> f;
    for (const Rgb8 c : colours) f.push_back(d.Family(c));
    // The total is made up of 1 background, 8 corner parts, 1 centre and 8 + 16 + 24 + 32 + 48 +
    // 64 + 96 = 288 sectors. That is two below kMaxRegions, so there is hardly room for another
    // shape.
    d.Rect(0, 0, 1024, 1024, f[0]);
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 ? 1024 : 0, cy = corner / 2 ? 1024 : 0;
        // The circles are centred on the corner itself, so a quarter of each lies on the canvas.
        d.Circle(cx, cy, 170, f[7]);
        d.Circle(cx, cy, 95, f[4]);
    }
    // Divisible by each sector count, and the span can be halved as well: 12288 / 96 = 128 and
    // half of that is 64. Another sector count must keep both properties, or the edges would fall
    // between samples.
    constexpr int kGrid = 12288;  // samples of the full turn; every sector edge is a sample
    const double cx = 512, cy = 512;
    const std::vector<int> sectors = {8, 16, 24, 32, 48, 64, 96};
    // One entry more than sectors: ring k lies between radius k and radius k + 1.
    const std::vector<double> radius = {70, 130, 190, 250, 310, 370, 422, 478};
    // Boundary k (between ring k-1 and ring k) bulges once per sector of ring k - 1.
    auto boundary = [&](int k, int step) {
        const double t = 2 * kPi * step / kGrid;
        // The absolute cosine has one bump of up to 9 pixels per sector and is 0 at the sector
        // edges. Odd rings start half a sector late, so the boundaries outside even rings (odd k)
        // need the quarter-turn phase to put their zeros on the edges. Boundary 0 stays a plain
        // circle.
        const double bulge = k == 0 ? 0.0 : 9.0 * std::abs(std::cos(sectors[k - 1] * t / 2 + (k % 2 ? kPi / 2 : 0)));
        const double r = radius[k] + bulge;
        return Pt{cx + r * std::cos(t), cy + r * std::sin(t)};
    };
    std::vector<Pt> centre;
    // The step of 64 is also the stride of the first ring, 1536 / 24, so the disc and that ring
    // use the same points on their common edge.
    for (int s = 0; s < kGrid; s += 64) centre.push_back(boundary(0, s));
    d.Polygon(centre, f[4]);
    // One list per ring. Each list length divides that ring's sector count, for example 3 into 24
    // and 4 into 48, so the colours also alternate properly where the ring closes.
    const std::vector<std::vector<int>> ringFamilies = {{f[2], f[1]}, {f[3], f[5]}, {f[9], f[1], f[11]}, {f[6], f[10]},
                                                        {f[8], f[7], f[4], f[7]}, {f[2], f[11]}, {f[5], f[3], f[6]}};
    for (std::size_t ring = 0; ring < sectors.size(); ++ring) {
        const int n = sectors[ring];
        const int span = kGrid / n, offset = ring % 2 ? span / 2 : 0;
        for (int s = 0; s < n; ++s) {
            std::vector<Pt> points;
            // In the odd rings the last sector runs past kGrid, and in the even rings it ends
            // exactly there; the modulo below brings those samples back to the start of the turn.
            const int a = offset + s * span, b = a + span;
            const int stride = std::max(1, span / 24);
            // Outwards edge first, from a up to b. The end point is added separately because the
            // stride need not divide the span: with span 512 and stride 21 the loop stops at a +
            // 504.
            for (int g = a; g < b; g += stride) points.push_back(boundary(static_cast<int>(ring) + 1, g % kGrid));
            points.push_back(boundary(static_cast<int>(ring) + 1, b % kGrid));
            // The inner edge is walked backwards, so the outline closes along the sector's side
            // instead of crossing itself.
            for (int g = b; g > a; g -= stride) points.push_back(boundary(static_cast<int>(ring), g % kGrid));
            points.push_back(boundary(static_cast<int>(ring), a % kGrid));
            d.Polygon(points, ringFamilies[ring][s % ringFamilies[ring].size()]);
        }
    }
}

void Butterfly(Drawing& d) {
    const int sky = d.Family(C(0xE8F5E9)), outer = d.Family(C(0x6A1B9A)), inner = d.Family(C(0xBA68C8));
    const int spot = d.Family(C(0xFFEB3B)), lower = d.Family(C(0x1E88E5)), lowerIn = d.Family(C(0x90CAF9));
    const int body = d.Family(C(0x5D4037)), grass = d.Family(C(0xA5D6A7)), flower = d.Family(C(0xFF7043));
    const int centre = d.Family(C(0xFFCA28));
    d.Rect(0, 0, 1024, 1024, sky);
    d.Polygon(WaveDown(880, 16, 2.5, 0.3), grass);
    SmallFlower(d, 140, 900, 44, flower, centre);
    SmallFlower(d, 880, 910, 40, flower, centre);
    // The second pass draws the same wing inside a mirroring group, where x = 500 lands on 524.
    // That group gets its transform twice, as SVG text and as a matrix, and both have to describe
    // the same mirror.
    for (int side = 0; side < 2; ++side) {
        // The right wings are the left ones mirrored about x = 512.
        if (side == 1) d.BeginGroup("translate(1024,0) scale(-1,1)", Affine{-1, 0, 0, 1, 1024, 0});
        PathBuilder up;
        up.MoveTo(500, 420).CubicTo(420, 160, 150, 80, 110, 220).CubicTo(80, 340, 220, 470, 500, 480).Close();
        d.Path(up, outer);
        PathBuilder upIn;
        upIn.MoveTo(470, 430).CubicTo(410, 230, 200, 160, 170, 250).CubicTo(150, 340, 260, 430, 470, 455).Close();
        d.Path(upIn, inner);
        // Keeps the spots inside the inner wing; without it a spot near the edge could spill onto
        // the outer colour.
        d.SetClip(upIn);
        d.Circle(250, 260, 40, spot);
        d.Circle(350, 330, 30, spot);
        d.ClearClip();
        PathBuilder low;
        low.MoveTo(500, 500).CubicTo(280, 500, 170, 600, 230, 720).CubicTo(290, 820, 440, 720, 505, 560).Close();
        d.Path(low, lower);
        PathBuilder lowIn;
        lowIn.MoveTo(480, 525).CubicTo(320, 530, 230, 600, 270, 690).CubicTo(320, 760, 430, 690, 480, 565).Close();
        d.Path(lowIn, lowerIn);
        d.Circle(320, 650, 22, spot);
        // The first pass opened no group, so the closing call needs the same condition.
        if (side == 1) d.EndGroup();
    }
    // Painted after both wings: the body is about 50 pixels wide and covers most of the gap the
    // wings leave around x = 512.
    d.Ellipse(512, 380, 26, 40, body);
    d.Ellipse(512, 540, 24, 130, body);
    // The head, the antennae and their tips are ink, so they add dark shapes but no regions to
    // colour.
    d.Circle(512, 320, 28, -1);
    d.Line({500, 300}, {430, 170}, 7, -1);
    d.Line({524, 300}, {594, 170}, 7, -1);
    d.Circle(430, 170, 12, -1);
    d.Circle(594, 170, 12, -1);
}

void Sailboat(Drawing& d) {
    const int sky1 = d.Family(C(0xFFF3E0)), sky2 = d.Family(C(0xFFE0B2)), sky3 = d.Family(C(0xFFCC80));
    const int sun = d.Family(C(0xFF8A65)), cloud = d.Family(C(0xFFFFFF)), sea1 = d.Family(C(0x4DD0E1));
    const int sea2 = d.Family(C(0x26C6DA)), sea3 = d.Family(C(0x00ACC1)), sea4 = d.Family(C(0x00838F));
    const int hull = d.Family(C(0x8D6E63)), trim = d.Family(C(0xFFD54F)), sail = d.Family(C(0xFAFAFA));
    const int sail2 = d.Family(C(0xEF5350)), mast = d.Family(C(0x5D4037)), island = d.Family(C(0xC5E1A5));
    d.Rect(0, 0, 1024, 200, sky1);
    d.Rect(0, 200, 1024, 200, sky2);
    // Ends at y = 650, the lowest point the first wave can reach (640 + 10), so no bare canvas
    // shows between sky and sea.
    d.Rect(0, 400, 1024, 250, sky3);
    d.Circle(800, 560, 110, sun);
    Cloud(d, 250, 180, 1.0, cloud);
    // The island is a whole ellipse whose lower part disappears under the sea painted next.
    d.Ellipse(900, 660, 170, 60, island);
    // Each wave runs to the bottom and is covered by the next one. The different phases keep the
    // crests from lining up.
    d.Polygon(WaveDown(640, 10, 3, 0), sea1);
    d.Polygon(WaveDown(720, 12, 3, 1), sea2);
    d.Polygon(WaveDown(820, 14, 3, 2), sea3);
    d.Polygon(WaveDown(920, 14, 3, 3), sea4);
    // The mast goes down to y = 700, and the hull painted later covers its foot from 690 on.
    d.Rect(474, 200, 20, 500, mast);
    d.Polygon({{494, 190}, {560, 215}, {494, 240}}, sail2);
    PathBuilder big;
    big.Polygon({{470, 230}, {470, 660}, {210, 660}});
    d.Path(big, sail);
    // The two red bands are wider than the sail and are trimmed to the triangle. They cross it
    // completely, which leaves three white parts as separate regions.
    d.SetClip(big);
    d.Rect(200, 420, 280, 70, sail2);
    d.Rect(200, 560, 280, 40, sail2);
    d.ClearClip();
    d.Polygon({{500, 280}, {720, 650}, {500, 650}}, sail);
    d.Polygon({{260, 690}, {760, 690}, {690, 790}, {330, 790}}, hull);
    d.Rect(300, 700, 440, 22, trim);
    // Two ink strokes per bird meet at its lowest point. x also sets the height: the bird at 180
    // has its wing tips at y = 318, the one at 620 at y = 362.
    for (const double x : {180.0, 260.0, 620.0}) {
        d.Line({x - 30, 300 + x * 0.1}, {x, 320 + x * 0.1}, 7, -1);
        d.Line({x, 320 + x * 0.1}, {x + 30, 300 + x * 0.1}, 7, -1);
    }
}

// -------------------------------------------------------------- colorful

void Balloons(Drawing& d) {
    const int sky1 = d.Family(C(0x90CAF9)), sky2 = d.Family(C(0xBBDEFB)), sky3 = d.Family(C(0xE3F2FD));
    const int cloud = d.Family(C(0xFFFFFF)), hill1 = d.Family(C(0x81C784)), hill2 = d.Family(C(0x4CAF50));
    const int basket = d.Family(C(0xA1887F));
    // One colour list per balloon. A list needs at least two entries, as entry 0 fills the
    // envelope and entry 1 the band at its foot.
    const std::vector<std::vector<int>> gores = {{d.Family(C(0xE53935)), d.Family(C(0xFFEB3B))},
                                                 {d.Family(C(0x8E24AA)), d.Family(C(0x4DD0E1)), d.Family(C(0xFFFFFF))},
                                                 {d.Family(C(0xFB8C00)), d.Family(C(0x43A047))}};
    d.Rect(0, 0, 1024, 340, sky1);
    d.Rect(0, 340, 1024, 340, sky2);
    d.Rect(0, 680, 1024, 344, sky3);
    Cloud(d, 200, 560, 1.2, cloud);
    Cloud(d, 820, 250, 0.9, cloud);
    d.Polygon(WaveDown(840, 40, 0.8, 0.2), hill1);
    d.Polygon(WaveDown(920, 30, 1.3, 2.4), hill2);
    struct B {
        double x, y, s;
    };
    const B balloons[] = {{330, 330, 1.0}, {720, 520, 0.75}, {560, 160, 0.5}};
    for (int i = 0; i < 3; ++i) {
        const auto [x, y, s] = balloons[i];
        // The ropes are painted first, so that the basket and the envelope cover their ends.
        d.Line({x - 60 * s, y + 170 * s}, {x - 36 * s, y + 260 * s}, 5, -1);
        d.Line({x + 60 * s, y + 170 * s}, {x + 36 * s, y + 260 * s}, 5, -1);
        d.Rect(x - 40 * s, y + 255 * s, 80 * s, 60 * s, basket);
        PathBuilder envelope;
        envelope.MoveTo(x, y + 200 * s)
            .CubicTo(x - 80 * s, y + 130 * s, x - 180 * s, y + 60 * s, x - 180 * s, y - 40 * s)
            .CubicTo(x - 180 * s, y - 150 * s, x - 90 * s, y - 200 * s, x, y - 200 * s)
            .CubicTo(x + 90 * s, y - 200 * s, x + 180 * s, y - 150 * s, x + 180 * s, y - 40 * s)
            .CubicTo(x + 180 * s, y + 60 * s, x + 80 * s, y + 130 * s, x, y + 200 * s)
            .Close();
        // A base coat under the gores, so a pixel between two lenses or beside them still belongs
        // to the balloon.
        d.Path(envelope, gores[i][0]);
        d.SetClip(envelope);
        for (int g = 0; g < 6; ++g) {
            // Gores: the lens between two meridians through the top and the
            // bottom of the envelope, the meridians bulging to -180 + 60 g.
            const double left = (-240 + 80 * g) * s, right = (-160 + 80 * g) * s;
            PathBuilder gore;
            // The lenses run 5 s past the envelope at both ends, and the clip cuts off the points
            // where they all meet.
            gore.MoveTo(x, y - 205 * s)
                .CubicTo(x + left, y - 160 * s, x + left, y + 80 * s, x, y + 205 * s)
                .CubicTo(x + right, y + 80 * s, x + right, y - 160 * s, x, y - 205 * s)
                .Close();
            d.Path(gore, gores[i][g % gores[i].size()]);
        }
        d.ClearClip();
        // Painted after the clip is cleared, because this band is a full rectangle and may stick
        // out of the narrowing envelope.
        d.Rect(x - 50 * s, y + 150 * s, 100 * s, 30 * s, gores[i][1]);
    }
}

void SunsetLake(Drawing& d) {
    const std::vector<Rgb8> skyColours = {C(0x5C6BC0), C(0x9575CD), C(0xF48FB1), C(0xFFAB91), C(0xFFE082)};
    std::vector<int> sky;
    for (const Rgb8 c : skyColours) sky.push_back(d.Family(c));
    const int sun = d.Family(C(0xFFF59D)), far = d.Family(C(0x7E57C2)), near = d.Family(C(0x5E35B1));
    const int lake = d.Family(C(0x4FC3F7)), glow = d.Family(C(0xFFCC80)), shore = d.Family(C(0x33691E));
    const int pine = d.Family(C(0x1B5E20)), trunk = d.Family(C(0x4E342E)), pine2 = d.Family(C(0x2E7D32));
    // The bands start 110 apart at -10, 100, 210, 320 and 430, and each runs to the bottom until
    // the next covers it. The first has no wave and starts above the canvas, so the top edge is
    // filled.
    for (int i = 0; i < 5; ++i) d.Polygon(WaveDown(i * 110.0 - 10, i ? 14 : 0, 1.0, i * 0.8, 1024), sky[i]);
    // The disc reaches from y = 440 to 680, but the mountains and the lake are painted later and
    // hide its lower part.
    d.Circle(512, 560, 120, sun);
    // Both mountain outlines go down to y = 620, 20 pixels below the shore of the lake, so the
    // lake covers their lower edges.
    d.Polygon({{-10, 600}, {180, 380}, {330, 520}, {470, 330}, {640, 560}, {-10, 620}}, far);
    d.Polygon({{420, 620}, {700, 360}, {860, 500}, {960, 420}, {1034, 520}, {1034, 620}}, near);
    d.Rect(0, 600, 1024, 424, lake);
    // Each strip starts 18 further right and is 36 narrower than the last, so they stay centred on
    // x = 512 under the sun: 400 + 224 / 2 and 454 + 116 / 2 both give 512.
    for (int i = 0; i < 4; ++i) d.Rect(400 + i * 18.0, 640 + i * 60.0, 224 - i * 36.0, 18, glow);
    d.Polygon(WaveDown(900, 20, 1.4, 0.6), shore);
    for (const auto& [x, s] : std::vector<std::pair<double, double>>{{120, 1.0}, {230, 0.8}, {890, 1.1}}) {
        d.Rect(x - 12 * s, 860 - 20 * s, 24 * s, 80 * s, trunk);
        for (int t = 0; t < 3; ++t) {
            // Tiers start 70 s apart and are 130 s high, so each one covers the lower 60 s of the
            // tier above it. Their half widths grow from 70 s through 94 s to 118 s.
            const double top = 640 - 40 * s + t * 70 * s, w = (70 + t * 24) * s;
            d.Polygon({{x, top}, {x + w, top + 130 * s}, {x - w, top + 130 * s}}, t % 2 ? pine2 : pine);
        }
    }
}

void Owl(Drawing& d) {
    const int night = d.Family(C(0x283593)), moon = d.Family(C(0xFFF9C4)), star = d.Family(C(0xFFEE58));
    const int branch = d.Family(C(0x6D4C41)), leaf = d.Family(C(0x7CB342)), body = d.Family(C(0x8D6E63));
    const int belly = d.Family(C(0xD7CCC8)), feather = d.Family(C(0xBCAAA4)), eyeWhite = d.Family(C(0xFFFFFF));
    const int iris = d.Family(C(0xFFA000)), beak = d.Family(C(0xFF7043)), wing = d.Family(C(0x5D4037));
    const int feet = d.Family(C(0xFFB74D));
    d.Rect(0, 0, 1024, 1024, night);
    d.Circle(840, 170, 110, moon);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{120, 120}, {300, 90}, {200, 300}, {880, 420}, {640, 80}})
        d.Polygon(Star(x, y, 34, 14, 5), star);
    PathBuilder limb;
    // The upper edge runs left to right and the lower one back, both from side to side of the
    // canvas, so the branch splits the night sky below the owl from the sky above.
    limb.MoveTo(0, 860).CubicTo(300, 820, 700, 840, 1024, 800).LineTo(1024, 870).CubicTo(700, 910, 300, 890, 0, 930).Close();
    d.Path(limb, branch);
    d.Path(Leaf(860, 830, 140, 40, -60), leaf);
    d.Path(Leaf(140, 880, 120, 36, 230), leaf);
    // The ears come before the body, whose ellipse then hides their lower edge.
    d.Polygon({{330, 300}, {360, 180}, {430, 270}}, body);
    d.Polygon({{694, 300}, {664, 180}, {594, 270}}, body);
    d.Ellipse(512, 540, 230, 300, body);
    // The turn is about the wing's own centre, so the wing tilts without moving. The other wing
    // uses the opposite angle.
    d.Rotate(20, 300, 560);
    d.Ellipse(300, 560, 70, 190, wing);
    d.EndGroup();
    d.Rotate(-20, 724, 560);
    d.Ellipse(724, 560, 70, 190, wing);
    d.EndGroup();
    PathBuilder front;
    // The belly is both a shape and the clip for the feathers drawn on it.
    front.Ellipse(512, 640, 150, 190);
    d.Path(front, belly);
    d.SetClip(front);
    for (int row = 0; row < 4; ++row)
        for (int i = -3; i <= 3; ++i) {
            // Columns are 62 apart, and odd rows are shifted by half of that. Some scallops fall
            // outside the belly: in row 0 the first covers x 300 to 352, while the belly starts at
            // 362. That is allowed here, since the check for hidden shapes applies to pure-vector
            // pictures.
            const double x = 512 + i * 62 + (row % 2) * 31, y = 540 + row * 70;
            PathBuilder scallop;
            scallop.MoveTo(x - 26, y).CubicTo(x - 26, y + 34, x + 26, y + 34, x + 26, y).Close();
            d.Path(scallop, feather);
        }
    d.ClearClip();
    for (const double x : {420.0, 604.0}) {
        // Three discs, each painted over the one before, leave a white ring, an orange ring and an
        // ink pupil. The smaller discs sit slightly lower, at 405 and 408.
        d.Circle(x, 400, 80, eyeWhite);
        d.Circle(x, 405, 48, iris);
        d.Circle(x, 408, 24, -1);
    }
    d.Polygon({{480, 470}, {544, 470}, {512, 540}}, beak);
    // Toes are 28 wide but 22 apart, so neighbours overlap by 6. They are separate shapes, so each
    // remains its own region although they share a colour.
    for (const double x : {440.0, 584.0})
        for (int t = -1; t <= 1; ++t) d.Ellipse(x + t * 22, 848, 14, 22, feet);
}

void LittleHeart(Drawing& d) {
    const int back = d.Family(C(0xFCE4EC)), heart = d.Family(C(0xE91E63)), inner = d.Family(C(0xF06292));
    const int shine = d.Family(C(0xFFFFFF));
    // The four shapes here make four regions, which is the minimum ProcessPicture accepts; taking
    // one away would make it throw.
    d.Rect(0, 0, 1024, 1024, back);
    d.Path(Heart(512, 540, 1.35), heart);
    d.Path(Heart(512, 560, 0.95), inner);
    d.Rotate(-35, 390, 400);
    d.Ellipse(390, 400, 36, 70, shine);
    d.EndGroup();
}

// ---------------------------------------------------------- pure vector

// A 12 x 12 quilt of half-square triangles in pinwheel blocks inside an
// even-odd frame: 289 regions.
void PinwheelQuilt(Drawing& d) {
    // 36 blocks of 4 cells with 2 triangles each make 288 regions, and the frame is the last one.
    const int frame = d.Family(C(0x455A64));
    const std::vector<int> blades = {d.Family(C(0xE57373)), d.Family(C(0x64B5F6)), d.Family(C(0xFFD54F)),
                                     d.Family(C(0x81C784)), d.Family(C(0xBA68C8)), d.Family(C(0xFF8A65))};
    const int light = d.Family(C(0xFFF8E1)), light2 = d.Family(C(0xE0F2F1));
    // The two margins and twelve cells fill the canvas exactly: 2 x 56 + 12 x 76 = 1024. Change
    // one and the other has to follow.
    const double margin = 56, cell = 76;
    // Block (bx, by) of 2 x 2 cells; in each cell one triangle is a blade.
    for (int by = 0; by < 6; ++by)
        for (int bx = 0; bx < 6; ++bx) {
            d.Translate(margin + bx * 2 * cell, margin + by * 2 * cell);
            // One step right moves the colour on by one and one step down by two, so blocks side
            // by side or one above the other have different blades.
            const int blade = blades[(bx + 2 * by) % blades.size()];
            const int ground = (bx + by) % 2 ? light : light2;
            for (int c = 0; c < 4; ++c) {
                // Cells are numbered 0 upper left, 1 upper right, 2 lower left and 3 lower right
                // within the block.
                const double x = (c % 2) * cell, y = (c / 2) * cell;
                const Pt tl{x, y}, tr{x + cell, y}, bl{x, y + cell}, br{x + cell, y + cell};
                // The blades turn about the block's centre.
                switch (c) {
                    // In each case the two triangles share a diagonal and fill the cell
                    // completely, which matters because a pure-vector picture may leave no pixel
                    // bare. Cells 0 and 3 are cut from upper left to lower right, the other two
                    // the opposite way.
                    case 0: d.Polygon({tl, tr, br}, blade), d.Polygon({tl, br, bl}, ground); break;
                    case 1: d.Polygon({tr, br, bl}, blade), d.Polygon({tr, bl, tl}, ground); break;
                    case 2: d.Polygon({tl, tr, bl}, blade), d.Polygon({tr, br, bl}, ground); break;
                    default: d.Polygon({tl, br, bl}, blade), d.Polygon({tl, tr, br}, ground); break;
                }
            }
            d.EndGroup();
        }
    PathBuilder border;
    // The frame is painted last and would hide the quilt without its hole. Both squares run in the
    // same direction, so only the even-odd rule leaves the inner one open; the non-zero rule would
    // fill it.
    border.Polygon({{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}});
    border.Polygon({{margin, margin}, {1024 - margin, margin}, {1024 - margin, 1024 - margin}, {margin, 1024 - margin}});
    d.Path(border, frame, true);
}

void TulipBouquet(Drawing& d) {
    const int wall = d.Family(C(0xFFF8E1)), table = d.Family(C(0xBCAAA4)), vase = d.Family(C(0x4DB6AC));
    const int band = d.Family(C(0x00897B)), stem = d.Family(C(0x558B2F)), leaf = d.Family(C(0x7CB342));
    const std::vector<int> petals = {d.Family(C(0xE53935)), d.Family(C(0xFFB300)), d.Family(C(0xD81B60)),
                                     d.Family(C(0xFF7043)), d.Family(C(0x8E24AA))};
    const int back = d.Family(C(0xFFE0B2));
    d.Rect(0, 0, 1024, 1024, wall);
    d.Rect(0, 300, 1024, 120, back);
    d.Rect(0, 860, 1024, 164, table);
    struct T {
        double angle, length;
    };
    const T tulips[] = {{-38, 420}, {-18, 500}, {0, 540}, {18, 490}, {38, 410}};
    for (int i = 0; i < 5; ++i) {
        // Moves the origin to a point inside the vase and then turns about it, so all five stems
        // fan out from one place. Up is negative y from here on, and each of the two groups needs
        // its own EndGroup.
        d.Translate(512, 720);
        d.Rotate(tulips[i].angle);
        const double l = tulips[i].length;
        d.Rect(-7, -l, 14, l, stem);
        // Tulips 0, 2 and 4 carry a leaf. The first one's points up and to the left, the other two
        // up and to the right, measured in the tilted frame.
        if (i % 2 == 0) d.Path(Leaf(0, -l * 0.35, 150, 34, i == 0 ? -150 : -30), leaf);
        PathBuilder left, right, middle;
        // Left and right petals mirror each other and meet at (0, -l + 10), just below the upper
        // end of the stem.
        left.MoveTo(0, -l + 10).CubicTo(-70, -l + 10, -80, -l - 80, -58, -l - 120).CubicTo(-30, -l - 90, -10, -l - 60, 0, -l + 10).Close();
        right.MoveTo(0, -l + 10).CubicTo(70, -l + 10, 80, -l - 80, 58, -l - 120).CubicTo(30, -l - 90, 10, -l - 60, 0, -l + 10).Close();
        middle.MoveTo(-34, -l - 20).CubicTo(-40, -l - 90, -10, -l - 140, 0, -l - 150).CubicTo(10, -l - 140, 40, -l - 90, 34, -l - 20)
            .CubicTo(20, -l + 4, -20, -l + 4, -34, -l - 20).Close();
        // The middle petal goes first, so the side petals overlap it. Its colour is taken two
        // places further on in the list and thus differs from theirs.
        d.Path(middle, petals[(i + 2) % 5]);
        d.Path(left, petals[i]);
        d.Path(right, petals[i]);
        d.EndGroup();
        d.EndGroup();
    }
    PathBuilder jar;
    // Painted after the flowers: the jar spans y 640 to 880 and hides the place at y = 720 where
    // the stems start.
    jar.MoveTo(400, 640).LineTo(624, 640).CubicTo(600, 700, 700, 780, 660, 880).LineTo(364, 880).CubicTo(324, 780, 424, 700, 400, 640).Close();
    d.Path(jar, vase);
    d.Rect(388, 700, 248, 44, band);
}

void GoldfishBowl(Drawing& d) {
    const int wall = d.Family(C(0xE1F5FE)), shelf = d.Family(C(0xA1887F)), glass = d.Family(C(0xF1F8E9));
    const int water = d.Family(C(0x81D4FA)), sand = d.Family(C(0xFFE082)), pebble = d.Family(C(0x90A4AE));
    const int plant = d.Family(C(0x43A047)), fish = d.Family(C(0xFF9800)), fin = d.Family(C(0xFFB74D));
    const int eye = d.Family(C(0xFFFFFF)), bubble = d.Family(C(0xE3F2FD)), rim = d.Family(C(0xB3E5FC));
    d.Rect(0, 0, 1024, 1024, wall);
    d.Rect(0, 880, 1024, 144, shelf);
    // The water, the sand and the fish are painted over this disc, so of the glass just the part
    // around the water stays visible.
    d.Circle(512, 540, 350, glass);
    PathBuilder w;
    w.MoveTo(184, 420).CubicTo(300, 390, 724, 390, 840, 420).CubicTo(900, 640, 780, 880, 512, 890).CubicTo(244, 880, 124, 640, 184, 420).Close();
    d.Path(w, water);
    d.Ellipse(512, 200, 210, 34, rim);
    // The opening is a second shape in the wall colour, not a hole. It is therefore a region of
    // its own, and IndexColours gives it a shifted index colour because the wall already holds the
    // plain one.
    d.Ellipse(512, 200, 170, 20, wall);
    PathBuilder bed;
    bed.MoveTo(250, 790).CubicTo(400, 760, 620, 760, 774, 790).CubicTo(700, 870, 320, 870, 250, 790).Close();
    d.Path(bed, sand);
    d.Ellipse(400, 808, 34, 18, pebble);
    d.Ellipse(600, 812, 40, 20, pebble);
    // Two blades rise from the sand, one leaning slightly left (-100 degrees) and one to the right
    // (-65).
    d.Path(Leaf(330, 790, 260, 40, -100), plant);
    d.Path(Leaf(350, 790, 200, 34, -65), plant);
    // The fish is drawn around its own origin and then tilted and moved as a whole, which takes
    // two groups and two EndGroup calls.
    d.Translate(540, 580);
    d.Rotate(-8);
    PathBuilder tail;
    tail.MoveTo(120, 0).CubicTo(180, -80, 240, -110, 260, -90).CubicTo(220, -20, 220, 20, 260, 90).CubicTo(240, 110, 180, 80, 120, 0).Close();
    // The tail and the back fin come before the body so that the ellipse hides their inner edges;
    // the side fin comes after it and stays in full view.
    d.Path(tail, fin);
    d.Polygon({{-40, -80}, {40, -140}, {80, -70}}, fin);
    d.Ellipse(0, 0, 150, 90, fish);
    d.Ellipse(10, 40, 40, 22, fin);
    d.Circle(-80, -20, 24, eye);
    d.Circle(-86, -20, 11, -1);
    d.EndGroup();
    d.EndGroup();
    // Outside the fish's groups again, so these are canvas coordinates. The bubbles rise by 60 and
    // grow by 3 from one to the next.
    for (int i = 0; i < 4; ++i) d.Circle(380 - i * 10.0, 520 - i * 60.0, 14 + i * 3.0, bubble);
}

// The ladybug's two wing cases share one red, so the second one's index
// colour is shifted; its black head is a record with numberSize 0.
void LadybugLeaf(Drawing& d) {
    const int sky = d.Family(C(0xFFFDE7)), leafL = d.Family(C(0x66BB6A)), leafR = d.Family(C(0x43A047));
    const int red = d.Family(C(0xE53935)), eyes = d.Family(C(0xFFFFFF)), petal = d.Family(C(0xF8BBD0));
    const int centre = d.Family(C(0xFFCA28)), stalk = d.Family(C(0x2E7D32));
    d.Rect(0, 0, 1024, 1024, sky);
    // Starts at y = 700 behind the leaf and is covered by it as far as the leaf reaches.
    d.Rect(600, 700, 24, 324, stalk);
    PathBuilder left, right;
    // The left half runs from the lower tip to the upper one and the right half back. Both close
    // along x = 512, so they meet in a straight midrib without a gap.
    left.MoveTo(512, 930).CubicTo(200, 820, 110, 460, 512, 110).Close();
    right.MoveTo(512, 110).CubicTo(914, 460, 824, 820, 512, 930).Close();
    d.Path(left, leafL);
    d.Path(right, leafR);
    d.Circle(512, 330, 76, -1);  // the head: a record that is no region
    d.Circle(482, 300, 16, eyes);
    d.Circle(542, 300, 16, eyes);
    PathBuilder wingL, wingR;
    // The wing cases stop at 508 and 516, which leaves a slit of 8 pixels between them. The right
    // one mirrors the left about x = 512.
    wingL.MoveTo(508, 380).CubicTo(380, 380, 320, 520, 360, 640).CubicTo(400, 720, 470, 740, 508, 730).Close();
    wingR.MoveTo(516, 380).CubicTo(644, 380, 704, 520, 664, 640).CubicTo(624, 720, 554, 740, 516, 730).Close();
    d.Path(wingL, red);
    d.Path(wingR, red);
    // Each triple is a centre and a radius, listed in mirrored pairs: 430 and 594 both lie 82 from
    // the middle. The spots are ink and leave each wing case one region.
    for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{{430, 480, 30}, {594, 480, 30}, {410, 610, 26}, {614, 610, 26}, {470, 690, 18}, {554, 690, 18}})
        d.Circle(x, y, r, -1);
    // Both antennae start inside the ink head, about 73 pixels from its centre with a radius of
    // 76, so the dark shapes join without a line between them.
    d.Line({490, 260}, {440, 180}, 8, -1);
    d.Line({534, 260}, {584, 180}, 8, -1);
    SmallFlower(d, 150, 880, 60, petal, centre);
    SmallFlower(d, 880, 170, 54, petal, centre);
}

void CityHouses(Drawing& d) {
    const int sky = d.Family(C(0xB2EBF2)), sun = d.Family(C(0xFFEE58)), ground = d.Family(C(0xAED581));
    const int road = d.Family(C(0x9E9E9E)), stripe = d.Family(C(0xFFFFFF)), glass = d.Family(C(0xFFF59D));
    const std::vector<int> walls = {d.Family(C(0xFFAB91)), d.Family(C(0x90CAF9)), d.Family(C(0xFFCC80)), d.Family(C(0xCE93D8))};
    const std::vector<int> roofs = {d.Family(C(0x8D6E63)), d.Family(C(0x5C6BC0)), d.Family(C(0xD84315)), d.Family(C(0x6D4C41))};
    const int door = d.Family(C(0x795548)), tree = d.Family(C(0x66BB6A)), trunk = d.Family(C(0x5D4037));
    d.Rect(0, 0, 1024, 1024, sky);
    d.Circle(880, 130, 70, sun);
    d.Rect(0, 720, 1024, 304, ground);
    d.Rect(0, 860, 1024, 110, road);
    for (int i = 0; i < 6; ++i) d.Rect(40 + i * 170.0, 908, 90, 14, stripe);
    const double heights[] = {330, 420, 290, 380};
    for (int h = 0; h < 4; ++h) {
        // Houses differ in height but all stand on y = 720, so the origin of the group is the top
        // left corner of the wall. A house of height 330 starts at y = 390.
        const double x = 40 + h * 240.0, top = 720 - heights[h];
        d.Translate(x, top);
        d.Rect(0, 0, 200, heights[h], walls[h]);
        // Even houses get a gable and odd ones a flat roof. Both reach a few pixels into the wall
        // (4 and 6), so no sky shows between roof and wall.
        if (h % 2 == 0) d.Polygon({{-16, 4}, {100, -90}, {216, 4}}, roofs[h]);
        else d.Rect(-10, -30, 220, 36, roofs[h]);
        d.Rect(74, heights[h] - 110, 52, 110, door);
        // Cut to whole rows, which keeps the windows above the door. Heights 330, 420, 290 and 380
        // give 2, 3, 1 and 2 rows; in the tallest house the last window ends at 270 and the door
        // starts at 310.
        const int rows = static_cast<int>((heights[h] - 140) / 90);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c) d.Rect(30 + c * 96.0, 40 + r * 90.0, 44, 50, glass);
        d.EndGroup();
    }
    // The crown is painted over the wall of the house beside it but clears its door: for the first
    // tree it ends at x = 350 and the door begins at 354.
    for (const double x : {300.0, 780.0}) {
        d.Rect(x - 10, 740, 20, 90, trunk);
        d.Circle(x, 720, 50, tree);
    }
}

// A compass rose: even-odd rings and sixteen half points turned by groups.
void CompassStar(Drawing& d) {
    const int back = d.Family(C(0x263238)), ring1 = d.Family(C(0xFFD54F)), ring2 = d.Family(C(0x4DB6AC));
    const int ring3 = d.Family(C(0xFF8A65)), disc = d.Family(C(0x37474F)), lightPt = d.Family(C(0xFFF8E1));
    const int darkPt = d.Family(C(0xB0BEC5)), smallL = d.Family(C(0xF48FB1)), smallD = d.Family(C(0xAD1457));
    const int hub = d.Family(C(0xFFB300)), dots = d.Family(C(0x80DEEA));
    d.Rect(0, 0, 1024, 1024, back);
    const double c = 512;
    // The even-odd flag turns the inner circle into a hole, so whatever was painted earlier inside
    // the ring stays visible. A ring counts as one region even where later points cut across it,
    // as pure-vector regions go by shape.
    auto ring = [&](double outer, double inner, int family) {
        PathBuilder p;
        p.Circle(c, c, outer).Circle(c, c, inner);
        d.Path(p, family, true);
    };
    ring(470, 440, ring1);
    // Has the same radius as the hole of the outer ring and fills it exactly.
    d.Circle(c, c, 440, disc);
    ring(400, 370, ring2);
    ring(250, 232, ring3);
    for (int i = 0; i < 24; ++i) {
        d.Rotate(i * 15.0, c, c);
        // At 455 the dots sit in the middle of the ring from 440 to 470; with radius 9 they leave
        // 6 pixels of it on either side.
        d.Circle(c, c - 455, 9, dots);
        d.EndGroup();
    }
    for (int i = 0; i < 8; ++i) {
        const bool main = i % 2 == 0;
        // Even points are the long ones at the quarter turns, reaching 420, and odd ones are the
        // short diagonals reaching 260.
        const double tip = main ? 420 : 260, half = main ? 70 : 50;
        d.Rotate(i * 45.0, c, c);
        // A point is two triangles that share the axis from its tip to the centre, light on one
        // side and dark on the other. Later points partly cover earlier ones, and each half still
        // has to show at least 30 pixels.
        d.Polygon({{c, c - tip}, {c - half, c - half}, {c, c}}, main ? lightPt : smallL);
        d.Polygon({{c, c - tip}, {c + half, c - half}, {c, c}}, main ? darkPt : smallD);
        d.EndGroup();
    }
    // Covers the centre, where the sixteen triangles meet in thin tips.
    d.Circle(c, c, 46, hub);
    d.Circle(c, c, 16, -1);
}

}  // namespace

const std::vector<PictureDef>& SamplePictures() {
    // Built once, on the first call, and then kept, so the returned reference stays valid. The
    // kind must suit the drawing: a PureVector function may not use clips and has to cover each
    // pixel, while Raster and Colorful ones are free to clip.
    static const std::vector<PictureDef> pictures = {
        {"daisy_meadow", PictureKind::Raster, DaisyMeadow},
        {"cottage", PictureKind::Raster, Cottage},
        {"reef_fish", PictureKind::Raster, ReefFish},
        {"mandala_rose", PictureKind::Raster, MandalaRose},
        {"butterfly", PictureKind::Raster, Butterfly},
        {"sailboat", PictureKind::Raster, Sailboat},
        {"balloons", PictureKind::Colorful, Balloons},
        {"sunset_lake", PictureKind::Colorful, SunsetLake},
        {"owl", PictureKind::Colorful, Owl},
        {"little_heart", PictureKind::Colorful, LittleHeart},
        {"pinwheel_quilt", PictureKind::PureVector, PinwheelQuilt},
        {"tulip_bouquet", PictureKind::PureVector, TulipBouquet},
        {"goldfish_bowl", PictureKind::PureVector, GoldfishBowl},
        {"ladybug_leaf", PictureKind::PureVector, LadybugLeaf},
        {"city_houses", PictureKind::PureVector, CityHouses},
        {"compass_star", PictureKind::PureVector, CompassStar},
    };
    return pictures;
}

}  // namespace tesselka::content::huegarden
