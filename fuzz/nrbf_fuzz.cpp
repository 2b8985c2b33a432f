// The binary object-graph reader and every record built from it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/log/Log.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/core/serial/Serializer.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/core/works/SavedWorksIndex.h"
#include "tests/core/serial/nrbf_test_util.h"

namespace {

// What the writer writes follows the format's grammar: every array a member
// reference whose record follows at the top level, in reference order, and
// nothing else referred to before it is written.
bool FollowsTheGrammar(const std::vector<std::uint8_t>& stream) {
    const testutil::GrammarReport report = testutil::CheckGrammar(stream);
    return report.error.empty() && report.inlineArrays == 0 && report.forwardToNonArrays == 0 &&
           report.forwardIds == report.topLevelArrayIds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesselka;
    std::span<const std::uint8_t> bytes(data, size);
    nrbf::Graph graph;
    std::string error;
    if (!nrbf::ReadGraph(bytes, graph, error)) return 0;
    auto work = Serializer::FromBytes<ISavedWorkData>(bytes);
    if (work.value) {
        // What was read must write again.
        std::vector<std::uint8_t> again;
        Serializer::Encode<ISavedWorkData>(*work.value, again);
        auto back = Serializer::FromBytes<ISavedWorkData>(again);
        if (!back || !back.value || back.value->Id() != work.value->Id()) __builtin_trap();
        if (!FollowsTheGrammar(again)) __builtin_trap();
    }
    auto index = Serializer::FromBytes<SavedWorksIndex>(bytes);
    if (index.value) {
        std::vector<std::uint8_t> again;
        Serializer::Encode(*index.value, again);
        if (!FollowsTheGrammar(again)) __builtin_trap();
    }
    Serializer::FromBytes<PhotoList>(bytes);
    Serializer::FromBytes<CashImage>(bytes);
    auto model = Serializer::FromBytes<CashImage3D>(bytes);
    if (model.value) {
        std::vector<std::uint8_t> again;
        Serializer::Encode(*model.value, again);
        auto back = Serializer::FromBytes<CashImage3D>(again);
        if (!back || !back.value || back.value->ColorsCount() != model.value->ColorsCount()) __builtin_trap();
        if (!FollowsTheGrammar(again)) __builtin_trap();
    }
    Serializer::FromBytes<ImageInfo>(bytes);
    return 0;
}
