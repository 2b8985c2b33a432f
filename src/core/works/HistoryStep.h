#pragma once
// One step of the painting log: the cells one action painted together.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/core/serial/NrbfRecord.h"
#include "src/core/works/ShortVector2.h"

namespace tesselka {

class HistoryStep {
public:
    // Appends one cell (the list is made on the first call).
    void Add(ShortVector2 cell);

    // "X:Y;" for each cell, joined with nothing between ("12:34;13:34;").
    std::string ToString() const;
    void AppendText(std::string& out) const;

    // None until the first cell is added.
    std::optional<std::vector<ShortVector2>> Vectors;

    friend bool operator==(const HistoryStep&, const HistoryStep&) = default;
};

template <>
struct NrbfRecord<HistoryStep> {
    static void Write(nrbf::NrbfWriter& writer, const HistoryStep& step);
    static std::shared_ptr<HistoryStep> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

// The stored form of a list of steps (List<HistoryStep>), as records of
// earlier builds keep it inside a saved work.
void WriteHistorySteps(nrbf::NrbfWriter& writer, const std::vector<HistoryStep>& steps);
std::vector<HistoryStep> BuildHistorySteps(nrbf::NrbfBuilder& builder, const nrbf::Value& value);

}  // namespace tesselka
