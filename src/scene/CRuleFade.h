#pragma once
// The fade from or to black or white through a rule picture: each pixel darkens or brightens
// when the progress reaches its rule value, bright rule pixels first. Kinds 0 to 3 of
// fade_kind; the fades from white (1) and to white (3) run the rule inverted.

#include "scene/CTransition.h"

namespace kovra {

class CRuleFade final : public CTransition {
public:
    /// `rule` as rule_code says. Clears the blank screen (with a background) only when
    /// skippable.
    CRuleFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
              int32_t kind, uint32_t rule, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;  // carries the rule as its alpha
    int32_t kind_;
};

}  // namespace kovra
