// The SVG reader and tessellator against shapes of known area: fills add up
// their triangles (the tessellator's triangles never overlap), strokes are
// measured by sampling which points they cover (their pieces may overlap).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/codec/Svg.h"
#include "engine/log/Log.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::TessellatedShape;
using engine::TessellatedShapePtr;
using engine::codec::ImportSvg;
using engine::codec::ParseSvg;
using engine::codec::SvgImportSettings;
using engine::codec::SvgTessellationOptions;
using engine::codec::TessellateSvg;

constexpr double kPi = std::numbers::pi;

// The default root has a size but no viewBox, so user units come out one to one and the expected
// areas can be worked out straight from the numbers in the body.
std::string Svg(const std::string& body, const std::string& root = R"~(width="100" height="100")~") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

// Runs the whole import, from text to triangles. A failed import is recorded with its error but
// does not stop the test: the result is then an empty vector, which a following ASSERT on the size
// catches.
std::vector<TessellatedShapePtr> Shapes(const std::string& svg, SvgTessellationOptions options = {},
                                        SvgImportSettings settings = {}) {
    std::string error;
    auto shapes = ImportSvg(svg, settings, options, &error);
    EXPECT_TRUE(shapes.has_value()) << error;
    return shapes.value_or(std::vector<TessellatedShapePtr>{});
}

// Adds half the absolute cross product of two edges for every index triple, so the winding of a
// triangle does not matter. The corners (0,0), (40,0), (0,30) give 40 * 30 / 2 = 600. A region
// covered twice counts twice, which is why strokes go through CoveredArea instead.
double TriangleArea(const TessellatedShape& shape) {
    double area = 0;
    const auto& v = shape.Vertices();
    const auto& i = shape.Indices();
    // Written as t + 2 < size because size - 2 would wrap round for an empty index list, which a
    // shape that draws nothing may have.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::dvec2 a = v[i[t]], b = v[i[t + 1]], c = v[i[t + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Starts inside out, with min above max, so the first point sets both corners. A shape without
// vertices leaves it that way, and the loops in CoveredArea then run zero times.
struct Box {
    glm::vec2 min{1e30f}, max{-1e30f};
};
Box Bounds(const TessellatedShape& shape) {
    Box box;
    for (const glm::vec2& p : shape.Vertices()) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// The three values tell on which side of each edge p lies. A point is outside when two of them
// have opposite signs, so the test works for either winding, and a point exactly on an edge counts
// as inside.
bool InTriangle(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    const double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
    const double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
    const double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// The area the triangles cover together, sampled at the centres of a grid
// of `cell`-sized squares over their bounds.
double CoveredArea(const TessellatedShape& shape, double cell) {
    const Box box = Bounds(shape);
    const auto& v = shape.Vertices();
    const auto& idx = shape.Indices();
    std::size_t hits = 0;
    // Starting from a whole number plus half a cell keeps the samples off edges that lie on whole
    // units. For a band from y = -5 to 5 with a cell of 0.1 the first row is at -4.95 and 100 rows
    // fit.
    for (double y = std::floor(box.min.y) + cell / 2; y < box.max.y; y += cell)
        for (double x = std::floor(box.min.x) + cell / 2; x < box.max.x; x += cell) {
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
                if (InTriangle({x, y}, v[idx[t]], v[idx[t + 1]], v[idx[t + 2]])) {
                    ++hits;
                    // One hit is enough: without the break a sample under two overlapping pieces,
                    // as at a join, would be counted twice.
                    break;
                }
        }
    // Each hit stands for one cell. A 40 x 10 line sampled at 0.1 gives about 40000 hits of 0.01
    // each, so 400.
    return static_cast<double>(hits) * cell * cell;
}

// Log lines that hold `part`.
int Count(const testsupport::LogCapture& log, const std::string& part) {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once. An empty
    // text would match every line.
    for (const std::string& line : log.Messages()) n += line.find(part) != std::string::npos;
    return n;
}

// The body goes inside the root that Svg writes. A negative tolerance marks a case whose area is
// not given and merely has to be above zero.
struct AreaCase {
    const char* name;
    const char* body;
    double area;
    double tolerance;
};

TEST(SvgFill, ElementsTransformsAndPathCommandsGiveTheirExactAreas) {
    // The curved areas come from integrals. The cubic has y = 30t(1-t) and dx = 120t(1-t) dt,
    // which gives 3600 / 30 = 120; the quadratic has y = 40t(1-t) over a width of 20, which gives
    // 400 / 3. The rounded rect loses four 5 x 5 corners less a quarter disc each, (4 - pi) * 25.
    // The arc of radius 1 cannot span a chord of 20, so it grows to radius 10 and makes half a
    // disc, 50 pi.
    const AreaCase cases[] = {
        {"rect", R"~(<rect x="10" y="20" width="30" height="40"/>)~", 1200, 1e-3},
        {"rect with no height draws nothing", R"~(<rect width="30"/>)~", 0, 0},
        {"scaled group", R"~(<g transform="scale(2,3)"><rect width="10" height="10"/></g>)~", 600, 1e-3},
        {"nested groups compose", R"~(<g transform="scale(2)"><g transform="scale(1.5)"><rect width="4" height="4"/></g></g>)~", 144, 1e-3},
        {"rotation keeps the area", R"~(<g transform="rotate(30 5 5) translate(5,5)"><rect width="10" height="10"/></g>)~", 100, 1e-3},
        {"skew keeps the area", R"~(<rect width="10" height="10" transform="skewX(20)"/>)~", 100, 1e-3},
        {"matrix", R"~(<rect width="10" height="10" transform="matrix(2 0 0 0.5 3 4)"/>)~", 100, 1e-3},
        {"polygon", R"~(<polygon points="0,0 40,0 0,30"/>)~", 600, 1e-3},
        {"polyline fills as closed", R"~(<polyline points="0 0 40 0 40 30"/>)~", 600, 1e-3},
        {"relative lines", R"~(<path d="m10 10 h20 v10 h-20z"/>)~", 200, 1e-3},
        {"implicit line-tos after a move", R"~(<path d="M0,0 30,0 30,30 0,30z"/>)~", 900, 1e-3},
        {"cubic", R"~(<path d="M0 0 C0 10 20 10 20 0 Z"/>)~", 120, 0.3},
        {"smooth cubic mirrors its control point", R"~(<path d="M0 0 C0 10 20 10 20 0 S40 -10 40 0 Z"/>)~", 240, 0.6},
        {"quadratic", R"~(<path d="M0 0 Q10 20 20 0 Z"/>)~", 400.0 / 3, 0.3},
        {"smooth quadratic", R"~(<path d="M0 0 Q10 20 20 0 T40 0 Z"/>)~", 2 * 400.0 / 3, 0.6},
        {"circle", R"~(<circle cx="50" cy="50" r="20"/>)~", kPi * 400, 2.0},
        {"ellipse", R"~(<ellipse cx="50" cy="50" rx="30" ry="10"/>)~", kPi * 300, 1.5},
        {"rounded rect", R"~(<rect width="40" height="30" rx="5"/>)~", 1200 - (4 - kPi) * 25, 0.3},
        {"two relative arcs with packed flags make a circle", R"~(<path d="M10 50a20 20 0 1 0 40 0a20 20 0 1 0-40 0z"/>)~", kPi * 400, 2.0},
        {"an arc too small for its end points grows", R"~(<path d="M0 0 A1 1 0 0 1 20 0 Z"/>)~", kPi * 50, 0.6},
        {"rotated elliptic arc", R"~(<path d="M0 0 A20 10 45 1 1 10 10 Z"/>)~", 0, -1},
    };
    SvgTessellationOptions fine;
    // Curves become chords, which cut off a little area. The short step keeps that loss within the
    // tolerances of the curved cases.
    fine.stepDistance = 0.25f;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shapes = Shapes(Svg(c.body), fine);
        // The rect with no height passes here too: it still yields one shape marked as a fill,
        // with an area of zero.
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_TRUE(shapes[0]->HasFill());
        const double area = TriangleArea(*shapes[0]);
        if (c.tolerance >= 0) EXPECT_NEAR(area, c.area, c.tolerance);
        else EXPECT_GT(area, 0);
    }
}

TEST(SvgFill, AnArcSweepsToTheSideItsFlagNames) {
    // From (0,0) to (20,0) about (10,0): sweep 1 turns through negative y
    // (up on screen, y growing downwards), sweep 0 through positive y.
    const auto up = Shapes(Svg(R"~(<path d="M0 0 A10 10 0 0 1 20 0 Z"/>)~"));
    const auto down = Shapes(Svg(R"~(<path d="M0 0 A10 10 0 0 0 20 0 Z"/>)~"));
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    // The half circle has radius 10, so it reaches 10 units to one side of the chord and must not
    // pass the chord on the other. Area alone could not tell the two sweeps apart.
    EXPECT_NEAR(Bounds(*up[0]).min.y, -10, 0.01);
    EXPECT_NEAR(Bounds(*up[0]).max.y, 0, 0.01);
    EXPECT_NEAR(Bounds(*down[0]).max.y, 10, 0.01);
    EXPECT_NEAR(Bounds(*down[0]).min.y, 0, 0.01);
    // The large-arc flag takes the long way round a circle too big for the chord.
    const auto large = Shapes(Svg(R"~(<path d="M0 0 A10 10 0 1 1 10 10 Z"/>)~"));
    const auto small = Shapes(Svg(R"~(<path d="M0 0 A10 10 0 0 1 10 10 Z"/>)~"));
    // The chord from (0,0) to (10,10) spans a quarter of a circle of radius 10. The small piece is
    // 25 pi - 50, about 28.5, and the large one 75 pi + 50, about 285.6: together they make the
    // full disc, and their ratio is about 10, well above the 4 asked for below.
    EXPECT_NEAR(TriangleArea(*large[0]) + TriangleArea(*small[0]), kPi * 100, 1.5);
    EXPECT_GT(TriangleArea(*large[0]), 4 * TriangleArea(*small[0]));
}

TEST(SvgFill, HolesFollowTheFillRule) {
    // A 20 x 20 square with a 10 x 10 square inside it, both drawn the same
    // way round, then with the inner one reversed.
    const std::string same = "M0 0 H20 V20 H0 Z M5 5 H15 V15 H5 Z";
    const std::string reversed = "M0 0 H20 V20 H0 Z M5 5 V15 H15 V5 Z";
    // Drawn the same way round, the inner square has winding number 2: nonzero fills it (400),
    // evenodd leaves it out (400 - 100 = 300). Reversed, its winding number is 0 and both rules
    // leave it out. The figure eight crosses at (5,5) and has two loops of 25 with windings of
    // opposite sign. The attribute, the style and the inherited form of fill-rule are each tried,
    // and a path's own value beats the group's.
    struct Case {
        std::string body;
        double area;
    } cases[] = {
        {"<path d=\"" + same + "\"/>", 400},
        {"<path d=\"" + same + "\" fill-rule=\"evenodd\"/>", 300},
        {"<path d=\"" + same + "\" style=\"fill-rule: evenodd\"/>", 300},
        {"<g fill-rule=\"evenodd\"><path d=\"" + same + "\"/></g>", 300},
        {"<g fill-rule=\"evenodd\"><path d=\"" + same + "\" fill-rule=\"nonzero\"/></g>", 400},
        {"<path d=\"" + reversed + "\"/>", 300},
        {"<path d=\"" + reversed + "\" fill-rule=\"evenodd\"/>", 300},
        // A figure eight crossing itself: both loops count under either rule.
        {"<path d=\"M0 0 L10 10 L10 0 L0 10 Z\"/>", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto shapes = Shapes(Svg(c.body));
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_NEAR(TriangleArea(*shapes[0]), c.area, 1e-3);
    }
}

TEST(SvgStroke, OutlinesCoverTheirWidthWithJoinsAndCaps) {
    // Caps add to the 40 x 10 body: square ones 5 units at both ends, round ones two half discs of
    // radius 5. The squares are a 24 x 24 outline less a 16 x 16 hole. A round join swaps a 2 x 2
    // outer corner for a quarter disc and loses 4 - pi; a bevel loses half of that corner, 2. At a
    // right angle the mitre ratio is the square root of 2, about 1.41, so a limit of 1.2 turns it
    // into a bevel.
    struct Case {
        const char* name;
        const char* body;
        double area;
    } cases[] = {
        {"butt line", R"~(<line x1="0" y1="0" x2="40" y2="0" stroke="#000" stroke-width="10"/>)~", 400},
        {"square cap", R"~(<line x1="0" y1="0" x2="40" y2="0" stroke="#000" stroke-width="10" stroke-linecap="square"/>)~", 500},
        {"round cap", R"~(<line x1="0" y1="0" x2="40" y2="0" stroke="#000" stroke-width="10" stroke-linecap="round"/>)~", 400 + kPi * 25},
        {"mitred square", R"~(<rect x="2" y="2" width="20" height="20" fill="none" stroke="#000" stroke-width="4"/>)~", 24 * 24 - 16 * 16},
        {"round-joined square",
         R"~(<rect x="2" y="2" width="20" height="20" fill="none" stroke="#000" stroke-width="4" stroke-linejoin="round"/>)~",
         24 * 24 - 16 * 16 - 4 * (4 - kPi)},
        {"bevelled square",
         R"~(<rect x="2" y="2" width="20" height="20" fill="none" stroke="#000" stroke-width="4" style="stroke-linejoin:bevel"/>)~",
         24 * 24 - 16 * 16 - 4 * 2},
        {"mitre past its limit bevels",
         R"~(<rect x="2" y="2" width="20" height="20" fill="none" stroke="#000" stroke-width="4" stroke-miterlimit="1.2"/>)~",
         24 * 24 - 16 * 16 - 4 * 2},
        {"a scaled group widens the stroke",
         R"~(<g transform="scale(2)"><line x1="0" y1="0" x2="20" y2="0" stroke="#000" stroke-width="5"/></g>)~", 400},
        {"a ring", R"~(<circle cx="20" cy="20" r="15" fill="none" stroke="#000" stroke-width="4"/>)~", kPi * (17 * 17 - 13 * 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shapes = Shapes(Svg(c.body));
        ASSERT_EQ(shapes.size(), 1u);
        // One shape without a fill is expected even for the line elements, which leave fill at its
        // default: a line has no inside to paint.
        EXPECT_FALSE(shapes[0]->HasFill());
        // The slack grows with the area because the sampling error follows the length of the
        // outline. For the squares it is about 1.9, less than the 3.4 between a mitred and a
        // round-joined one.
        EXPECT_NEAR(CoveredArea(*shapes[0], 0.1), c.area, 0.005 * c.area + 0.3);
    }
    // The round join differs from the mitre by less than a pixel, and the
    // sampling tells them apart.
    const auto mitre = Shapes(Svg(cases[3].body)), round = Shapes(Svg(cases[4].body));
    // Both bodies are picked by their index in the table, so a case inserted before them would
    // change what is compared. The expected gap is 4 * (4 - pi), about 3.4, and the finer cell of
    // 0.05 leaves room above the bound of 2.
    EXPECT_GT(CoveredArea(*mitre[0], 0.05) - CoveredArea(*round[0], 0.05), 2.0);
}

TEST(SvgShapes, EachElementGivesItsFillThenItsStrokeInDocumentOrder) {
    const auto shapes = Shapes(Svg(
        R"~(<rect width="10" height="10" fill="#C86432" stroke="#00F" stroke-width="2"/>)~"
        R"~(<g fill="red" stroke="#0f0"><circle cx="5" cy="5" r="3" style="fill: none"/><rect width="1" height="1" stroke="none"/></g>)~"
        R"~(<rect width="5" height="5"/>)~"
        R"~(<rect width="5" height="5" fill="none"/>)~"
        R"~(<rect width="5" height="5" fill="rgb(0, 100%, 0)" style="fill:#123456;stroke:black"/>)~"));
    // One entry for each shape, not for each element: a rect with both paints takes two entries,
    // and the rect whose only paint is fill="none" takes none.
    struct Expected {
        bool hasFill;
        engine::Color32 colour;
    } expected[] = {
        {true, {200, 100, 50, 255}},  {false, {0, 0, 255, 255}},  // fill, then stroke
        {false, {0, 255, 0, 255}},                                // inherited stroke; the style took the fill away
        {true, {255, 0, 0, 255}},                                 // inherited fill; stroke none
        {true, {0, 0, 0, 255}},                                   // the default paint: black fill, no stroke
        {true, {0x12, 0x34, 0x56, 255}}, {false, {0, 0, 0, 255}},  // the style wins over the attribute
    };
    // Has to stop the test on a mismatch, since the loop below indexes expected by the position of
    // the shape.
    ASSERT_EQ(shapes.size(), std::size(expected));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i]->HasFill(), expected[i].hasFill);
        // A stroke is turned into triangles as well, so its colour is also found in FillColor;
        // HasFill is what tells the two kinds apart.
        EXPECT_EQ(shapes[i]->FillColor().ToBytes(), expected[i].colour);
        EXPECT_GT(shapes[i]->TriangleCount(), 0u);
    }
}

TEST(SvgShapes, TheViewBoxAndPixelsPerUnitPlaceThePicture) {
    const std::string body = R"~(<rect x="0" y="0" width="1024" height="1024"/>)~";
    // A point is moved by the viewBox origin, scaled to the width and height, then divided by
    // pixelsPerUnit. With the origin at 512 and a scale of 512 / 1024 = 0.5, x = 0 lands on -256
    // and x = 1024 on 256. In the 2048 x 1024 case the smaller scale is 1, and the 1024 units left
    // over in x are split into 512 on both sides. Without a width and height the size of the
    // viewBox is used.
    struct Case {
        std::string root;
        float pixelsPerUnit;
        glm::vec2 min, max;
    } cases[] = {
        {R"~(width="1024" height="1024" viewBox="0 0 1024 1024")~", 1, {0, 0}, {1024, 1024}},
        {R"~(width="2048" height="2048" viewBox="0 0 1024 1024")~", 1, {0, 0}, {2048, 2048}},
        {R"~(width="2048" height="2048" viewBox="0 0 1024 1024")~", 2, {0, 0}, {1024, 1024}},
        {R"~(width="512" height="512" viewBox="512 0 1024 1024")~", 1, {-256, 0}, {256, 512}},
        // Meet: the smaller scale, centred on the other axis.
        {R"~(width="2048" height="1024" viewBox="0 0 1024 1024")~", 1, {512, 0}, {1536, 1024}},
        {R"~(width="2048" height="1024" viewBox="0 0 1024 1024" preserveAspectRatio="none")~", 1, {0, 0}, {2048, 1024}},
        {R"~(viewBox="0 0 1024 1024")~", 1, {0, 0}, {1024, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        SvgImportSettings settings;
        settings.pixelsPerUnit = c.pixelsPerUnit;
        const auto shapes = Shapes(Svg(body, c.root), {}, settings);
        ASSERT_EQ(shapes.size(), 1u);
        const Box box = Bounds(*shapes[0]);
        EXPECT_NEAR(box.min.x, c.min.x, 1e-3);
        EXPECT_NEAR(box.min.y, c.min.y, 1e-3);
        EXPECT_NEAR(box.max.x, c.max.x, 1e-3);
        EXPECT_NEAR(box.max.y, c.max.y, 1e-3);
    }
    // A plain number is taken as pixels, and millimetres are converted at 96 pixels to the inch of
    // 25.4 mm, so 100mm is about 377.95.
    auto scene = ParseSvg(Svg(body, R"~(width="2048" height="100mm")~"));
    ASSERT_TRUE(scene.has_value());
    EXPECT_FLOAT_EQ(scene->width, 2048);
    EXPECT_NEAR(scene->height, 100 * 96 / 25.4, 1e-3);
}

TEST(SvgShapes, CurvesAreCutIntoPiecesOfTheStepDistance) {
    // A circle of radius 20 is four cubics of 31.4 units each: 32 pieces
    // each at a step of 1, 4 at a step of 10.
    auto pointsAt = [](float step) {
        SvgTessellationOptions options;
        options.stepDistance = step;
        auto scene = ParseSvg(Svg(R"~(<circle cx="50" cy="50" r="20"/>)~"));
        auto shapes = TessellateSvg(*scene, options);
        return (*shapes)[0]->Vertices().size();
    };
    // The counts are exact: 31.4 / 1 rounds up to 32 and 31.4 / 10 to 4, times four cubics. The
    // point where two cubics meet is stored once, and the closing point does not repeat the first.
    EXPECT_EQ(pointsAt(1), 128u);
    EXPECT_EQ(pointsAt(10), 16u);
}

TEST(SvgErrors, BadPathDataFailsTheDocumentWithALogLine) {
    const char* bad[] = {
        "M0 0 L10",             // a missing coordinate
        "L10 10",               // no move first
        "10 10",                // numbers before any command
        "M0 0 X5 5",            // no such command
        "M0 0 A10 10 0 2 1 5 5",  // a flag other than 0 or 1
        "M0,0 L10,,10",         // two commas
        "M0 0 Z 5 5",           // numbers after a close
        "M1e999 0 L1 1",        // not finite
        "M0 0 L1e8 0",          // beyond the coordinate bound
    };
    for (const char* d : bad) {
        SCOPED_TRACE(d);
        // Made anew for every case, so that the count below covers the lines of this document
        // alone.
        testsupport::LogCapture log(engine::LogType::Log);
        std::string error;
        // The rect before the path is valid, so this also shows that one bad path refuses the
        // whole document instead of returning the elements read so far.
        const std::string svg = Svg(std::string(R"~(<rect width="1" height="1"/><path d=")~") + d + "\"/>");
        EXPECT_FALSE(ParseSvg(svg, {}, &error).has_value());
        // Needed before the count: an empty error would be found in any log line.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Count(log, error), 1);
    }
    // Empty path data is no error: the path draws nothing.
    EXPECT_EQ(TriangleArea(*Shapes(Svg(R"~(<path d=""/>)~"))[0]), 0);
    // From the outside in: no text, no markup, a root other than svg, a tag left open, a viewBox
    // of negative width, an unknown transform, a number followed by words, and a points list with
    // an odd count of numbers.
    for (const char* document : {"", "not xml", "<html/>", "<svg><rect width=\"1\" height=\"1\"></svg>",
                                 R"~(<svg viewBox="0 0 -1 1"/>)~", R"~(<svg><g transform="spin(3)"/></svg>)~",
                                 R"~(<svg><rect width="1" height="1" x="3 apples"/></svg>)~",
                                 R"~(<svg><polygon points="1 2 3"/></svg>)~"}) {
        SCOPED_TRACE(document);
        testsupport::LogCapture log(engine::LogType::Log);
        // No error string is passed here, so the log line is the one report of the failure, and it
        // must still be written exactly once.
        EXPECT_FALSE(ParseSvg(document).has_value());
        EXPECT_EQ(Count(log, "SVG: "), 1);
    }
}

TEST(SvgErrors, UnknownElementsAreSkippedWithTheirChildrenAndLoggedOnce) {
    testsupport::LogCapture log(engine::LogType::Log);
    const auto shapes = Shapes(Svg(R"~(<defs><rect width="50" height="50"/></defs><title>a picture</title>)~"
                                   R"~(<text x="0" y="0">hi</text><text>again</text>)~"
                                   R"~(<rect width="10" height="10" opacity="0.5"/>)~"));
    // The 50 x 50 rect inside defs would add a second shape if children of a skipped element were
    // still read.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(TriangleArea(*shapes[0]), 100, 1e-3);
    // There are two text elements but one line, so the report is made once for a name and not for
    // every element that bears it.
    EXPECT_EQ(Count(log, "SVG: skipped the unknown element <text>"), 1);
    EXPECT_EQ(Count(log, "SVG: skipped the unknown element <defs>"), 1);
    EXPECT_EQ(Count(log, "SVG: skipped the unknown element <title>"), 1);
    // The opacity attribute has no effect on the shape, and it must not make the rect look like an
    // unknown element.
    EXPECT_EQ(Count(log, "<rect>"), 0);
    // An unknown paint keeps the inherited one, logged.
    const auto paint = Shapes(Svg(R"~(<g fill="#00f"><rect width="1" height="1" fill="url(#gradient)"/></g>)~"));
    // The url paint cannot be used, so the rect keeps the blue of its group instead of falling
    // back to the default black.
    EXPECT_EQ(paint[0]->FillColor().ToBytes(), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(Count(log, "url(#gradient)"), 1);
}

TEST(SvgErrors, NestingPathLengthAndPointsAreBounded) {
    testsupport::LogCapture log(engine::LogType::Log);
    auto nested = [](int groups) {
        std::string body;
        for (int i = 0; i < groups; ++i) body += "<g>";
        body += R"~(<rect width="1" height="1"/>)~";
        for (int i = 0; i < groups; ++i) body += "</g>";
        return Svg(body);
    };
    EXPECT_TRUE(ParseSvg(nested(63)).has_value());  // the rect at depth 64
    std::string error;
    // One group more puts the rect a level past the limit, so the two calls together pin the bound
    // from both sides.
    EXPECT_FALSE(ParseSvg(nested(64), {}, &error).has_value());
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    EXPECT_FALSE(ParseSvg(nested(100000)).has_value());  // no stack overflow either

    std::string d = "M0 0";
    // 200001 line-tos are over the limit of 200000 whether or not the opening move is counted.
    for (int i = 0; i < 200001; ++i) d += " L1 1";
    EXPECT_FALSE(ParseSvg(Svg("<path d=\"" + d + "\"/>"), {}, &error).has_value());
    EXPECT_NE(error.find("more than 200000 segments"), std::string::npos) << error;

    // A huge circle at a tiny step would make billions of points.
    auto scene = ParseSvg(Svg(R"~(<circle cx="0" cy="0" r="1000000"/>)~"));
    // The radius has to be accepted by the parser, so that the refusal below comes from the point
    // limit in TessellateSvg and not from a coordinate bound.
    ASSERT_TRUE(scene.has_value());
    SvgTessellationOptions tiny;
    tiny.stepDistance = 0.001f;
    EXPECT_FALSE(TessellateSvg(*scene, tiny, &error).has_value());
    EXPECT_NE(error.find("more than 4000000 points"), std::string::npos) << error;
    // The text itself is bounded before it is parsed.
    EXPECT_FALSE(ParseSvg(std::string(engine::codec::SvgLimits::kMaxTextBytes + 1, ' ')).has_value());
}

}  // namespace
