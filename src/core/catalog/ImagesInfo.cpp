/*
 * Writes the picture catalog as an XML document and reads it back. Write assembles the text by
 * hand, passing each text value through TextElement and AppendEscaped; Read lets pugixml parse the
 * bytes, then walks the tree and converts leaf elements with Text, Integer and Flag. Elements in a
 * namespace or with an unknown name are skipped, but a known one with a bad value ends the whole
 * read. Helpers report failure by throwing XmlError, which Write and Read turn into their error
 * text and a false or null result.
 */
#include "src/core/catalog/ImagesInfo.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tesselka {

void ImagesInfo::Add(const ImageInfo& imageInfo) {
    Images.push_back(imageInfo);
    // Count goes up from whatever was read, so it need not equal Images.size(): after reading a
    // Count of 5 with three pictures, one Add gives 6 and 4.
    ++Count;
}

namespace {

// Caught in Write and Read below, so it does not reach their callers.
struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Appends text escaped for element content; throws for characters XML 1.0
// cannot carry and for broken UTF-8.
void AppendEscaped(std::string& out, std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                // An XML parser turns a bare carriage return into a line feed; the character
                // reference keeps it through a round trip.
                case '\r': out += "&#xD;"; break;
                default:
                    if (c < 0x20 && c != '\t' && c != '\n')
                        throw XmlError("the text holds the character " + std::to_string(c) + ", which XML cannot carry");
                    out += static_cast<char>(c);
            }
            ++p;
            continue;
        }
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a sequence.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // The sequence takes extra + 1 bytes; without this test a text cut off in mid-character
        // would be read past its end.
        if (extra < 0 || end - p <= extra) throw XmlError("the text is not valid UTF-8");
        // The mask drops the length bits of the lead byte. For C3 A9, extra is 1 and the mask
        // 0x1F, so cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = c & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) throw XmlError("the text is not valid UTF-8");
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest code point for each length, which refuses overlong forms: C0 80
        // decodes to 0, below the 0x80 a two-byte sequence must reach. Surrogates are refused too.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw XmlError("the text is not valid UTF-8");
        if (cp == 0xFFFE || cp == 0xFFFF) throw XmlError("the text holds a character XML cannot carry");
        out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(extra + 1));
        p += extra + 1;
    }
}

void TextElement(std::string& out, const char* indent, const char* name, std::string_view text) {
    out += indent;
    out += '<';
    out += name;
    // Empty text still gets an element, so it reads back as an empty text and not as an absent
    // one.
    if (text.empty()) {
        out += " />\n";
        return;
    }
    out += '>';
    AppendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

// True when the element is in no namespace: no default namespace declared on
// it or an ancestor (a prefixed name never matches ours anyway).
bool InNoNamespace(pugi::xml_node node) {
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        // The nearest declaration decides, so an empty xmlns cancels one further out.
        if (pugi::xml_attribute ns = node.attribute("xmlns")) return ns.value()[0] == '\0';
    }
    return true;
}

// The same for a child of an element already known to be in no namespace:
// only its own declaration can change that (a cheaper test in the loops).
bool ChildInNoNamespace(pugi::xml_node child) {
    if (!child.first_attribute()) return true;
    pugi::xml_attribute ns = child.attribute("xmlns");
    return !ns || ns.value()[0] == '\0';
}

bool Named(pugi::xml_node node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && InNoNamespace(node);
}

bool ChildNamed(pugi::xml_node child, const char* name) {
    return child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0 && ChildInNoNamespace(child);
}

// The text content of a leaf element; an element inside it is an error.
std::string Text(pugi::xml_node node) {
    // A value may arrive in several pieces, for instance plain text next to a CDATA section or
    // text split by a comment; they are joined in document order.
    std::string text;
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata: text += child.value(); break;
            case pugi::node_element: throw XmlError(std::string("unexpected element inside ") + node.name());
            default: break;
        }
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    const char* ws = " \t\r\n";
    std::size_t first = text.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(ws);
    return text.substr(first, last - first + 1);
}

std::int32_t Integer(pugi::xml_node node) {
    std::string text = Text(node);
    std::string_view digits = Trim(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The parse must use up the whole text: "12 3" and "12.0" are refused because end stops early,
    // and 2147483648 because ec reports it out of range.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw XmlError(std::string("the value of ") + node.name() + " is not an integer: " + text);
    return value;
}

bool Flag(pugi::xml_node node) {
    std::string text = Text(node);
    std::string_view value = Trim(text);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    throw XmlError(std::string("the value of ") + node.name() + " is not a Boolean: " + text);
}

ImageInfo ReadImageInfo(pugi::xml_node element) {
    ImageInfo info;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element || !ChildInNoNamespace(child)) continue;
        std::string_view name = child.name();
        // A repeated element overwrites the earlier value, and an absent one leaves the member at
        // its default.
        if (name == "Name") info.Name = Text(child);
        else if (name == "Id") info.Id = Text(child);
        else if (name == "Url") info.Url = Text(child);
        else if (name == "Source") info.Source = Text(child);
        else if (name == "Is3D") info.Is3D = Flag(child);
        else if (name == "AccessStatus") {
            std::string text = Text(child);
            auto status = AccessStatusFromName(text);
            // Names are compared untrimmed, unlike numbers and flags, so " Paid" with its leading
            // space is an error. The same holds for Type below.
            if (!status) throw XmlError("unknown AccessStatus " + text);
            info.AccessStatus = *status;
        } else if (name == "Type") {
            std::string text = Text(child);
            auto theme = ImageThemeFromName(text);
            if (!theme) throw XmlError("unknown Type " + text);
            info.Type = *theme;
        }
    }
    return info;
}

}  // namespace

bool XmlRecord<ImagesInfo>::Write(const ImagesInfo& catalog, std::string& document, std::string& error) {
    try {
        std::string out;
        out.reserve(256 + catalog.Images.size() * 256);
        out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        out += "<ImagesInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
        out += "  <Version>" + std::to_string(catalog.Version) + "</Version>\n";
        out += "  <Count>" + std::to_string(catalog.Count) + "</Count>\n";
        if (catalog.Images.empty()) {
            out += "  <Images />\n";
        } else {
            out += "  <Images>\n";
            for (const ImageInfo& info : catalog.Images) {
                out += "    <ImageInfo>\n";
                const char* indent = "      ";
                if (info.Name) TextElement(out, indent, "Name", *info.Name);
                if (info.Id) TextElement(out, indent, "Id", *info.Id);
                // A value without a member name is left out and reads back
                // as the default, rather than failing the whole catalog.
                std::string_view status = AccessStatusName(info.AccessStatus);
                if (!status.empty()) TextElement(out, indent, "AccessStatus", status);
                if (info.Url) TextElement(out, indent, "Url", *info.Url);
                TextElement(out, indent, "Is3D", info.Is3D ? "true" : "false");
                if (info.Source) TextElement(out, indent, "Source", *info.Source);
                std::string_view theme = ImageThemeName(info.Type);
                // Theme 0 has no name, so a picture without a category is written without a Type
                // element and reads back as 0.
                if (!theme.empty()) TextElement(out, indent, "Type", theme);
                out += "    </ImageInfo>\n";
            }
            out += "  </Images>\n";
        }
        out += "</ImagesInfo>\n";
        // Assigned only once the whole text is built, so a failed write leaves the caller's
        // document as it was.
        document = std::move(out);
        return true;
    } catch (const XmlError& e) {
        error = e.what();
        return false;
    }
}

std::shared_ptr<ImagesInfo> XmlRecord<ImagesInfo>::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        // Whitespace-only text is kept where it is a leaf's whole value
        // ("<Name> </Name>"), not between elements.
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                        pugi::encoding_auto);
    if (!parsed) {
        error = std::string("the catalog is not well-formed XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    // Named also checks that the root is in no namespace. The loops below depend on that, since
    // ChildInNoNamespace looks only at a child's own declaration.
    if (!root || !Named(root, "ImagesInfo")) {
        error = std::string("the document's root is ") + (root ? root.name() : "missing") + ", not ImagesInfo";
        return nullptr;
    }
    try {
        auto catalog = std::make_shared<ImagesInfo>();
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element || !ChildInNoNamespace(child)) continue;
            std::string_view name = child.name();
            if (name == "Version") catalog->Version = Integer(child);
            else if (name == "Count") catalog->Count = Integer(child);
            else if (name == "Images") {
                // Pictures keep their document order, and a second Images element would add to the
                // same list.
                for (pugi::xml_node item : child.children())
                    if (ChildNamed(item, "ImageInfo")) catalog->Images.push_back(ReadImageInfo(item));
            }
        }
        return catalog;
    } catch (const XmlError& e) {
        // The pictures read so far are dropped with the catalog; a caller gets the whole catalog
        // or none.
        error = e.what();
        return nullptr;
    }
}

}  // namespace tesselka
