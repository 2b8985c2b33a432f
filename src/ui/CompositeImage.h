#pragma once
// Size values a scene attaches to a composed picture; nothing reads them.

#include "engine/runtime/Component.h"

namespace tesselka {

class CompositeImage : public engine::Component {
public:
    int Width() const { return m_width; }
    void SetWidth(int value) { m_width = value; }
    int Height() const { return m_height; }
    void SetHeight(int value) { m_height = value; }
    int PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(int value) { m_pixelsPerUnit = value; }

private:
    int m_width = 100;
    int m_height = 100;
    int m_pixelsPerUnit = 100;
};

}  // namespace tesselka
