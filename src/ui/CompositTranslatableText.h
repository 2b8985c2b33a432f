#pragma once
// A label filled from a composite format ("{0} {1}") whose placeholders are
// the localized texts of a list of keys, optionally upper-cased. A label
// whose text is empty is left alone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"

namespace tesselka {

class CompositTranslatableText : public engine::Component {
public:
    // Set in the scene.
    bool m_autoTranslate = true;
    std::vector<std::string> m_list;
    std::string m_format;
    bool forceUpper = false;

    void Start() override;
    void Translate();

    // Fills "{0}", "{1}"... with the arguments ("{{" and "}}" are literal
    // braces). False, with the reason, for a placeholder without an
    // argument or an unbalanced brace.
    static bool FormatComposite(std::string_view format, const std::vector<std::string>& args, std::string& out,
                                std::string& error);
    // Upper-cases the Latin letters of UTF-8 text (other scripts are kept).
    static std::string ToUpper(std::string_view text);
};

}  // namespace tesselka
