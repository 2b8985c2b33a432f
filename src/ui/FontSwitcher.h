#pragma once
// Swaps a label's font for languages whose script the default font lacks
// (when created), and from a Helvetica font to the condensed built-in one
// (ChangeFont, for scene bindings).

#include "engine/host/DeviceInfo.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

namespace tesselka {

class FontSwitcher : public engine::Component {
public:
    static constexpr const char* kScriptFont = "MyriadPro-Regular-dynamic";
    static constexpr const char* kCondensedFont = "RobotoCondensed-Regular";

    void Awake() override;
    void ChangeFont();

    // Whether the language's script needs the script font.
    static bool NeedsScriptFont(engine::host::SystemLanguage language);

private:
    engine::Ref<engine::ui::Text> m_text;
};

}  // namespace tesselka
