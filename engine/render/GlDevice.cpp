/*
 * Holds the renderer's GL objects and turns lists of batches and UI draws into OpenGL ES 3 calls.
 * Everything hangs off one DeviceState, filled by Init and emptied by Shutdown. Textures, meshes
 * and programs are made at first use in a device generation, and textures and meshes are sent
 * again when their revision changes. BeginWork comes before a round of drawing, as it binds the
 * vertex array and drops cached state. DrawPass and DrawUi stream their instance data, then set
 * state, program, uniforms and attributes for each draw. PrepareMaterial supplies the packed
 * values and the number by which materials are batched.
 */
#include "engine/render/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

// Input numbers shared by the vertex sources and the binding code below. PrepareProgram assigns no
// locations itself, so a shader has to declare its inputs at these numbers. The instance matrix
// takes four of them, 4 to 7, one per column.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kTexCoordLocation = 1;
constexpr GLuint kColorLocation = 2;
constexpr GLuint kNormalLocation = 3;
constexpr GLuint kInstanceMatrixLocation = 4;
constexpr GLuint kInstancePropertyLocation = 8;
constexpr GLuint kLastLocation = kInstancePropertyLocation + Shader::kMaxInstancedProperties - 1;

// One interleaved vertex as it lies in the buffer: position at byte 0, texture coordinate at 12,
// colour at 20, normal at 24. BindMeshAttributes spells these offsets out as numbers, so a change
// of layout has to be made in both places; the size check below catches padding.
struct GpuVertex {
    float px, py, pz;
    float u, v;
    std::uint8_t r, g, b, a;
    float nx, ny, nz;
};
static_assert(sizeof(GpuVertex) == 36);
static_assert(sizeof(GlDevice::UiVertexData) == 20);

// What the device holds for one Texture2D. The table is keyed by address, so life tells whether
// the texture still exists or its address may by now belong to another. revision is the state last
// brought to the GPU; width, height and mipmaps describe the storage allocated there and decide
// whether it can be reused.
struct TextureEntry {
    std::shared_ptr<LifeToken> life;
    GLuint name = 0;
    std::uint64_t revision = 0;
    bool external = false;  // a render target's picture, owned by the target
    bool allocated = false;
    int width = 0, height = 0;
    bool mipmaps = false;
};

// State tied to one GL context. The name sets list what Shutdown has to delete, so code that
// creates a GL object enters its name there and code that deletes one takes it out. The vertex
// array is kept outside the sets and deleted on its own.
struct DeviceState {
    bool active = false;
    std::uint64_t generation = 0;
    int maxSamples = 1;
    int stencilBits = 0;
    int maxTextureSize = 0;
    int maxTextureUnits = 16;
    GLuint vao = 0;
    GLuint instanceBuffer = 0, uiVertexBuffer = 0, uiIndexBuffer = 0;
    GLsizeiptr instanceCapacity = 0, uiVertexCapacity = 0, uiIndexCapacity = 0;
    GLuint white = 0, black = 0, grey = 0, clear = 0;
    std::unordered_map<const Texture2D*, TextureEntry> textures;
    std::unordered_set<GLuint> buffers, programs, framebuffers, renderbuffers, textureNames;
    std::set<std::string> reported;
    // What the GL state is known to be.
    bool stateKnown = false;
    // Meaningful only while stateKnown is true. The two fields after it have reset values of their
    // own, 0 and -1, which match no real use and so force the next GL call.
    ShaderRenderState state;
    GLuint program = 0;
    int enabledInstanceProperties = -1;
};

DeviceState& S() {
    static DeviceState state;
    return state;
}

// Lives outside DeviceState because Init and Shutdown overwrite that. It only rises, so objects
// stamped under an earlier context do not look current in a later one.
std::uint64_t g_generationCounter = 0;

void ReportOnce(const std::string& message) {
    if (S().reported.insert(message).second) Log::Error(message);
}

int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

GLuint MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GLuint name = 0;
    glGenTextures(1, &name);
    S().textureNames.insert(name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::uint8_t pixel[4] = {r, g, b, a};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The filters have to be set: GL's default minifying filter expects mipmaps, and a texture
    // without them would be incomplete and not show its colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

GLuint DefaultTexture(const std::string& name) {
    DeviceState& s = S();
    if (name == "black") return s.black;
    if (name == "grey") return s.grey;
    if (name == "clear") return s.clear;
    return s.white;
}

// Works on the texture bound to the active unit. A mipmap filter is chosen only when the texture
// has mipmaps, since a texture lacking levels is incomplete under such a filter.
void ApplySampler(FilterMode filter, WrapMode wrap, bool mipmaps) {
    GLint minFilter, magFilter;
    if (filter == FilterMode::Point) {
        minFilter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
    } else {
        minFilter = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        magFilter = GL_LINEAR;
    }
    const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Only the rectangle that single-pixel writes touched, when the GPU copy
// holds everything else already. False when a whole upload is needed.
bool UploadDirtyRegion(const Texture2D& texture, TextureEntry& entry) {
    const Texture2D::DirtyRegion& dirty = texture.Dirty();
    const int w = texture.Width(), h = texture.Height();
    // The rectangle is enough only if it was gathered since the very revision the GPU holds and
    // the storage has the same size. Textures with mipmaps go the long way because their levels
    // have to be made again, and so do formats without alpha or colour, whose fixed channels
    // UploadTexture fills in.
    if (dirty.whole || dirty.base != entry.revision || !entry.allocated || entry.width != w || entry.height != h ||
        entry.mipmaps != texture.Mipmaps() || texture.Mipmaps() || !FormatHasAlpha(texture.Format()) ||
        !FormatHasColor(texture.Format())) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, entry.name);
    if (dirty.xMax >= dirty.xMin) {
        std::span<const Color32> pixels = texture.Pixels32();
        const int rw = dirty.xMax - dirty.xMin + 1, rh = dirty.yMax - dirty.yMin + 1;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The rows to send lie a whole texture width apart in memory. For x 3..5 and y 2..4 of a
        // 16 wide texture, first is pixel 2 * 16 + 3 = 35 and 3 x 3 pixels go up. The row length
        // must return to 0 afterwards, or later whole uploads would be read with this stride.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        const Color32* first = pixels.data() + static_cast<std::size_t>(dirty.yMin) * w + dirty.xMin;
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.xMin, dirty.yMin, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    ApplySampler(texture.Filter(), texture.Wrap(), false);
    return true;
}

void UploadTexture(const Texture2D& texture, TextureEntry& entry) {
    if (UploadDirtyRegion(texture, entry)) return;
    const int w = texture.Width(), h = texture.Height();
    std::span<const Color32> pixels = texture.Pixels32();
    std::vector<Color32> fixed;
    // Raw writes may have broken the format's fixed channels; the GPU copy
    // shows what the format stores.
    if (!FormatHasAlpha(texture.Format()) || !FormatHasColor(texture.Format())) {
        fixed.assign(pixels.begin(), pixels.end());
        for (Color32& c : fixed) {
            if (!FormatHasAlpha(texture.Format())) c.a = 255;
            if (!FormatHasColor(texture.Format())) c.r = c.g = c.b = 255;
        }
        pixels = fixed;
    }
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entry.allocated && entry.width == w && entry.height == h && entry.mipmaps == texture.Mipmaps()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        entry.allocated = true;
        entry.width = w;
        entry.height = h;
        entry.mipmaps = texture.Mipmaps();
    }
    if (texture.Mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampler(texture.Filter(), texture.Wrap(), texture.Mipmaps());
}

// Takes an entry out of the table and deletes its GL texture unless a render target owns it. The
// iterator is invalid afterwards, so loops fetch the next one first.
void ForgetTexture(std::unordered_map<const Texture2D*, TextureEntry>::iterator it) {
    DeviceState& s = S();
    if (!it->second.external && it->second.name) {
        glDeleteTextures(1, &it->second.name);
        s.textureNames.erase(it->second.name);
    }
    s.textures.erase(it);
}

// What an atlas texture property binds: a region's page, else the texture.
const Texture2D* AtlasBinding(const Texture2D* texture) {
    if (texture) {
        if (const Texture2D::AtlasRegion* region = texture->Region()) return region->page.get();
    }
    return texture;
}

// The GL texture that shows the texture on the active unit (binding it
// there when it has to be uploaded).
GLuint TextureName(const Texture2D* texture, const std::string& fallback) {
    DeviceState& s = S();
    if (!texture) return DefaultTexture(fallback);
    auto it = s.textures.find(texture);
    // An entry whose life has ended belongs to a texture that is gone. Keeping it would show the
    // old picture for a new texture allocated at the same address.
    if (it != s.textures.end() && !it->second.life->alive) {
        ForgetTexture(it);
        it = s.textures.end();
    }
    if (it == s.textures.end()) {
        if (texture->Width() <= 0 || texture->Height() <= 0) return DefaultTexture(fallback);
        if (texture->Width() > s.maxTextureSize || texture->Height() > s.maxTextureSize) {
            ReportOnce("Texture '" + texture->Name() + "' is larger than the device allows (" +
                       std::to_string(s.maxTextureSize) + "); it is not drawn");
            return DefaultTexture(fallback);
        }
        TextureEntry entry;
        entry.life = texture->Life();
        glGenTextures(1, &entry.name);
        s.textureNames.insert(entry.name);
        it = s.textures.emplace(texture, std::move(entry)).first;
    }
    TextureEntry& e = it->second;
    // Equal revisions mean that the GPU copy and its sampler settings are current, and then
    // nothing is bound. A caller that wants the texture bound has to do it with the returned name.
    if (e.revision != texture->Revision()) {
        if (e.external) {
            glBindTexture(GL_TEXTURE_2D, e.name);
            ApplySampler(texture->Filter(), texture->Wrap(), false);
        } else if (!texture->IsReadable()) {
            // Its pixels went away after an upload into another context (or
            // before any): what the GPU holds is all there is.
            ReportOnce("Texture '" + texture->Name() + "' has no pixels left to upload");
            if (!e.allocated) return DefaultTexture(fallback);
            glBindTexture(GL_TEXTURE_2D, e.name);
            ApplySampler(texture->Filter(), texture->Wrap(), texture->Mipmaps());
        } else {
            if (texture->Width() <= 0 || texture->Height() <= 0) return DefaultTexture(fallback);
            UploadTexture(*texture, e);
        }
        e.revision = texture->Revision();
        texture->MarkUploaded();
    }
    return e.name;
}

// Makes the mesh's buffers match its current revision and tells whether there is something to
// draw. The answer is kept in drawable, so an invalid or empty mesh is examined once per revision
// and not at every draw. An upload leaves this mesh's buffers bound, so attributes have to be set
// up after it.
bool PrepareMesh(const Mesh& mesh) {
    DeviceState& s = S();
    GpuMeshBuffers& g = mesh.Gpu();
    if (g.generation != s.generation) {
        // Names from an earlier generation went with it. They are dropped, not deleted, because
        // the same number may now name another buffer.
        g = GpuMeshBuffers();
        g.generation = s.generation;
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        s.buffers.insert(g.vertexBuffer);
        s.buffers.insert(g.indexBuffer);
    }
    if (g.revision == mesh.Revision()) return g.drawable;
    g.revision = mesh.Revision();
    g.drawable = mesh.IsValid() && !mesh.Triangles().empty();
    if (!g.drawable) {
        g.indexCount = 0;
        return false;
    }
    const auto& positions = mesh.Vertices();
    const auto& uvs = mesh.UVs();
    const auto& colors = mesh.Colors();
    const auto& normals = mesh.Normals();
    std::vector<GpuVertex> vertices(positions.size());
    // Missing attributes get neutral values: texture coordinate (0, 0), white, and a normal toward
    // -z. An array that is present is indexed by vertex, so it must be as long as the positions.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = vertices[i];
        v.px = positions[i].x;
        v.py = positions[i].y;
        v.pz = positions[i].z;
        v.u = uvs.empty() ? 0.0f : uvs[i].x;
        v.v = uvs.empty() ? 0.0f : uvs[i].y;
        const Color32 c = colors.empty() ? Color32{255, 255, 255, 255} : colors[i].ToBytes();
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
        const glm::vec3 n = normals.empty() ? glm::vec3(0, 0, -1) : normals[i];
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }
    std::vector<std::uint32_t> indices(mesh.Triangles().begin(), mesh.Triangles().end());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<int>(indices.size());
    return true;
}

// Uploads data into a growing stream buffer.
void StreamInto(GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    const auto size = static_cast<GLsizeiptr>(bytes);
    if (size > capacity) {
        // Growing by at least half keeps reallocation rare: with a capacity of 1000, a request for
        // 1200 gets 1500, while one for 2000 gets 2000. The capacity does not shrink again.
        capacity = std::max<GLsizeiptr>(size, capacity + capacity / 2);
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);  // orphan the previous contents
    }
    // The fresh allocation above lets the driver hand out new memory while earlier draws still
    // read the old; writing into a buffer in use could make it wait for them.
    if (size > 0) glBufferSubData(target, 0, size, data);
}

GLenum CompareToGl(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never: return GL_NEVER;
        case CompareFunction::Less: return GL_LESS;
        case CompareFunction::Equal: return GL_EQUAL;
        case CompareFunction::LEqual: return GL_LEQUAL;
        case CompareFunction::Greater: return GL_GREATER;
        case CompareFunction::NotEqual: return GL_NOTEQUAL;
        case CompareFunction::GEqual: return GL_GEQUAL;
        case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// Brings blending, depth and culling in line with st, skipping the GL calls when the cached state
// already equals it. Code that changes one of these settings on its own has to clear stateKnown,
// as ClearScreen and the depth clear in DrawPass do, or the next equal state would be skipped
// although GL differs.
void ApplyState(const ShaderRenderState& st, bool force) {
    DeviceState& s = S();
    if (!force && s.stateKnown && s.state == st) return;
    switch (st.blend) {
        case BlendMode::Off: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that coverage adds up. Drawing alpha 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75; with GL_SRC_ALPHA for alpha too it would be 0.25 +
            // 0.25 = 0.5, and a target's picture would end up more transparent than what was drawn
            // into it.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
    glDepthMask(st.zWrite ? GL_TRUE : GL_FALSE);
    // The depth test stays on (a disabled test would also stop writes).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareToGl(st.zTest));
    switch (st.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off: glDisable(GL_CULL_FACE); break;
    }
    s.state = st;
    s.stateKnown = true;
}

// The uniform setters write to the program in use, so this comes before them in each draw. A
// cached value of 0, left by BeginWork, makes the next call go through.
void UseProgram(GLuint program) {
    DeviceState& s = S();
    if (s.program != program) {
        glUseProgram(program);
        s.program = program;
    }
}

void SetCameraUniforms(const GpuProgram& g, const glm::mat4& view, const glm::mat4& projection, glm::vec2 target) {
    const glm::mat4 vp = projection * view;
    glUniformMatrix4fv(g.matrixV, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(g.matrixP, 1, GL_FALSE, glm::value_ptr(projection));
    glUniformMatrix4fv(g.matrixVP, 1, GL_FALSE, glm::value_ptr(vp));
    const float t = Time::time();
    glUniform4f(g.time, t / 20.0f, t, t * 2.0f, t * 3.0f);
    const float w = std::max(target.x, 1.0f), h = std::max(target.y, 1.0f);
    // The size, then one plus the share of a single pixel: 800 x 600 gives 1.00125 and about
    // 1.00167 in the last two parts. The lower limit of 1 avoids dividing by zero.
    glUniform4f(g.screenParams, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
}

// Binds the material's textures and sets its shared values.
void SetMaterialUniforms(const Shader& shader, const Material* material, const Texture2D* mainTexture) {
    const GpuProgram& g = shader.Gpu();
    const auto& properties = shader.Properties();
    int unit = 0;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const ShaderProperty& p = properties[i];
        if (p.type == ShaderPropertyType::Texture) {
            if (unit >= S().maxTextureUnits) continue;
            const Material::TextureValue* tv = material ? material->FindTexture(p.id) : nullptr;
            // An atlas property takes the page of the material's texture. The main texture
            // property prefers the texture handed in for this draw over the material's own, and
            // the rest use the material's.
            const Texture2D* texture = p.atlas ? AtlasBinding(tv ? tv->texture.get() : nullptr)
                                       : (p.id == MainTexId() && mainTexture) ? mainTexture
                                       : tv                                   ? tv->texture.get()
                                                                              : nullptr;
            // The unit is made active before TextureName is called, because an upload binds the
            // texture to the active unit; otherwise it would displace one already set for this
            // draw.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            const GLuint name = TextureName(texture, p.defaultTexture);
            glBindTexture(GL_TEXTURE_2D, name);
            glUniform1i(g.value[i], unit);
            // The scale and offset of an atlas property travel with the instance data, where
            // PrepareMaterial packs them, so there is no uniform to set.
            if (!p.atlas) {
                const glm::vec4 st = tv ? tv->st : glm::vec4(1, 1, 0, 0);
                glUniform4f(g.st[i], st.x, st.y, st.z, st.w);
            }
            const float w = texture && texture->Width() > 0 ? static_cast<float>(texture->Width()) : 1.0f;
            const float h = texture && texture->Height() > 0 ? static_cast<float>(texture->Height()) : 1.0f;
            glUniform4f(g.texelSize[i], 1.0f / w, 1.0f / h, w, h);
            ++unit;
        } else if (!p.instanced) {
            const Material::NumberValue* n = material ? material->FindNumber(p.id) : nullptr;
            const glm::vec4 v = n ? n->value : p.defaultValue;
            switch (p.type) {
                case ShaderPropertyType::Float: glUniform1f(g.value[i], v.x); break;
                case ShaderPropertyType::Int: glUniform1i(g.value[i], static_cast<int>(v.x)); break;
                default: glUniform4f(g.value[i], v.x, v.y, v.z, v.w); break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Points the per-instance inputs at one batch's stretch of the shared instance buffer. The draw
// call takes no first instance, so the byte offset goes into the attribute pointers instead. Each
// record is a 64 byte matrix followed by the packed words, up to four to an attribute.
void BindInstanceAttributes(const Shader& shader, std::size_t offset) {
    DeviceState& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    const GLsizei stride = shader.InstanceStride();
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kInstanceMatrixLocation + i);
        glVertexAttribPointer(kInstanceMatrixLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + 16 * i));
    }
    const int count = shader.InstanceAttributes();
    for (int k = 0; k < count; ++k) {
        const GLuint location = kInstancePropertyLocation + static_cast<GLuint>(k);
        const auto* at = reinterpret_cast<const void*>(offset + 64 + 16 * static_cast<std::size_t>(k));
        glEnableVertexAttribArray(location);
        glVertexAttribIPointer(location, std::min(4, shader.InstanceWords() - 4 * k), GL_UNSIGNED_INT, stride, at);
    }
    // Slots that a previous shader enabled are switched off, or GL would go on reading them
    // through old pointers. The cached count saves these calls while the number of slots stays the
    // same.
    if (s.enabledInstanceProperties != count) {
        for (int slot = count; slot < Shader::kMaxInstancedProperties; ++slot) {
            glDisableVertexAttribArray(kInstancePropertyLocation + static_cast<GLuint>(slot));
        }
        s.enabledInstanceProperties = count;
    }
}

// Must follow PrepareMesh, which fills the buffers. The normal array is enabled again each time
// because DrawUi switches it off on the same vertex array.
void BindMeshAttributes(const Mesh& mesh) {
    const GpuMeshBuffers& g = mesh.Gpu();
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(kTexCoordLocation);
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribPointer(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(20));
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        Log::Error("Shader '" + shaderName + "': the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile:\n" + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Deletes the buffers only if they were made in the running generation. In any other, the same
// numbers may belong to different buffers, so the struct is just reset.
void ReleaseGpuMesh(GpuMeshBuffers& b) {
    DeviceState& s = S();
    if (s.active && b.generation == s.generation) {
        if (b.vertexBuffer) {
            glDeleteBuffers(1, &b.vertexBuffer);
            s.buffers.erase(b.vertexBuffer);
        }
        if (b.indexBuffer) {
            glDeleteBuffers(1, &b.indexBuffer);
            s.buffers.erase(b.indexBuffer);
        }
    }
    b = GpuMeshBuffers();
}

namespace {

// A multisampled target's picture becomes its texture's.
void ResolveTarget(RenderTexture& target) {
    const GpuTarget& t = target.Gpu();
    if (!t.resolveFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFramebuffer);
    const int w = target.Width(), h = target.Height();
    // The scissor test also cuts a blit, so callers switch it off first. Source and destination
    // rectangles are equal because a multisample resolve may not scale.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

bool GlDevice::Active() { return S().active; }
std::uint64_t GlDevice::Generation() { return S().active ? S().generation : 0; }
int GlDevice::MaxSamples() { return S().active ? S().maxSamples : 1; }
int GlDevice::StencilBits() { return S().active ? S().stencilBits : 0; }

// Sets the device up on the current GL context. It returns false, leaving the device inactive, if
// the context is unsuitable or GL reports an error. A second Init shuts the old state down first,
// so textures, meshes and programs are made again at their next use.
bool GlDevice::Init() {
    if (S().active) Shutdown();
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // An ES 2 context does not know GL_MAJOR_VERSION: the query raises an error and major stays 0.
    if (glGetError() != GL_NO_ERROR || major < 3) {
        Log::Error("Renderer: an OpenGL ES 3 context is needed");
        return false;
    }
    DeviceState& s = S();
    s = DeviceState();
    s.active = true;
    s.generation = ++g_generationCounter;
    GLint value = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    s.maxSamples = std::max(1, static_cast<int>(value));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    s.maxTextureSize = std::min<int>(value, kMaxTextureSize);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &value);
    s.maxTextureUnits = std::max(1, static_cast<int>(value));
    // The stencil bits reported are those of the bound framebuffer, so the screen's has to be
    // bound before asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_STENCIL_BITS, &value);
    s.stencilBits = value;
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    // Divisor 1 advances these inputs once per instance instead of once per vertex. Divisors are
    // stored in the vertex array, and all drawing here uses this one, so setting them once is
    // enough.
    for (GLuint location = kInstanceMatrixLocation; location <= kLastLocation; ++location) {
        glVertexAttribDivisor(location, 1);
    }
    glGenBuffers(1, &s.instanceBuffer);
    glGenBuffers(1, &s.uiVertexBuffer);
    glGenBuffers(1, &s.uiIndexBuffer);
    s.buffers.insert({s.instanceBuffer, s.uiVertexBuffer, s.uiIndexBuffer});
    s.white = MakeSolidTexture(255, 255, 255, 255);
    s.black = MakeSolidTexture(0, 0, 0, 255);
    s.grey = MakeSolidTexture(128, 128, 128, 255);
    s.clear = MakeSolidTexture(0, 0, 0, 0);
    glFrontFace(GL_CW);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("Renderer: GL error " + std::to_string(error) + " while starting");
        Shutdown();
        return false;
    }
    return true;
}

// Has to run while the context is still current, as it deletes GL objects. Meshes, shaders and
// targets keep their old names, but these carry a past generation and are replaced at the next
// use. It does nothing when the device is inactive, so it may be called twice.
void GlDevice::Shutdown() {
    DeviceState& s = S();
    if (!s.active) return;
    for (GLuint name : s.textureNames) glDeleteTextures(1, &name);
    for (GLuint name : s.buffers) glDeleteBuffers(1, &name);
    for (GLuint name : s.programs) glDeleteProgram(name);
    for (GLuint name : s.framebuffers) glDeleteFramebuffers(1, &name);
    for (GLuint name : s.renderbuffers) glDeleteRenderbuffers(1, &name);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    s = DeviceState();
}

// Call this before a round of drawing. Other code may have used the context in between, so the
// cached state is dropped and the vertex array and front face are set again. It also frees the GL
// textures of Texture2D objects that no longer exist.
void GlDevice::BeginWork() {
    DeviceState& s = S();
    if (!s.active) return;
    s.stateKnown = false;
    s.program = 0;
    s.enabledInstanceProperties = -1;
    glBindVertexArray(s.vao);
    glFrontFace(GL_CW);
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        auto next = std::next(it);
        if (!it->second.life->alive) ForgetTexture(it);
        it = next;
    }
}

// Sends a texture ahead of its first draw, using unit 0. The result is judged from the table
// afterwards: true only if an entry with storage of its own holds the texture's present revision.
bool GlDevice::Upload(const Texture2D& texture) {
    DeviceState& s = S();
    if (!s.active || !texture.IsReadable() || texture.Width() <= 0 || texture.Height() <= 0) return false;
    if (texture.Width() > s.maxTextureSize || texture.Height() > s.maxTextureSize) return false;
    glActiveTexture(GL_TEXTURE0);
    TextureName(&texture, "white");
    auto it = s.textures.find(&texture);
    return it != s.textures.end() && it->second.allocated && it->second.revision == texture.Revision();
}

// Builds the shader's program once per generation. A failure is remembered too, so a broken shader
// logs its error once and its draws are skipped instead of compiling again each time.
bool GlDevice::PrepareProgram(const Shader& shader) {
    DeviceState& s = S();
    if (!s.active) return false;
    GpuProgram& g = shader.Gpu();
    if (g.generation == s.generation) return !g.failed && g.program != 0;
    g = GpuProgram();
    g.generation = s.generation;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, shader.VertexSource(), shader.Name());
    const GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, shader.FragmentSource(), shader.Name()) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        g.failed = true;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program keeps what it needs. GL only marks attached shaders for deletion and
    // frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("Shader '" + shader.Name() + "' does not link:\n" + log);
        glDeleteProgram(program);
        g.failed = true;
        return false;
    }
    s.programs.insert(program);
    g.program = program;
    g.matrixV = glGetUniformLocation(program, "tk_MatrixV");
    g.matrixP = glGetUniformLocation(program, "tk_MatrixP");
    g.matrixVP = glGetUniformLocation(program, "tk_MatrixVP");
    g.time = glGetUniformLocation(program, "tk_Time");
    g.screenParams = glGetUniformLocation(program, "tk_ScreenParams");
    for (const ShaderProperty& p : shader.Properties()) {
        // Every property pushes one entry to each list, -1 where no uniform applies, so the lists
        // stay aligned with the property order that SetMaterialUniforms walks. GL ignores a value
        // set at location -1.
        g.value.push_back(p.instanced ? -1 : glGetUniformLocation(program, p.name.c_str()));
        const bool texture = p.type == ShaderPropertyType::Texture;
        g.st.push_back(texture ? glGetUniformLocation(program, (p.name + "_ST").c_str()) : -1);
        g.texelSize.push_back(texture ? glGetUniformLocation(program, (p.name + "_TexelSize").c_str()) : -1);
    }
    return true;
}

void GlDevice::ClearScreen() {
    if (!S().active) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor rectangle and the write masks, so all of them are opened first; a
    // last draw with depth writes off would otherwise keep the old depth on the screen.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    S().stateKnown = false;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Draws one set of batches into a viewport of the target or screen. A target must have been
// created beforehand, because framebuffer 0 means the screen. Batches are drawn in the order given
// and refer by byte offset to instanceData, which is uploaded once for the whole pass.
void GlDevice::DrawPass(const PassSetup& pass, const std::vector<DrawBatch>& batches,
                        const std::vector<std::uint8_t>& instanceData) {
    DeviceState& s = S();
    if (!s.active) return;
    const GLuint framebuffer = pass.target ? pass.target->Gpu().framebuffer : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const IntRect& vp = pass.viewport;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // The viewport alone does not limit glClear; the scissor keeps the clear from wiping what
    // other cameras drew beside this viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    if (pass.clearColor || pass.clearDepth) {
        GLbitfield bits = 0;
        if (pass.clearColor) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            glDepthMask(GL_TRUE);
            s.stateKnown = false;
            glClearDepthf(1.0f);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
    }
    if (!batches.empty()) {
        StreamInto(GL_ARRAY_BUFFER, s.instanceBuffer, s.instanceCapacity, instanceData.data(), instanceData.size());
        const Shader* cameraSetFor = nullptr;
        for (const DrawBatch& b : batches) {
            if (!b.shader || !b.mesh || b.instanceCount <= 0) continue;
            if (!PrepareProgram(*b.shader)) continue;
            if (!PrepareMesh(*b.mesh)) continue;
            ApplyState(b.shader->State(), false);
            UseProgram(b.shader->Gpu().program);
            // Uniforms stay with their program, so batches in a row with the same shader share one
            // setting. For shaders A, A, B, A the values are set three times.
            if (cameraSetFor != b.shader) {
                SetCameraUniforms(b.shader->Gpu(), pass.view, pass.projection, pass.targetSize);
                cameraSetFor = b.shader;
            }
            SetMaterialUniforms(*b.shader, b.material, b.mainTexture);
            BindMeshAttributes(*b.mesh);
            // An attribute pointer remembers the buffer that was bound when it was set, so mesh
            // and instance inputs can come from two buffers.
            BindInstanceAttributes(*b.shader, b.instanceOffset);
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->Gpu().indexCount, GL_UNSIGNED_INT, nullptr,
                                    b.instanceCount);
        }
    }
    // Has to be off before resolving, or only the viewport's part of the picture would reach the
    // texture.
    glDisable(GL_SCISSOR_TEST);
    if (pass.target) ResolveTarget(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Creates the framebuffers of a target, or returns true at once if this generation already has
// them. With one sample the colour texture is drawn into directly. With more, drawing goes to
// multisampled renderbuffers, and a second framebuffer around the texture receives the resolved
// picture. A failed attempt releases what it made, so a later call starts afresh.
bool GlDevice::CreateTarget(RenderTexture& target, int samples) {
    DeviceState& s = S();
    if (!s.active) return false;
    GpuTarget& g = target.Gpu();
    if (g.generation == s.generation && g.framebuffer) return true;
    g = GpuTarget();
    g.generation = s.generation;
    const int w = target.Width(), h = target.Height();
    if (w <= 0 || h <= 0 || w > s.maxTextureSize || h > s.maxTextureSize) {
        Log::Error("RenderTexture: a size of " + std::to_string(w) + "x" + std::to_string(h) +
                   " is not possible on this device");
        return false;
    }
    glGenTextures(1, &g.colorTexture);
    s.textureNames.insert(g.colorTexture);
    glBindTexture(GL_TEXTURE_2D, g.colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(FilterMode::Bilinear, WrapMode::Clamp, false);
    const GLenum depthFormat = target.DepthBits() >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    const bool withDepth = target.DepthBits() > 0;
    glGenFramebuffers(1, &g.framebuffer);
    s.framebuffers.insert(g.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    if (samples > 1) {
        glGenRenderbuffers(1, &g.colorBuffer);
        s.renderbuffers.insert(g.colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, g.colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorBuffer);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colorTexture, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &g.depthBuffer);
        s.renderbuffers.insert(g.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depthBuffer);
        if (samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, w, h);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depthBuffer);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 1) {
        glGenFramebuffers(1, &g.resolveFramebuffer);
        s.framebuffers.insert(g.resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colorTexture, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum error = glGetError();
    if (!complete || error != GL_NO_ERROR) {
        Log::Error("RenderTexture: the device refuses a " + std::to_string(w) + "x" + std::to_string(h) +
                   " target with " + std::to_string(samples) + " samples");
        ReleaseTarget(target);
        return false;
    }
    return true;
}

// Deletes the target's objects if they are of this generation. Each name also leaves its set, or
// Shutdown would later delete a number that GL may have given out again.
void GlDevice::ReleaseTarget(RenderTexture& target) {
    DeviceState& s = S();
    GpuTarget& g = target.Gpu();
    if (s.active && g.generation == s.generation) {
        auto deleteFramebuffer = [&](GLuint& name) {
            if (name) {
                glDeleteFramebuffers(1, &name);
                s.framebuffers.erase(name);
            }
        };
        auto deleteRenderbuffer = [&](GLuint& name) {
            if (name) {
                glDeleteRenderbuffers(1, &name);
                s.renderbuffers.erase(name);
            }
        };
        deleteFramebuffer(g.framebuffer);
        deleteFramebuffer(g.resolveFramebuffer);
        deleteRenderbuffer(g.colorBuffer);
        deleteRenderbuffer(g.depthBuffer);
        if (g.colorTexture) {
            // Samplers of the target's picture must not keep its name.
            for (auto it = s.textures.begin(); it != s.textures.end();) {
                auto next = std::next(it);
                if (it->second.external && it->second.name == g.colorTexture) s.textures.erase(it);
                it = next;
            }
            glDeleteTextures(1, &g.colorTexture);
            s.textureNames.erase(g.colorTexture);
        }
    }
    g = GpuTarget();
}

// Makes proxy stand for a GL texture that somebody else owns. An earlier entry goes first,
// together with its GL texture if the device owned that. A name of 0 only removes the entry.
void GlDevice::SetExternalTexture(const Texture2D* proxy, unsigned name) {
    DeviceState& s = S();
    if (!s.active || !proxy) return;
    auto it = s.textures.find(proxy);
    if (it != s.textures.end()) ForgetTexture(it);
    if (!name) return;
    TextureEntry entry;
    entry.life = proxy->Life();
    entry.name = name;
    entry.external = true;
    entry.revision = 0;  // the sampler settings are applied at first use
    s.textures.emplace(proxy, std::move(entry));
}

// Returns the rectangle as RGBA bytes, four per pixel, with the bottom row first as GL delivers
// it. Without an active device the bytes are all zero.
std::vector<std::uint8_t> GlDevice::Read(RenderTexture* source, const IntRect& rect) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4);
    DeviceState& s = S();
    if (!s.active || bytes.empty()) return bytes;
    GLuint framebuffer = 0;
    if (source) {
        const GpuTarget& g = source->Gpu();
        // glReadPixels cannot read a multisampled framebuffer, so the resolved one is read; it
        // holds the picture as of the last DrawPass or DrawUi.
        framebuffer = g.resolveFramebuffer ? g.resolveFramebuffer : g.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return bytes;
}

// Draws UI commands in the order given, with positions in pixels from the viewport's bottom-left
// corner. It gathers the vertices, indices and instance records of all draws first and uploads
// them once, then goes through the draws, each with its own clip rectangle and optional mask. It
// relies on the vertex array that Init or BeginWork bound.
void GlDevice::DrawUi(RenderTexture* target, const IntRect& viewport, const std::vector<UiVertexData>& vertices,
                      const std::vector<std::uint32_t>& indices, const std::vector<UiDraw>& draws) {
    DeviceState& s = S();
    if (!s.active || draws.empty() || viewport.width <= 0 || viewport.height <= 0) return;
    if (target && !target->Create()) return;
    static Shader* maskShader = nullptr;
    if (!maskShader) maskShader = Shader::Find("Hidden/UIMask");
    // Only the screen has a stencil buffer.
    const bool canMask = !target && s.stencilBits > 0 && maskShader && PrepareProgram(*maskShader);

    // Mask quads go after the command's own vertices.
    std::vector<UiVertexData> allVertices = vertices;
    std::vector<std::uint32_t> allIndices = indices;
    std::vector<int> maskFirstIndex(draws.size(), -1);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const UiDraw& d = draws[i];
        if (!d.mask || !canMask) continue;
        const auto base = static_cast<std::uint32_t>(allVertices.size());
        // maskRect holds a corner and a size: (10, 20, 100, 50) spans x 10 to 110 and y 20 to 70.
        // The six indices make two triangles that share the diagonal from the first corner to the
        // fourth.
        const float x0 = d.maskRect.x, y0 = d.maskRect.y, x1 = x0 + d.maskRect.z, y1 = y0 + d.maskRect.w;
        allVertices.push_back({x0, y0, 0, 0, 255, 255, 255, 255});
        allVertices.push_back({x1, y0, 1, 0, 255, 255, 255, 255});
        allVertices.push_back({x0, y1, 0, 1, 255, 255, 255, 255});
        allVertices.push_back({x1, y1, 1, 1, 255, 255, 255, 255});
        maskFirstIndex[i] = static_cast<int>(allIndices.size());
        allIndices.insert(allIndices.end(), {base, base + 3, base + 1, base + 2, base + 3, base});
    }
    // One identity matrix per draw, then its instanced values (shader defaults or material's).
    std::vector<std::uint8_t> instances;
    std::vector<std::size_t> instanceOffsets(draws.size());
    const glm::mat4 identity(1.0f);
    auto appendInstance = [&](const Shader& shader, const Material* material) {
        const std::size_t offset = instances.size();
        instances.resize(offset + static_cast<std::size_t>(shader.InstanceStride()));
        std::memcpy(instances.data() + offset, glm::value_ptr(identity), 64);
        // A material of this very shader supplies its packed values. Another shader's material may
        // have a different word layout, so the shader's defaults are used then, packed for the
        // same properties as in PrepareMaterial.
        if (material && material->GetShader() == &shader) {
            PrepareMaterial(*material);
            const auto& data = material->DrawCache().instanceData;
            std::memcpy(instances.data() + offset + 64, data.data(), data.size() * sizeof(data[0]));
        } else {
            std::vector<std::uint32_t> words(static_cast<std::size_t>(shader.InstanceWords()), 0u);
            for (const ShaderProperty& p : shader.Properties()) {
                if (!p.instanced && !p.atlas) continue;
                Shader::PackInstanceValue(p, p.atlas ? glm::vec4(1, 1, 0, 0) : p.defaultValue, words.data());
            }
            if (!words.empty()) std::memcpy(instances.data() + offset + 64, words.data(), words.size() * sizeof(words[0]));
        }
        return offset;
    };
    std::size_t maskInstance = 0;
    if (canMask) maskInstance = appendInstance(*maskShader, nullptr);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].shader) instanceOffsets[i] = appendInstance(*draws[i].shader, draws[i].material);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Gpu().framebuffer : 0);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    StreamInto(GL_ARRAY_BUFFER, s.uiVertexBuffer, s.uiVertexCapacity, allVertices.data(),
               allVertices.size() * sizeof(UiVertexData));
    StreamInto(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexBuffer, s.uiIndexCapacity, allIndices.data(),
               allIndices.size() * sizeof(std::uint32_t));
    StreamInto(GL_ARRAY_BUFFER, s.instanceBuffer, s.instanceCapacity, instances.data(), instances.size());

    const glm::mat4 view(1.0f);
    const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(viewport.width), 0.0f,
                                            static_cast<float>(viewport.height), -1.0f, 1.0f);
    const glm::vec2 screen(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    auto bindUiVertices = [&] {
        glBindBuffer(GL_ARRAY_BUFFER, s.uiVertexBuffer);
        const GLsizei stride = sizeof(UiVertexData);
        glEnableVertexAttribArray(kPositionLocation);
        glVertexAttribPointer(kPositionLocation, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(kTexCoordLocation);
        glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8));
        glEnableVertexAttribArray(kColorLocation);
        glVertexAttribPointer(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(16));
        // UI vertices carry no normal. With the array off, GL gives every vertex the constant set
        // here, the same -z normal that a mesh without normals gets.
        glDisableVertexAttribArray(kNormalLocation);
        glVertexAttrib4f(kNormalLocation, 0.0f, 0.0f, -1.0f, 0.0f);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexBuffer);
    };
    auto drawIndexed = [&](const Shader& shader, const Material* material, const Texture2D* texture,
                           std::size_t instanceOffset, int firstIndex, int count) {
        ShaderRenderState state = shader.State();
        // Later draws simply cover earlier ones: the depth buffer is neither consulted nor
        // changed, and triangles show whichever way they wind. Blending is kept from the shader.
        state.zTest = CompareFunction::Always;
        state.zWrite = false;
        state.cull = CullMode::Off;
        ApplyState(state, false);
        UseProgram(shader.Gpu().program);
        SetCameraUniforms(shader.Gpu(), view, projection, screen);
        SetMaterialUniforms(shader, material, texture);
        bindUiVertices();
        BindInstanceAttributes(shader, instanceOffset);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * 4), 1);
    };

    for (std::size_t i = 0; i < draws.size(); ++i) {
        const UiDraw& d = draws[i];
        if (!d.shader || d.indexCount <= 0 || !PrepareProgram(*d.shader)) continue;
        if (d.clip) {
            glEnable(GL_SCISSOR_TEST);
            // clipRect is relative to the viewport, while glScissor counts from the framebuffer's
            // corner. Negative sizes are a GL error, so they become 0 and clip everything.
            glScissor(viewport.x + d.clipRect.x, viewport.y + d.clipRect.y, std::max(d.clipRect.width, 0),
                      std::max(d.clipRect.height, 0));
        } else if (target) {
            // Nothing outside the camera's viewport.
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool masked = maskFirstIndex[i] >= 0;
        if (masked) {
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glClearStencil(0);
            // Each masked draw starts from a zero stencil, so the mask of the draw before cannot
            // show through. The clear and the mask quad are both cut by the scissor chosen above.
            glClear(GL_STENCIL_BUFFER_BIT);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            // The mask quad writes 1 wherever a fragment of it survives, with colour writes off so
            // that the mask itself stays invisible. The draw proper then passes only where the
            // stencil equals 1.
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            drawIndexed(*maskShader, nullptr, d.mask, maskInstance, maskFirstIndex[i], 6);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_EQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
        drawIndexed(*d.shader, d.material, d.texture, instanceOffsets[i], d.firstIndex, d.indexCount);
        if (masked) glDisable(GL_STENCIL_TEST);
    }
    glDisable(GL_SCISSOR_TEST);
    if (target) {
        ResolveTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    s.stateKnown = false;
}

namespace {

// Every distinct set of batch values gets one number, so that two
// materials draw together exactly when their numbers are equal.
struct BatchValueTable {
    std::unordered_map<std::string, std::uint64_t> ids;
    std::uint64_t epoch = 1;
    // Goes on rising when ids is cleared, so a number from before cannot equal one given out
    // later. epoch is what tells materials that their number is out of date.
    std::uint64_t next = 1;
};

BatchValueTable& Batches() {
    static BatchValueTable table;
    return table;
}

// Bounds the table: forgetting it only costs every material one lookup.
constexpr std::size_t kMaxBatchValueSets = 1 << 16;

}  // namespace

// Works out what batching needs from a material: the packed per-object values in instanceData and
// a signature for the values a batch has to share. It returns early when shader, material
// revision, table epoch and atlas textures are as they were last time.
void PrepareMaterial(const Material& material) {
    MaterialDrawCache& c = material.DrawCache();
    const Shader* shader = material.GetShader();
    BatchValueTable& table = Batches();
    // A region drawn from its page stops being one when its pixels change,
    // which the material does not see: the atlas textures' revisions count too.
    if (c.shader == shader && c.revision == material.Revision() && c.epoch == table.epoch) {
        std::uint64_t textureRevisions = 0;
        for (int i = 0; i < c.atlasTextureCount; ++i) textureRevisions += c.atlasTextures[static_cast<std::size_t>(i)]->Revision();
        if (c.textureRevisions == textureRevisions) return;
    }
    c.shader = shader;
    c.revision = material.Revision();
    c.atlasTextureCount = 0;
    c.textureRevisions = 0;
    c.instanceData.clear();
    std::string key;
    auto append = [&key](const void* data, std::size_t size) {
        key.append(static_cast<const char*>(data), size);
    };
    // The key is the raw bytes of the shared values in property order. As the shader comes first
    // and fixes which values follow and how long each is, no separators are needed.
    append(&shader, sizeof shader);
    if (shader) {
        c.instanceData.assign(static_cast<std::size_t>(shader->InstanceWords()), 0u);
        for (const ShaderProperty& p : shader->Properties()) {
            if (p.type == ShaderPropertyType::Texture) {
                const Material::TextureValue* t = material.FindTexture(p.id);
                const Texture2D* texture = t ? t->texture.get() : nullptr;
                glm::vec4 st = t ? t->st : glm::vec4(1, 1, 0, 0);
                if (p.atlas) {
                    if (texture) {
                        c.atlasTextures[static_cast<std::size_t>(c.atlasTextureCount++)] = texture;
                        c.textureRevisions += texture->Revision();
                    }
                    // The batch shares the page; the rectangle goes per object.
                    const Texture2D* bound = AtlasBinding(texture);
                    append(&bound, sizeof bound);
                    if (const Texture2D::AtlasRegion* region = texture ? texture->Region() : nullptr) {
                        const Rect& r = region->uv;
                        // Nests the material's scale and offset in the region's rectangle. With a
                        // region at (0.5, 0.25) of size 0.25 x 0.25 and st (2, 1, 0.5, 0), the
                        // result is (0.5, 0.25, 0.625, 0.25).
                        st = glm::vec4(st.x * r.width, st.y * r.height, r.x + st.z * r.width, r.y + st.w * r.height);
                    }
                    Shader::PackInstanceValue(p, st, c.instanceData.data());
                    continue;
                }
                append(&texture, sizeof texture);
                append(&st, sizeof st);
                continue;
            }
            const Material::NumberValue* n = material.FindNumber(p.id);
            const glm::vec4 v = n ? n->value : p.defaultValue;
            // Instanced values stay out of the key, so materials that differ only in them still
            // draw together.
            if (p.instanced) {
                Shader::PackInstanceValue(p, v, c.instanceData.data());
            } else {
                append(&v, sizeof v);
            }
        }
    }
    // Clearing comes before the lookup, so this material gets its number in the new epoch and the
    // others renew theirs at their next call.
    if (table.ids.size() >= kMaxBatchValueSets) {
        table.ids.clear();
        ++table.epoch;
    }
    auto [it, added] = table.ids.emplace(std::move(key), 0);
    if (added) it->second = table.next++;
    c.signature = it->second;
    c.epoch = table.epoch;
}

}  // namespace engine::detail
