/*
 * Turns text keys into translated texts. LocalizationManager records the device language and
 * locale in Init and parses the XML table into NewLockitInfo; GetString then strips the key, looks
 * it up and strips the result. LockitInfo does the same job for JSON rows and takes its language
 * from the manager only in its index operator. Every miss ends in the key itself, so callers need
 * no error path.
 */
#include "src/core/services/LocalizationManager.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "engine/log/Log.h"
#include "src/core/device/SystemToolsWrapper.h"

namespace tesselka {
namespace {

// Joins the text of nested elements in document order, so "a<b>c</b>d" gives "acd". CDATA counts
// as text, which lets a table value carry literal markup.
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            text += InnerText(child);
        }
    }
    return text;
}

// The first descendant element of that name, in document order.
pugi::xml_node FirstDescendant(const pugi::xml_node& node, const char* name) {
    // The search goes depth first below the node and does not test the node itself. A missing
    // element gives a null node, which callers test before use.
    return node.find_node([name](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && std::string_view(n.name()) == name;
    });
}

std::string StripLineBreaks(std::string_view text) {
    // Line breaks inside the text stay and only the ends shrink; a text made of nothing but breaks
    // becomes empty.
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == '\r' || text[begin] == '\n')) ++begin;
    while (end > begin && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
    return std::string(text.substr(begin, end - begin));
}

// The searched text must not be empty, since an empty match would be found forever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Moves past the inserted text, so a replacement that contains the searched text is not
        // replaced again.
        at += to.size();
    }
}

// Arabic texts come with markers of the right-to-left editor around them.
std::string RightToLeftFixups(std::string text) {
    ReplaceAll(text, "[[[", "");
    ReplaceAll(text, "]]]", "");
    // Tags arrive mirrored, so the closing form opens: "[[[>/b<Hi>b<]]]" loses its brackets,
    // becomes "<b>Hi>b<" here and "<b>Hi</b>" after the next step.
    ReplaceAll(text, ">/b<", "<b>");
    ReplaceAll(text, ">b<", "</b>");
    ReplaceAll(text, "//:https", "https://");
    return text;
}

// The language a column of the older table stands for, by its platform name.
std::optional<engine::host::SystemLanguage> LanguageOfColumn(std::string_view column) {
    using engine::host::SystemLanguage;
    // The walk relies on Unknown and Arabic bounding the languages to be matched; a value outside
    // that range is not recognised as a column.
    for (int i = static_cast<int>(SystemLanguage::Unknown); i <= static_cast<int>(SystemLanguage::Arabic); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        if (engine::host::DeviceInfo::LanguageName(language) == column) return language;
    }
    return std::nullopt;
}

}  // namespace

LockitInfo::LockitInfo(const JSONNode& rows) {
    if (!rows.is_array() && !rows.is_object()) {
        engine::Log::Warning("LockitInfo: the table is neither a list nor an object of rows");
        return;
    }
    for (const JSONNode& row : rows) {
        if (!row.is_object()) continue;
        const auto key = row.find("key");
        if (key == row.end() || !key->is_string()) continue;
        Translations translations;
        for (const auto& [column, value] : row.items()) {
            if (column == "key" || column == "id" || !value.is_string()) continue;
            if (const auto language = LanguageOfColumn(column)) translations[*language] = value.get<std::string>();
        }
        // A row with a key but no usable column still makes an entry: Contains says true while
        // Lookup gives the key back.
        m_entries[key->get<std::string>()] = std::move(translations);
    }
}

std::string LockitInfo::Lookup(const std::string& key, engine::host::SystemLanguage language) const {
    auto entry = m_entries.find(key);
    if (entry == m_entries.end()) return key;
    // The wanted language comes first, then the default. An empty text moves on to the next
    // candidate, just as a missing one does.
    for (const auto wanted : {language, LocalizationManager::DefaultLanguage}) {
        auto text = entry->second.find(wanted);
        if (text != entry->second.end() && !text->second.empty()) return text->second;
    }
    return key;
}

// Before the manager's Init the current language is its member default, English.
std::string LockitInfo::operator[](const std::string& key) const {
    return Lookup(key, LocalizationManager::Instance().CurrentLanguage());
}

NewLockitInfo::NewLockitInfo(std::string_view xml) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        engine::Log::Error(std::string("Localization table is not well-formed XML: ") + parsed.description());
        return;
    }
    for (pugi::xpath_node pair : document.select_nodes("//TextPair")) {
        // The pair's own Key has to stand before its Value, because the Value holds Key elements
        // too and the first one in document order is taken.
        const pugi::xml_node keyNode = FirstDescendant(pair.node(), "Key");
        const pugi::xml_node valueNode = FirstDescendant(pair.node(), "Value");
        if (!keyNode || !valueNode) continue;  // an entry without its parts is skipped
        Translations translations;
        for (pugi::xpath_node textNode : valueNode.select_nodes(".//Text")) {
            const pugi::xml_node code = FirstDescendant(textNode.node(), "Key");
            const pugi::xml_node value = FirstDescendant(textNode.node(), "Value");
            if (!code || !value) continue;
            std::string codeText = InnerText(code);
            std::string valueText = InnerText(value);
            // A repeated locale code takes the later text but keeps its earlier place. The place
            // matters, because the prefix search in Lookup takes the first match.
            auto existing = std::find_if(translations.begin(), translations.end(),
                                         [&](const auto& t) { return t.first == codeText; });
            if (existing != translations.end()) {
                existing->second = std::move(valueText);
            } else {
                translations.emplace_back(std::move(codeText), std::move(valueText));
            }
        }
        m_entries[InnerText(keyNode)] = std::move(translations);
    }
}

std::string NewLockitInfo::Lookup(const std::string& key, std::string_view currentLocale) const {
    auto entry = m_entries.find(key);
    if (entry == m_entries.end()) return key;
    const Translations& translations = entry->second;
    std::string locale(currentLocale);
    // Device locales may use an underscore while the lookup compares dashed codes: "pt_BR" is
    // searched as "pt-BR". Letter case is left alone and must match.
    std::replace(locale.begin(), locale.end(), '_', '-');
    auto exact = std::find_if(translations.begin(), translations.end(), [&](const auto& t) { return t.first == locale; });
    if (exact != translations.end() && !exact->second.empty()) {
        return locale == "ar" ? RightToLeftFixups(exact->second) : exact->second;
    }
    // Drops one part per pass: "zh-Hans-CN" tries "zh-Hans", then "zh", and stops. Without a dash
    // the first two letters remain. The text gets shorter on each pass, so the loop ends; a locale
    // of three characters or fewer never enters it.
    while (locale.size() > 3) {
        const std::size_t dash = locale.rfind('-');
        locale = dash != std::string::npos ? locale.substr(0, dash) : locale.substr(0, 2);
        // A prefix is enough here, so "en" can find "en-GB" for an "en-US" device. Only the first
        // match in the entry's order is tried; if its text is empty, the locale is shortened
        // further.
        auto prefixed = std::find_if(translations.begin(), translations.end(),
                                     [&](const auto& t) { return t.first.starts_with(locale); });
        if (prefixed != translations.end() && !prefixed->second.empty()) {
            // An "ar_EG" device without an exact translation arrives here as "ar" and gets the
            // fixups.
            return locale == "ar" ? RightToLeftFixups(prefixed->second) : prefixed->second;
        }
    }
    auto fallback = std::find_if(translations.begin(), translations.end(),
                                 [](const auto& t) { return t.first == LocalizationManager::DefaultLocale; });
    if (fallback != translations.end() && !fallback->second.empty()) return fallback->second;
    return key;
}

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::Init(std::string_view tableXml) {
    m_currentLanguage = engine::host::DeviceInfo::Language();
    m_currentLocale = SystemToolsWrapper::GetLocale();
    m_table = NewLockitInfo(tableXml);
    // Set even when the XML could not be parsed: the table is then empty and each lookup falls
    // through to the key.
    m_hasTable = true;
}

std::string LocalizationManager::GetString(std::string_view key) const {
    const std::string stripped = StripLineBreaks(key);
    // Before Init the answer is the stripped key, the same as for a key the table lacks.
    if (!m_hasTable) return stripped;
    return StripLineBreaks(m_table.Lookup(stripped, m_currentLocale));
}

void LocalizationManager::ResetForTesting() {
    // Puts back the values the members have before Init.
    m_table = NewLockitInfo();
    m_hasTable = false;
    m_currentLocale = "en-US";
    m_currentLanguage = DefaultLanguage;
}

}  // namespace tesselka
