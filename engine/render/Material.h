#pragma once
// A material: a shader found by name and the values of its properties
// (floats, integers, colours, vectors, textures with their scale and
// offset). A renderer's material() is its own instance unless it was given
// a shared one on purpose (Renderer::SetSharedMaterial).
//
// A material works without its shader (a missing file, no GL): values set
// are kept and read back; it draws nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine {

namespace detail {
// What the renderer derived from the material for its current shader.
struct MaterialDrawCache {
    const Shader* shader = nullptr;
    std::uint64_t revision = 0;
    std::uint64_t signature = 0;      // equal for materials whose batch values are all equal
    std::uint64_t epoch = 0;
    // The atlas textures (their regions lapse when they change) with the
    // sum of their revisions; the material holds them while its revision stands.
    std::array<const Texture2D*, Shader::kMaxInstancedProperties> atlasTextures{};
    int atlasTextureCount = 0;
    std::uint64_t textureRevisions = 0;
    std::vector<std::uint32_t> instanceData;  // the packed per-object words (Shader::PackInstanceValue)
};
}  // namespace detail

class Material : public Object {
public:
    explicit Material(Shader* shader);
    // The shader of that name; a material without a shader (logged) when
    // there is none.
    explicit Material(std::string_view shaderName);
    // A new material with the other's shader, values and render queue.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    Shader* GetShader() const { return m_shader; }
    void SetShader(Shader* shader);

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { SetNumber(id, ShaderPropertyType::Float, glm::vec4(value, 0, 0, 0)); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const { return GetNumber(id).x; }

    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    void SetInt(int id, int value) {
        SetNumber(id, ShaderPropertyType::Int, glm::vec4(static_cast<float>(value), 0, 0, 0));
    }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    int GetInt(int id) const { return static_cast<int>(GetNumber(id).x); }

    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { SetNumber(id, ShaderPropertyType::Color, glm::vec4(c.r, c.g, c.b, c.a)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const {
        const glm::vec4 v = GetNumber(id);
        return Color{v.x, v.y, v.z, v.w};
    }

    void SetVector(std::string_view name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, const glm::vec4& v) { SetNumber(id, ShaderPropertyType::Vector, v); }
    glm::vec4 GetVector(std::string_view name) const { return GetNumber(Shader::PropertyToID(name)); }
    glm::vec4 GetVector(int id) const { return GetNumber(id); }

    // A texture set to nothing samples the shader's default (white unless it says otherwise).
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    // Scale and offset of the texture coordinates (the <name>_ST uniform).
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;

    // Whether the shader declares the property or a value was set.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const;
    void SetColor(const Color& c);
    std::shared_ptr<Texture2D> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    glm::vec2 mainTextureScale() const;
    void SetMainTextureScale(glm::vec2 scale);
    glm::vec2 mainTextureOffset() const;
    void SetMainTextureOffset(glm::vec2 offset);

    // The shader's queue unless set (-1 goes back to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; Changed(); }

    // Counts changes, for the renderer's caches.
    std::uint64_t Revision() const { return m_revision; }

    // The renderer's view of the values.
    struct NumberValue {
        int id;
        ShaderPropertyType type;
        glm::vec4 value;
    };
    struct TextureValue {
        int id;
        std::shared_ptr<Texture2D> texture;
        glm::vec4 st{1, 1, 0, 0};
    };
    const NumberValue* FindNumber(int id) const;
    const TextureValue* FindTexture(int id) const;
    detail::MaterialDrawCache& DrawCache() const { return m_drawCache; }

private:
    void SetNumber(int id, ShaderPropertyType type, const glm::vec4& value);
    glm::vec4 GetNumber(int id) const;
    TextureValue& TextureSlot(int id);
    void Changed();

    Shader* m_shader = nullptr;
    std::vector<NumberValue> m_numbers;
    std::vector<TextureValue> m_textures;
    int m_renderQueue = -1;
    std::uint64_t m_revision = 1;
    mutable detail::MaterialDrawCache m_drawCache;
};

}  // namespace engine
