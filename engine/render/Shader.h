#pragma once
// Shaders by name. Each shader is a GLSL ES 3.00 file in the built-in
// folder's "shaders" (or given as text): a header of directives, then the
// vertex and the fragment stage.
//
//   #shader "Unlit/Texture"
//   #queue geometry              background, geometry, alphatest, transparent,
//                                overlay, with an optional +N or -N; or a number
//   #blend off                   off, alpha, premultiplied, additive, multiply
//   #zwrite on                   on, off
//   #ztest lequal                less, lequal, equal, gequal, greater, notequal,
//                                always, never
//   #cull back                   back, front, off
//   #property texture _MainTex white          white, black, grey, clear
//   #property color _Color 1 1 1 1 instanced  float, int, color, vector
//   #vertex
//   void main() { gl_Position = tk_ObjectToClipPos(tk_Vertex); }
//   #fragment
//   out vec4 fragColor;
//   void main() { fragColor = _Color; }
//
// The engine writes the declarations: the version line, the properties (a
// texture also gets <name>_ST, scale in xy and offset in zw, and
// <name>_TexelSize), the vertex inputs tk_Vertex, tk_TexCoord,
// tk_VertexColor, tk_Normal, the matrices tk_ObjectToWorld, tk_MatrixV,
// tk_MatrixP, tk_MatrixVP, tk_Time (t / 20, t, 2t, 3t) and tk_ScreenParams
// (width, height, 1 + 1 / width, 1 + 1 / height), and the helpers
// tk_ObjectToClipPos, tk_ObjectToWorldPos, tk_ObjectToWorldNormal and
// tk_TransformTex. Every draw is instanced: properties marked "instanced"
// (at most 8) travel per object, so objects that differ only in them are
// drawn together; the others are uniforms shared by a batch. A texture
// marked "atlas" (counted among the 8) binds the atlas page of the
// object's texture (Texture2D::Region) or the texture itself, and its
// <name>_ST travels per object, mapping 0..1 into the texture's rectangle
// of the page; objects whose textures share a page draw together. Its
// <name>_TexelSize is the bound page's, and a renderer's texture override
// (a sprite's) does not apply to it.
//
// The per-object values after the matrix are packed into 32-bit words,
// read by the vertex stage as a few uvec4 attributes (llvmpipe fetches and
// converts every attribute of every vertex on the calling thread, so their
// number is what a large instanced draw pays for): a float or an int is one
// word, a colour, a vector and an atlas texture's scale and offset four
// words, all bit for bit (colours brighter than 1 keep their value; the
// shader reinterprets the words, it converts nothing). The widest come
// first, so none straddles two attributes.
//
//   #property texture _MainTex white atlas

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class ShaderPropertyType { Float, Int, Color, Vector, Texture };
enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply };
enum class CompareFunction { Never, Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
enum class CullMode { Back, Front, Off };

namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
// Queues above this one are transparent: drawn after the opaque ones, back to front.
inline constexpr int kGeometryLast = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

struct ShaderRenderState {
    BlendMode blend = BlendMode::Off;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LEqual;
    CullMode cull = CullMode::Back;
    friend bool operator==(const ShaderRenderState&, const ShaderRenderState&) = default;
};

struct ShaderProperty {
    std::string name;
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    glm::vec4 defaultValue{0.0f};
    std::string defaultTexture = "white";
    bool instanced = false;
    // A texture that may be a region of an atlas page: the page is bound
    // for the batch and the <name>_ST of each object (its scale and offset
    // mapped into its rectangle) travels with the object.
    bool atlas = false;
    int instanceSlot = -1;  // position in the per-object data, for instanced properties and atlas textures
    int instanceWord = -1;  // its first 32-bit word of the packed per-object values
};

namespace detail {
struct GpuProgram {
    std::uint64_t generation = 0;  // 0: not compiled in this context
    unsigned program = 0;
    bool failed = false;
    int matrixV = -1, matrixP = -1, matrixVP = -1, time = -1, screenParams = -1;
    // Per property (same order as Properties()): its value or sampler
    // uniform, and for textures the _ST and _TexelSize uniforms.
    std::vector<int> value, st, texelSize;
};
}  // namespace detail

class Shader {
public:
    static constexpr int kMaxInstancedProperties = 8;

    // The shader of that name, from the shaders folder or registered as
    // text; nothing (logged once per name) when there is none.
    static Shader* Find(std::string_view name);
    // Parses a shader's text and registers it under its #shader name,
    // replacing an earlier one of that name for later lookups. Nothing
    // (logged) when the text is malformed.
    static Shader* Register(std::string_view source, std::string_view origin = "text");
    // The folder the shader files are read from: the built-in folder's
    // "shaders" when it exists, else the source tree's assets/shaders.
    static std::filesystem::path Folder();
    // Names of every shader found so far (the folder is read first).
    static std::vector<std::string> Names();

    // A process-wide number for a property name.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& Name() const { return m_name; }
    const std::string& Origin() const { return m_origin; }
    int RenderQueue() const { return m_queue; }
    bool IsTransparent() const { return m_queue > RenderQueue::kGeometryLast; }
    const ShaderRenderState& State() const { return m_state; }
    const std::vector<ShaderProperty>& Properties() const { return m_properties; }
    const ShaderProperty* FindProperty(int id) const;
    int PropertyIndex(int id) const;
    int InstancedCount() const { return m_instancedCount; }
    bool HasAtlasTexture() const { return m_hasAtlasTexture; }
    // 32-bit words of packed per-object values (see above).
    int InstanceWords() const { return m_instanceWords; }
    // The uvec4 attributes those words take (the last one may be partial).
    int InstanceAttributes() const { return (m_instanceWords + 3) / 4; }
    // Bytes of per-object data: the object-to-world matrix, then the words.
    int InstanceStride() const { return 64 + 4 * m_instanceWords; }
    // Writes an instanced property's value (an atlas texture's scale and
    // offset) in its packed form at words, the first of the object's words.
    static void PackInstanceValue(const ShaderProperty& property, const glm::vec4& value, std::uint32_t* words);

    // Whether the shader can draw: with GL, whether its program compiles
    // and links (the compiler's messages are logged once); on the null back
    // end always.
    bool IsSupported() const;

    // The complete GLSL of each stage, as compiled.
    std::string VertexSource() const;
    std::string FragmentSource() const;

    detail::GpuProgram& Gpu() const { return m_gpu; }

private:
    Shader() = default;
    friend struct ShaderParser;

    std::string m_name;
    std::string m_origin;
    int m_queue = RenderQueue::kGeometry;
    ShaderRenderState m_state;
    std::vector<ShaderProperty> m_properties;
    int m_instancedCount = 0;
    int m_instanceWords = 0;
    bool m_hasAtlasTexture = false;
    std::string m_vertexBody;
    std::string m_fragmentBody;
    int m_vertexLine = 1;  // where each stage starts in its file, for compiler messages
    int m_fragmentLine = 1;
    mutable detail::GpuProgram m_gpu;
};

}  // namespace engine
