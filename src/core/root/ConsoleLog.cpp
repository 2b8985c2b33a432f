#include "src/core/root/ConsoleLog.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/runtime/Screen.h"
#include "engine/ui/DebugGui.h"

namespace tesselka {
namespace {

// Margin of the console window from the screen's edges and the height of
// its title bar, in pixels.
constexpr float kMargin = 20.0f;
constexpr float kTitleHeight = 20.0f;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the first `count` code points of `text` (all of it
// when it holds fewer), and whether it holds more than that.
std::size_t PrefixBytes(std::string_view text, std::size_t count, bool* more) {
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (points == count) {
            *more = true;
            return i;
        }
        ++points;
    }
    *more = false;
    return text.size();
}

std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

engine::Color ColorOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log: return {0.9f, 0.9f, 0.9f, 1};
        case engine::LogType::Warning: return {1.0f, 0.85f, 0.3f, 1};
        case engine::LogType::Error:
        case engine::LogType::Exception: return {1.0f, 0.45f, 0.45f, 1};
    }
    return {1, 1, 1, 1};
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string ConsoleLog::Shorten(std::string_view message) {
    bool more = false;
    const std::size_t whole = PrefixBytes(message, kWholeMessageLength, &more);
    if (!more) return std::string(message);
    // A message of kLongMessageLength characters or more keeps that many;
    // shorter long ones keep the first kWholeMessageLength, which bounds
    // the common case (a long dump logged now and then) to about 1 KB.
    const std::size_t keep =
        CodePoints(message) >= kLongMessageLength ? PrefixBytes(message, kLongMessageLength, &more) : whole;
    std::string shortened(message.substr(0, keep));
    shortened += "...";
    return shortened;
}

void ConsoleLog::Awake() { s_instance = this; }

void ConsoleLog::OnEnable() {
    if (m_listener == 0) {
        m_listener = engine::Log::AddListener(
            [this](std::string_view message, std::string_view stackTrace, engine::LogType type) {
                HandleLog(message, stackTrace, type);
            });
    }
    UpdatePass();
}

void ConsoleLog::OnDisable() {
    Unsubscribe();
    UpdatePass();
}

void ConsoleLog::OnDestroy() {
    Unsubscribe();
    if (m_pass != 0) {
        engine::ui::DebugGui::RemovePass(m_pass);
        m_pass = 0;
    }
}

void ConsoleLog::Unsubscribe() {
    if (m_listener == 0) return;
    engine::Log::RemoveListener(m_listener);
    m_listener = 0;
}

void ConsoleLog::SetIsShown(bool shown) {
    m_show = shown;
    UpdatePass();
}

// The drawing pass exists only while the console is shown and the
// collector is enabled, so a hidden console costs nothing per frame.
void ConsoleLog::UpdatePass() {
    const bool wanted = m_show && m_listener != 0;
    if (wanted && m_pass == 0) {
        m_pass = engine::ui::DebugGui::AddPass([this] { Draw(); });
    } else if (!wanted && m_pass != 0) {
        engine::ui::DebugGui::RemovePass(m_pass);
        m_pass = 0;
    }
}

void ConsoleLog::HandleLog(std::string_view message, std::string_view stackTrace, engine::LogType type) {
    // The log calls this from inside whatever code wrote the message; a
    // record that cannot be made is dropped rather than thrown into it.
    try {
        m_logs.push_back({Shorten(message), std::string(stackTrace), type});
        while (m_logs.size() > kMaxLogs) m_logs.pop_front();
    } catch (const std::exception&) {
    }
}

void ConsoleLog::Draw() {
    using engine::ui::DebugGui;
    const float width = static_cast<float>(engine::Screen::Width()) - 2 * kMargin;
    const float height = static_cast<float>(engine::Screen::Height()) - 2 * kMargin;
    if (width <= 0 || height <= kTitleHeight) return;
    const int fontSize = std::max(10, engine::Screen::Height() / 60);
    const float lineHeight = static_cast<float>(fontSize) * 1.25f;
    const auto rows = static_cast<std::size_t>((height - kTitleHeight) / lineHeight);
    // Lines are cut to what the window shows, about half a font size a character.
    const auto columns = static_cast<std::size_t>(std::max(1.0f, width / (static_cast<float>(fontSize) * 0.55f)));

    // The newest lines that fit, newest at the bottom.
    struct Line {
        std::string text;
        engine::LogType type;
    };
    std::vector<Line> lines;
    for (auto it = m_logs.rbegin(); it != m_logs.rend() && lines.size() < rows; ++it) {
        if (m_showErrors && it->Type == engine::LogType::Log) continue;
        int repeats = 1;
        if (m_collapse) {
            while (std::next(it) != m_logs.rend() && std::next(it)->Message == it->Message &&
                   std::next(it)->Type == it->Type) {
                ++it;
                ++repeats;
            }
        }
        std::string text(FirstLine(it->Message));
        if (repeats > 1) text += " (" + std::to_string(repeats) + ")";
        const std::string_view trace = FirstLine(it->StackTrace);
        if (m_showStack && !trace.empty() && lines.size() + 1 < rows) {
            bool more = false;
            lines.push_back({"    " + std::string(trace.substr(0, PrefixBytes(trace, columns, &more))), it->Type});
        }
        bool more = false;
        text.resize(PrefixBytes(text, columns, &more));
        lines.push_back({std::move(text), it->Type});
    }

    DebugGui::Button({kMargin, kMargin, width, height}, "");
    DebugGui::Button({kMargin, kMargin, width, kTitleHeight}, "Console (" + std::to_string(m_logs.size()) + ")");
    float y = kMargin + kTitleHeight + lineHeight * static_cast<float>(rows - lines.size());
    for (auto it = lines.rbegin(); it != lines.rend(); ++it, y += lineHeight) {
        DebugGui::Label({kMargin + 4, y, width - 8, lineHeight}, it->text, fontSize, ColorOf(it->type));
    }
}

}  // namespace tesselka
