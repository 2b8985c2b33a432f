#pragma once
// What the board tests share: the catalog scene with the board added (its
// panel, second canvas and camera) on a 1080 x 1920 screen, and pictures
// made in code: raster ones from rectangles with full masks, pure-vector
// ones from a grid of coloured squares with their region list and recolour
// image.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Image.h"
#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/huegarden/board/GamePanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace hgtest {

// A rectangle of a raster picture: picture pixels x..x+w-1, y..y+h-1 (y up).
struct Region {
    int id = 0;
    int number = 1;
    engine::Color32 color{200, 60, 60, 255};
    int x = 0, y = 0, w = 1, h = 1;
    int maxR = 40;
};

inline huegarden::Part RasterPart(const Region& r) {
    huegarden::Part p;
    p.PartId = r.id;
    p.ColorId = r.number;
    p.PartColor = r.color;
    p.MaxR = r.maxR;
    p.CenterPoint = {r.x + r.w / 2, r.y + r.h / 2};
    p.PartStartPoint = {r.x, r.y};
    p.PartWidth = r.w;
    p.PartHeight = r.h;
    p.PosXMin = r.x;
    p.PosXMax = r.x + r.w - 1;
    p.PosYMin = r.y;
    p.PosYMax = r.y + r.h - 1;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>((r.w * r.h + 7) / 8), 0xFF);
    if (const int extra = (mask.size() * 8) - r.w * r.h; extra > 0) mask.back() = static_cast<std::uint8_t>(0xFF >> extra);
    p.Base64Str = engine::codec::Base64Encode(mask);
    return p;
}

inline std::shared_ptr<huegarden::TextureInfo> RasterPicture(const std::vector<Region>& regions,
                                                             std::string svg = {}, int svgWidth = 0) {
    auto info = std::make_shared<huegarden::TextureInfo>();
    info->TexWidth = huegarden::TextureInfo::kPictureSide;
    info->TexHeight = huegarden::TextureInfo::kPictureSide;
    info->SVGStr = std::move(svg);
    info->SVGWidth = svgWidth;
    for (const Region& r : regions) info->PartsList.push_back(RasterPart(r));
    return info;
}

// A grid of side x side coloured squares (cells of 1024 / side pixels with a
// margin), square k of colour (8 + 9k, 100 + k % 3, 150), number k % numbers + 1.
// The region list holds every square; the label of square 0 is at (300, 200).
inline std::shared_ptr<huegarden::TextureInfo> VectorPicture(int side, int numbers = 3) {
    const int cell = 1024 / side;
    const int margin = cell / 10;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\" viewBox=\"0 0 1024 1024\">";
    std::string json = "[";
    std::vector<engine::Color32> recolor(1024 * 1024, engine::Color32{255, 255, 255, 255});
    char hex[16];
    for (int k = 0; k < side * side; ++k) {
        const int x0 = (k % side) * cell + margin, y0 = (k / side) * cell + margin, size = cell - 2 * margin;
        const engine::Color32 c{static_cast<std::uint8_t>(8 + 9 * k), static_cast<std::uint8_t>(100 + k % 3), 150, 255};
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        svg += "<rect x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(y0) + "\" width=\"" + std::to_string(size) +
               "\" height=\"" + std::to_string(size) + "\" fill=\"" + hex + "\"/>";
        const int family = k % numbers % 3;
        char familyHex[16];
        std::snprintf(familyHex, sizeof familyHex, "#%02X%02X%02X", 60 + 60 * family, 180 - 50 * family, 90 + 40 * family);
        const int cx = k == 0 ? 300 : x0 + size / 2, cy = k == 0 ? 200 : y0 + size / 2;
        if (k) json += ",";
        json += "{\"X\":" + std::to_string(cx) + ",\"Y\":" + std::to_string(cy) + ",\"color\":\"" + hex +
                "\",\"colorFamily\":\"" + familyHex + "\",\"numberSize\":30,\"XMin\":" + std::to_string(x0) +
                ",\"XMax\":" + std::to_string(x0 + size) + ",\"YMin\":" + std::to_string(y0) +
                ",\"YMax\":" + std::to_string(y0 + size) + "}";
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) recolor[static_cast<std::size_t>((1023 - y) * 1024 + x)] = c;
    }
    svg += "</svg>";
    json += "]";
    auto png = engine::codec::EncodePng(1024, 1024, recolor);
    auto info = huegarden::TextureInfo::FromPureVector("grid", json, svg, png);
    EXPECT_TRUE(info.has_value());
    return info ? std::make_shared<huegarden::TextureInfo>(std::move(*info)) : nullptr;
}

class BoardTest : public CatalogTest {
protected:
    BoardTest() {
        engine::Input::Install(Rt());
        engine::Screen::SetSize(1080, 1920);
        // The help shows on the first visit only; the tests play past it.
        engine::storage::Settings::SetInt(huegarden::GamePanel::kHelpShowKey, 1);
        RegisterPanel("SelectionPanel");
        huegarden::GamePanelTemplate::Register();
        BuildScene();
        huegarden::GamePanelTemplate::AddToScene();
        Frames(2);
    }

    std::shared_ptr<huegarden::TextureItem> Item(std::shared_ptr<huegarden::TextureInfo> info,
                                                 const std::string& name = "pic", bool pureVector = false,
                                                 bool colorful = false) {
        auto item = std::make_shared<huegarden::TextureItem>("Sea", "FeaturedSea", name, false, 0, false, pureVector,
                                                             colorful);
        item->textureInfo = std::move(info);
        root->GetAllTextureItem()[name].push_back(item);
        return item;
    }

    // Pushes the board for the item and lets its build run.
    huegarden::GamePanel* Open(const std::shared_ptr<huegarden::TextureItem>& item) {
        root->SetCurrentGameTextureItem(item);
        Panels().PushPanel(huegarden::PanelType::GamePanel);
        huegarden::GamePanel* panel = Board();
        for (int i = 0; i < 10 && panel && !panel->IsInitGameEnded(); ++i) Frames(1);
        return panel;
    }
    huegarden::GamePanel* Board() {
        return dynamic_cast<huegarden::GamePanel*>(Panels().GetPanel(huegarden::PanelType::GamePanel));
    }

    // The screen point over the centre of a picture pixel.
    glm::vec2 ScreenOf(glm::vec2 pixel) {
        const auto corners = Board()->Board()->WorldCorners();
        const glm::vec2 bl{corners[0].x, corners[0].y};
        const glm::vec2 tr{corners[2].x, corners[2].y};
        return bl + (pixel + glm::vec2(0.5f)) / 1024.0f * (tr - bl);
    }
    // A mouse press at from, moved to to, released there.
    void Tap(glm::vec2 from, glm::vec2 to) {
        engine::Input::QueueMouseMove(from);
        Frames(1);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        engine::Input::QueueMouseMove(to);
        Frames(1);
        engine::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    void TapPixel(glm::vec2 pixel) {
        const glm::vec2 p = ScreenOf(pixel);
        Tap(p, p);
    }
    void Select(int number) {
        for (const auto& button : Board()->ColorButtons()) {
            auto* text = button->transform().Find("text_ColorId")->gameObject().GetComponent<engine::ui::Text>();
            if (text->GetText() == std::to_string(number)) {
                button->GetComponent<engine::ui::Button>()->OnClick().Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no button " << number;
    }
};

}  // namespace hgtest
