#include "text/MessageProgress.h"

#include <algorithm>

#include "script/ScriptState.h"

namespace kovra {

namespace {

constexpr int32_t kFastestAuto = 32;

// The states the step releases: a click wait, a click inside the text, advancing by itself,
// continuing after the text and a timed pause on the voice.
bool MessageWait(uint32_t state) {
    return state == scriptstate::kAdvanceInput || state == scriptstate::kClickInText ||
           state == scriptstate::kAdvanceItself || state == scriptstate::kAfterText ||
           state == scriptstate::kVoiceTimed;
}

// Typing and fading in (also fading back after being hidden) hold automatic reading.
bool StillAppearing(const CString* text) {
    if (!text) return false;
    const int32_t state = text->State();
    return state == text_state::kTyping || state == text_state::kFadingIn || state == text_state::kRevealing;
}

}  // namespace

MessageProgress::MessageProgress(MessagePresenter& messages, TextHost& host)
    : messages_(messages), host_(host) {}

ProgressOutcome MessageProgress::Step(const ProgressInput& frame, const ProgressSettings& settings,
                                      bool autoSaveRequested) {
    ProgressInput input = frame;
    // A click on a control-bar button belongs to the button.
    const CMessageWindow* window = messages_.Window();
    if ((input.decision || input.secondKey) && input.controlBarHit && window &&
        (window->GetNumber() == 0 || !settings.alternateStyle)) {
        input.decision = false;
        input.secondKey = false;
    }
    held_ = input.pointerHeldInside || input.holdKey ? std::min(held_ + 1, kHeldAdvanceFrames + 1) : 0;
    messages_.UpdateLines();

    ProgressOutcome outcome;
    const uint32_t state = host_.ScriptState();
    if (!input.reading || !MessageWait(state)) return outcome;
    if (autoSaveRequested && state == scriptstate::kAdvanceInput) outcome.autoSave = true;

    const bool fired = AutoFires(settings, input.autoMode || state == scriptstate::kAdvanceItself);
    const bool byPlayer = (input.decision || input.secondKey || input.wheelTowardPlayer || HeldAdvance()) &&
                          !input.modalOpen && !input.inputSwallowed;
    bool advance = input.skipMode || input.skipping || byPlayer;
    if (!advance) {
        const CString* text = messages_.Text();
        if ((state == scriptstate::kVoiceTimed || state == scriptstate::kAfterText) && !text) {
            host_.SetScriptState(scriptstate::kRunning);
            return outcome;
        }
        if (state == scriptstate::kVoiceTimed) {
            const bool before = host_.VoicePlaying() && host_.VoicePositionMs() <= int64_t{text->TimedWait()} * 10;
            advance = !before || fired;
        } else if (state == scriptstate::kAfterText) {
            const bool done = text->VoiceStarted() ? !text->StartedPlayingVoice() : !StillAppearing(text);
            advance = done || fired;
        } else {
            advance = fired;
        }
    }
    if (advance) Advance(settings, outcome);
    return outcome;
}

bool MessageProgress::AutoFires(const ProgressSettings& settings, bool counting) {
    if (!counting) return false;
    const CString* text = messages_.Text();
    if (!StillAppearing(text)) ++autoRead_;
    const int64_t slowness = kFastestAuto - std::clamp(settings.autoSpeed, 0, kFastestAuto);
    const int64_t threshold = text ? (static_cast<int64_t>(text->ParsePosition()) + 100) * slowness / 20 + 1
                                   : slowness * 150 / 20 + 1;
    // A voice the text started holds automatic reading until it ends.
    if (autoRead_ < threshold || (text && text->StartedPlayingVoice())) return false;
    autoRead_ = 0;
    return true;
}

void MessageProgress::Advance(const ProgressSettings& settings, ProgressOutcome& outcome) {
    CString* text = messages_.Text();
    if (!text) {
        host_.SetScriptState(scriptstate::kRunning);
        return;
    }
    // False: the click only completed the typing, or more of the text was laid out.
    if (!text->Advance()) return;
    const uint32_t state = host_.ScriptState();
    if (state == scriptstate::kAdvanceInput || state == scriptstate::kAdvanceItself ||
        state == scriptstate::kAfterText) {
        if (settings.stopVoiceOnAdvance && host_.VoicePlaying()) host_.StopVoice();
        // Continuing after the text leaves it on screen.
        if (state != scriptstate::kAfterText) messages_.ClearMessage();
        outcome.latchReadSkip = settings.readSkipAfterAdvance;
        host_.SetScriptState(scriptstate::kRunning);
    } else if (state == scriptstate::kClickInText) {
        host_.SetScriptState(scriptstate::kRunning);
    }
}

}  // namespace kovra
