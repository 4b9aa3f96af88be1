#pragma once
// The background, character and screen-colour calls on a test stage: a dispatcher with the
// families registered over the stage of tests/scene/StageSupport.h, the script context they write, and
// the game controller's settings writes counted.

#include <initializer_list>

#include "CallDriver.h"
#include "data/UserSettings.h"
#include "scene/ScreenEffects.h"
#include "scene/StageSupport.h"
#include "script/CDecode.h"
#include "script/ImageBuilder.h"
#include "script/ScriptContext.h"
#include "script/calls/BackgroundCalls.h"
#include "script/calls/CharacterCalls.h"
#include "script/calls/CharacterCast.h"
#include "script/calls/GameControl.h"
#include "script/calls/ScreenEffectCalls.h"

namespace kovra::test {

class CountingControl : public GameControl {
public:
    int settingsWritten = 0;
    bool skipping = false;
    void ShowExitScreen() override {}
    void PostQuit() override {}
    void WriteSettings() override { ++settingsWritten; }
    void StopAutoOrSkip() override {}
    bool IsSkipping() const override { return skipping; }
    void RequestAutoSave() override {}
    void ClearBacklog() override {}
    void PlaySystemSound(int32_t) override {}
    void PlaySystemVoice(int32_t) override {}
    void ResetAutoReadCounter() override {}
    void ShowLoadingScreen() override {}
};

struct StageCalls : StageScene, CallDriver {
    ScriptContext context;
    platform::Random random;
    ScreenEffects effects{random};
    UserSettings settings;
    CountingControl control;
    CharacterCast cast{manager, stands};

    StageCalls() {
        effects.Reset(800, 600);
        effects.Publish(manager.Stage());
        settings.pictureSeen.assign(pictures.RowCount(), 0);
        BackgroundCallServices background{&context, &manager, &visuals, &effects, &settings,
                                          &control};
        RegisterBackgroundCalls(dispatcher, background);
        CharacterCallServices characters;
        characters.context = &context;
        characters.cast = &cast;
        characters.stage = &manager.Stage();
        RegisterCharacterCalls(dispatcher, characters);
        RegisterScreenEffectCalls(dispatcher, {&context, &effects, &manager.Stage()});
    }

    int32_t Call(uint32_t number, std::initializer_list<int32_t> arguments = {}) {
        const int32_t result = Dispatch(number, arguments);
        manager.FlushAdditions();
        return result;
    }
    CharacterRecord& Record(int position) { return context.record->characters[position]; }
    /// A revealed background: the screen shows what happens on it.
    void ShowScene() {
        Call(159, {0, 0, 0, 0, 0});
        CurrentBackground(manager.Stage())->SetRevealed(true);
    }
    /// Runs the waiting main script's release rule for the state it waits in.
    bool WaitOver() {
        if (context.scriptState == scriptstate::kCharacter) return CharacterWaitOver(context, cast);
        if (context.scriptState == scriptstate::kBackground) {
            return BackgroundWaitOver(context, manager.Stage());
        }
        return context.scriptState == scriptstate::kRunning;
    }
};

}  // namespace kovra::test
