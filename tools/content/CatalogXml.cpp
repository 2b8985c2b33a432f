/*
 * Turns a list of catalog entries into one XML document held in a string. WriteCatalogXml appends
 * the text piece by piece, passing element values through EscapeXml and taking the category text
 * from ImageThemeName. Nothing is written to disk here; the caller gets the finished string.
 */
#include "tools/content/CatalogXml.h"

namespace tesselka::content {

std::string_view ImageThemeName(ImageTheme theme) {
    switch (theme) {
        case ImageTheme::Image3D: return "Image3D";
        case ImageTheme::Animal: return "Animal";
        case ImageTheme::Cartoon: return "Cartoon";
        case ImageTheme::Cute: return "Cute";
        case ImageTheme::Food: return "Food";
        case ImageTheme::Natural: return "Natural";
        case ImageTheme::Goods: return "Goods";
        case ImageTheme::Character: return "Character";
        case ImageTheme::Other: return "Other";
    }
    // Reached when the value matches no enumerator, for example after a cast from a stored number.
    return "Other";
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of inserted entities are not escaped again: a<b&c
    // becomes a&lt;b&amp;c.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string WriteCatalogXml(const std::vector<CatalogEntry>& entries, int version) {
    std::string xml;
    // Writes one element on its own line, indented two spaces per depth. Only the value is
    // escaped, so the name must already be valid XML.
    auto element = [&xml](int depth, std::string_view name, std::string_view value) {
        xml.append(static_cast<std::size_t>(depth) * 2, ' ');
        xml += '<';
        xml += name;
        xml += '>';
        xml += EscapeXml(value);
        xml += "</";
        xml += name;
        xml += ">\n";
    };
    xml += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<ImagesInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
    element(1, "Version", std::to_string(version));
    // Taken from the list itself, so it matches the number of ImageInfo elements below.
    element(1, "Count", std::to_string(entries.size()));
    // An empty list gives a self-closing element instead of an open and close pair.
    if (entries.empty()) {
        xml += "  <Images />\n";
    } else {
        xml += "  <Images>\n";
        for (const CatalogEntry& e : entries) {
            xml += "    <ImageInfo>\n";
            element(3, "Name", e.name);
            element(3, "Id", e.id);
            element(3, "AccessStatus", "Free");
            element(3, "Url", e.url);
            // Spelled in lower case, as XML Schema booleans are.
            element(3, "Is3D", e.is3D ? "true" : "false");
            element(3, "Source", e.source);
            element(3, "Type", ImageThemeName(e.type));
            xml += "    </ImageInfo>\n";
        }
        xml += "  </Images>\n";
    }
    xml += "</ImagesInfo>\n";
    return xml;
}

}  // namespace tesselka::content
