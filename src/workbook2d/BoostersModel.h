#pragma once
// The lasso and bomb tools of the current workbook visit: which tool mode
// is on (at most one at a time when switched through ChangeLassoMode /
// ChangeBombMode) and the tool counts, which live in the stored settings
// so that they outlast the visit.

#include <cstdint>

#include "engine/runtime/Event.h"

namespace tesselka {

class SpecBoostersModel {
public:
    SpecBoostersModel() = default;
    SpecBoostersModel(const SpecBoostersModel&) = delete;
    SpecBoostersModel& operator=(const SpecBoostersModel&) = delete;

    bool LassoMode() const { return m_lassoMode; }
    bool BombMode() const { return m_bombMode; }
    // Both raise their mode event on every call.
    void SetLassoMode(bool value);
    void SetBombMode(bool value);

    // The stored counts.
    std::int32_t LassoCount() const;
    std::int32_t BombCount() const;

    // One more tool in the stored count, then OnStateChanged.
    void AddLasso();
    void AddBomb();
    // After a lasso fill or a bomb: the count is left as it is; with none
    // left the tool's mode is switched off; then OnStateChanged.
    void SpendLasso();
    void SpendBomb();

    // On when forced, else toggled; a mode that ends up on switches the
    // other tool's mode off.
    void ChangeLassoMode(bool forceEnable);
    void ChangeBombMode(bool forceEnable);

    engine::Event<SpecBoostersModel&> OnStateChanged;
    engine::Event<SpecBoostersModel&> OnLassoModeChanged;
    engine::Event<SpecBoostersModel&> OnBombModeChanged;

private:
    bool m_lassoMode = false;
    bool m_bombMode = false;
};

}  // namespace tesselka
