/*
 * Draws white icons, plates and marks from signed distance shapes, plus a few pictures computed
 * pixel by pixel. Small functions return a Shape; Canvas samples it at the pixel centres, gathers
 * the result as coverage and turns that into alpha. Icons with two states are described once as a
 * Symbol, from which OnLook and OffLook make the pair. The Build functions collect the pictures
 * and the Generate functions pass them to WriteArtFolder, which removes other PNG files from the
 * folder, so a list has to be complete for its folder.
 */
#include "tools/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <utility>

namespace tesselka::art {
namespace {

// Drawing happens with y down, as the shapes are thought of; rows are
// turned bottom first when the picture is made.
struct P {
    float x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float k) { return {a.x * k, a.y * k}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }

// A shape is its signed distance: negative inside, in pixels.
using Shape = std::function<float(P)>;

// The default line width in pixels. Outline and the inner edges of Cube build on it too, so
// changing it alters the icons as a family.
constexpr float kStroke = 6.0f;
constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Projects p onto the line and clamps to the segment, which is what gives strokes their round
// ends. For a (0, 0), b (10, 0) and p (13, 4), t is cut from 1.3 to 1 and the distance is 5. When
// a equals b, t is 0 and the segment acts as a point, with no division by zero.
float SegmentDistance(P p, P a, P b) {
    const P ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

// The parameters are captured by value because the returned function outlives this call.
Shape Disc(P c, float r) {
    return [=](P p) { return Length(p - c) - r; };
}

// The stroke lies half on each side of r: radius 44 with width 6 covers the radii from 41 to 47.
Shape Circle(P c, float r, float width = kStroke) {
    return [=](P p) { return std::fabs(Length(p - c) - r) - width / 2.0f; };
}

// A stroke along connected points with round ends and joins.
Shape Polyline(std::vector<P> points, float width = kStroke) {
    return [points = std::move(points), width](P p) {
        // The nearest segment decides, so the segments join without seams. With fewer than two
        // points the distance stays huge and nothing is drawn.
        float d = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - width / 2.0f;
    };
}

Shape Line(P a, P b, float width = kStroke) { return Polyline({a, b}, width); }

// Points of a quadratic curve.
std::vector<P> Curve(P a, P control, P b, int steps = 24) {
    std::vector<P> points;
    // Both ends are included, so 24 steps give 25 points. Halfway the point is a quarter of a,
    // half of control and a quarter of b: the curve is pulled towards the control point without
    // passing through it, unless the three lie in line.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        points.push_back(a * (u * u) + control * (2.0f * u * t) + b * (t * t));
    }
    return points;
}

// Points of an arc of an ellipse, angles in degrees with y down (0 to the
// right, 90 down).
std::vector<P> Arc(P c, float rx, float ry, float from, float to, int steps = 72) {
    std::vector<P> points;
    for (int i = 0; i <= steps; ++i) {
        // The angles are not wrapped, so a range may run past 360, as BulbOff does with 130 to
        // 410. A range of 0 to 360 ends where it began and closes the ring.
        const float a = Radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return points;
}

// A filled polygon (any winding).
Shape Polygon(std::vector<P> points) {
    return [points = std::move(points)](P p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and begins at the last point, which closes the polygon without
        // repeating its first corner.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const P a = points[i], b = points[j];
            d = std::min(d, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray to the right of p; an odd number means inside. The
            // first test is true only when the ends lie on different sides of p's height, so level
            // edges are skipped and b.y - a.y cannot be zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

// A box around its centre with rounded corners.
Shape RoundedBox(P c, P half, float radius) {
    // half is the outer half size, with the rounding taken from inside it. For half 48 and radius
    // 20, the middle of the right edge gives q.x = 48 - 48 + 20 = 20 and a distance of 20 - 20 =
    // 0; the centre gives -28 - 20 = -48.
    return [=](P p) {
        const P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Keeps the points of the box that are no deeper than width, so the frame grows inwards and the
// outer size stays that of the box.
Shape RoundedFrame(P c, P half, float radius, float width) {
    const Shape box = RoundedBox(c, half, radius);
    return [=](P p) { return std::max(box(p), -(box(p) + width)); };
}

// Collects shapes into one layer of coverage between 0 and 1. The order of calls matters: Cut
// removes what has been added so far, and a later Add can fill the gap again.
class Canvas {
public:
    Canvas(std::string name, int width, int height)
        : m_name(std::move(name)), m_width(width), m_height(height),
          m_coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

    Canvas& Add(const Shape& shape) { return Apply(shape, false); }
    Canvas& Cut(const Shape& shape) { return Apply(shape, true); }

    // Turns coverage into alpha, with half coverage becoming 128, and flips the rows: the top row
    // of a 96 pixel icon is stored as row 95.
    ArtImage Image() const {
        ArtImage image{m_name, m_width, m_height, {}};
        image.pixels.resize(m_coverage.size());
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const float c = m_coverage[static_cast<std::size_t>(y) * m_width + x];
                const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
                // Clear pixels stay white, so a tinted edge does not darken.
                image.pixels[static_cast<std::size_t>(m_height - 1 - y) * m_width + x] = engine::Color32{255, 255, 255, a};
            }
        }
        return image;
    }

private:
    Canvas& Apply(const Shape& shape, bool cut) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                // Samples at the pixel's centre, hence the added halves.
                const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                // The edge is softened over one pixel: a distance of -0.5 or less gives full
                // coverage, 0 gives half and 0.5 or more gives none.
                const float c = std::clamp(0.5f - d, 0.0f, 1.0f);
                float& out = m_coverage[static_cast<std::size_t>(y) * m_width + x];
                // Taking the larger value, not the sum, keeps overlapping shapes from building up
                // a heavier edge where they meet.
                out = cut ? std::min(out, 1.0f - c) : std::max(out, c);
            }
        }
        return *this;
    }

    std::string m_name;
    int m_width, m_height;
    std::vector<float> m_coverage;  // top row first
};

// The icons' coordinates are written out for this size, so another value would crop them or leave
// empty space; it would not scale them.
constexpr int kIcon = 96;

ArtImage Lasso() {
    Canvas canvas("lasso", kIcon, kIcon);
    canvas.Add(Polyline(Arc({52, 34}, 32, 20, 0, 360)));
    // The disc sits on the loop's lower left and hides where the tail starts. The tail's two
    // curves share the point (34, 76), so they read as one line.
    canvas.Add(Disc({33, 52}, 6));
    canvas.Add(Polyline(Curve({33, 54}, {18, 70}, {34, 76})));
    canvas.Add(Polyline(Curve({34, 76}, {46, 82}, {30, 90})));
    return canvas.Image();
}

ArtImage Bomb() {
    Canvas canvas("bomb", kIcon, kIcon);
    canvas.Add(Disc({42, 58}, 28));
    // Cuts a thin arc 18 pixels from the centre into the finished disc as a gleam. It has to
    // follow the disc, since a cut has no effect on shapes added later.
    canvas.Cut(Polyline(Arc({42, 58}, 18, 18, 195, 250), 5));
    canvas.Add(Polygon({{56, 30}, {64, 24}, {72, 34}, {64, 40}}));
    canvas.Add(Polyline(Curve({68, 28}, {72, 16}, {82, 16}), 5));
    // k takes the values 0, 2, 4 and 6, giving four rays at 20, 110, 200 and 290 degrees around
    // the end of the fuse.
    for (int k = 0; k < 8; k += 2) {
        const float a = Radians(static_cast<float>(k) * 45.0f + 20.0f);
        canvas.Add(Line({86 + 4 * std::cos(a), 14 + 4 * std::sin(a)}, {86 + 9 * std::cos(a), 14 + 9 * std::sin(a)}, 4));
    }
    return canvas.Image();
}

// The bulb's socket, shared by both states.
void BulbBase(Canvas& canvas) {
    // The lines are 8 pixels apart and 6 thick, which leaves clear gaps of 2 pixels, and they
    // shorten downwards.
    canvas.Add(Line({38, 72}, {58, 72}));
    canvas.Add(Line({41, 80}, {55, 80}));
    canvas.Add(Line({45, 88}, {51, 88}));
}

ArtImage BulbOn() {
    Canvas canvas("bulb_on", kIcon, kIcon);
    canvas.Add(Disc({48, 42}, 20));
    canvas.Add(Polygon({{35, 54}, {61, 54}, {57, 66}, {39, 66}}));
    BulbBase(canvas);
    // With y down, 180 through 270 to 0 degrees is the upper half, so no ray meets the socket. The
    // rays start 28 pixels from the centre and their round ends reach in to 25, clear of the
    // bulb's radius of 20.
    for (float a : {180.0f, 225.0f, 270.0f, 315.0f, 0.0f}) {
        const float r = Radians(a);
        canvas.Add(Line({48 + 28 * std::cos(r), 42 + 28 * std::sin(r)}, {48 + 36 * std::cos(r), 42 + 36 * std::sin(r)}));
    }
    return canvas.Image();
}

ArtImage BulbOff() {
    Canvas canvas("bulb_off", kIcon, kIcon);
    // The arc runs from 130 to 410 degrees, that is 50 degrees past a full turn, and stays open
    // for 80 degrees at the bottom. Its ends lie close to (35, 57) and (61, 57), where the two
    // neck lines take over.
    canvas.Add(Polyline(Arc({48, 42}, 20, 20, 130, 410)));
    canvas.Add(Line({35, 57}, {39, 66}));
    canvas.Add(Line({61, 57}, {57, 66}));
    BulbBase(canvas);
    return canvas.Image();
}

// A brush from the top right down to its tip at the lower left.
void Brush(Canvas& canvas) {
    canvas.Add(Line({80, 12}, {56, 40}, 10));
    canvas.Add(Polygon({{47, 37}, {59, 49}, {53, 55}, {41, 43}}));
    canvas.Add(Polygon({{41, 45}, {51, 55}, {40, 70}, {20, 80}, {27, 60}}));
}

ArtImage BrushSingle() {
    Canvas canvas("brush_single", kIcon, kIcon);
    Brush(canvas);
    canvas.Add(Disc({72, 76}, 9));
    return canvas.Image();
}

ArtImage BrushPlural() {
    Canvas canvas("brush_plural", kIcon, kIcon);
    Brush(canvas);
    canvas.Add(Disc({48, 86}, 5));
    canvas.Add(Disc({66, 80}, 6.5f));
    canvas.Add(Disc({84, 70}, 8));
    return canvas.Image();
}

ArtImage Back() {
    Canvas canvas("back", kIcon, kIcon);
    canvas.Add(Polyline({{58, 22}, {32, 48}, {58, 74}}));
    return canvas.Image();
}

ArtImage Ok() {
    Canvas canvas("ok", kIcon, kIcon);
    canvas.Add(Polyline({{22, 50}, {40, 68}, {74, 30}}));
    return canvas.Image();
}

// An arrow rising out of an open tray.
ArtImage Share() {
    Canvas canvas("share", kIcon, kIcon);
    // The tray's rim is left open from x 34 to 62 so that the arrow at x 48 can pass through it.
    canvas.Add(Polyline({{34, 42}, {22, 42}, {22, 80}, {74, 80}, {74, 42}, {62, 42}}));
    canvas.Add(Line({48, 60}, {48, 18}));
    canvas.Add(Polyline({{34, 30}, {48, 16}, {62, 30}}));
    return canvas.Image();
}

ArtImage Replay() {
    Canvas canvas("replay", kIcon, kIcon);
    constexpr P c{48, 48};
    constexpr float r = 30.0f, end = -30.0f;
    canvas.Add(Polyline(Arc(c, r, r, end, 250)));
    // The arrow at the arc's open end points on round the circle.
    const float a = Radians(end);
    const P at{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    // The arc's angles grow from this end, so the direction of growing angle is turned round here
    // to point away from the stroke. At -30 degrees it is about (-0.5, -0.87), up and to the left.
    const P along{std::sin(a), -std::cos(a)};
    const P out{std::cos(a), std::sin(a)};
    // The tip lies 11 pixels ahead of the arc's end. The base is 18 wide and set 2 pixels back, so
    // it overlaps the stroke and leaves no gap.
    canvas.Add(Polygon({at + along * 11.0f, at + out * 9.0f - along * 2.0f, at - out * 9.0f - along * 2.0f}));
    canvas.Add(Polygon({{42, 36}, {42, 60}, {62, 48}}));
    return canvas.Image();
}

ArtImage PlateClose() {
    Canvas canvas("plate_close", kIcon, kIcon);
    canvas.Add(Line({28, 28}, {68, 68}));
    canvas.Add(Line({68, 28}, {28, 68}));
    return canvas.Image();
}

ArtImage CompletionMark() {
    Canvas canvas("completion_mark", kIcon, kIcon);
    canvas.Add(Polyline({{20, 50}, {40, 70}, {76, 28}}, 12));
    return canvas.Image();
}

ArtImage SelectionFrame() {
    Canvas canvas("selection_frame", kIcon, kIcon);
    canvas.Add(RoundedFrame({48, 48}, {48, 48}, 20, 8));
    return canvas.Image();
}

ArtImage PageDot() {
    Canvas canvas("page_dot", 24, 24);
    canvas.Add(Disc({12, 12}, 10));
    return canvas.Image();
}

ArtImage LoupeFrame() {
    Canvas canvas("loupe_frame", kIcon, kIcon);
    canvas.Add(RoundedFrame({48, 48}, {47, 47}, 32, kStroke));
    return canvas.Image();
}

// Plates behind the buttons and panels.
ArtImage CirclePlate() {
    Canvas canvas("circle", kIcon, kIcon);
    // Half a pixel less than the picture's half side, so the soft edge runs out exactly at the
    // border and is not clipped.
    canvas.Add(Disc({48, 48}, 47.5f));
    return canvas.Image();
}

ArtImage Ring() {
    Canvas canvas("ring", kIcon, kIcon);
    canvas.Add(Circle({48, 48}, 44, kStroke));
    return canvas.Image();
}

ArtImage RoundedPlate() {
    Canvas canvas("rounded", kIcon, kIcon);
    canvas.Add(RoundedBox({48, 48}, {48, 48}, 20));
    return canvas.Image();
}

}  // namespace

// The names given to the canvases become file names, so they must be unique within this list.
std::vector<ArtImage> BuildUiArt() {
    return {Lasso(),        Bomb(),   BulbOn(),     BulbOff(),        BrushSingle(),    BrushPlural(),
            Back(),         Ok(),     Replay(),     PlateClose(),     CompletionMark(), SelectionFrame(),
            PageDot(),      LoupeFrame(), CirclePlate(), Ring(),      RoundedPlate(),  Share()};
}

bool GenerateUiArt(const std::filesystem::path& outDir) { return WriteArtFolder(outDir, BuildUiArt()); }


namespace {

// The library's icons are a body and its details: the "on" look is the body
// filled with the details cut out of it, the "off" look the body's outline
// (a stroke inside its edge) with the details drawn.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](P p) {
        float d = 1e9f;
        for (const Shape& part : parts) d = std::min(d, part(p));
        return d;
    };
}

// The distance is far beyond any edge, so the coverage is 0 and both Add and Cut leave the canvas
// as it was.
Shape Nothing() {
    return [](P) { return 1e9f; };
}

// The result is zero at the body's edge and again width pixels inside it: for width 6, depths 0
// and 6 are the borders and depth 3 is the middle of the stroke. The icon therefore keeps its
// outer size in both looks.
Shape Outline(Shape body, float width = kStroke) {
    return [body = std::move(body), width](P p) { return std::fabs(body(p) + width / 2.0f) - width / 2.0f; };
}

// A box of the given half size turned by angleDegrees around its centre.
Shape TurnedBox(P c, P half, float angleDegrees) {
    // With y down, a positive angle turns the box clockwise as seen in the picture.
    const float a = Radians(angleDegrees), cs = std::cos(a), sn = std::sin(a);
    std::vector<P> corners;
    for (const P k : {P{-1, -1}, P{1, -1}, P{1, 1}, P{-1, 1}}) {
        const P q{k.x * half.x, k.y * half.y};
        corners.push_back({c.x + q.x * cs - q.y * sn, c.y + q.x * sn + q.y * cs});
    }
    return Polygon(std::move(corners));
}

// One icon before its look is chosen. Symbols without details, such as Paw and Heart, rely on the
// default, because both looks use details without checking for an empty function.
struct Symbol {
    Shape body;
    Shape details = Nothing();
};

ArtImage OnLook(const std::string& name, const Symbol& symbol) {
    Canvas canvas(name + "_on", kIcon, kIcon);
    // The body has to be filled before the details are cut; the other way round the fill would
    // cover them.
    canvas.Add(symbol.body).Cut(symbol.details);
    return canvas.Image();
}

ArtImage OffLook(const std::string& name, const Symbol& symbol) {
    Canvas canvas(name + "_off", kIcon, kIcon);
    canvas.Add(Outline(symbol.body)).Add(symbol.details);
    return canvas.Image();
}

// An upright cube seen from a corner: a hexagon with the three inner edges.
Symbol Cube(P c, float r, float edge) {
    std::vector<P> hexagon;
    for (int k = 0; k < 6; ++k) {
        // Corner 0 is at the top and the numbers go clockwise. The inner edges run to corners 1, 3
        // and 5, at the upper right, the bottom and the upper left, so the upper face shows.
        const float a = Radians(-90.0f + 60.0f * static_cast<float>(k));
        hexagon.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // The inner edges stop short of the corners, so their round ends stay
    // inside the outline.
    auto toward = [c, r](P corner) { return c + (corner - c) * ((r - kStroke / 2.0f) / r); };
    const Shape edges =
        Union({Line(c, toward(hexagon[1]), edge), Line(c, toward(hexagon[3]), edge), Line(c, toward(hexagon[5]), edge)});
    return {Polygon(hexagon), edges};
}

Symbol Paw() {
    return {Union({Disc({48, 64}, 20), Disc({22, 42}, 8.5f), Disc({37, 25}, 9), Disc({59, 25}, 9), Disc({74, 42}, 8.5f)})};
}

Symbol SpeechBubble() {
    return {Union({RoundedBox({48, 40}, {38, 26}, 18), Polygon({{26, 58}, {46, 62}, {20, 84}})}),
            Union({Disc({31, 40}, 5.5f), Disc({48, 40}, 5.5f), Disc({65, 40}, 5.5f)})};
}

// The classic heart curve, one smooth outline with no creases inside.
Symbol Heart() {
    std::vector<P> outline;
    for (int i = 0; i < 96; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 96.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        // The curve has y up, so it is turned over when scaled. At t = 0 the notch has y 5 and
        // lands at 46 - 12.5 = 33.5; at half a turn the tip has y -17 and lands at 88.5.
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        outline.push_back({48.0f + 2.5f * x, 46.0f - 2.5f * y});
    }
    return {Polygon(std::move(outline))};
}

Symbol Apple() {
    // The larger of the fruit and the negated small disc takes the dent out of the body itself.
    // The outline of the off look therefore follows the dent, which a cut on the canvas would not
    // give.
    const Shape fruit = [](P p) { return std::max(Disc({48, 60}, 30)(p), -Disc({48, 28}, 9)(p)); };
    return {Union({fruit, Polygon({{52, 26}, {62, 10}, {78, 8}, {68, 24}})}), Line({47, 36}, {45, 18})};
}

Symbol Leaf() {
    std::vector<P> outline = Curve({16, 80}, {12, 18}, {80, 14});
    const std::vector<P> back = Curve({80, 14}, {84, 76}, {16, 80});
    // Both curves contain the point (80, 14), so the copy at the start of the second is left out.
    // Its last point repeats the first of the outline, a zero-length edge that SegmentDistance can
    // handle.
    outline.insert(outline.end(), back.begin() + 1, back.end());
    return {Polygon(std::move(outline)), Union({Line({24, 72}, {66, 28}, 5), Line({16, 80}, {8, 88})})};
}

Symbol Gift() {
    // The lid ends at y 39 and the box begins at y 43, so a gap of 4 pixels parts them in both
    // looks.
    return {Union({RoundedBox({48, 31}, {38, 8}, 4), RoundedBox({48, 65}, {33, 22}, 5), Polygon({{48, 22}, {28, 6}, {24, 22}}),
                   Polygon({{48, 22}, {68, 6}, {72, 22}})}),
            Line({48, 22}, {48, 88}, 7)};
}

Symbol Person() { return {Union({Disc({48, 28}, 17), RoundedBox({48, 74}, {30, 16}, 14)})}; }

Symbol FourSquares() {
    return {Union({RoundedBox({29, 29}, {15, 15}, 6), RoundedBox({67, 29}, {15, 15}, 6), RoundedBox({29, 67}, {15, 15}, 6),
                   RoundedBox({67, 67}, {15, 15}, 6)})};
}

// A framed landscape: the library of pictures.
Symbol Landscape() {
    return {RoundedBox({48, 48}, {40, 32}, 8),
            Union({Polygon({{14, 72}, {36, 44}, {50, 60}, {62, 48}, {82, 72}}), Disc({64, 32}, 7)})};
}

// A card of rows: every category on one page.
Symbol List() {
    std::vector<Shape> rows;
    for (float y : {28.0f, 48.0f, 68.0f}) {
        rows.push_back(Disc({28, y}, 5));
        rows.push_back(Line({42, y}, {70, y}));
    }
    return {RoundedBox({48, 48}, {40, 36}, 12), Union(std::move(rows))};
}

Symbol Palette() {
    return {Disc({48, 48}, 40), Union({Disc({30, 34}, 7), Disc({50, 24}, 7), Disc({69, 34}, 7), Disc({62, 62}, 10)})};
}

Symbol Camera() {
    return {Union({RoundedBox({48, 56}, {40, 26}, 8), RoundedBox({48, 28}, {15, 8}, 4)}), Circle({48, 56}, 13)};
}

Symbol Gear() {
    std::vector<Shape> parts{Disc({48, 48}, 29)};
    // Four bars through the centre, at 0, 45, 90 and 135 degrees, make eight teeth. Their half
    // length of 41 stands 12 pixels out of the disc of radius 29.
    for (int k = 0; k < 4; ++k) parts.push_back(TurnedBox({48, 48}, {41, 9}, 45.0f * static_cast<float>(k)));
    return {Union(std::move(parts)), Disc({48, 48}, 11)};
}

// The themes in their stored order (Image3D first).
const std::vector<std::pair<const char*, Symbol (*)()>>& ThemeSymbols() {
    // The table holds functions, so a symbol is built when BuildLibraryArt calls its entry. The
    // keys become part of the file names after "theme_".
    static const std::vector<std::pair<const char*, Symbol (*)()>> symbols{
        {"image3d", [] { return Cube({48, 50}, 40, 6); }},
        {"animal", Paw},
        {"cartoon", SpeechBubble},
        {"cute", Heart},
        {"food", Apple},
        {"natural", Leaf},
        {"goods", Gift},
        {"character", Person},
        {"other", FourSquares},
    };
    return symbols;
}

void AddOnAndOff(std::vector<ArtImage>& art, const std::string& name, const Symbol& symbol) {
    art.push_back(OnLook(name, symbol));
    art.push_back(OffLook(name, symbol));
}

ArtImage CompletedMark() {
    Canvas canvas("mark_completed", kIcon, kIcon);
    canvas.Add(Disc({48, 48}, 44)).Cut(Polyline({{26, 50}, {42, 66}, {72, 32}}, 12));
    return canvas.Image();
}

ArtImage VoxelMark() {
    const Symbol cube = Cube({48, 48}, 44, 7);
    Canvas canvas("mark_voxel", kIcon, kIcon);
    // The same steps as OnLook, done here because the mark has a single look and its name takes no
    // "_on".
    canvas.Add(cube.body).Cut(cube.details);
    return canvas.Image();
}

ArtImage PlusMark() {
    Canvas canvas("mark_plus", kIcon, kIcon);
    canvas.Add(Line({48, 18}, {48, 78}, 10)).Add(Line({18, 48}, {78, 48}, 10));
    return canvas.Image();
}

Shape Speaker() { return Polygon({{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}}); }

ArtImage SoundOn() {
    Canvas canvas("sound_on", kIcon, kIcon);
    canvas.Add(Speaker());
    canvas.Add(Polyline(Arc({52, 48}, 14, 14, -45, 45)));
    canvas.Add(Polyline(Arc({52, 48}, 28, 28, -50, 50)));
    return canvas.Image();
}

ArtImage SoundOff() {
    Canvas canvas("sound_off", kIcon, kIcon);
    canvas.Add(Speaker());
    canvas.Add(Line({64, 36}, {86, 60})).Add(Line({86, 36}, {64, 60}));
    return canvas.Image();
}

ArtImage NoFilter() {
    Canvas canvas("filter_none", kIcon, kIcon);
    // The slash ends about 34 pixels from the centre, inside the ring's stroke from 33 to 39, so
    // line and ring join.
    canvas.Add(Circle({48, 48}, 36)).Add(Line({24, 72}, {72, 24}));
    return canvas.Image();
}

// A filter pixel: a grey level and its alpha, so that the overlay lightens
// (level above 128) or darkens (below) the cell under it.
engine::Color32 Shade(int level, int alpha) {
    // Clamping comes before the narrowing, so a level of 300 becomes 255 and does not wrap to 44.
    const auto l = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    return {l, l, l, static_cast<std::uint8_t>(std::clamp(alpha, 0, 255))};
}

// Draws a filter from a function of the pixel (x, y counted from the top
// left), turning rows bottom first as the pictures keep them.
template <typename Pixel>
ArtImage Filter(const std::string& name, Pixel pixel) {
    ArtImage image{name, kFilterSide, kFilterSide, {}};
    image.pixels.resize(static_cast<std::size_t>(kFilterSide) * kFilterSide);
    for (int y = 0; y < kFilterSide; ++y)
        for (int x = 0; x < kFilterSide; ++x)
            image.pixels[static_cast<std::size_t>(kFilterSide - 1 - y) * kFilterSide + x] = pixel(x, y);
    return image;
}

// Woven threads: over-and-under blocks of light and dark.
ArtImage CanvasFilter() {
    return Filter("filter_canvas", [](int x, int y) {
        // Blocks of 4 x 4 pixels alternate between threads running across and down, and the fourth
        // line of each block is the dark gap. At (5, 3) the block is a downward one and 5 % 4 is
        // 1, so the pixel is light with alpha 20.
        const bool across = ((x / 4) + (y / 4)) % 2 == 0;
        const int thread = across ? y % 4 : x % 4;
        return thread == 3 ? Shade(40, 70) : Shade(255, across ? 46 : 20);
    });
}

// Wavy grain lines across the cell.
ArtImage WoodFilter() {
    return Filter("filter_wood", [](int x, int y) {
        // The wave is 2.5 pixels high and repeats after 32 columns.
        const float wave = static_cast<float>(y) + 2.5f * std::sin(static_cast<float>(x) * 2.0f * kPi / 32.0f);
        // Adding 64, a multiple of 8, keeps fmod's argument positive without moving the lines.
        // ring is 0 on a line and 4 halfway between two: at x 0, y 4 the remainder is 4, ring is 0
        // and the pixel is dark.
        const float ring = std::fabs(std::fmod(wave + 64.0f, 8.0f) - 4.0f);
        return ring < 1.0f ? Shade(60, 90) : Shade(120, static_cast<int>(30 - 6 * ring));
    });
}

// A bevelled glass tile: light from the top left, shade at the bottom
// right, a clear middle with a gleam.
ArtImage GlassFilter() {
    return Filter("filter_glass", [](int x, int y) {
        const int edge = std::min({x, y, kFilterSide - 1 - x, kFilterSide - 1 - y});
        // The rim is three pixels wide and fades inwards: alpha 150, 120, 90 on the light side and
        // 110, 85, 60 on the dark one. The diagonal x + y decides the side.
        if (edge < 3) return x + y < kFilterSide ? Shade(255, 150 - 30 * edge) : Shade(0, 110 - 25 * edge);
        if (x + y > 10 && x + y < 16) return Shade(255, 110);
        return Shade(255, 18);
    });
}

// Knitted stitches: two rows of V shapes, light on the loops and dark
// between them.
ArtImage KnitFilter() {
    return Filter("filter_knit", [](int x, int y) {
        const int cx = x % 16, cy = y % 16;
        // The V has its point at cx 8, cy 15 and opens upwards, reaching cx 1 and 15 at cy 1. This
        // test has to come before the one for the dark columns, which would otherwise break the V
        // at its point.
        const int arm = std::abs(cx - 8) * 2 - (15 - cy);  // zero along the V
        if (std::abs(arm) <= 1) return Shade(255, 80);
        if (cx == 8 || cx == 0) return Shade(30, 90);
        return Shade(40, 20 + 2 * cy);
    });
}

// The feedback panel's contact picture: a white envelope on the primary
// blue, its flap drawn as two lines from the upper corners to the middle.
ArtImage FeedbackContact() {
    constexpr int kWidth = 480, kHeight = 320;
    ArtImage image{"feedback_contact", kWidth, kHeight, {}};
    image.pixels.assign(static_cast<std::size_t>(kWidth * kHeight), engine::Color32{0x34, 0x78, 0xF6, 255});
    // Unlike the filters, y counts from the bottom here, so the pixels are written without turning
    // the rows and top is the larger number.
    const int left = 90, right = 390, bottom = 60, top = 260, stroke = 6;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= left && x <= right && y >= bottom && y <= top;
            if (!inside) continue;
            const bool edge = x < left + stroke || x > right - stroke || y < bottom + stroke || y > top - stroke;
            // The flap: |x - centre| / half width = (top - y) / flap depth.
            const float half = (right - left) / 2.0f, centre = (left + right) / 2.0f, depth = 120.0f;
            const float along = std::abs(static_cast<float>(x) - centre) / half;
            const float down = static_cast<float>(top - y) / depth;
            // The lines start at the upper corners (y 260) and meet at x 240, y 140. Multiplying
            // by depth turns the difference into pixels of height, so a line reaches 3.6 pixels up
            // and down.
            const bool flap = down <= 1.0f && std::abs(along - (1.0f - down)) * depth < stroke * 0.6f;
            image.pixels[static_cast<std::size_t>(x + y * kWidth)] =
                (edge || flap) ? engine::Color32{0x34, 0x78, 0xF6, 255} : engine::Color32{255, 255, 255, 255};
        }
    }
    return image;
}

}  // namespace

std::vector<ArtImage> BuildLibraryArt() {
    std::vector<ArtImage> art;
    for (const auto& [name, symbol] : ThemeSymbols()) AddOnAndOff(art, std::string("theme_") + name, symbol());
    AddOnAndOff(art, "tab_library", Landscape());
    AddOnAndOff(art, "tab_allcat", List());
    AddOnAndOff(art, "tab_myworks", Palette());
    AddOnAndOff(art, "tab_photos", Camera());
    AddOnAndOff(art, "tab_settings", Gear());
    art.push_back(CompletedMark());
    art.push_back(VoxelMark());
    art.push_back(PlusMark());
    art.push_back(SoundOn());
    art.push_back(SoundOff());
    art.push_back(NoFilter());
    return art;
}

std::vector<ArtImage> BuildLibraryPictures() { return {FeedbackContact()}; }

bool GenerateLibraryArt(const std::filesystem::path& outDir) {
    std::vector<ArtImage> art = BuildLibraryArt();
    // The contact picture joins the same list because a separate WriteArtFolder call for this
    // folder would remove the icons written before it.
    for (ArtImage& picture : BuildLibraryPictures()) art.push_back(std::move(picture));
    return WriteArtFolder(outDir, art);
}

namespace {

// A compass: the ring with its needle, for finding new pictures.
Symbol Compass() {
    return {Disc({48, 48}, 40), Union({Polygon({{48, 18}, {58, 48}, {48, 78}, {38, 48}}), Disc({48, 48}, 1)})};
}

// A stack of two cards: a collection of pictures.
Symbol Cards() {
    // The union merges both cards into one silhouette, so the front card's frame is given as a
    // detail to keep the two apart.
    return {Union({RoundedBox({42, 54}, {30, 28}, 8), RoundedBox({56, 40}, {30, 28}, 8)}),
            Union({RoundedFrame({56, 40}, {30, 28}, 8, kStroke), Disc({50, 36}, 6)})};
}

// A note with a flag: the music switch.
Shape Note() {
    return Union({Disc({34, 70}, 13), Line({45, 70}, {45, 18}), Polygon({{42, 15}, {72, 24}, {72, 38}, {48, 30}})});
}

ArtImage MusicOn() {
    Canvas canvas("music_on", kIcon, kIcon);
    canvas.Add(Note());
    return canvas.Image();
}

ArtImage MusicOff() {
    Canvas canvas("music_off", kIcon, kIcon);
    // The note struck through, the stroke parted from it by a clear gap.
    canvas.Add(Note()).Cut(Line({14, 14}, {82, 82}, 3 * kStroke)).Add(Line({14, 14}, {82, 82}));
    return canvas.Image();
}

}  // namespace

// Some symbols of the library set are used again under other names, so a change to Landscape,
// Palette, Gift or FourSquares shows in both sets.
std::vector<ArtImage> BuildHueGardenArt() {
    std::vector<ArtImage> art;
    AddOnAndOff(art, "tab_album", Landscape());
    AddOnAndOff(art, "tab_works", Palette());
    AddOnAndOff(art, "tab_themes", Cards());
    AddOnAndOff(art, "tab_discover", Compass());
    AddOnAndOff(art, "tab_signin", Gift());
    AddOnAndOff(art, "tab_tesselka", FourSquares());
    art.push_back(MusicOn());
    art.push_back(MusicOff());
    return art;
}

bool GenerateHueGardenArt(const std::filesystem::path& outDir) { return WriteArtFolder(outDir, BuildHueGardenArt()); }

std::vector<ArtImage> BuildFilters() { return {CanvasFilter(), WoodFilter(), GlassFilter(), KnitFilter()}; }

bool GenerateFilters(const std::filesystem::path& outDir) { return WriteArtFolder(outDir, BuildFilters()); }

}  // namespace tesselka::art
