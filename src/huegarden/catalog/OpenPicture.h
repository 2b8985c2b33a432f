#pragma once
// Where a picture's files lie on the content servers, and the hand-overs a
// tap on a picture cell makes to screens other layers build.
//
// The picture description and the catalog cells' line art come from the
// overseas server in an overseas build; the vector shapes and the recolor
// (full-colour) image always come from the default server.

#include <functional>
#include <string>
#include <string_view>

namespace huegarden {

class ThemeItem;

namespace picture_urls {

// "{server}Quorvex/TextureInfoFolder_v4/{folder}/Json/{name}.zip", or on the
// overseas server "{server}TextureInfoFolder_v4/...".
std::string Description(std::string_view folder, std::string_view name);
std::string Shapes(std::string_view folder, std::string_view name);
std::string Recolor(std::string_view folder, std::string_view name);
std::string LineDraft(std::string_view folder, std::string_view name);
// The built-in copies handed to the loader beside the server address.
std::string BuiltinDescription(std::string_view folder, std::string_view name);
std::string BuiltinLineDraft(std::string_view folder, std::string_view name);

}  // namespace picture_urls

// The dialog that offers an unbought theme for diamonds belongs to the
// dialog layer; until it sets this hook the offer is only logged.
struct PictureSeams {
    static std::function<void(ThemeItem& theme)>& ShowWhetherToBuyThemes();
    // Back to the logging default (tests).
    static void Reset();
};

}  // namespace huegarden
