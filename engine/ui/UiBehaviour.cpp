#include "engine/ui/UiBehaviour.h"

namespace engine::ui {
namespace {
std::uint64_t g_generation = 1;
}

std::uint64_t UiGeneration() { return g_generation; }
void MarkUiChanged() { ++g_generation; }

}  // namespace engine::ui
