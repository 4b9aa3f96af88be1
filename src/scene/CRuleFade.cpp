/*
 * Builds the rule fade on CTransition: the constructor snapshots the scene, loads the rule into
 * the snapshot and leaves the kind's blank; each frame draws the snapshot through the rule with
 * the kind's look.
 */
#include "scene/CRuleFade.h"

namespace kovra {

namespace {

bool Known(int32_t kind) {
    return kind >= fade_kind::kFromBlack && kind <= fade_kind::kToWhite;
}

}  // namespace

CRuleFade::CRuleFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                     int32_t kind, uint32_t rule, bool skippable)
    : CTransition(manager, services, duration, skippable), kind_(kind) {
    snapshot_ = TakeSnapshot(BlankClearing::WhenSkippable);
    // An unknown kind keeps the snapshot but loads no rule and leaves no blank; DrawProgress then
    // draws nothing.
    if (!Known(kind)) return;
    if (kind == fade_kind::kFromWhite || kind == fade_kind::kToWhite) rule ^= rule_code::kInvert;
    if (snapshot_) LoadRule(*snapshot_, rule);
    LeaveBlank(fade_kind::BlankOf(kind));
}

void CRuleFade::DrawProgress(CSurface& target, int x, int y) {
    if (!Known(kind_) || !snapshot_) return;
    const fade_kind::Look look = fade_kind::LookOf(kind_, Progress());
    snapshot_->RuleBltWhole(target, x, y, look.mode, look.param);
}

}  // namespace kovra
