/*
 * Stores a material's values in two small lists searched by property id, one for numbers of every
 * type and one for textures with their scale and offset. Reads fall back to the shader's default
 * or a neutral value when nothing was set. Changes take a fresh revision, which tells the
 * renderer's caches that what they derived is out of date.
 */
#include "engine/render/Material.h"


#include "engine/log/Log.h"

namespace engine {
namespace {

// Revisions come from one counter so that a material replaced by another
// at the same address never looks unchanged to a cache.
std::uint64_t NextRevision() {
    // The first number given out is 2, so it never equals the 0 that an unfilled draw cache starts
    // with.
    static std::uint64_t counter = 1;
    return ++counter;
}

int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

}  // namespace

Material::Material(Shader* shader) : Object(shader ? shader->Name() : std::string()), m_shader(shader) {
    m_revision = NextRevision();
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {
    // Keeps the name that was asked for, as there is no shader to take one from.
    if (!m_shader) SetName(std::string(shaderName));
}

Material::Material(const Material& source)
    : Object(source.Name()),
      m_shader(source.m_shader),
      m_numbers(source.m_numbers),
      m_textures(source.m_textures),
      m_renderQueue(source.m_renderQueue) {
    // The copy shares the texture objects but has its own value lists. Its draw cache is not
    // copied and starts empty.
    m_revision = NextRevision();
}

void Material::Changed() { m_revision = NextRevision(); }

void Material::SetShader(Shader* shader) {
    // Values stay in place across the switch, so those whose ids the new shader also declares
    // carry over.
    m_shader = shader;
    Changed();
}

void Material::SetNumber(int id, ShaderPropertyType type, const glm::vec4& value) {
    for (NumberValue& n : m_numbers) {
        if (n.id == id) {
            // Setting an equal value again keeps the revision, so caches stay valid. An id has one
            // entry, and setting it with another type replaces the old value.
            if (n.type == type && n.value == value) return;
            n.type = type;
            n.value = value;
            Changed();
            return;
        }
    }
    m_numbers.push_back({id, type, value});
    Changed();
}

glm::vec4 Material::GetNumber(int id) const {
    if (const NumberValue* n = FindNumber(id)) return n->value;
    // A value set on the material wins over the shader's default; with neither, the result is
    // zero.
    if (m_shader) {
        if (const ShaderProperty* p = m_shader->FindProperty(id)) return p->defaultValue;
    }
    return glm::vec4(0.0f);
}

const Material::NumberValue* Material::FindNumber(int id) const {
    for (const NumberValue& n : m_numbers) {
        if (n.id == id) return &n;
    }
    return nullptr;
}

const Material::TextureValue* Material::FindTexture(int id) const {
    for (const TextureValue& t : m_textures) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

Material::TextureValue& Material::TextureSlot(int id) {
    for (TextureValue& t : m_textures) {
        if (t.id == id) return t;
    }
    // A new slot starts with scale 1 and offset 0, so scale or offset can be set before any
    // texture. The returned reference lasts only until another slot is added, as the vector may
    // move.
    m_textures.push_back({id, nullptr, glm::vec4(1, 1, 0, 0)});
    return m_textures.back();
}

void Material::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    // Setting null empties the slot but keeps its scale and offset for the next texture.
    TextureSlot(id).texture = std::move(texture);
    Changed();
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    const TextureValue* t = FindTexture(id);
    return t ? t->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    TextureValue& t = TextureSlot(Shader::PropertyToID(name));
    // st packs the scale in x and y and the offset in z and w, so each setter leaves the other's
    // half alone.
    t.st.x = scale.x;
    t.st.y = scale.y;
    Changed();
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureValue* t = FindTexture(Shader::PropertyToID(name));
    return t ? glm::vec2(t->st.x, t->st.y) : glm::vec2(1.0f);
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    TextureValue& t = TextureSlot(Shader::PropertyToID(name));
    t.st.z = offset.x;
    t.st.w = offset.y;
    Changed();
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureValue* t = FindTexture(Shader::PropertyToID(name));
    return t ? glm::vec2(t->st.z, t->st.w) : glm::vec2(0.0f);
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (m_shader && m_shader->FindProperty(id)) return true;
    // Setting just a scale or offset counts as well, since that creates a texture slot.
    return FindNumber(id) || FindTexture(id);
}

Color Material::color() const { return GetColor(ColorId()); }
void Material::SetColor(const Color& c) { SetColor(ColorId(), c); }
std::shared_ptr<Texture2D> Material::mainTexture() const { return GetTexture(MainTexId()); }
void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTexId(), std::move(texture)); }
glm::vec2 Material::mainTextureScale() const { return GetTextureScale("_MainTex"); }
void Material::SetMainTextureScale(glm::vec2 scale) { SetTextureScale("_MainTex", scale); }
glm::vec2 Material::mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
void Material::SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset("_MainTex", offset); }

int Material::renderQueue() const {
    // Queue 0 is a real setting; any negative number means unset, and without a shader the
    // geometry queue is used.
    if (m_renderQueue >= 0) return m_renderQueue;
    return m_shader ? m_shader->RenderQueue() : RenderQueue::kGeometry;
}

}  // namespace engine
