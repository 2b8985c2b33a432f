#pragma once
// The painting log of one open 2D work: the steps in the order they were
// painted, and the ".his" text file beside the work's record that the steps
// are appended to, one line per step ("3:4;5:6;"). The file is only ever
// appended to; Save flushes it without rewriting it.

#include <cstdio>
#include <string>
#include <vector>

#include "src/core/works/HistoryStep.h"

namespace tesselka {

class History {
public:
    History() = default;
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Binds the log to the file, reads the steps already in it and opens it
    // for appending (creating it when it is missing).
    void Init(const std::string& fileName);
    // Appends the step to Steps and its line to the file (buffered until
    // Save or Close). Nothing is added to a log after Close.
    void AddStep(const HistoryStep& step);
    // Puts Steps into a random order; the file keeps its order.
    void Shuffle();
    // Writes what is buffered to the file (and to the disk) and keeps the
    // log open for appending.
    void Save();
    void Close();

    bool IsOpen() const { return m_writer != nullptr; }
    const std::string& FileName() const { return m_fileName; }

    std::vector<HistoryStep> Steps;

    // The steps of a log file's text; malformed pieces are skipped.
    static std::vector<HistoryStep> Parse(std::string_view text);

private:
    void Open();

    std::string m_fileName;
    std::FILE* m_writer = nullptr;
    bool m_closed = false;
};

}  // namespace tesselka
