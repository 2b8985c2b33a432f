// Flattening, stroke outlines and fill tessellation of an SVG scene.
//
// Fills go through the GLU tessellator, which needs no GL context: it
// resolves holes, self-intersections and both fill rules into triangles.
// Strokes are outlined straight into triangles: a strip along each
// flattened subpath whose corners are mitred where the path bends gently,
// with explicit joins where it turns sharply, and caps at open ends. The
// pieces of a stroke may overlap one another, which an opaque colour does
// not show.

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "engine/codec/Svg.h"
#include "engine/log/Log.h"

namespace engine::codec {
namespace {

constexpr double kPi = std::numbers::pi;
// Corners that turn less than this are mitred inside the stroke's strip:
// the mitre then overshoots a round join by under 1 % of the half width.
const double kSmoothCos = std::cos(0.25);
// Caps the triangles of one round join or cap however wide the stroke is; a half turn cut into 64
// pieces still steps by less than 3 degrees.
constexpr int kMaxArcPieces = 64;

using Polyline = std::vector<glm::dvec2>;

// One running total for a whole scene: the flattener and each stroker draw on the same object, so
// many small shapes are bounded just as one large one is. A refused request leaves the total as it
// was.
class Budget {
public:
    bool Take(double points) {
        // Written as a negated comparison so that NaN is refused too. The count stays a double, so
        // an enormous or infinite one can be compared before it is converted to an integer.
        if (!(points >= 0) || m_used + points > static_cast<double>(SvgLimits::kMaxPoints)) return false;
        m_used += points;
        return true;
    }

private:
    double m_used = 0;
};

// Turns lines and cubic curves into points about `step` apart. `samples` only sets how finely a
// curve is measured beforehand, not how many points come out.
struct Flattener {
    double step;
    int samples;
    Budget& budget;

    // The subpath as points; false when the budget runs out.
    bool Flatten(const SvgSubpath& subpath, Polyline& out) {
        // The start goes in before any segment, so a subpath without segments yields a single
        // point, which both the fill and the stroke pass over.
        out.clear();
        out.push_back(subpath.start);
        glm::dvec2 p0 = subpath.start;
        for (const SvgSegment& s : subpath.segments) {
            if (s.line) {
                if (!budget.Take(1)) return false;
                Push(out, s.end);
                // The pen moves even when Push dropped the point as too close, so the next segment
                // starts from the exact end and tiny gaps do not add up.
                p0 = s.end;
                continue;
            }
            // The curve's length is estimated as the sum of the chords between `samples` evenly
            // spaced parameters.
            double length = 0;
            glm::dvec2 previous = p0;
            for (int i = 1; i <= samples; ++i) {
                const glm::dvec2 p = At(p0, s, static_cast<double>(i) / samples);
                length += glm::length(p - previous);
                previous = p;
            }
            // A length of 10.2 with a step of 1 gives 11 pieces. The minimum of 1 covers a curve
            // of no length, which would otherwise make n zero and skip its end point.
            const double pieces = std::max(1.0, std::ceil(length / step));
            // The points are claimed before the conversion to int and before any is stored, so an
            // oversized curve fails here without filling memory.
            if (!budget.Take(pieces)) return false;
            const int n = static_cast<int>(pieces);
            // The last piece uses the stored end rather than an evaluated one, so the next segment
            // joins it without a rounding gap.
            for (int i = 1; i <= n; ++i) Push(out, i == n ? s.end : At(p0, s, static_cast<double>(i) / n));
            p0 = s.end;
        }
        // A closed path that returns to its start would hold that point twice. The stroker wraps
        // from the last point to the first by itself, and a repeated point would give it a segment
        // without length, whose normal cannot be computed.
        if (subpath.closed && out.size() > 1) {
            const glm::dvec2 d = out.back() - out.front();
            if (d.x * d.x + d.y * d.y <= 1e-18) out.pop_back();
        }
        return true;
    }

    static glm::dvec2 At(glm::dvec2 p0, const SvgSegment& s, double t) {
        const double u = 1 - t;
        // The cubic Bezier weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        return u * u * u * p0 + 3 * u * u * t * s.c1 + 3 * u * t * t * s.c2 + t * t * t * s.end;
    }
    // Points closer than this to the previous one are dropped, so every
    // piece has a direction.
    static void Push(Polyline& out, glm::dvec2 p) {
        if (out.empty()) {
            out.push_back(p);
            return;
        }
        const glm::dvec2 d = p - out.back();
        // Squared lengths are compared, so 1e-18 stands for a distance of 1e-9.
        if (d.x * d.x + d.y * d.y > 1e-18) out.push_back(p);
    }
};

// ---- fills -----------------------------------------------------------------

struct TessVertex {
    GLdouble xyz[3];
    // Position of the same point in TessState::outVertices, which is what the finished triangles
    // refer to.
    std::uint32_t index;
};

// Working data of one Fill call, handed to the callbacks as the polygon's user pointer. Both
// vertex lists grow together, so entry i of one is the same point as entry i of the other.
struct TessState {
    std::deque<TessVertex> vertices;  // stable addresses for the tessellator
    std::vector<glm::vec2> outVertices;
    std::vector<std::uint32_t> outIndices;
    // Set by the callbacks in place of throwing, because an exception must not unwind through the
    // C code of GLU. Fill checks it once the polygon has ended.
    bool failed = false;
    GLenum error = 0;
};

// The primitive type can be ignored: with an edge flag callback registered, GLU emits separate
// triangles only, so each three indices in a row form one.
void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}  // present so only plain triangles come out
void GLAPIENTRY OnEnd(void*) {}

// `vertex` is the pointer given to gluTessVertex or the one OnCombine returned; both point to a
// TessVertex in the state's deque.
void GLAPIENTRY OnVertex(void* vertex, void* data) {
    auto* state = static_cast<TessState*>(data);
    try {
        state->outIndices.push_back(static_cast<TessVertex*>(vertex)->index);
    } catch (...) {
        state->failed = true;
    }
}

// GLU asks for a new vertex where edges cross or points coincide. Only the position matters here,
// so the source vertices and their weights are ignored. The index is taken before the push, which
// makes it the slot the new point gets.
void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
    auto* state = static_cast<TessState*>(data);
    try {
        const auto index = static_cast<std::uint32_t>(state->outVertices.size());
        state->vertices.push_back(TessVertex{{coords[0], coords[1], 0.0}, index});
        state->outVertices.emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]));
        *out = &state->vertices.back();
    } catch (...) {
        state->failed = true;
        *out = nullptr;
    }
}

// A later error replaces the code of an earlier one; Fill turns the code that remains into text.
void GLAPIENTRY OnError(GLenum error, void* data) {
    auto* state = static_cast<TessState*>(data);
    state->failed = true;
    state->error = error;
}

// Owns one GLU tessellator and reuses it for the fills of a scene. Ready must be checked before
// Fill, since creating the object can fail.
class Tessellator {
public:
    Tessellator() : m_tess(gluNewTess()) {
        if (!m_tess) return;
        // The _DATA variants pass on the pointer given to gluTessBeginPolygon, which is how the
        // callbacks reach their TessState without a global.
        gluTessCallback(m_tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
        gluTessCallback(m_tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
        gluTessCallback(m_tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
        gluTessCallback(m_tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
        gluTessCallback(m_tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
        gluTessCallback(m_tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
        // All points lie in the plane z = 0, so stating the normal spares GLU from deriving one
        // and keeps the orientation the same from one polygon to the next.
        gluTessNormal(m_tess, 0, 0, 1);
    }
    ~Tessellator() {
        if (m_tess) gluDeleteTess(m_tess);
    }
    // A copy would delete the same GLU object a second time.
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    bool Ready() const { return m_tess != nullptr; }

    // Triangles of the contours under the rule; false when the tessellator
    // reported an error.
    bool Fill(const std::vector<Polyline>& contours, SvgFillRule rule, std::vector<glm::vec2>& vertices,
              std::vector<std::uint32_t>& indices, std::string& why) {
        TessState state;
        for (const Polyline& contour : contours) {
            // Fewer than three points enclose no area. The loop below must skip by the same test,
            // or `next` would fall out of step with the stored vertices.
            if (contour.size() < 3) continue;
            for (const glm::dvec2& p : contour) {
                state.vertices.push_back(TessVertex{{p.x, p.y, 0.0}, static_cast<std::uint32_t>(state.outVertices.size())});
                state.outVertices.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
            }
        }
        // Nothing to fill counts as success and leaves the caller's vectors untouched.
        if (state.outVertices.empty()) return true;
        // Set on each call because the tessellator is shared and would otherwise keep the rule of
        // the previous node.
        gluTessProperty(m_tess, GLU_TESS_WINDING_RULE, rule == SvgFillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
        gluTessBeginPolygon(m_tess, &state);
        std::size_t next = 0;
        for (const Polyline& contour : contours) {
            if (contour.size() < 3) continue;
            gluTessBeginContour(m_tess);
            for (std::size_t i = 0; i < contour.size(); ++i) {
                TessVertex& v = state.vertices[next++];
                // GLU reads the coordinates from the first pointer and hands the second back to
                // OnVertex. Both must stay valid until gluTessEndPolygon, where the triangles are
                // produced.
                gluTessVertex(m_tess, v.xyz, &v);
            }
            gluTessEndContour(m_tess);
        }
        gluTessEndPolygon(m_tess);
        if (state.failed || state.outIndices.size() % 3 != 0) {
            // The code is still 0 when a callback ran out of memory or the index count is not a
            // multiple of three; the fixed text is used then.
            const GLubyte* text = state.error ? gluErrorString(state.error) : nullptr;
            why = text ? reinterpret_cast<const char*>(text) : "no triangles";
            return false;
        }
        vertices = std::move(state.outVertices);
        indices = std::move(state.outIndices);
        return true;
    }

private:
    GLUtesselator* m_tess;
};

// ---- strokes ---------------------------------------------------------------

glm::dvec2 Normal(glm::dvec2 from, glm::dvec2 to) {
    const glm::dvec2 d = glm::normalize(to - from);
    // The direction turned by a quarter: (1, 0) gives (0, 1). The two points must differ, which
    // Flattener::Push sees to.
    return {-d.y, d.x};
}

// Positive when b lies counter-clockwise of a with y pointing up: (1, 0) and (0, 1) give 1. The
// joins and caps use only the sign or feed it to atan2.
double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

// Appends the triangles of one node's stroke to the caller's vectors, one Stroke call per subpath.
// It keeps references to the node, the budget and both vectors, so all of them must outlive it.
class Stroker {
public:
    Stroker(const SvgNode& node, double step, Budget& budget, std::vector<glm::vec2>& vertices,
            std::vector<std::uint32_t>& indices)
        : m_node(node), m_hw(node.strokeWidth / 2), m_step(step), m_budget(budget), m_vertices(vertices), m_indices(indices) {}

    // Walks the segments while `left` and `right` hold the vertex pair at the start of the current
    // one. False means the budget ran out, with part of the outline possibly already appended.
    bool Stroke(const Polyline& points, bool closed) {
        const std::size_t n = points.size();
        if (n < 2) return true;
        // Two points joined into a loop would only run back over the same line, so they are drawn
        // as an open line with caps.
        if (closed && n < 3) closed = false;
        const std::size_t segments = closed ? n : n - 1;
        auto at = [&](std::size_t i) { return points[i % n]; };
        auto normal = [&](std::size_t segment) { return Normal(at(segment), at(segment + 1)); };
        // Covers the strip itself: a sharp corner needs two pairs, so four vertices per point is
        // the most it takes. Joins and caps claim their own.
        if (!m_budget.Take(4.0 * static_cast<double>(n))) return false;

        std::uint32_t left = 0, right = 0;     // the strip's last pair
        std::uint32_t firstL = 0, firstR = 0;  // a closed strip's first pair, when its corner is smooth
        bool firstSmooth = false;
        if (closed) {
            // The corner at point 0 lies between the last segment and the first, so it is settled
            // before the walk begins.
            const glm::dvec2 n0 = normal(n - 1), n1 = normal(0);
            firstSmooth = glm::dot(n0, n1) >= kSmoothCos;
            if (firstSmooth) {
                Pair(at(0), MiterOffset(n0, n1), left, right);
                firstL = left;
                firstR = right;
            } else {
                // The join of the first corner is made here, which is why the last segment of a
                // closed path adds none.
                if (!Join(at(0), n0, n1)) return false;
                Pair(at(0), n1 * m_hw, left, right);
            }
        } else {
            Pair(at(0), normal(0) * m_hw, left, right);
            // At the start the path's outside lies backwards, hence the negated direction.
            if (!Cap(at(0), -Direction(normal(0)), normal(0))) return false;
        }
        for (std::size_t s = 0; s < segments; ++s) {
            const glm::dvec2 ns = normal(s);
            const std::size_t endIndex = s + 1;
            const bool last = s + 1 == segments;
            std::uint32_t l = 0, r = 0;
            if (last && closed) {
                if (firstSmooth) {
                    // Ending on the very first pair closes the ring without a seam or extra
                    // vertices.
                    Connect(left, right, firstL, firstR);
                } else {
                    Pair(at(endIndex), ns * m_hw, l, r);
                    Connect(left, right, l, r);
                }
                break;
            }
            if (last) {
                Pair(at(endIndex), ns * m_hw, l, r);
                Connect(left, right, l, r);
                if (!Cap(at(endIndex), Direction(ns), ns)) return false;
                break;
            }
            const glm::dvec2 nn = normal(s + 1);
            // The dot product of two unit normals is the cosine of the turn, so this holds up to
            // 0.25 radians, about 14 degrees.
            if (glm::dot(ns, nn) >= kSmoothCos) {
                Pair(at(endIndex), MiterOffset(ns, nn), l, r);
                Connect(left, right, l, r);
                left = l;
                right = r;
            } else {
                // At a sharp corner the segment ends square, the join fills the wedge on the outer
                // side, and the next segment starts from a fresh pair with its own normal.
                Pair(at(endIndex), ns * m_hw, l, r);
                Connect(left, right, l, r);
                if (!Join(at(endIndex), ns, nn)) return false;
                Pair(at(endIndex), nn * m_hw, left, right);
            }
        }
        return true;
    }

private:
    // Undoes the quarter turn made by Normal: (0, 1) gives (1, 0) back.
    static glm::dvec2 Direction(glm::dvec2 normal) { return {normal.y, -normal.x}; }

    // Where the two offset lines meet, for a gentle corner.
    glm::dvec2 MiterOffset(glm::dvec2 n0, glm::dvec2 n1) const {
        const glm::dvec2 mid = glm::normalize(n0 + n1);
        // The offset grows by one over the cosine of half the turn, so that both edges keep their
        // distance from the path. Callers pass only gentle corners, which keeps the divisor above
        // 0.99.
        return mid * (m_hw / glm::dot(mid, n0));
    }

    std::uint32_t Vertex(glm::dvec2 p) {
        m_vertices.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
        return static_cast<std::uint32_t>(m_vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    void Pair(glm::dvec2 p, glm::dvec2 offset, std::uint32_t& l, std::uint32_t& r) {
        l = Vertex(p + offset);
        r = Vertex(p - offset);
    }
    // Splits the quad between two pairs along the diagonal from l0 to r1.
    void Connect(std::uint32_t l0, std::uint32_t r0, std::uint32_t l1, std::uint32_t r1) {
        Triangle(l0, l1, r1);
        Triangle(l0, r1, r0);
    }

    // Pieces of a round arc of the given angle at the half width.
    int ArcPieces(double angle) const {
        // Arc length over step: a half turn at half width 5 and step 1 is 15.7, so 16 pieces. At
        // least 2 are needed, as a half turn in one piece would collapse into a flat line through
        // the centre.
        return std::clamp(static_cast<int>(std::ceil(std::abs(angle) * m_hw / m_step)), 2, kMaxArcPieces);
    }

    // A fan about p from the offset `from`, turning by `angle`.
    bool Fan(glm::dvec2 p, glm::dvec2 from, double angle) {
        const int pieces = ArcPieces(angle);
        // The centre, the first rim point and one more point for each piece.
        if (!m_budget.Take(pieces + 2)) return false;
        const std::uint32_t centre = Vertex(p);
        std::uint32_t previous = Vertex(p + from);
        for (int i = 1; i <= pieces; ++i) {
            // Each rim point is rotated from `from` by its full angle rather than from its
            // neighbour, so rounding errors do not build up along the arc.
            const double a = angle * i / pieces, cs = std::cos(a), sn = std::sin(a);
            const std::uint32_t next = Vertex(p + glm::dvec2{from.x * cs - from.y * sn, from.x * sn + from.y * cs});
            Triangle(centre, previous, next);
            previous = next;
        }
        return true;
    }

    // The corner at p from the segment of normal n0 to the one of normal n1,
    // filled on its outer side.
    bool Join(glm::dvec2 p, glm::dvec2 n0, glm::dvec2 n1) {
        // Going along (1, 0) and then (0, 1) gives a turn of 1, so `side` is -1 and the outer
        // offsets are (0, -1) and (1, 0) times the half width.
        const double turn = Cross(Direction(n0), Direction(n1));
        const double side = turn > 0 ? -1.0 : 1.0;  // the outer side's normal sign
        const glm::dvec2 a = side * n0 * m_hw, b = side * n1 * m_hw;
        // atan2 yields the signed angle from a to b the shorter way round, which is the gap the
        // two segments leave open.
        if (m_node.lineJoin == SvgLineJoin::Round) return Fan(p, a, std::atan2(Cross(a, b), glm::dot(a, b)));
        if (!m_budget.Take(4)) return false;
        const std::uint32_t centre = Vertex(p), va = Vertex(p + a), vb = Vertex(p + b);
        // Rounding can push the product of two unit vectors slightly past 1 or -1; the clamp keeps
        // the square root below defined.
        const double cosTurn = std::clamp(glm::dot(n0, n1), -1.0, 1.0);
        const double halfCos = std::sqrt((1 + cosTurn) / 2);  // cos of half the turn
        // 1 / halfCos is the mitre's length relative to the stroke width. A right angle gives
        // 1.41, and a limit of 4 admits turns up to about 151 degrees. The first test keeps a full
        // reversal from dividing by almost zero.
        if (m_node.lineJoin == SvgLineJoin::Miter && halfCos > 1e-9 && 1 / halfCos <= m_node.miterLimit) {
            const glm::dvec2 mid = glm::normalize(a + b);
            const std::uint32_t tip = Vertex(p + mid * (m_hw / halfCos));
            Triangle(centre, va, tip);
            Triangle(centre, tip, vb);
        } else {
            // The bevel also serves a mitre that exceeds its limit.
            Triangle(centre, va, vb);
        }
        return true;
    }

    // The end of an open subpath at p, the path leaving in `outward`.
    bool Cap(glm::dvec2 p, glm::dvec2 outward, glm::dvec2 normal) {
        if (m_node.lineCap == SvgLineCap::Butt) return true;
        if (m_node.lineCap == SvgLineCap::Round) {
            // From one side round the outside to the other.
            const glm::dvec2 from = Cross(normal, outward) > 0 ? normal * m_hw : -normal * m_hw;
            // A half turn that passes through `outward`. For a path ending along (1, 0) it starts
            // at (0, -1), passes (1, 0) and ends at (0, 1), all times the half width.
            return Fan(p, from, kPi * (Cross(from, outward) > 0 ? 1.0 : -1.0));
        }
        if (!m_budget.Take(4)) return false;
        // A square cap is a rectangle as wide as the stroke that reaches half the width beyond the
        // end.
        const glm::dvec2 side = normal * m_hw, ahead = outward * m_hw;
        const std::uint32_t a = Vertex(p + side), b = Vertex(p + side + ahead), c = Vertex(p - side + ahead), d = Vertex(p - side);
        Triangle(a, b, c);
        Triangle(a, c, d);
        return true;
    }

    const SvgNode& m_node;
    double m_hw;
    double m_step;
    Budget& m_budget;
    std::vector<glm::vec2>& m_vertices;
    std::vector<std::uint32_t>& m_indices;
};

// Handles the nodes in scene order and puts a node's fill before its stroke, so the stroke follows
// it in the list. One failure gives up the whole picture; no partial list is returned.
std::optional<std::vector<TessellatedShapePtr>> Tessellate(const SvgScene& scene, const SvgTessellationOptions& options,
                                                           std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<TessellatedShapePtr>> {
        const std::string line = "SVG: " + reason;
        Log::Error(line);
        if (error) *error = line;
        return std::nullopt;
    };
    // Zero, negative, infinite and NaN options fall back to the defaults here and on the next
    // line.
    const double step = options.stepDistance > 0 && std::isfinite(options.stepDistance) ? options.stepDistance : 1.0;
    const double sampling = options.samplingStepSize > 0 && std::isfinite(options.samplingStepSize) ? options.samplingStepSize : 0.1;
    // A sampling step of 0.3 gives 4 samples. The small subtraction keeps a quotient that lands a
    // hair above a whole number from adding one more.
    const int samples = std::clamp(static_cast<int>(std::ceil(1.0 / sampling - 1e-9)), 1, 1000);
    Budget budget;
    Flattener flattener{step, samples, budget};
    Tessellator tessellator;
    if (!tessellator.Ready()) return fail("no tessellator");
    const std::string tooMany = "the picture makes more than " + std::to_string(SvgLimits::kMaxPoints) + " points";

    std::vector<TessellatedShapePtr> shapes;
    std::vector<Polyline> contours;
    for (const SvgNode& node : scene.nodes) {
        // Keeps contours[i] matched to node.subpaths[i], which the stroke relies on to look up
        // `closed`.
        contours.assign(node.subpaths.size(), {});
        for (std::size_t i = 0; i < node.subpaths.size(); ++i)
            if (!flattener.Flatten(node.subpaths[i], contours[i])) return fail(tooMany);
        if (node.fill && node.fillable) {
            std::vector<glm::vec2> vertices;
            std::vector<std::uint32_t> indices;
            std::string why;
            if (!tessellator.Fill(contours, node.fillRule, vertices, indices, why))
                return fail("the fill of <" + node.element + "> did not tessellate: " + why);
            shapes.push_back(std::make_shared<TessellatedShape>(std::move(vertices), std::move(indices), true, *node.fill));
        }
        // The joins and caps need a half width above zero, as they normalise and compare vectors
        // scaled by it.
        if (node.stroke && node.strokeWidth > 0) {
            std::vector<glm::vec2> vertices;
            std::vector<std::uint32_t> indices;
            Stroker stroker(node, step, budget, vertices, indices);
            for (std::size_t i = 0; i < contours.size(); ++i)
                if (!stroker.Stroke(contours[i], node.subpaths[i].closed)) return fail(tooMany);
            shapes.push_back(std::make_shared<TessellatedShape>(std::move(vertices), std::move(indices), false, *node.stroke));
        }
    }
    return shapes;
}

}  // namespace

// Turns a standard exception thrown on the way, such as a failed allocation, into the same logged
// failure and empty result as an ordinary error.
std::optional<std::vector<TessellatedShapePtr>> TessellateSvg(const SvgScene& scene, const SvgTessellationOptions& options,
                                                              std::string* error) {
    try {
        return Tessellate(scene, options, error);
    } catch (const std::exception& e) {
        const std::string line = std::string("SVG: ") + e.what();
        Log::Error(line);
        if (error) *error = line;
        return std::nullopt;
    }
}

}  // namespace engine::codec
