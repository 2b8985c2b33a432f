/*
 * Holds the process-wide change counter, and calls UiPartsChanged whenever a component is built or
 * destroyed.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {
std::uint64_t g_generation = 1;
}

std::uint64_t UiGeneration() { return g_generation; }
void MarkUiChanged() { ++g_generation; }

UiBehaviour::UiBehaviour(std::uint32_t roles) : m_roles(roles) { UiPartsChanged(); }

UiBehaviour::~UiBehaviour() { UiPartsChanged(); }

}  // namespace engine::ui
