// The Tesselka pages of the sample content: the terms of use and the
// privacy page, small self-contained HTML documents.

#include <string>

#include "tools/content/ContentGenerator.h"

namespace tesselka::content {
namespace {

// Builds the sample content's HTML pages in memory and returns them as named byte lists. Page puts
// the title into both the head and the heading and inserts the body unchanged, so the body must
// already be HTML. The bytes are exactly the string's characters, with no closing zero.
std::vector<std::uint8_t> Page(const std::string& title, const std::string& body) {
    const std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                             "</title>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                             "</head>\n<body style=\"font-family: sans-serif; margin: 24px; color: #1F2430\">\n<h1>" +
                             title + "</h1>\n" + body + "</body>\n</html>\n";
    return {html.begin(), html.end()};
}

}  // namespace

// Each entry pairs a file name with its page. The terms go under tesselka/, while the privacy page
// has no folder.
std::vector<GeneratedFile> BuildPageFiles() {
    return {
        {"tesselka/terms.html",
         Page("Tesselka terms of use",
              "<p>Tesselka is a colouring game. You may colour, save and share the pictures for your own "
              "enjoyment.</p>\n<p>The pictures of the catalog stay the property of their makers.</p>\n")},
        {"PrivacyPolicy.html",
         Page("Tesselka privacy policy",
              "<p>Your works, photos and settings stay on your device. The game asks the content server for "
              "pictures and sends no personal data.</p>\n")},
    };
}

}  // namespace tesselka::content
