/*
 * Holds the two mode flags in memory, reads and writes the counts through AppData, and raises
 * events once a value is in place, so listeners read the new state. SetLassoMode and SetBombMode
 * touch only their own flag; exclusivity comes from the Change methods.
 */
#include "src/workbook2d/BoostersModel.h"

#include <limits>

#include "src/core/settings/AppData.h"

namespace tesselka {

namespace {

// A stored count at its ceiling stays there instead of wrapping negative.
std::int32_t OneMore(std::int32_t count) {
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

}  // namespace

void SpecBoostersModel::SetLassoMode(bool value) {
    m_lassoMode = value;
    OnLassoModeChanged.Invoke(*this);
}

void SpecBoostersModel::SetBombMode(bool value) {
    m_bombMode = value;
    OnBombModeChanged.Invoke(*this);
}

std::int32_t SpecBoostersModel::LassoCount() const { return AppData::LassoCount(); }
std::int32_t SpecBoostersModel::BombCount() const { return AppData::BombCount(); }

void SpecBoostersModel::AddLasso() {
    AppData::SetLassoCount(OneMore(AppData::LassoCount()));
    OnStateChanged.Invoke(*this);
}

void SpecBoostersModel::AddBomb() {
    AppData::SetBombCount(OneMore(AppData::BombCount()));
    OnStateChanged.Invoke(*this);
}

void SpecBoostersModel::SpendLasso() {
    // Tests the count as stored now, so whoever uses up a lasso must lower the count before this
    // call.
    if (LassoCount() <= 0) SetLassoMode(false);
    OnStateChanged.Invoke(*this);
}

void SpecBoostersModel::SpendBomb() {
    if (BombCount() <= 0) SetBombMode(false);
    OnStateChanged.Invoke(*this);
}

void SpecBoostersModel::ChangeLassoMode(bool forceEnable) {
    SetLassoMode(forceEnable ? true : !m_lassoMode);
    // Tests the resulting flag, since a toggle may have switched it off. The lasso event has
    // already fired by now, so its listeners can still see bomb mode on.
    if (m_lassoMode) SetBombMode(false);
}

void SpecBoostersModel::ChangeBombMode(bool forceEnable) {
    SetBombMode(forceEnable ? true : !m_bombMode);
    if (m_bombMode) SetLassoMode(false);
}

}  // namespace tesselka
