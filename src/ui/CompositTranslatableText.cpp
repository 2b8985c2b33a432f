/*
 * Builds a label's text by looking up each key, inserting the results into the format and
 * optionally upper-casing the whole. Translate runs from Start when automatic translation is set,
 * or whenever it is called. The label is hidden while its text and font size change, and a BestFit
 * on the same object is asked to refit before it is shown.
 */
#include "src/ui/CompositTranslatableText.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/services/LocalizationManager.h"
#include "src/ui/BestFit.h"

namespace tesselka {

void CompositTranslatableText::Start() {
    if (m_autoTranslate) Translate();
}

void CompositTranslatableText::Translate() {
    engine::ui::Text* label = gameObject().GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Error("CompositTranslatableText on \"" + gameObject().Name() + "\" has no label");
        return;
    }
    BestFit* bestFit = gameObject().GetComponent<BestFit>();
    label->SetEnabled(false);
    // The label's present text acts as a switch: when it is empty, no key is looked up.
    if (!label->GetText().empty()) {
        std::vector<std::string> texts;
        texts.reserve(m_list.size());
        // Texts are gathered in list order, so placeholder {1} stands for the second key.
        for (const std::string& key : m_list) texts.push_back(LocalizationManager::Instance().GetString(key));
        std::string composed, error;
        if (FormatComposite(m_format, texts, composed, error)) {
            label->SetText(forceUpper ? ToUpper(composed) : composed);
        } else {
            engine::Log::Error("CompositTranslatableText on \"" + gameObject().Name() + "\": " + error);
        }
    }
    // Refitting follows SetText so that the new text is measured. It also runs after a format
    // error, when the label keeps its old text.
    if (bestFit) bestFit->Refit();
    label->SetEnabled(true);
}

// Works in one pass from left to right and doesn't rescan inserted arguments, so braces inside a
// translation stay literal. With the one argument "Level", the format "{0} {{x}}" becomes "Level
// {x}". On failure `out` may hold the part built so far, so it is for use only after a true
// result.
bool CompositTranslatableText::FormatComposite(std::string_view format, const std::vector<std::string>& args,
                                               std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            error = "unbalanced '}' in the format \"" + std::string(format) + "\"";
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            error = "unbalanced '{' in the format \"" + std::string(format) + "\"";
            return false;
        }
        const std::string_view index = format.substr(i + 1, close - i - 1);
        std::size_t value = 0;
        // Six digits at most keep an accepted index below one million, so it can't overflow. An
        // empty index, as in "{}", fails here, and a format suffix, as in "{0:N}", fails in the
        // loop below.
        bool digits = !index.empty() && index.size() <= 6;
        for (char d : index) {
            if (d < '0' || d > '9') {
                digits = false;
                break;
            }
            value = value * 10 + static_cast<std::size_t>(d - '0');
        }
        if (!digits || value >= args.size()) {
            error = "the placeholder {" + std::string(index) + "} has no text (" + std::to_string(args.size()) +
                    " keys)";
            return false;
        }
        out += args[value];
        // Leaves `i` on the closing brace; the loop's own increment moves past it.
        i = close;
    }
    return true;
}

// Works on bytes and keeps the length unchanged. Bytes of multi-byte UTF-8 characters are 0x80 or
// above, so they can't be mistaken for a to z.
std::string CompositTranslatableText::ToUpper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // Latin-1 letters U+00E0..U+00FE (not U+00F7, the division sign).
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            upper += static_cast<char>(c);
            // For example, é is C3 A9 and becomes C3 89, which is É. The sharp s (C3 9F) and ÿ (C3
            // BF) fall outside the range and are copied as they are.
            upper += static_cast<char>((next >= 0xA0 && next <= 0xBE && next != 0xB7) ? next - 0x20 : next);
            ++i;
        } else {
            upper += static_cast<char>(c);
        }
    }
    return upper;
}

}  // namespace tesselka
