#pragma once
// A text host for text laid out outside a running game (the authoring tools, benchmarks): the
// script waits for a click, nothing skips, no voice plays and no face changes. It remembers
// whether a code set the script's wait state.

#include "text/SilentVoiceHost.h"

namespace kovra {

class QuietTextHost final : public SilentVoiceHost {
public:
    uint32_t ScriptState() const override { return state_; }
    void SetScriptState(uint32_t state) override {
        state_ = state;
        stateSet_ = true;
    }
    bool Skipping() const override { return false; }
    bool HeldAdvance() const override { return false; }
    bool TextAlreadyRead() const override { return false; }
    bool CentreWindowlessText() const override { return false; }
    bool VoiceEnabled(int32_t) const override { return false; }
    void ChangeFace(std::string_view) override {}

    /// Whether a code of the text set the wait state.
    bool StateSet() const { return stateSet_; }

private:
    uint32_t state_ = 4;
    bool stateSet_ = false;
};

}  // namespace kovra
