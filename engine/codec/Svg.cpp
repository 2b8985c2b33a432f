/*
 * Turns SVG text into an SvgScene, and on request straight into tessellated shapes. Reader.Read
 * parses the XML, ReadRoot works out the picture size and the root transform, and Walk descends
 * through the groups carrying a transform and a Style by value. Shape builds each shape's outline
 * in its own user units with a Builder, then places every point with the accumulated transform and
 * appends a node, so nodes come out in document order. Scanner does the low-level reading of
 * numbers for all attributes. Errors travel upwards as false, with the reason kept in the Reader
 * until Read reports it.
 */
#include "engine/codec/Svg.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>

#include <pugixml.hpp>

#include "engine/log/Log.h"

namespace engine::codec {
namespace {

constexpr double kPi = std::numbers::pi;
// Control-point distance of a quarter circle drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes a matrix.
struct Affine {
    // The defaults are the identity, so an Affine that is never assigned leaves points where they
    // are.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    glm::dvec2 Apply(glm::dvec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this(inner(p))
    Affine Then(const Affine& in) const {
        // The argument is applied first and this one second, the reverse of what the name
        // suggests. With this = translate(10, 0) and in = scale(2), the point (1, 0) goes to (2,
        // 0) and then to (12, 0).
        return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.e + c * in.f + e, b * in.e + d * in.f + f};
    }
    // The square root of the area factor, used where a single number must stand for the whole
    // matrix. Scaling by 2 across and 8 down gives sqrt(16) = 4; a mirrored matrix has a negative
    // determinant, hence the abs.
    double Scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// Why the document failed; the first failure wins.
struct Failure {
    std::string reason;
};

// A fixed set instead of std::isspace, so the result does not depend on the locale and negative
// char values need no cast.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads numbers, flags and commands from attribute text, separated by
// white space and at most one comma.
class Scanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipSpace() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    }
    // Takes one comma at most: in "1,,2" the second comma stays and the next Number call fails on
    // it.
    void SkipSeparator() {
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ',') {
            ++m_pos;
            SkipSpace();
        }
    }
    bool AtEnd() {
        SkipSpace();
        return m_pos >= m_text.size();
    }
    // Gives NUL at the end instead of failing, which lets callers compare without a bounds check.
    // Loops that wait for a certain character must therefore also stop on NUL.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    // Does no bounds check. Call it only after Peek has returned a real character, since Rest
    // needs a position no greater than the text size.
    void Advance() { ++m_pos; }
    std::size_t Position() const { return m_pos; }
    std::string_view Rest() const { return m_text.substr(m_pos); }

    // Whether a number starts here (after white space).
    bool NumberAhead() {
        // Looks at one character only, so a lone "-" passes here and is turned down later by
        // Number.
        SkipSpace();
        const char ch = Peek();
        return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+';
    }

    // An SVG number: sign, digits, fraction, exponent. Finite only.
    bool Number(double& out) {
        // Scans the extent by hand first and converts afterwards, so numbers may touch: "10-5"
        // reads as 10 and -5, "1.5.5" as 1.5 and .5. On failure only white space has been consumed
        // and out is untouched.
        SkipSpace();
        const std::size_t begin = m_pos;
        std::size_t p = m_pos;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) ++p;
        const std::size_t digitsStart = p;
        while (p < m_text.size() && m_text[p] >= '0' && m_text[p] <= '9') ++p;
        bool digits = p > digitsStart;
        if (p < m_text.size() && m_text[p] == '.') {
            ++p;
            const std::size_t fractionStart = p;
            while (p < m_text.size() && m_text[p] >= '0' && m_text[p] <= '9') ++p;
            // Digits on either side of the point are enough: "5." and ".5" are numbers, a lone "."
            // is not.
            digits = digits || p > fractionStart;
        }
        if (!digits) return false;
        if (p < m_text.size() && (m_text[p] == 'e' || m_text[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < m_text.size() && (m_text[q] == '+' || m_text[q] == '-')) ++q;
            const std::size_t expStart = q;
            while (q < m_text.size() && m_text[q] >= '0' && m_text[q] <= '9') ++q;
            if (q > expStart) p = q;  // "1e" is the number 1 followed by the letter e
        }
        std::size_t from = begin;
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over here.
        if (m_text[from] == '+') ++from;
        double value = 0;
        const auto result = std::from_chars(m_text.data() + from, m_text.data() + p, value);
        // The conversion must end exactly where the scan did. A value outside the range of double,
        // such as 1e999, is reported through ec and refused.
        if (result.ec != std::errc() || result.ptr != m_text.data() + p || !std::isfinite(value)) return false;
        out = value;
        m_pos = p;
        return true;
    }

    // An arc flag: a lone 0 or 1, which may touch the next number.
    bool Flag(bool& out) {
        SkipSpace();
        const char ch = Peek();
        // Reads one character and no more, so in "0110" two calls give 0 and 1 and leave "10" for
        // the next Number.
        if (ch != '0' && ch != '1') return false;
        out = ch == '1';
        ++m_pos;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// ---- paint and style -------------------------------------------------------

struct NamedColour {
    const char* name;
    std::uint8_t r, g, b;
};
constexpr NamedColour kNamedColours[] = {
    {"black", 0, 0, 0},       {"white", 255, 255, 255}, {"red", 255, 0, 0},      {"green", 0, 128, 0},
    {"blue", 0, 0, 255},      {"yellow", 255, 255, 0},  {"cyan", 0, 255, 255},   {"aqua", 0, 255, 255},
    {"magenta", 255, 0, 255}, {"fuchsia", 255, 0, 255}, {"gray", 128, 128, 128}, {"grey", 128, 128, 128},
    {"silver", 192, 192, 192}, {"maroon", 128, 0, 0},   {"olive", 128, 128, 0},  {"lime", 0, 255, 0},
    {"navy", 0, 0, 128},      {"purple", 128, 0, 128},  {"teal", 0, 128, 128},   {"orange", 255, 165, 0},
};

// Returns -1 for anything that is not a hex digit; ParsePaint relies on the negative value to
// refuse the text.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

Color FromBytes(int r, int g, int b) {
    return Color::FromBytes(Color32{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255});
}

// A paint value: nullopt inside means "none"; an empty outer optional means
// the text is no paint this reader knows.
std::optional<std::optional<Color>> ParsePaint(std::string_view text) {
    text = Trim(text);
    // The braces build an engaged outer optional around an empty Color, meaning a known paint that
    // draws nothing. Returning std::nullopt here would instead mean unknown paint and leave the
    // inherited colour in force.
    if (text == "none" || text == "transparent") return std::optional<Color>{};
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        int v[6];
        // Must come before the loop, since v has room for six digits only.
        if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
        for (std::size_t i = 0; i < hex.size(); ++i)
            if ((v[i] = HexValue(hex[i])) < 0) return std::nullopt;
        // Multiplying by 17 doubles the digit, as d * 16 + d: "#f80" becomes 255, 136, 0, the same
        // as "#ff8800".
        if (hex.size() == 3) return std::optional<Color>{FromBytes(v[0] * 17, v[1] * 17, v[2] * 17)};
        return std::optional<Color>{FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5])};
    }
    if (text.starts_with("rgb(") && text.ends_with(")")) {
        // Drops the four characters of "rgb(" and the closing bracket, leaving the channel list
        // alone.
        Scanner scan(text.substr(4, text.size() - 5));
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            double value = 0;
            if (i > 0) scan.SkipSeparator();
            if (!scan.Number(value)) return std::nullopt;
            if (scan.Peek() == '%') {
                scan.Advance();
                // Percentages are mapped to the byte scale before clamping and rounding: 50% is
                // 127.5 and becomes 128, 120% is 306 and is held at 255.
                value = value * 255.0 / 100.0;
            }
            channels[i] = static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
        }
        if (!scan.AtEnd()) return std::nullopt;
        return std::optional<Color>{FromBytes(channels[0], channels[1], channels[2])};
    }
    for (const NamedColour& named : kNamedColours)
        if (text == named.name) return std::optional<Color>{FromBytes(named.r, named.g, named.b)};
    return std::nullopt;
}

// The properties that pass from a group to what it holds.
struct Style {
    // These defaults are what a document that sets nothing is drawn with: Read starts from
    // Style{}, which means a black fill and no stroke. An empty optional stands for "none".
    std::optional<Color> fill = Color{0, 0, 0, 1};
    SvgFillRule fillRule = SvgFillRule::NonZero;
    std::optional<Color> stroke;
    double strokeWidth = 1.0;  // user units of the element
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgLineCap lineCap = SvgLineCap::Butt;
    double miterLimit = 4.0;
};

// ---- the reader ------------------------------------------------------------

class Reader {
public:
    explicit Reader(const SvgImportSettings& settings) : m_settings(settings) {}

    // Call it once per Reader: the scene is moved out at the end, and the failure reason, counters
    // and warning sets are never reset.
    std::optional<SvgScene> Read(std::string_view text, std::string* error) {
        // The one place where a failure is logged and copied to the caller; error may be null. The
        // methods below only record a reason and return false, so one failure gives one log line.
        auto fail = [&](const std::string& reason) -> std::optional<SvgScene> {
            const std::string line = "SVG: " + reason;
            Log::Error(line);
            if (error) *error = line;
            return std::nullopt;
        };
        // Checked before parsing, so an oversized text never reaches the XML parser. The message
        // spells the limit out and has to change along with the constant.
        if (text.size() > SvgLimits::kMaxTextBytes) return fail("the document is larger than 16 MiB");
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed) return fail(std::string("not XML: ") + parsed.description());
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "svg") return fail("the root element is not <svg>");
        // The root's own presentation attributes pass to everything.
        if (!ReadRoot(root) || !Walk(root, m_rootTransform, StyleOf(root, Style{}), 0)) return fail(m_failure.reason);
        return std::move(m_scene);
    }

private:
    // Returns false so that callers can write "return Fail(...)". Outer levels pass the false on
    // without adding a reason of their own.
    bool Fail(std::string reason) {
        if (m_failure.reason.empty()) m_failure.reason = std::move(reason);
        return false;
    }

    // Written as a test for greater than zero, so a NaN falls back to 96 just as zero and negative
    // values do.
    double Dpi() const { return m_settings.dpi > 0 ? m_settings.dpi : 96.0; }

    // A length in pixels; `percent` is set instead for a percentage.
    bool Length(std::string_view text, double& out, bool* percent = nullptr) {
        // Everything after the number must be a known unit, so "10 px" is accepted and "10 20" is
        // refused. A percentage is only accepted from callers that pass the percent pointer,
        // because only they know what it is a share of.
        Scanner scan(text);
        double value = 0;
        if (!scan.Number(value)) return false;
        const std::string_view unit = Trim(scan.Rest());
        double factor = 1.0;
        // Pixels and bare numbers pass unchanged; physical units go through inches. At 96 dpi
        // "72pt" is 72 * 96 / 72 = 96 pixels and "25.4mm" is 96 as well.
        if (unit.empty() || unit == "px") factor = 1.0;
        else if (unit == "in") factor = Dpi();
        else if (unit == "cm") factor = Dpi() / 2.54;
        else if (unit == "mm") factor = Dpi() / 25.4;
        else if (unit == "pt") factor = Dpi() / 72.0;
        else if (unit == "pc") factor = Dpi() / 6.0;
        else if (unit == "%" && percent) {
            *percent = true;
            // The raw percentage is handed back unscaled, 50 for "50%"; the caller does the
            // division by 100.
            out = value;
            return true;
        } else {
            return false;
        }
        out = value * factor;
        return std::isfinite(out);
    }

    // An optional length attribute; a present one must parse.
    bool LengthAttribute(const pugi::xml_node& node, const char* name, double& out, double fallback = 0.0) {
        const pugi::xml_attribute attribute = node.attribute(name);
        // Set before the early returns, so a missing or blank attribute yields the fallback. The
        // rect code passes -1 here to tell a radius that was not given from one of zero.
        out = fallback;
        if (!attribute) return true;
        if (Trim(attribute.value()).empty()) return true;
        if (!Length(attribute.value(), out)) return Fail(std::string("bad length in ") + name + "=\"" + attribute.value() + "\"");
        return true;
    }

    bool ReadRoot(const pugi::xml_node& root) {
        // Order x, y, width, height. It stays all zero without a viewBox, and hasViewBox guards
        // each use of its extents.
        double vb[4] = {0, 0, 0, 0};
        bool hasViewBox = false;
        if (const pugi::xml_attribute viewBox = root.attribute("viewBox")) {
            Scanner scan(viewBox.value());
            for (int i = 0; i < 4; ++i) {
                if (i > 0) scan.SkipSeparator();
                if (!scan.Number(vb[i])) return Fail(std::string("bad viewBox \"") + viewBox.value() + "\"");
            }
            // A zero or negative extent is refused because the extents are divisors further down.
            if (!scan.AtEnd() || vb[2] <= 0 || vb[3] <= 0) return Fail(std::string("bad viewBox \"") + viewBox.value() + "\"");
            hasViewBox = true;
        }
        double size[2] = {0, 0};
        const char* names[2] = {"width", "height"};
        const int window[2] = {m_settings.windowWidth, m_settings.windowHeight};
        for (int i = 0; i < 2; ++i) {
            const pugi::xml_attribute attribute = root.attribute(names[i]);
            bool percent = false;
            double value = 0;
            if (attribute && !Trim(attribute.value()).empty()) {
                if (!Length(attribute.value(), value, &percent) || value < 0)
                    return Fail(std::string("bad ") + names[i] + " \"" + attribute.value() + "\"");
            }
            // The size of each axis is chosen in this order: an absolute length, then the window,
            // then the viewBox extent, then zero. A percentage scales whichever of the last ones
            // applies: width="50%" gives 400 in an 800 pixel window, or 100 without a window and
            // with a viewBox 200 wide.
            if (attribute && !percent && !Trim(attribute.value()).empty()) size[i] = value;
            else if (window[i] > 0) size[i] = window[i] * (percent ? value / 100.0 : 1.0);
            else if (hasViewBox) size[i] = vb[2 + i] * (percent ? value / 100.0 : 1.0);
            else size[i] = 0.0;
        }
        if (size[0] > SvgLimits::kMaxCoordinate || size[1] > SvgLimits::kMaxCoordinate) return Fail("the picture is too large");
        // The scene size stays in pixels; the division by pixelsPerUnit below affects the
        // coordinates only.
        m_scene.width = static_cast<float>(size[0]);
        m_scene.height = static_cast<float>(size[1]);

        // Remains the identity when there is no viewBox or a side is zero, so user units are then
        // pixels.
        Affine view;
        if (hasViewBox && size[0] > 0 && size[1] > 0) {
            double sx = size[0] / vb[2], sy = size[1] / vb[3];
            std::string_view aspect = Trim(root.attribute("preserveAspectRatio").value());
            if (aspect.starts_with("defer")) aspect = Trim(aspect.substr(5));
            double ax = 0.5, ay = 0.5;  // xMidYMid
            if (aspect != "none") {
                const bool slice = aspect.ends_with("slice");
                // One common scale keeps the proportions: the smaller fits the whole viewBox into
                // the picture, the larger covers the picture and lets the viewBox overhang. With
                // "none" the block is skipped and each axis keeps its own scale.
                const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
                sx = sy = s;
                // Eight characters are the length of a full keyword such as "xMinYMax": characters
                // 1 to 3 give the x part and 5 to 7 the y part. Anything shorter keeps the centred
                // alignment, as do parts other than Min and Max.
                if (aspect.size() >= 8) {
                    const std::string_view x = aspect.substr(1, 3), y = aspect.substr(5, 3);
                    ax = x == "Min" ? 0.0 : x == "Max" ? 1.0 : 0.5;
                    ay = y == "Min" ? 0.0 : y == "Max" ? 1.0 : 0.5;
                }
            }
            // The spare room times the alignment, minus the scaled viewBox origin. For viewBox "0
            // 0 100 50" in a 200 by 200 picture the scales are 2 and 4, the common one is 2, and
            // ty = (200 - 100) * 0.5 = 50, which centres the drawing vertically.
            const double tx = (size[0] - vb[2] * sx) * ax - vb[0] * sx;
            const double ty = (size[1] - vb[3] * sy) * ay - vb[1] * sy;
            view = Affine{sx, 0, 0, sy, tx, ty};
        }
        // Falls back to 1 for zero, negative and non-finite settings, since the value is a
        // divisor.
        const double ppu = m_settings.pixelsPerUnit > 0 && std::isfinite(m_settings.pixelsPerUnit) ? m_settings.pixelsPerUnit : 1.0;
        // The view comes first and the conversion from pixels to engine units last. Walk starts
        // from this matrix, so ReadRoot has to succeed before the walk begins.
        m_rootTransform = Affine{1 / ppu, 0, 0, 1 / ppu, 0, 0}.Then(view);
        return true;
    }

    bool ParseTransform(std::string_view text, Affine& out) {
        // Works on a local result and writes out only when the whole list has parsed, so a failure
        // part way leaves the caller's matrix alone.
        Scanner scan(text);
        Affine result;
        while (!scan.AtEnd()) {
            std::string name;
            while (std::isalpha(static_cast<unsigned char>(scan.Peek()))) {
                name += scan.Peek();
                scan.Advance();
            }
            scan.SkipSpace();
            if (name.empty() || scan.Peek() != '(') return Fail("bad transform \"" + std::string(text) + "\"");
            scan.Advance();
            double v[6];
            int count = 0;
            scan.SkipSpace();
            // An unclosed bracket ends here too: at the end of the text Peek gives NUL, which is
            // not ")", and the following Number call fails.
            while (scan.Peek() != ')') {
                // Stops a seventh argument before it would be written past the end of v.
                if (count == 6) return Fail("bad transform \"" + std::string(text) + "\"");
                if (count > 0) scan.SkipSeparator();
                if (!scan.Number(v[count])) return Fail("bad transform \"" + std::string(text) + "\"");
                ++count;
                scan.SkipSpace();
            }
            scan.Advance();
            Affine m;
            const double toRadians = kPi / 180.0;
            if (name == "matrix" && count == 6) {
                m = Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
            } else if (name == "translate" && (count == 1 || count == 2)) {
                m = Affine{1, 0, 0, 1, v[0], count == 2 ? v[1] : 0};
            } else if (name == "scale" && (count == 1 || count == 2)) {
                m = Affine{v[0], 0, 0, count == 2 ? v[1] : v[0], 0, 0};
            } else if (name == "rotate" && (count == 1 || count == 3)) {
                const double r = v[0] * toRadians, cs = std::cos(r), sn = std::sin(r);
                // A positive angle turns x towards y, which is clockwise on a screen with y
                // pointing down.
                m = Affine{cs, sn, -sn, cs, 0, 0};
                // Rotation about a centre: move the centre to the origin, rotate, move back. As
                // Then applies its argument first, the chain is written in the reverse of that
                // order.
                if (count == 3) m = Affine{1, 0, 0, 1, v[1], v[2]}.Then(m).Then(Affine{1, 0, 0, 1, -v[1], -v[2]});
            } else if (name == "skewX" && count == 1) {
                m = Affine{1, 0, std::tan(v[0] * toRadians), 1, 0, 0};
            } else if (name == "skewY" && count == 1) {
                m = Affine{1, std::tan(v[0] * toRadians), 0, 1, 0, 0};
            } else {
                return Fail("bad transform \"" + std::string(text) + "\"");
            }
            // The transform written last acts first on the point: "translate(10) scale(2)" takes x
            // = 1 to 2 and then to 12.
            result = result.Then(m);
            scan.SkipSeparator();
        }
        out = result;
        return true;
    }

    // Sets one presentation property from attribute or style text; an
    // unknown value is logged and leaves the inherited one.
    void ApplyProperty(std::string_view name, std::string_view value, Style& style) {
        value = Trim(value);
        if (name == "fill" || name == "stroke") {
            // Two layers: an empty outer optional is unknown text and leaves the style as it was,
            // while an empty inner one is "none" and overrides an inherited colour.
            auto paint = ParsePaint(value);
            if (!paint) {
                WarnOnce("paint \"" + std::string(value) + "\"");
                return;
            }
            (name == "fill" ? style.fill : style.stroke) = *paint;
        } else if (name == "stroke-width") {
            double width = 0;
            // The call passes no percent pointer, so a percentage counts as unknown here, like a
            // negative width. Zero is accepted.
            if (Length(value, width) && width >= 0) style.strokeWidth = width;
            else WarnOnce("stroke-width \"" + std::string(value) + "\"");
        } else if (name == "fill-rule") {
            if (value == "evenodd") style.fillRule = SvgFillRule::EvenOdd;
            else if (value == "nonzero") style.fillRule = SvgFillRule::NonZero;
        } else if (name == "stroke-linejoin") {
            if (value == "round") style.lineJoin = SvgLineJoin::Round;
            else if (value == "bevel") style.lineJoin = SvgLineJoin::Bevel;
            else if (value == "miter") style.lineJoin = SvgLineJoin::Miter;
        } else if (name == "stroke-linecap") {
            if (value == "round") style.lineCap = SvgLineCap::Round;
            else if (value == "square") style.lineCap = SvgLineCap::Square;
            else if (value == "butt") style.lineCap = SvgLineCap::Butt;
        } else if (name == "stroke-miterlimit") {
            Scanner scan(value);
            double limit = 0;
            // Limits below 1 are dropped and the inherited value stays.
            if (scan.Number(limit) && scan.AtEnd() && limit >= 1) style.miterLimit = limit;
        }
    }

    Style StyleOf(const pugi::xml_node& node, const Style& inherited) {
        // Begins as a copy of the parent's style, so whatever the element does not set is
        // inherited and siblings cannot affect each other.
        Style style = inherited;
        static constexpr const char* kProperties[] = {"fill", "stroke", "stroke-width", "fill-rule",
                                                      "stroke-linejoin", "stroke-linecap", "stroke-miterlimit"};
        for (const char* property : kProperties)
            if (const pugi::xml_attribute attribute = node.attribute(property)) ApplyProperty(property, attribute.value(), style);
        // The style attribute wins over the attributes.
        std::string_view declarations = node.attribute("style").value();
        // Cuts the text at semicolons. Pieces without a colon are passed over, properties outside
        // the list are ignored, and when a property appears twice the later one wins.
        while (!declarations.empty()) {
            const std::size_t end = std::min(declarations.find(';'), declarations.size());
            const std::string_view declaration = declarations.substr(0, end);
            // Drops the declaration together with its semicolon. The min covers the last
            // declaration, which may have none: there end equals the size and end + 1 would go
            // past it.
            declarations.remove_prefix(std::min(end + 1, declarations.size()));
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view name = Trim(declaration.substr(0, colon));
            for (const char* property : kProperties)
                if (name == property) ApplyProperty(name, declaration.substr(colon + 1), style);
        }
        return style;
    }

    void WarnOnce(const std::string& what) {
        // The insert reports whether the text is new, so a value repeated on many elements gives a
        // single log line.
        if (m_warned.insert(what).second) Log::Warning("SVG: ignored the unknown " + what);
    }

    // Handles the children of parent, not parent itself; Read calls it with the root and depth 0.
    // Transform and style are passed down as fresh values, so nothing needs restoring after a
    // group.
    bool Walk(const pugi::xml_node& parent, const Affine& parentTransform, const Style& parentStyle, int depth) {
        for (const pugi::xml_node& node : parent.children()) {
            if (node.type() != pugi::node_element) continue;
            // Bounds the recursion, since each nested group adds a level of Walk to the call
            // stack.
            if (depth + 1 > SvgLimits::kMaxDepth) return Fail("elements nested deeper than " + std::to_string(SvgLimits::kMaxDepth));
            // Counts elements across the whole document, including those that are skipped below.
            if (++m_elements > SvgLimits::kMaxElements)
                return Fail("more than " + std::to_string(SvgLimits::kMaxElements) + " elements");
            const std::string_view name = node.name();
            static const std::set<std::string_view> kShapes{"path", "rect", "circle", "ellipse", "polygon", "polyline", "line"};
            // A skipped element takes its whole content with it, because only "g" is descended
            // into: shapes inside a <defs> are not drawn where they stand.
            if (name != "g" && !kShapes.contains(name)) {
                if (m_skipped.insert(std::string(name)).second) Log::Warning("SVG: skipped the unknown element <" + std::string(name) + ">");
                continue;
            }
            Affine transform = parentTransform;
            if (const pugi::xml_attribute attribute = node.attribute("transform")) {
                Affine local;
                if (!ParseTransform(attribute.value(), local)) return false;
                // The element's own transform acts first, then that of its ancestors.
                transform = parentTransform.Then(local);
            }
            const Style style = StyleOf(node, parentStyle);
            if (name == "g") {
                if (!Walk(node, transform, style, depth + 1)) return false;
                continue;
            }
            if (!Shape(node, name, transform, style)) return false;
        }
        return true;
    }

    // ---- geometry in user units, placed at the end --------------------------

    struct Builder {
        // LineTo, CubicTo and Close use the last entry, so a MoveTo has to come first. PathData
        // enforces this for path text; the other shapes start with MoveTo themselves.
        std::vector<SvgSubpath> subpaths;
        glm::dvec2 current{0.0};
        // Totals all subpaths of the shape; it feeds both the limit per path and the one for the
        // scene.
        std::size_t segments = 0;

        // Set by Close and cleared by MoveTo. The new subpath is opened only when something is
        // drawn, so "z" at the end of a path leaves no empty subpath behind.
        bool afterClose = false;

        void MoveTo(glm::dvec2 p) {
            subpaths.push_back(SvgSubpath{p, {}, false});
            current = p;
            afterClose = false;
        }
        // A drawing command right after a close starts a new subpath where
        // the closed one began.
        void Continue() {
            if (afterClose) MoveTo(current);
        }
        void LineTo(glm::dvec2 p) {
            Continue();
            // A line is stored with its control points on its two ends, so it is a valid cubic as
            // well and can be placed like one; the last value marks it as straight.
            subpaths.back().segments.push_back(SvgSegment{current, p, p, true});
            current = p;
            ++segments;
        }
        void CubicTo(glm::dvec2 c1, glm::dvec2 c2, glm::dvec2 p) {
            Continue();
            subpaths.back().segments.push_back(SvgSegment{c1, c2, p, false});
            current = p;
            ++segments;
        }
        void Close() {
            if (afterClose) return;
            subpaths.back().closed = true;
            // The pen returns to the start of the subpath, which is where a relative command after
            // "z" measures from.
            current = subpaths.back().start;
            afterClose = true;
        }
        // An elliptical arc as SVG draws it (endpoint form), in cubics of at
        // most a quarter turn each.
        void ArcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, glm::dvec2 p) {
            const glm::dvec2 p0 = current;
            // An arc that ends where it starts draws nothing; the chord would have no direction to
            // place a centre by.
            if (p0 == p) return;
            rx = std::abs(rx);
            ry = std::abs(ry);
            // Without a radius in one direction the arc degenerates to a straight line. It also
            // keeps the divisions by rx and ry below from dividing by zero.
            if (rx == 0 || ry == 0) {
                LineTo(p);
                return;
            }
            const double phi = rotationDegrees * kPi / 180.0, cs = std::cos(phi), sn = std::sin(phi);
            const double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
            // Half the chord, turned into the frame of the ellipse's own axes; from here to cxp
            // and cyp all values are in that frame.
            const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
            const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
            // Radii too small to span the chord are enlarged just enough. From (0, 0) to (10, 0)
            // with both radii 1, lambda is 25, so the radii become 5 and the centre falls at (5,
            // 0).
            if (lambda > 1) {
                const double s = std::sqrt(lambda);
                rx *= s;
                ry *= s;
            }
            const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
            const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
            // After enlarging, num should be zero but rounding can leave it slightly negative; the
            // max keeps the square root real.
            double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
            // Two ellipses pass through both end points; the sign picks the centre that matches
            // the pair of flags.
            if (largeArc == sweep) coef = -coef;
            const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
            const double cx = cs * cxp - sn * cyp + (p0.x + p.x) / 2, cy = sn * cxp + cs * cyp + (p0.y + p.y) / 2;
            auto angle = [](double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); };
            const double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
            double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
            // atan2 gives the turn between -pi and pi, so a full turn is added or removed when its
            // sign contradicts the sweep flag. This is how arcs longer than half a turn arise.
            if (!sweep && delta > 0) delta -= 2 * kPi;
            if (sweep && delta < 0) delta += 2 * kPi;
            // The small subtraction absorbs rounding, so a quarter turn that comes out a hair
            // above pi / 2 stays one piece instead of two. A half turn gives two pieces.
            const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
            const double step = delta / pieces;
            // Length of the control arms relative to the derivative. For a quarter turn it is 4/3
            // * tan(22.5 degrees), about 0.5523, matching kKappa. The sign follows the step, so
            // arcs in the other direction need no special case.
            const double k = 4.0 / 3.0 * std::tan(step / 4);
            auto point = [&](double t) {
                return glm::dvec2{cx + rx * std::cos(t) * cs - ry * std::sin(t) * sn, cy + rx * std::cos(t) * sn + ry * std::sin(t) * cs};
            };
            auto derivative = [&](double t) {
                return glm::dvec2{-rx * std::sin(t) * cs - ry * std::cos(t) * sn, -rx * std::sin(t) * sn + ry * std::cos(t) * cs};
            };
            double t = theta1;
            for (int i = 0; i < pieces; ++i) {
                const double t2 = t + step;
                // The last piece ends on p itself rather than on the computed point, so rounding
                // leaves no gap before the next segment.
                const glm::dvec2 a = point(t), b = i + 1 == pieces ? p : point(t2);
                CubicTo(a + k * derivative(t), b - k * derivative(t2), b);
                t = t2;
            }
        }
        // A closed ellipse from its centre, clockwise on screen.
        void Ellipse(double cx, double cy, double rx, double ry) {
            const double kx = rx * kKappa, ky = ry * kKappa;
            MoveTo({cx + rx, cy});
            CubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
            CubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
            CubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
            CubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
            Close();
        }
    };

    bool PathData(std::string_view d, Builder& b) {
        Scanner scan(d);
        // Stays set between rounds, so further number groups repeat the command: "L 1 1 2 2" draws
        // two lines.
        char command = 0;
        glm::dvec2 lastControl{0.0};  // of the previous C/S (cubic) or Q/T (quadratic)
        char lastKind = 0;            // 'C' or 'Q' when the previous command set lastControl
        auto bad = [&]() { return Fail("bad path data at offset " + std::to_string(scan.Position()) + " of d=\"" +
                                       std::string(d.substr(0, 64)) + (d.size() > 64 ? "...\"" : "\"")); };
        while (!scan.AtEnd()) {
            const char ch = scan.Peek();
            // The letters e and E belong to number exponents and are no commands; they fall
            // through to the error below.
            if (std::isalpha(static_cast<unsigned char>(ch)) && ch != 'e' && ch != 'E') {
                command = ch;
                scan.Advance();
            } else if (command == 0 || command == 'z' || command == 'Z' || !scan.NumberAhead()) {
                return bad();  // numbers before any command, or after a close
            }
            // A path has to open with a move. This also guarantees that the Builder has a subpath
            // before anything is drawn or closed.
            if (command != 'M' && command != 'm' && b.subpaths.empty()) return bad();
            const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
            // Taken once before the command runs, so all points of a relative curve are measured
            // from its starting point and not from one another.
            const glm::dvec2 origin = relative ? b.current : glm::dvec2{0.0};
            double v[7];
            auto numbers = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    if (i > 0) scan.SkipSeparator();
                    if (!scan.Number(v[i])) return false;
                }
                // Eats the separator after the group too, so a comma may stand between repeated
                // groups.
                scan.SkipSeparator();
                return true;
            };
            char kind = 0;
            switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M':
                if (!numbers(2)) return bad();
                b.MoveTo(origin + glm::dvec2{v[0], v[1]});
                // Keeps the case of the move: "m 5 5 1 0" continues with relative lines and ends
                // at (6, 5).
                command = relative ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                if (!numbers(2)) return bad();
                b.LineTo(origin + glm::dvec2{v[0], v[1]});
                break;
            case 'H':
                if (!numbers(1)) return bad();
                b.LineTo({(relative ? b.current.x : 0) + v[0], b.current.y});
                break;
            case 'V':
                if (!numbers(1)) return bad();
                b.LineTo({b.current.x, (relative ? b.current.y : 0) + v[0]});
                break;
            case 'C':
                if (!numbers(6)) return bad();
                lastControl = origin + glm::dvec2{v[2], v[3]};
                b.CubicTo(origin + glm::dvec2{v[0], v[1]}, lastControl, origin + glm::dvec2{v[4], v[5]});
                kind = 'C';
                break;
            case 'S': {
                if (!numbers(4)) return bad();
                // Mirrors the previous second control point through the current point for a smooth
                // join: at (10, 0) with the last control at (8, 4) the new one is (12, -4). After
                // any command other than C or S the current point itself is used.
                const glm::dvec2 c1 = lastKind == 'C' ? 2.0 * b.current - lastControl : b.current;
                lastControl = origin + glm::dvec2{v[0], v[1]};
                b.CubicTo(c1, lastControl, origin + glm::dvec2{v[2], v[3]});
                kind = 'C';
                break;
            }
            case 'Q': {
                if (!numbers(4)) return bad();
                const glm::dvec2 q = origin + glm::dvec2{v[0], v[1]}, p = origin + glm::dvec2{v[2], v[3]};
                // Rewrites the quadratic as an exact cubic, each control point two thirds of the
                // way from an end to q. From (0, 0) with q = (3, 3) to (6, 0) the controls are (2,
                // 2) and (4, 2).
                b.CubicTo(b.current + 2.0 / 3.0 * (q - b.current), p + 2.0 / 3.0 * (q - p), p);
                lastControl = q;
                kind = 'Q';
                break;
            }
            case 'T': {
                if (!numbers(2)) return bad();
                const glm::dvec2 q = lastKind == 'Q' ? 2.0 * b.current - lastControl : b.current;
                const glm::dvec2 p = origin + glm::dvec2{v[0], v[1]};
                b.CubicTo(b.current + 2.0 / 3.0 * (q - b.current), p + 2.0 / 3.0 * (q - p), p);
                // Stores the quadratic control point, not the cubic ones, so a chain of T commands
                // keeps reflecting the right point.
                lastControl = q;
                kind = 'Q';
                break;
            }
            // Cannot use the numbers helper, since the two flags may be written without a
            // separator: "0110 10" holds the flags 0 and 1 and the point (10, 10).
            case 'A': {
                bool large = false, sweep = false;
                for (int i = 0; i < 3; ++i) {
                    if (i > 0) scan.SkipSeparator();
                    if (!scan.Number(v[i])) return bad();
                }
                scan.SkipSeparator();
                if (!scan.Flag(large)) return bad();
                scan.SkipSeparator();
                if (!scan.Flag(sweep)) return bad();
                scan.SkipSeparator();
                if (!scan.Number(v[3])) return bad();
                scan.SkipSeparator();
                if (!scan.Number(v[4])) return bad();
                scan.SkipSeparator();
                b.ArcTo(v[0], v[1], v[2], large, sweep, origin + glm::dvec2{v[3], v[4]});
                break;
            }
            case 'Z':
                b.Close();
                scan.SkipSeparator();
                break;
            default:
                return bad();
            }
            // Every command overwrites this, so a control point is reflected only by the command
            // directly after it; kind is still 0 for moves, lines, arcs and closes.
            lastKind = kind;
            if (b.segments > SvgLimits::kMaxPathSegments)
                return Fail("a path of more than " + std::to_string(SvgLimits::kMaxPathSegments) + " segments");
        }
        return true;
    }

    bool Numbers(const pugi::xml_node& node, const char* attribute, std::vector<double>& out) {
        Scanner scan(node.attribute(attribute).value());
        while (!scan.AtEnd()) {
            double value = 0;
            if (!scan.Number(value)) return Fail(std::string("bad ") + attribute + " list");
            out.push_back(value);
            // Compared with twice the limit, as each point takes two numbers. It is tested while
            // reading, so the list cannot grow far before it is refused.
            if (out.size() > 2 * SvgLimits::kMaxPathSegments)
                return Fail(std::string("a ") + attribute + " list of more than " + std::to_string(SvgLimits::kMaxPathSegments) + " points");
            scan.SkipSeparator();
        }
        if (out.size() % 2 != 0) return Fail(std::string("an odd number of coordinates in ") + attribute);
        return true;
    }

    bool Shape(const pugi::xml_node& node, std::string_view name, const Affine& transform, const Style& style) {
        // A fresh Builder per shape, working in the element's own units; the transform is applied
        // only once the outline is complete.
        Builder b;
        bool fillable = true;
        if (name == "path") {
            if (!PathData(node.attribute("d").value(), b)) return false;
        } else if (name == "rect") {
            double x, y, w, h, rx, ry;
            if (!LengthAttribute(node, "x", x) || !LengthAttribute(node, "y", y) || !LengthAttribute(node, "width", w) ||
                !LengthAttribute(node, "height", h) || !LengthAttribute(node, "rx", rx, -1) || !LengthAttribute(node, "ry", ry, -1))
                return false;
            if (w > 0 && h > 0) {
                // A radius that was not given takes the other's value: rx="5" alone rounds both
                // ways by 5. With neither given both stay at -1 and the clamp makes them 0, which
                // selects the square corners.
                if (rx < 0) rx = ry;
                if (ry < 0) ry = rx;
                // Held to half the side so that opposite corners cannot overlap: a radius of 8 on
                // a side of 10 becomes 5.
                rx = std::clamp(rx, 0.0, w / 2);
                ry = std::clamp(ry, 0.0, h / 2);
                if (rx == 0 || ry == 0) {
                    b.MoveTo({x, y});
                    b.LineTo({x + w, y});
                    b.LineTo({x + w, y + h});
                    b.LineTo({x, y + h});
                    b.Close();
                } else {
                    // Starts after the top left corner and runs clockwise on screen, like Ellipse;
                    // each corner is a quarter arc with the sweep flag set.
                    b.MoveTo({x + rx, y});
                    b.LineTo({x + w - rx, y});
                    b.ArcTo(rx, ry, 0, false, true, {x + w, y + ry});
                    b.LineTo({x + w, y + h - ry});
                    b.ArcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
                    b.LineTo({x + rx, y + h});
                    b.ArcTo(rx, ry, 0, false, true, {x, y + h - ry});
                    b.LineTo({x, y + ry});
                    b.ArcTo(rx, ry, 0, false, true, {x + rx, y});
                    b.Close();
                }
            }
        } else if (name == "circle" || name == "ellipse") {
            double cx, cy, rx, ry;
            if (!LengthAttribute(node, "cx", cx) || !LengthAttribute(node, "cy", cy)) return false;
            if (name == "circle") {
                if (!LengthAttribute(node, "r", rx)) return false;
                ry = rx;
            } else if (!LengthAttribute(node, "rx", rx) || !LengthAttribute(node, "ry", ry)) {
                return false;
            }
            // A zero or negative radius draws nothing; the node is still added, without subpaths.
            if (rx > 0 && ry > 0) b.Ellipse(cx, cy, rx, ry);
        } else if (name == "polygon" || name == "polyline") {
            std::vector<double> v;
            if (!Numbers(node, "points", v)) return false;
            // Numbers has already refused odd lists, so the pairs come out even.
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
                if (i == 0) b.MoveTo({v[0], v[1]});
                else b.LineTo({v[i], v[i + 1]});
            }
            // An empty point list leaves no subpath, and Close needs one.
            if (name == "polygon" && !b.subpaths.empty()) b.Close();
        } else if (name == "line") {
            double x1, y1, x2, y2;
            if (!LengthAttribute(node, "x1", x1) || !LengthAttribute(node, "y1", y1) || !LengthAttribute(node, "x2", x2) ||
                !LengthAttribute(node, "y2", y2))
                return false;
            b.MoveTo({x1, y1});
            b.LineTo({x2, y2});
            fillable = false;
        }
        // Adds up over all shapes of the document, so many small paths are bounded as well as one
        // large path.
        m_segments += b.segments;
        if (m_segments > SvgLimits::kMaxSceneSegments)
            return Fail("more than " + std::to_string(SvgLimits::kMaxSceneSegments) + " path segments");

        SvgNode out;
        out.element = std::string(name);
        out.fillable = fillable;
        out.fill = style.fill;
        out.fillRule = style.fillRule;
        out.stroke = style.stroke;
        // One factor for the whole stroke, so under an uneven scale the width is an average and
        // not a different one per direction. The transform includes the division by pixelsPerUnit,
        // which puts the width in the same units as the points.
        out.strokeWidth = style.strokeWidth * transform.Scale();
        out.lineJoin = style.lineJoin;
        out.lineCap = style.lineCap;
        out.miterLimit = style.miterLimit;
        // Overwrites the point with its transformed value, so it must run exactly once per point.
        // It returns false for results that are not finite or lie beyond the limit.
        auto place = [&](glm::dvec2& p) {
            p = transform.Apply(p);
            return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= SvgLimits::kMaxCoordinate &&
                   std::abs(p.y) <= SvgLimits::kMaxCoordinate;
        };
        for (SvgSubpath& subpath : b.subpaths) {
            bool ok = place(subpath.start);
            for (SvgSegment& s : subpath.segments) ok = place(s.c1) && place(s.c2) && place(s.end) && ok;
            if (!ok) return Fail("a coordinate of <" + out.element + "> lies beyond " + std::to_string(static_cast<long>(SvgLimits::kMaxCoordinate)));
        }
        if (!std::isfinite(out.strokeWidth) || out.strokeWidth > SvgLimits::kMaxCoordinate) return Fail("a stroke too wide");
        // Moved only after all checks have passed; a shape that fails never reaches the scene.
        out.subpaths = std::move(b.subpaths);
        m_scene.nodes.push_back(std::move(out));
        return true;
    }

    // A reference, so the settings must outlive the Reader. ParseSvg meets this by using a
    // temporary within one statement.
    const SvgImportSettings& m_settings;
    SvgScene m_scene;
    Affine m_rootTransform;
    Failure m_failure;
    std::size_t m_elements = 0;
    std::size_t m_segments = 0;
    std::set<std::string> m_skipped;
    std::set<std::string> m_warned;
};

}  // namespace

std::optional<SvgScene> ParseSvg(std::string_view text, const SvgImportSettings& settings, std::string* error) {
    // Turns exceptions from inside the reader, a failed allocation for instance, into the same
    // logged error and empty result that a bad document gives.
    try {
        return Reader(settings).Read(text, error);
    } catch (const std::exception& e) {
        const std::string line = std::string("SVG: ") + e.what();
        Log::Error(line);
        if (error) *error = line;
        return std::nullopt;
    }
}

std::optional<std::vector<TessellatedShapePtr>> ImportSvg(std::string_view text, const SvgImportSettings& settings,
                                                          const SvgTessellationOptions& options, std::string* error) {
    std::optional<SvgScene> scene = ParseSvg(text, settings, error);
    // ParseSvg has already logged the reason and filled error, so nothing is added here.
    if (!scene) return std::nullopt;
    return TessellateSvg(*scene, options, error);
}

}  // namespace engine::codec
