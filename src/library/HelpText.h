#pragma once
// The help text turned into what the help window shows: paragraphs and
// tappable web addresses, in order. Every address (http, https or ftp,
// a dotted host, an optional path) starts a line of its own; the text is
// then cut at line feeds (empty pieces dropped). A piece holding an
// address becomes a link showing that address (the rest of its line is
// not shown); any other piece a paragraph, where "<center>" centres it at
// the top and "<br>" breaks the line. Arabic paragraphs align to the right.
//
// The text comes from the string table; a text longer than kMaxTextBytes
// is cut there (logged) so a damaged table cannot make the window build
// without end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesselka {

struct HelpElement {
    enum class Kind { Paragraph, Link };
    enum class Alignment { UpperLeft, UpperCenter, MiddleRight };
    Kind kind = Kind::Paragraph;
    std::string text;  // the paragraph's text, or the link's address
    Alignment alignment = Alignment::UpperLeft;

    friend bool operator==(const HelpElement&, const HelpElement&) = default;
};

class HelpText {
public:
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;

    // The addresses in the text: (start, length) of each, left to right.
    static std::vector<std::pair<std::size_t, std::size_t>> FindAddresses(std::string_view text);
    // The text with "<a>" and "</a>" around every address and a line feed
    // before each one that does not start a line.
    static std::string MarkAddresses(std::string_view text);
    static std::vector<HelpElement> Parse(std::string_view text, bool arabic);
};

}  // namespace tesselka
