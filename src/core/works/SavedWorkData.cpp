/*
 * Turns a stored 2D work back into a painted board, and moves saved works to and from the record
 * stream. Apply decodes the preview, opens the painting log named after the record, fills that log
 * from older steps or from the pixels where needed, and only then gives texture and log to the
 * board. The reader and writer for the common interface pick the 2D or the 3D form by class, so
 * callers can store and load a work without knowing its kind.
 */
#include "src/core/works/SavedWorkData.h"

#include <stdexcept>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"
#include "src/core/works/History.h"
#include "src/core/works/IWorkbookBoard.h"
#include "src/core/works/SavedWorkData3D.h"

namespace tesselka {
namespace {

// A null result tells Apply that the bytes are no readable image. Point filtering keeps hard pixel
// edges when the small image is drawn larger.
std::shared_ptr<engine::Texture2D> DecodePreview(const std::vector<std::uint8_t>& preview) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    if (!engine::codec::LoadImage(*texture, preview)) return nullptr;
    texture->SetFilter(engine::FilterMode::Point);
    return texture;
}

}  // namespace

// The null test comes first, so IsEmpty is not called without a board.
bool SavedWorkData::IsNeedToSave(const IWorkbookBoard* board) { return board && !board->IsEmpty(); }

// A log that is already held is kept: the object Apply shared with the board must stay the one
// SavedWorksList::Save writes out.
void SavedWorkData::InitHistory() {
    if (m_history2) return;
    m_history2 = std::make_shared<History>();
    m_history2->Init(FullFileName() + ".his");
}

void SavedWorkData::Apply(IWorkbookBoard& board) {
    std::shared_ptr<engine::Texture2D> texture = DecodePreview(m_preview);
    if (!texture) DebugLogger::LogError("SavedWorkData: the preview of " + m_id + " cannot be decoded");

    // The path depends only on m_id, so the old log is closed before a second one opens the same
    // file.
    if (m_history2) m_history2->Close();
    m_history2 = std::make_shared<History>();
    m_history2->Init(FullFileName() + ".his");

    // Steps from the record take precedence over the pixels. Resetting m_history keeps a second
    // Apply on this object from adding them again, and the next record stores a null in their
    // place.
    if (m_history && !m_history->empty()) {
        for (const HistoryStep& step : *m_history) m_history2->AddStep(step);
        m_history.reset();
    } else if (m_history2->Steps.empty() && texture) {
        RebuildHistoryFromPreview(*texture);
    }
    // Without a texture the board stays untouched, though the log is open by now and holds any
    // moved steps.
    if (!texture) return;
    board.ApplyResTexture(texture, m_completed, m_history2);
}

void SavedWorkData::RebuildHistoryFromPreview(const engine::Texture2D& texture) {
    const int width = texture.Width();
    std::span<const engine::Color32> pixels = texture.Pixels32();
    const engine::Color32 white{255, 255, 255, 255};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Alpha 127 gives 0.498 and is skipped, 128 gives 0.502 and counts. Opaque white means
        // unpainted.
        const engine::Color32 p = pixels[i];
        // Alpha above 0.5: byte / 255 > 0.5.
        if (p.a < 128 || p == white) continue;
        HistoryStep step;
        // Pixels lie row by row: with a width of 10, index 23 becomes x 3, y 2.
        step.Add(ShortVector2(static_cast<std::int32_t>(i % static_cast<std::size_t>(width)),
                              static_cast<std::int32_t>(i / static_cast<std::size_t>(width))));
        m_history2->AddStep(step);
    }
    m_history2->Shuffle();
}

void NrbfRecord<SavedWorkData>::Write(nrbf::NrbfWriter& writer, const SavedWorkData& work) {
    writer.BeginClass(nrbf::layouts::SavedWorkData());
    work.WriteSharedMembers(writer);
}

std::shared_ptr<SavedWorkData> NrbfRecord<SavedWorkData>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SavedWorkData");
    if (!object) return nullptr;
    builder.Spend(1);
    // The tagged constructor is private, so make_shared cannot reach it. It leaves m_id empty
    // until BuildSharedMembers sets it.
    std::shared_ptr<SavedWorkData> work(new SavedWorkData(SavedWorkRecord::FromStream{}));
    work->BuildSharedMembers(builder, *object);
    return work;
}

// Throws for a third class instead of storing a record that Build could not recognise.
void NrbfRecord<ISavedWorkData>::Write(nrbf::NrbfWriter& writer, const ISavedWorkData& work) {
    if (const auto* work3D = dynamic_cast<const SavedWorkData3D*>(&work)) NrbfRecord<SavedWorkData3D>::Write(writer, *work3D);
    else if (const auto* work2D = dynamic_cast<const SavedWorkData*>(&work)) NrbfRecord<SavedWorkData>::Write(writer, *work2D);
    else throw std::invalid_argument("a saved work of an unknown class cannot be stored");
}

// Only looks up the class name here; the chosen reader gets the unresolved value and resolves it
// itself. The code relies on Fail not returning.
std::shared_ptr<ISavedWorkData> NrbfRecord<ISavedWorkData>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.Deref(value);
    if (!object) return nullptr;
    if (object->kind == nrbf::Object::Kind::Class) {
        const std::string& name = builder.ClassName(*object);
        if (name == "SavedWorkData") return NrbfRecord<SavedWorkData>::Build(builder, value);
        if (name == "SavedWorkData3D") return NrbfRecord<SavedWorkData3D>::Build(builder, value);
        builder.Fail("expected a saved work, found " + name);
    }
    builder.Fail("expected a saved work");
}

}  // namespace tesselka
