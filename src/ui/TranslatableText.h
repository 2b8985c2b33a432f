#pragma once
// A label whose own text is a localization key: on its first frame (or when
// asked) it shows the key's text for the device's locale, refits itself
// when it carries a BestFit, and lets a content-size fitter on the same
// object redo its width.

#include "engine/runtime/Component.h"

namespace tesselka {

class TranslatableText : public engine::Component {
public:
    // Set in the scene: localize on the first frame.
    bool m_autoTranslate = true;

    void Start() override;
    void Translate();
};

}  // namespace tesselka
