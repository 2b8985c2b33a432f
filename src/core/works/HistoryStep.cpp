/*
 * Converts painting steps to two stored forms: the "X:Y;" text that the painting log appends, and
 * the binary records kept inside saved works. Both start from the optional cell list. The text
 * form gives nothing for a missing list and for an empty one alike, while the record form keeps
 * the two apart.
 */
#include "src/core/works/HistoryStep.h"

#include <charconv>

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfLists.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

void HistoryStep::Add(ShortVector2 cell) {
    if (!Vectors) Vectors.emplace();
    Vectors->push_back(cell);
}

// Adds to the end of out without clearing it and writes no line break; the caller ends the line.
// Cells (3,4) and (5,6) give "3:4;5:6;".
void HistoryStep::AppendText(std::string& out) const {
    if (!Vectors) return;
    char buffer[16];
    for (const ShortVector2& cell : *Vectors) {
        // to_chars writes no terminating zero, so the returned end bounds the append. The longest
        // 16-bit value, "-32768", takes six characters.
        auto end = std::to_chars(buffer, buffer + sizeof buffer, cell.X).ptr;
        out.append(buffer, end);
        out += ':';
        end = std::to_chars(buffer, buffer + sizeof buffer, cell.Y).ptr;
        out.append(buffer, end);
        out += ';';
    }
}

std::string HistoryStep::ToString() const {
    std::string text;
    AppendText(text);
    return text;
}

void NrbfRecord<ShortVector2>::Write(nrbf::NrbfWriter& writer, const ShortVector2& cell) {
    writer.BeginClass(nrbf::layouts::ShortVector2());
    // Values go out without their names, so X before Y must match the member order of the layout.
    writer.WriteInt16(cell.X);
    writer.WriteInt16(cell.Y);
}

std::shared_ptr<ShortVector2> NrbfRecord<ShortVector2>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "ShortVector2");
    if (!object) return nullptr;
    auto cell = std::make_shared<ShortVector2>();
    // A member that isn't found leaves the coordinate as the default constructor set it.
    if (const auto* v = builder.Member(*object, "X")) cell->X = builder.Int16(*v);
    if (const auto* v = builder.Member(*object, "Y")) cell->Y = builder.Int16(*v);
    return cell;
}

void NrbfRecord<HistoryStep>::Write(nrbf::NrbfWriter& writer, const HistoryStep& step) {
    writer.BeginClass(nrbf::layouts::HistoryStep());
    if (step.Vectors) nrbf::WriteOwnList(writer, "ShortVector2", *step.Vectors);
    else writer.WriteNull();
}

std::shared_ptr<HistoryStep> NrbfRecord<HistoryStep>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "HistoryStep");
    if (!object) return nullptr;
    builder.Spend(1);
    auto step = std::make_shared<HistoryStep>();
    const nrbf::Value* vectors = builder.Member(*object, "Vectors");
    if (vectors && !vectors->IsNull()) {
        std::vector<nrbf::Value> cells = builder.ListElements(*vectors);
        // Made before the loop so that a stored empty list comes back as an empty list, not as
        // none.
        step->Vectors.emplace();
        step->Vectors->reserve(cells.size());
        for (const nrbf::Value& cell : cells) {
            auto built = NrbfRecord<ShortVector2>::Build(builder, cell);
            // The next line dereferences built, so this depends on Fail not returning.
            if (!built) builder.Fail("a null cell in a painting step");
            step->Vectors->push_back(*built);
        }
    }
    return step;
}

void WriteHistorySteps(nrbf::NrbfWriter& writer, const std::vector<HistoryStep>& steps) { nrbf::WriteOwnList(writer, "HistoryStep", steps); }

std::vector<HistoryStep> BuildHistorySteps(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    return nrbf::BuildOwnList<HistoryStep>(builder, value, false);
}

}  // namespace tesselka
