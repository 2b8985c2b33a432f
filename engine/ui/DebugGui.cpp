/*
 * Collects overlay geometry in one static Frame shared by all passes. BeginFrame empties the
 * commands and turns pointer events into press and release pairs, the passes then call Button and
 * Label, and EndFrame hands the commands over. That order matters: a Button called before
 * BeginFrame would test the previous frame's releases, and its drawing would be cleared.
 */
#include "engine/ui/DebugGui.h"

#include <map>

#include "engine/runtime/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Commands and releases last one frame, while pressed lasts across frames, since a pointer may be
// held for many of them. Passes maps our token to the system and the token that system gave out.
struct Frame {
    std::vector<UiDrawCommand> commands;
    std::map<int, glm::vec2> pressed;  // pointer id -> where it went down
    std::vector<std::pair<glm::vec2, glm::vec2>> releases;  // (down, up) this frame
    std::map<int, std::pair<UiSystem*, int>> passes;
    int nextToken = 1;
};

Frame& State() {
    static Frame frame;
    return frame;
}

// From top-left pixels to the screen's bottom-left origin.
Rect ToScreen(Rect r) { return {r.x, static_cast<float>(Screen::Height()) - r.y - r.height, r.width, r.height}; }

UiDrawCommand& CommandFor(const Texture2D* texture) {
    auto& commands = State().commands;
    // Joins only the latest command, so calls draw in the order they were made. A button's
    // untextured background and its glyphs therefore take separate commands.
    if (commands.empty() || commands.back().texture != texture) {
        commands.emplace_back();
        commands.back().texture = texture;
    }
    return commands.back();
}

void Append(const UiMesh& mesh, const Texture2D* texture) {
    if (mesh.vertices.empty()) return;
    UiDrawCommand& command = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(command.vertices.size());
    command.vertices.insert(command.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (std::uint32_t i : mesh.indices) command.indices.push_back(base + i);
}

void DrawText(const Rect& screenRect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    const std::shared_ptr<Font> font = Font::Default();
    // Without a default font no text is drawn, but Button still draws its background and answers
    // clicks.
    if (!font) return;
    const ParsedText parsed = ParseRichText(text, false);
    const ShapedText shaped = ShapeText(*font, parsed.chars);
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.rect = screenRect;
    const TextLayout layout = LayoutText(shaped, settings);
    UiMesh mesh;
    BuildTextMesh(mesh, parsed, shaped, layout, color, 1.0f);
    Append(mesh, GlyphAtlas::Shared().GetTexture().get());
}

}  // namespace

int DebugGui::AddPass(std::function<void()> pass) {
    Frame& frame = State();
    // Each pass holds one acquisition of the UI system, given back in RemovePass.
    UiSystem& system = UiSystem::Acquire();
    const int token = frame.nextToken++;
    frame.passes[token] = {&system, system.AddDebugPass(std::move(pass))};
    return token;
}

void DebugGui::RemovePass(int token) {
    Frame& frame = State();
    auto it = frame.passes.find(token);
    if (it == frame.passes.end()) return;
    // Copied out before the erase, which destroys the entry. The system is released last because
    // it is still needed to remove the pass; an unknown or already removed token does nothing.
    auto [system, systemToken] = it->second;
    frame.passes.erase(it);
    system->RemoveDebugPass(systemToken);
    system->Release();
}

void DebugGui::BeginFrame(const std::vector<PointerEvent>& events) {
    Frame& frame = State();
    frame.commands.clear();
    frame.releases.clear();
    for (const PointerEvent& e : events) {
        if (e.phase == PointerPhase::Down) {
            frame.pressed[e.pointerId] = e.position;
        } else if (e.phase == PointerPhase::Cancel) {
            frame.pressed.erase(e.pointerId);
        } else if (e.phase == PointerPhase::Up) {
            // A release without a recorded press, for instance after a cancel, is ignored and
            // cannot click anything.
            if (auto it = frame.pressed.find(e.pointerId); it != frame.pressed.end()) {
                frame.releases.emplace_back(it->second, e.position);
                frame.pressed.erase(it);
            }
        }
    }
}

std::vector<UiDrawCommand> DebugGui::EndFrame() {
    // Runs after the passes, when the glyphs their text needs have been requested.
    GlyphAtlas::Shared().ApplyIfChanged();
    return std::move(State().commands);
}

bool DebugGui::Button(Rect rect, std::string_view label) {
    // Flipped once here, so drawing and hit testing share pointer coordinates: on a screen 600
    // high, y 10 with height 30 becomes y 560.
    const Rect screen = ToScreen(rect);
    UiMesh background;
    background.AddQuad(screen.Min(), screen.Max(), {0, 0}, {1, 1}, Color32{60, 60, 60, 210});
    Append(background, nullptr);
    // Half the height within limits: a height of 30 gives size 15, and 100 gives 24.
    const int fontSize = static_cast<int>(std::clamp(rect.height * 0.5f, 8.0f, 24.0f));
    DrawText(screen, label, fontSize, Color{1, 1, 1, 1}, TextAnchor::MiddleCenter);
    for (const auto& [down, up] : State().releases) {
        // The release is not used up, so overlapping buttons can both answer true for the same
        // click.
        if (screen.Contains(down) && screen.Contains(up)) return true;
    }
    return false;
}

void DebugGui::Label(Rect rect, std::string_view text, int fontSize, Color color) {
    DrawText(ToScreen(rect), text, fontSize, color, TextAnchor::UpperLeft);
}

}  // namespace engine::ui
