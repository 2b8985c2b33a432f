#pragma once
// The settings of a text label placed in the world (text, colour, size,
// anchor, alignment), as a template object carries them. The label itself
// is not drawn yet: nothing in the games shows world-space text, and the
// UI's Text draws every label on screen.

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"

namespace engine {

enum class TextMeshAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextMeshAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // World units per font unit.
    float characterSize() const { return m_characterSize; }
    void SetCharacterSize(float size) { m_characterSize = size; }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextMeshAnchor anchor() const { return m_anchor; }
    void SetAnchor(TextMeshAnchor anchor) { m_anchor = anchor; }
    TextMeshAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextMeshAlignment alignment) { m_alignment = alignment; }

private:
    std::string m_text;
    Color m_color{1, 1, 1, 1};
    float m_characterSize = 1.0f;
    int m_fontSize = 0;
    TextMeshAnchor m_anchor = TextMeshAnchor::UpperLeft;
    TextMeshAlignment m_alignment = TextMeshAlignment::Left;
};

}  // namespace engine
