#pragma once
// One entry of the saved-works index: a save identifier and the time of the
// work's last save.

#include <memory>
#include <string>

#include "src/core/base/DateTime.h"
#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

struct SavedWorkInfo {
    SavedWorkInfo() = default;
    SavedWorkInfo(std::string id, tesselka::DateTime dateTime) : Id(std::move(id)), DateTime(dateTime) {}

    std::string Id;
    tesselka::DateTime DateTime;
};

template <>
struct NrbfRecord<SavedWorkInfo> {
    static void Write(nrbf::NrbfWriter& writer, const SavedWorkInfo& info);
    static std::shared_ptr<SavedWorkInfo> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
