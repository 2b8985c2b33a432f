/*
 * Resolves font names to chains of font files and opens their faces on demand. Load looks the name
 * up in the process-wide registry and builds a Font from Chain; the Font opens a face through
 * FontFace::Open only when a character or a line metric needs it. The registry holds fonts and
 * faces by weak pointer, so they are shared while in use and freed with their last user. FaceFor
 * remembers which face draws each character, and the metrics come from the first face that opens.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <map>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/log/Log.h"

namespace engine::ui {
namespace {

// Started once, on first use. A failure is remembered as null, so it is logged once and every
// later FontFace::Open that needs a new face returns nothing.
FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("Font: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return library;
}

const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuSansCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
const char* kRobotoCondensed = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf";
const char* kRobotoCondensedHinted = "/usr/share/fonts/truetype/roboto/hinted/RobotoCondensed-Regular.ttf";
const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// A .ttc file is a collection of several faces, and this index picks one of them.
constexpr int kNotoCjkSimplifiedChinese = 2;

// The order matters: a character that both files have is drawn by the first.
std::vector<FontSource> Fallbacks() {
    return {FontSource{kNotoCjk, kNotoCjkSimplifiedChinese}, FontSource{kDejaVuSans, 0}};
}

// The std::less<> comparators let a string_view be looked up without building a string. The weak
// pointers in loaded and faces may have expired, so every lookup has to lock them and be ready to
// create the object again.
struct Registry {
    std::map<std::string, std::vector<FontSource>, std::less<>> names;
    std::map<std::string, std::weak_ptr<Font>, std::less<>> loaded;
    std::set<std::string, std::less<>> warned;
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;

    Registry() {
        names["Default"] = {FontSource{kDejaVuSans, 0}};
        names["RobotoCondensed-Regular"] = {FontSource{kRobotoCondensed, 0}, FontSource{kRobotoCondensedHinted, 0},
                                            FontSource{kDejaVuSansCondensed, 0}};
        names["MyriadPro-Regular-dynamic"] = {FontSource{kDejaVuSans, 0}};
    }
};

Registry& Fonts() {
    static Registry registry;
    return registry;
}

// The first candidate file that exists, then the fallbacks not already named.
std::vector<FontSource> Chain(const std::vector<FontSource>& candidates) {
    // Fallbacks are added without checking that they exist; one that is absent fails later in
    // FaceAt. For "Default" the chain is DejaVu Sans then Noto CJK, since DejaVu Sans is already
    // present. If no candidate exists, the chain is the fallbacks alone, and the first of them to
    // open becomes the primary face.
    std::vector<FontSource> chain;
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c.path, ec)) {
            chain.push_back(c);
            break;
        }
    }
    for (const auto& f : Fallbacks()) {
        bool present = false;
        for (const auto& c : chain) present = present || (c.path == f.path && c.faceIndex == f.faceIndex);
        if (!present) chain.push_back(f);
    }
    return chain;
}

}  // namespace

// ---- FontFace ----

FontFace::~FontFace() {
    // The HarfBuzz font and the FreeType face were opened separately from the same file, so each
    // is freed on its own.
    if (m_hbFont) hb_font_destroy(m_hbFont);
    if (m_ftFace) FT_Done_Face(static_cast<FT_Face>(m_ftFace));
}

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, int faceIndex) {
    auto& faces = Fonts().faces;
    const auto key = std::make_pair(path, faceIndex);
    if (auto it = faces.find(key); it != faces.end()) {
        // An expired entry falls through, and the face opened below replaces it under the same
        // key.
        if (auto existing = it->second.lock()) return existing;
    }
    FT_Library library = FreeType();
    if (!library) return nullptr;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &ftFace) != 0 || !ftFace) {
        Log::Error("Font: cannot open face " + std::to_string(faceIndex) + " of \"" + path + "\"");
        return nullptr;
    }
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face.
    // The local references can therefore be dropped at once, and destroying m_hbFont later frees
    // all three.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    hb_font_t* hbFont = hb_font_create(hbFace);
    const unsigned upem = hb_face_get_upem(hbFace);
    hb_face_destroy(hbFace);
    // The metrics divide by this value, so zero is refused. No FontFace owns the handles yet, so
    // they are freed by hand.
    if (upem == 0) {
        hb_font_destroy(hbFont);
        FT_Done_Face(ftFace);
        Log::Error("Font: \"" + path + "\" has no usable face");
        return nullptr;
    }
    // With the scale equal to the units per em, HarfBuzz reports positions in font units, the same
    // units as the FreeType values used as a fallback below.
    hb_font_set_scale(hbFont, static_cast<int>(upem), static_cast<int>(upem));
    static std::uint64_t nextSerial = 0;
    // The constructor is private, so std::make_shared cannot call it.
    auto face = std::shared_ptr<FontFace>(new FontFace());
    face->m_serial = ++nextSerial;
    face->m_path = path;
    face->m_index = faceIndex;
    face->m_ftFace = ftFace;
    face->m_hbFont = hbFont;
    face->m_unitsPerEm = static_cast<float>(upem);
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        face->m_ascender = static_cast<float>(value);
    else
        face->m_ascender = static_cast<float>(ftFace->ascender);
    // Font files give the descender as a negative number below the baseline. The sign is turned so
    // that LineHeight can add it: -200 is stored as 200.
    if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        face->m_descender = static_cast<float>(-value);
    else
        face->m_descender = static_cast<float>(-ftFace->descender);
    if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &value))
        face->m_lineGap = static_cast<float>(value);
    faces[key] = face;
    return face;
}

std::uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(m_hbFont, static_cast<hb_codepoint_t>(codepoint), &glyph)) return 0;
    return glyph;
}

// The size is in 1/64 pixel, so 16 pixels is 1024; at 72 dpi a point equals a pixel. Changes the
// FreeType face's current size and glyph slot, so two calls on one face must not overlap.
bool FontFace::Rasterize(std::uint32_t glyph, int size26_6, Bitmap& out) {
    auto face = static_cast<FT_Face>(m_ftFace);
    if (!face || size26_6 <= 0) return false;
    // The size is set again only when it differs from the last one that succeeded.
    if (size26_6 != m_currentSize) {
        if (FT_Set_Char_Size(face, 0, size26_6, 72, 72) != 0) return false;
        m_currentSize = size26_6;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Monochrome or colour bitmaps are not used by the fonts we ship.
        return out.width == 0 || out.height == 0;
    }
    // Rows are copied one at a time because FreeType's pitch, the step between rows, can be larger
    // than the width, while coverage is packed without gaps.
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

// ---- Font ----

Font::Font(std::string name, std::vector<FontSource> sources) : Object(std::move(name)), m_sources(std::move(sources)) {
    m_faces.resize(m_sources.size());
    m_tried.assign(m_sources.size(), false);
}

void Font::Register(std::string name, std::vector<FontSource> candidates) {
    auto& registry = Fonts();
    // Drops the cached font so that the next Load builds one from the new candidates. Labels that
    // already hold the old font keep it.
    registry.loaded.erase(name);
    registry.names[std::move(name)] = std::move(candidates);
}

bool Font::Exists(std::string_view name) { return Fonts().names.find(name) != Fonts().names.end(); }

std::shared_ptr<Font> Font::Load(std::string_view name) {
    auto& registry = Fonts();
    if (auto it = registry.loaded.find(name); it != registry.loaded.end()) {
        if (auto font = it->second.lock()) return font;
    }
    auto entry = registry.names.find(name);
    if (entry == registry.names.end()) {
        // insert reports whether the name is new, which limits the warning to the first request
        // for it.
        if (registry.warned.insert(std::string(name)).second)
            Log::Warning("Font: no font named \"" + std::string(name) + "\", using the default font");
        return Default();
    }
    auto font = std::shared_ptr<Font>(new Font(std::string(name), Chain(entry->second)));
    registry.loaded[std::string(name)] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Held for the process: most labels use it.
    static std::shared_ptr<Font> font = Load("Default");
    return font;
}

FontFace* Font::FaceAt(std::size_t index) {
    if (index >= m_sources.size()) return nullptr;
    // Marked before opening, so a file that fails is tried and logged once per font, not for every
    // character.
    if (!m_tried[index]) {
        m_tried[index] = true;
        m_faces[index] = FontFace::Open(m_sources[index].path, m_sources[index].faceIndex);
    }
    return m_faces[index].get();
}

FontFace* Font::Primary() {
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        if (FontFace* face = FaceAt(i)) return face;
    }
    return nullptr;
}

bool Font::IsEmpty() { return Primary() == nullptr; }

FontFace* Font::FaceFor(char32_t codepoint) {
    auto it = m_faceOf.find(codepoint);
    if (it == m_faceOf.end()) {
        // Faces are tried in chain order and the search stops at the first hit, so a later
        // fallback is not opened until a character needs it. A miss is stored as -1, which saves
        // searching the whole chain again.
        int found = -1;
        for (std::size_t i = 0; i < m_sources.size() && found < 0; ++i) {
            if (FontFace* face = FaceAt(i); face && face->GlyphIndex(codepoint) != 0) found = static_cast<int>(i);
        }
        it = m_faceOf.emplace(codepoint, found).first;
    }
    if (it->second < 0) return Primary();
    return FaceAt(static_cast<std::size_t>(it->second));
}

// FaceFor returns the primary face even when nothing has the character, so the glyph index must be
// checked again.
bool Font::HasCharacter(char32_t codepoint) {
    FontFace* face = FaceFor(codepoint);
    return face && face->GlyphIndex(codepoint) != 0;
}

float Font::LineHeight(float size) {
    FontFace* face = Primary();
    if (!face) return size * 1.2f;
    // Converts font units to the asked size. With ascender 1900, descender 500, no gap and 2000
    // units per em, size 20 gives 2400 * 20 / 2000 = 24.
    return (face->Ascender() + face->Descender() + face->LineGap()) * size / face->UnitsPerEm();
}

float Font::Ascent(float size) {
    FontFace* face = Primary();
    if (!face) return size;
    return face->Ascender() * size / face->UnitsPerEm();
}

}  // namespace engine::ui
