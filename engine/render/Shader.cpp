/*
 * Turns shader text into Shader objects and, from those, into the GLSL ES source of both stages.
 * Parse reads header directives line by line and keeps the two stage bodies as raw text; it also
 * decides where each per-object value sits in a packed array of 32-bit words. PackInstanceValue
 * writes that array and VertexSource generates the code that reads it, so the two have to agree on
 * the layout. Shaders come from the files of one folder, scanned on first use, or from text given
 * to Register, and a registry keeps them all while the program runs.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxShaderFileBytes = 256 * 1024;
constexpr int kMaxShaderFiles = 512;

// The maps point into the owning list. A new folder scan clears fromFiles but not fromText, so
// shaders registered from text outlive a change of folder, and pointers to replaced ones stay
// good.
struct Registry {
    std::vector<std::unique_ptr<Shader>> all;  // never shrinks: materials keep pointers
    std::map<std::string, Shader*, std::less<>> fromText;
    std::map<std::string, Shader*, std::less<>> fromFiles;
    fs::path scannedFolder;
    bool scanned = false;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// An id is the index of its name in names, so both containers grow together and no entry is
// removed; the ids hold across all shaders.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& GetPropertyNames() {
    static PropertyNames names;
    return names;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names are pasted into the generated GLSL as they are. Double underscores and "gl_" are reserved
// by the language, and "tk_" begins the names the generator adds itself.
bool ValidIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    if (name.find("__") != std::string_view::npos) return false;
    if (name.rfind("gl_", 0) == 0 || name.rfind("tk_", 0) == 0) return false;
    return true;
}

// The whole text has to be the number: "1.5x" uses 3 of its 4 characters and fails. The value may
// already be overwritten then, so it counts only when the result is true. Text that is no number
// makes stof throw and ends in false too.
bool ParseFloat(const std::string& text, float& value) {
    try {
        std::size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Takes a name, a name with an offset, or a number. "Transparent+10" splits at the sign into the
// base "transparent" and the offset 10. "2500" has no sign and no named base, so the whole text is
// parsed as a number. Fractions are cut off, and a result outside 0 to 5000 is refused, also when
// an offset leads there.
bool ParseQueue(const std::string& text, int& queue) {
    static const std::map<std::string, int> named = {{"background", RenderQueue::kBackground},
                                                     {"geometry", RenderQueue::kGeometry},
                                                     {"alphatest", RenderQueue::kAlphaTest},
                                                     {"transparent", RenderQueue::kTransparent},
                                                     {"overlay", RenderQueue::kOverlay}};
    const std::string t = Lower(text);
    std::size_t sign = t.find_first_of("+-");
    const std::string base = t.substr(0, sign);
    int offset = 0;
    if (sign != std::string::npos) {
        float f = 0;
        if (!ParseFloat(t.substr(sign), f)) return false;
        offset = static_cast<int>(f);
    }
    auto it = named.find(base);
    if (it != named.end()) {
        queue = it->second + offset;
    } else {
        float f = 0;
        if (!ParseFloat(t, f)) return false;
        queue = static_cast<int>(f);
    }
    return queue >= 0 && queue <= 5000;
}

const char* GlslType(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float: return "float";
        case ShaderPropertyType::Int: return "int";
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector: return "vec4";
        case ShaderPropertyType::Texture: return "sampler2D";
    }
    return "float";
}

// 32-bit words an instanced property takes in the packed per-object values.
int PackedWords(const ShaderProperty& p) {
    // An atlas texture counts as four words because what travels per object is its scale and
    // offset, not the texture.
    if (p.atlas || p.type == ShaderPropertyType::Vector || p.type == ShaderPropertyType::Color) return 4;
    return 1;
}

}  // namespace

struct ShaderParser {
    static std::unique_ptr<Shader> Parse(std::string_view source, std::string_view origin, std::string& error);
};

// Returns null with the error set when the text is wrong; the half-filled shader is freed with its
// pointer. A setting given twice keeps the later value, while property names have to differ.
std::unique_ptr<Shader> ShaderParser::Parse(std::string_view source, std::string_view origin, std::string& error) {
    std::unique_ptr<Shader> shader(new Shader());
    shader->m_origin = std::string(origin);
    enum class Section { Header, Vertex, Fragment } section = Section::Header;
    std::set<std::string> names;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The bound includes the size, so a last line without a line break is still read; pos then
    // becomes size + 1 and the loop stops.
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view rawLine = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const std::string line = Trim(rawLine);
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return nullptr;
        };
        // Stage marks are looked for before the section is, so a second #vertex inside a body is
        // an error, not GLSL text.
        if (line == "#vertex") {
            if (section != Section::Header) return fail("#vertex must come once, before #fragment");
            section = Section::Vertex;
            shader->m_vertexLine = lineNumber + 1;
            continue;
        }
        if (line == "#fragment") {
            if (section != Section::Vertex) return fail("#fragment must follow #vertex");
            section = Section::Fragment;
            shader->m_fragmentLine = lineNumber + 1;
            continue;
        }
        if (section == Section::Vertex) {
            // The raw line is kept with exactly one break per source line, or the numbers set by
            // #line would drift.
            shader->m_vertexBody.append(rawLine).append("\n");
            continue;
        }
        if (section == Section::Fragment) {
            shader->m_fragmentBody.append(rawLine).append("\n");
            continue;
        }
        // In the header only a whole line can be a comment: one behind a directive counts as
        // further words, so "#cull off // both" fails.
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line[0] != '#') return fail("expected a directive, found '" + line + "'");
        const std::vector<std::string> words = Words(line);
        const std::string directive = words[0];
        if (directive == "#shader") {
            const std::size_t open = line.find('"');
            const std::size_t close = line.rfind('"');
            if (open == std::string::npos || close <= open + 1) return fail("#shader needs a quoted name");
            shader->m_name = line.substr(open + 1, close - open - 1);
        } else if (directive == "#queue") {
            if (words.size() != 2 || !ParseQueue(words[1], shader->m_queue)) return fail("bad #queue");
        } else if (directive == "#blend") {
            static const std::map<std::string, BlendMode> modes = {{"off", BlendMode::Off},
                                                                   {"alpha", BlendMode::Alpha},
                                                                   {"premultiplied", BlendMode::Premultiplied},
                                                                   {"additive", BlendMode::Additive},
                                                                   {"multiply", BlendMode::Multiply}};
            auto it = words.size() == 2 ? modes.find(Lower(words[1])) : modes.end();
            if (it == modes.end()) return fail("bad #blend");
            shader->m_state.blend = it->second;
        } else if (directive == "#zwrite") {
            const std::string v = words.size() == 2 ? Lower(words[1]) : "";
            if (v != "on" && v != "off") return fail("bad #zwrite");
            shader->m_state.zWrite = v == "on";
        } else if (directive == "#ztest") {
            static const std::map<std::string, CompareFunction> tests = {
                {"never", CompareFunction::Never},       {"less", CompareFunction::Less},
                {"equal", CompareFunction::Equal},       {"lequal", CompareFunction::LEqual},
                {"greater", CompareFunction::Greater},   {"notequal", CompareFunction::NotEqual},
                {"gequal", CompareFunction::GEqual},     {"always", CompareFunction::Always}};
            auto it = words.size() == 2 ? tests.find(Lower(words[1])) : tests.end();
            if (it == tests.end()) return fail("bad #ztest");
            shader->m_state.zTest = it->second;
        } else if (directive == "#cull") {
            static const std::map<std::string, CullMode> culls = {
                {"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}};
            auto it = words.size() == 2 ? culls.find(Lower(words[1])) : culls.end();
            if (it == culls.end()) return fail("bad #cull");
            shader->m_state.cull = it->second;
        } else if (directive == "#property") {
            if (words.size() < 3) return fail("#property needs a type and a name");
            static const std::map<std::string, ShaderPropertyType> types = {
                {"float", ShaderPropertyType::Float},   {"int", ShaderPropertyType::Int},
                {"color", ShaderPropertyType::Color},   {"vector", ShaderPropertyType::Vector},
                {"texture", ShaderPropertyType::Texture}};
            auto type = types.find(Lower(words[1]));
            if (type == types.end()) return fail("unknown property type '" + words[1] + "'");
            ShaderProperty p;
            p.type = type->second;
            p.name = words[2];
            if (!ValidIdentifier(p.name)) return fail("bad property name '" + p.name + "'");
            if (!names.insert(p.name).second) return fail("property '" + p.name + "' declared twice");
            std::vector<std::string> rest(words.begin() + 3, words.end());
            // The flag is taken off before the defaults are counted: "#property color tint 1 0 0 1
            // instanced" has five words after the name, and four values remain.
            if (!rest.empty() && Lower(rest.back()) == "instanced") {
                if (p.type == ShaderPropertyType::Texture) return fail("a texture cannot be instanced");
                p.instanced = true;
                rest.pop_back();
            } else if (!rest.empty() && Lower(rest.back()) == "atlas") {
                if (p.type != ShaderPropertyType::Texture) return fail("only a texture can be an atlas");
                p.atlas = true;
                shader->m_hasAtlasTexture = true;
                rest.pop_back();
            }
            if (p.type == ShaderPropertyType::Texture) {
                if (rest.size() > 1) return fail("a texture takes one default name");
                if (!rest.empty()) {
                    p.defaultTexture = Lower(rest[0]);
                    if (p.defaultTexture == "gray") p.defaultTexture = "grey";
                    if (p.defaultTexture != "white" && p.defaultTexture != "black" && p.defaultTexture != "grey" &&
                        p.defaultTexture != "clear")
                        return fail("unknown default texture '" + rest[0] + "'");
                }
            } else {
                const std::size_t components =
                    (p.type == ShaderPropertyType::Float || p.type == ShaderPropertyType::Int) ? 1 : 4;
                // No values at all is allowed and leaves the default as ShaderProperty sets it; a
                // partial list, such as three for a colour, is not.
                if (!rest.empty() && rest.size() != components) return fail("property '" + p.name + "' needs " +
                                                                            std::to_string(components) + " values");
                for (std::size_t i = 0; i < rest.size(); ++i) {
                    if (!ParseFloat(rest[i], p.defaultValue[static_cast<int>(i)]))
                        return fail("bad value '" + rest[i] + "'");
                }
            }
            if (p.instanced || p.atlas) {
                // An atlas texture uses up one of these slots too. The slot follows the order of
                // declaration, while the word is given only after the whole text is read.
                if (shader->m_instancedCount >= Shader::kMaxInstancedProperties)
                    return fail("more than 8 instanced properties");
                p.instanceSlot = shader->m_instancedCount++;
            }
            p.id = Shader::PropertyToID(p.name);
            shader->m_properties.push_back(std::move(p));
        } else {
            return fail("unknown directive " + directive);
        }
    }
    if (shader->m_name.empty()) {
        error = "no #shader name";
        return nullptr;
    }
    // #fragment is accepted only after #vertex, so ending in this section proves that both were
    // there.
    if (section != Section::Fragment) {
        error = "needs a #vertex and a #fragment stage";
        return nullptr;
    }
    // Four-word values first, so that none straddles two attributes.
    for (const int width : {4, 1}) {
        for (ShaderProperty& p : shader->m_properties) {
            if (!p.instanced && !p.atlas) continue;
            const int words = PackedWords(p);
            if (words != width) continue;
            // For float a, color b, float c the first pass puts b at word 0, the second a at 4 and
            // c at 5, six words in all. In order of declaration b would start at word 1 and reach
            // into a second attribute.
            p.instanceWord = shader->m_instanceWords;
            shader->m_instanceWords += words;
        }
    }
    return shader;
}

namespace {

Shader* Adopt(std::unique_ptr<Shader> shader) {
    Registry& r = GetRegistry();
    r.all.push_back(std::move(shader));
    return r.all.back().get();
}

void ScanFolderIfNeeded() {
    Registry& r = GetRegistry();
    const fs::path folder = Shader::Folder();
    if (r.scanned && folder == r.scannedFolder) return;
    // Set before the work, so a missing folder is reported once and not at each lookup.
    r.scanned = true;
    r.scannedFolder = folder;
    r.fromFiles.clear();
    r.reportedMissing.clear();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        Log::Warning("Shaders: no shader folder found (looked at '" + folder.string() + "')");
        return;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".shader" && it->is_regular_file(ec)) files.push_back(it->path());
        if (static_cast<int>(files.size()) >= kMaxShaderFiles) {
            Log::Warning("Shaders: more than " + std::to_string(kMaxShaderFiles) + " files in '" + folder.string() +
                         "'; the rest are ignored");
            break;
        }
    }
    // Directories list in no fixed order; sorting makes the same file win in each run when two
    // define one shader name.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto text = storage::ReadTextFile(file, kMaxShaderFileBytes);
        if (!text) {
            Log::Error("Shaders: cannot read '" + file.string() + "'");
            continue;
        }
        std::string error;
        auto shader = ShaderParser::Parse(*text, file.filename().string(), error);
        if (!shader) {
            Log::Error("Shaders: '" + file.filename().string() + "' " + error);
            continue;
        }
        // Copied before the move below, which leaves the pointer empty.
        const std::string name = shader->Name();
        if (r.fromFiles.count(name)) {
            Log::Error("Shaders: '" + name + "' is defined twice; '" + file.filename().string() + "' is ignored");
            continue;
        }
        r.fromFiles[name] = Adopt(std::move(shader));
    }
}

}  // namespace

fs::path Shader::Folder() {
    std::error_code ec;
    // The built-in folder comes first, then the source tree when the build names one. With neither
    // present the built-in path is returned all the same, so the warning can say where it looked.
    const fs::path builtin = storage::Paths::BuiltinFolder() / "shaders";
    if (fs::is_directory(builtin, ec)) return builtin;
#ifdef TESSELKA_SOURCE_ASSETS_DIR
    const fs::path source = fs::path(TESSELKA_SOURCE_ASSETS_DIR) / "shaders";
    if (fs::is_directory(source, ec)) return source;
#endif
    return builtin;
}

Shader* Shader::Find(std::string_view name) {
    ScanFolderIfNeeded();
    Registry& r = GetRegistry();
    // Registered text hides a file's shader of the same name. The result stays usable after its
    // map entry is replaced, since the registry keeps the shader itself.
    if (auto it = r.fromText.find(name); it != r.fromText.end()) return it->second;
    if (auto it = r.fromFiles.find(name); it != r.fromFiles.end()) return it->second;
    if (r.reportedMissing.insert(std::string(name)).second) {
        Log::Error("Shader not found: '" + std::string(name) + "'");
    }
    return nullptr;
}

Shader* Shader::Register(std::string_view source, std::string_view origin) {
    std::string error;
    auto shader = ShaderParser::Parse(source, origin, error);
    if (!shader) {
        Log::Error("Shaders: " + std::string(origin) + " " + error);
        return nullptr;
    }
    Registry& r = GetRegistry();
    const std::string name = shader->Name();
    Shader* adopted = Adopt(std::move(shader));
    r.fromText[name] = adopted;
    r.reportedMissing.erase(name);
    return adopted;
}

std::vector<std::string> Shader::Names() {
    ScanFolderIfNeeded();
    Registry& r = GetRegistry();
    std::set<std::string> names;
    for (const auto& [name, shader] : r.fromFiles) names.insert(name);
    for (const auto& [name, shader] : r.fromText) names.insert(name);
    return {names.begin(), names.end()};
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& p = GetPropertyNames();
    auto it = p.ids.find(std::string(name));
    if (it != p.ids.end()) return it->second;
    // Ids are dense from 0 in order of first use: asking for an unknown name adds it instead of
    // failing.
    const int id = static_cast<int>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    PropertyNames& p = GetPropertyNames();
    // An unknown id gives an empty name. A reference into the list lasts until PropertyToID adds a
    // name, which may move the strings.
    if (id < 0 || id >= static_cast<int>(p.names.size())) return empty;
    return p.names[static_cast<std::size_t>(id)];
}

bool Shader::IsSupported() const {
    // With no device there is nothing to build the program on, so the shader counts as supported.
    if (!detail::GlDevice::Active()) return true;
    return detail::GlDevice::PrepareProgram(*this);
}

const ShaderProperty* Shader::FindProperty(int id) const {
    const int index = PropertyIndex(id);
    return index >= 0 ? &m_properties[static_cast<std::size_t>(index)] : nullptr;
}

// Stores bits, not converted numbers, to match what VertexSource unpacks: a float 1.0 is written
// as its bit pattern and read with uintBitsToFloat, while an Int given as 2.7 is first cut to 2
// and read with int(). The array has to have room for all the shader's instance words; a property
// without a place among them is skipped.
void Shader::PackInstanceValue(const ShaderProperty& p, const glm::vec4& value, std::uint32_t* words) {
    if (p.instanceWord < 0) return;
    std::uint32_t* out = words + p.instanceWord;
    if (p.atlas || p.type == ShaderPropertyType::Vector || p.type == ShaderPropertyType::Color) {
        std::memcpy(out, &value, sizeof value);
    } else if (p.type == ShaderPropertyType::Int) {
        const int i = static_cast<int>(value.x);
        std::memcpy(out, &i, sizeof i);
    } else {
        std::memcpy(out, &value.x, sizeof value.x);
    }
}

int Shader::PropertyIndex(int id) const {
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Locations 0 to 3 are the vertex inputs; the matrix takes 4 to 7, one per column, and the packed
// values start at 8. The code that feeds the attributes has to use the same numbers.
constexpr int kInstanceMatrixLocation = 4;
constexpr int kInstancePropertyLocation = 8;

std::string CommonPrelude(const std::vector<ShaderProperty>& properties) {
    // GLSL ES wants #version on the first line of the source, so both stages start from this text
    // and append to it.
    std::string s =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "uniform mat4 tk_MatrixV;\n"
        "uniform mat4 tk_MatrixP;\n"
        "uniform mat4 tk_MatrixVP;\n"
        "uniform vec4 tk_Time;\n"
        "uniform vec4 tk_ScreenParams;\n"
        "vec2 tk_TransformTex(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }\n";
    for (const ShaderProperty& p : properties) {
        if (p.type == ShaderPropertyType::Texture) {
            s += "uniform sampler2D " + p.name + ";\n";
            // An atlas texture has no such uniform: this name becomes a macro for the per-object
            // value in both stages.
            if (!p.atlas) s += "uniform vec4 " + p.name + "_ST;\n";
            s += "uniform vec4 " + p.name + "_TexelSize;\n";
        } else if (!p.instanced) {
            s += std::string("uniform ") + GlslType(p.type) + " " + p.name + ";\n";
        }
    }
    return s;
}

}  // namespace

// The body reads its per-object properties by plain names that are macros for globals, and its
// main is renamed to tk_UserMain. The real main unpacks the values into those globals, passes them
// on to the fragment stage and then calls the renamed one, so the body finds them filled from its
// first statement.
std::string Shader::VertexSource() const {
    std::string s = CommonPrelude(m_properties);
    s += "layout(location = 0) in vec3 tk_Vertex;\n"
         "layout(location = 1) in vec2 tk_TexCoord;\n"
         "layout(location = 2) in vec4 tk_VertexColor;\n"
         "layout(location = 3) in vec3 tk_Normal;\n";
    for (int i = 0; i < 4; ++i) {
        s += "layout(location = " + std::to_string(kInstanceMatrixLocation + i) + ") in vec4 tk_InstanceMatrix" +
             std::to_string(i) + ";\n";
    }
    s += "#define tk_ObjectToWorld mat4(tk_InstanceMatrix0, tk_InstanceMatrix1, tk_InstanceMatrix2, "
         "tk_InstanceMatrix3)\n";
    for (int k = 0; k < InstanceAttributes(); ++k) {
        s += "layout(location = " + std::to_string(kInstancePropertyLocation + k) + ") in uvec4 tk_iPack" +
             std::to_string(k) + ";\n";
    }
    std::string copies;
    for (const ShaderProperty& p : m_properties) {
        if (!p.instanced && !p.atlas) continue;
        // An atlas texture's scale and offset travel per object: its
        // rectangle of the shared page.
        const std::string type = p.atlas ? "vec4" : GlslType(p.type);
        const std::string name = p.atlas ? p.name + "_ST" : p.name;
        // Word 5 is tk_iPack1.y: 5 / 4 picks the attribute and 5 % 4 the component. Four-word
        // values start at a multiple of 4, as Parse lays them out, so they take a whole attribute.
        const std::string pack = "tk_iPack" + std::to_string(p.instanceWord / 4);
        const std::string word = pack + "." + "xyzw"[p.instanceWord % 4];
        std::string unpacked;
        if (p.atlas || p.type == ShaderPropertyType::Vector || p.type == ShaderPropertyType::Color) {
            unpacked = "uintBitsToFloat(" + pack + ")";
        } else if (p.type == ShaderPropertyType::Int) {
            unpacked = "int(" + word + ")";
        } else {
            unpacked = "uintBitsToFloat(" + word + ")";
        }
        s += type + " tk_u" + name + ";\n";
        // flat hands the value over without interpolation, which GLSL ES demands for integers; it
        // is the same at all corners of an object anyway.
        s += "flat out " + type + " tk_v" + name + ";\n";
        s += "#define " + name + " tk_u" + name + "\n";
        copies += "    tk_u" + name + " = " + unpacked + ";\n";
        copies += "    tk_v" + name + " = tk_u" + name + ";\n";
    }
    s += "vec3 tk_ObjectToWorldPos(vec3 p) { return (tk_ObjectToWorld * vec4(p, 1.0)).xyz; }\n"
         "vec4 tk_ObjectToClipPos(vec3 p) { return tk_MatrixVP * (tk_ObjectToWorld * vec4(p, 1.0)); }\n"
         "vec3 tk_ObjectToWorldNormal(vec3 n) { return normalize(mat3(tk_ObjectToWorld) * n); }\n"
         "#define main tk_UserMain\n";
    // Has to stand directly before the body, since it numbers the line that follows it.
    s += "#line " + std::to_string(m_vertexLine) + "\n";
    s += m_vertexBody;
    s += "#undef main\n"
         "void main() {\n" +
         copies +
         "    tk_UserMain();\n"
         "}\n";
    return s;
}

// The same property names lead here to the values the vertex stage passed on, so no unpacking and
// no wrapped main are needed. The body has to declare its own output, as nothing here does.
std::string Shader::FragmentSource() const {
    std::string s = CommonPrelude(m_properties);
    for (const ShaderProperty& p : m_properties) {
        if (!p.instanced && !p.atlas) continue;
        const std::string type = p.atlas ? "vec4" : GlslType(p.type);
        const std::string name = p.atlas ? p.name + "_ST" : p.name;
        s += "flat in " + type + " tk_v" + name + ";\n";
        s += "#define " + name + " tk_v" + name + "\n";
    }
    s += "#line " + std::to_string(m_fragmentLine) + "\n";
    s += m_fragmentBody;
    return s;
}

}  // namespace engine
