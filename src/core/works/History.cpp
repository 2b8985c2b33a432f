#include "src/core/works/History.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/storage/Files.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/base/SystemExtends.h"

namespace tesselka {
namespace {

// The largest log we read back; far beyond any painting (a 20,000-step log
// of single cells is about 200 KB).
constexpr std::uintmax_t kMaxLogBytes = 64ull * 1024 * 1024;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A signed 16-bit decimal number (an optional sign, blanks around allowed).
bool ParseShort(std::string_view text, std::int16_t& value) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

HistoryStep ParseLine(std::string_view line) {
    HistoryStep step;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t semicolon = line.find(';', start);
        std::string_view piece = line.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start);
        if (!piece.empty()) {
            // Split at every ":" and drop the empty parts; exactly two must remain.
            std::string_view parts[2];
            int count = 0;
            std::size_t from = 0;
            while (from <= piece.size()) {
                std::size_t colon = piece.find(':', from);
                std::string_view part = piece.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
                if (!part.empty()) {
                    if (count < 2) parts[count] = part;
                    ++count;
                }
                if (colon == std::string_view::npos) break;
                from = colon + 1;
            }
            std::int16_t x, y;
            // A part that is not a 16-bit number drops the cell, like any
            // other malformed piece, instead of failing the whole log.
            if (count == 2 && ParseShort(parts[0], x) && ParseShort(parts[1], y)) step.Add(ShortVector2(x, y));
        }
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    return step;
}

}  // namespace

History::~History() { Close(); }

std::vector<HistoryStep> History::Parse(std::string_view text) {
    std::vector<HistoryStep> steps;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) steps.push_back(ParseLine(line));
        if (end == std::string_view::npos) break;
        // "\r\n" ends one line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return steps;
}

void History::Init(const std::string& fileName) {
    Close();
    m_closed = false;
    m_fileName = fileName;
    Steps.clear();
    if (engine::storage::FileExists(fileName)) {
        if (auto text = engine::storage::ReadTextFile(fileName, kMaxLogBytes)) {
            Steps = Parse(*text);
        } else {
            DebugLogger::LogError("History: cannot read the painting log " + fileName);
        }
    }
    Open();
}

void History::Open() {
    m_writer = std::fopen(m_fileName.c_str(), "ab");
    if (!m_writer) DebugLogger::LogError("History: cannot open " + m_fileName + " for appending: " + std::strerror(errno));
}

void History::AddStep(const HistoryStep& step) {
    if (m_closed) {
        DebugLogger::LogWarning("History: a step for a closed painting log was dropped: " + m_fileName);
        return;
    }
    Steps.push_back(step);
    // A file that could not be opened was reported by Init; the step stays
    // in memory.
    if (!m_writer) return;
    std::string line;
    step.AppendText(line);
    // A step without cells is written as ";" so that reading the file back
    // gives the same number of steps (an empty line would carry none).
    if (line.empty()) line.push_back(';');
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), m_writer) != line.size())
        DebugLogger::LogError("History: cannot write to " + m_fileName + ": " + std::strerror(errno));
}

void History::Shuffle() { SystemExtends::Shuffle(Steps); }

void History::Save() {
    if (!m_writer) return;
    if (std::fflush(m_writer) != 0 || ::fsync(fileno(m_writer)) != 0)
        DebugLogger::LogError("History: cannot flush " + m_fileName + ": " + std::strerror(errno));
}

void History::Close() {
    m_closed = true;
    if (!m_writer) return;
    if (std::fclose(m_writer) != 0) DebugLogger::LogError("History: cannot close " + m_fileName + ": " + std::strerror(errno));
    m_writer = nullptr;
}

}  // namespace tesselka
