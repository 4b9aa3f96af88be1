/*
 * Implements engine calls 159 to 170 for the background through one shared BackgroundCalls object.
 * Each handler first writes its values into the game state record, which also happens in replay.
 * It then returns early when replaying, and only otherwise changes the scene through the current
 * background visual. Calls that wait set the background wait state and a wait kind, and
 * BackgroundWaitOver checks that kind against the background's action channels to release the
 * script.
 */
#include "script/calls/BackgroundCalls.h"

#include <memory>

#include "data/UserSettings.h"
#include "scene/CObjectManager.h"
#include "scene/ScreenEffects.h"
#include "script/ScriptContext.h"
#include "script/UnitConversions.h"
#include "script/calls/CallRegistration.h"
#include "script/calls/GameControl.h"

namespace kovra {

namespace {

/// Wait kinds of the background wait.
namespace background_wait {
// Kinds 0 to 4 are also the offsets of calls 166 to 170 and the cases of BackgroundWaitOver.
constexpr int32_t kAll = 0;
constexpr int32_t kZoom = 1;
constexpr int32_t kBlur = 2;
constexpr int32_t kDarken = 3;
constexpr int32_t kBrighten = 4;
}  // namespace background_wait

constexpr int kPicturesSeen = 1;  // persistent array B

class BackgroundCalls {
public:
    explicit BackgroundCalls(const BackgroundCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }
    SceneStage& Stage() const { return s_.objects->Stage(); }
    CVisual* Background() const { return CurrentBackground(Stage()); }

    // No timer is set; the script stays waiting until the release rule, BackgroundWaitOver,
    // reports this kind done.
    void Wait(int32_t kind) const {
        s_.context->scriptState = scriptstate::kBackground;
        s_.context->waitKind = kind;
    }

    void ShowBackground(const EngineCall& call) const {
        GameStateRecord& record = Record();
        const int32_t number = call.Int(0);
        record.backgroundNumber = number;
        for (int i = 0; i < 4; ++i) record.backgroundValues[i] = call.Int(i + 1);
        // 256 is 100 % in PercentToFixed's scale, so a new background starts unzoomed around the
        // screen middle, with no camera offset and no overlays.
        record.backgroundScale[0] = record.backgroundScale[1] = 256;
        record.backgroundScaleCentre[0] = s_.objects->ScreenWidth() / 2;
        record.backgroundScaleCentre[1] = s_.objects->ScreenHeight() / 2;
        record.screenBlank = 0;
        record.cameraX = record.cameraY = 0;
        for (auto& name : record.overlayNames) name[0] = '\0';
        // Called before the replay check, so a picture shown while running ahead in replay also
        // counts as seen.
        MarkSeen(number);
        if (Replaying()) return;

        s_.effects->MoveCamera({}, 0, 0);
        Stage().cameraX = Stage().cameraY = 0;
        if (CVisual* old = Background()) old->Release();
        const ColourEffect effect{call.Int(1), call.Int(2), call.Int(3), call.Int(4)};
        Stage().backgroundObject =
            s_.objects->AddObject(std::make_unique<CVisual>(*s_.objects, *s_.visuals, number, effect));
        // A background that could not be made has released itself: there is none.
        if (!Background()) Stage().backgroundObject.Reset();
    }

    // Only rows of the picture list have an entry to mark.
    void MarkSeen(int32_t number) const {
        std::vector<int32_t>* seen = s_.settings->PersistentArray(kPicturesSeen);
        // The index must fit both the persistent array and the picture list; a negative number or
        // one beyond either marks nothing.
        if (number < 0 || !seen || static_cast<size_t>(number) >= seen->size() ||
            static_cast<size_t>(number) >= s_.visuals->pictures.RowCount()) {
            return;
        }
        int32_t& entry = (*seen)[static_cast<size_t>(number)];
        // Settings are written only when an entry first turns from 0 to 1, so showing a seen
        // picture again causes no write.
        if (entry != 0) return;
        entry = 1;
        s_.control->WriteSettings();
    }

    void HideBackground() const {
        Record().screenBlank = 0;
        Record().backgroundNumber = -1;
        if (Replaying()) return;
        if (CVisual* background = Background()) background->Release();
        Stage().backgroundObject.Reset();
    }

    void AddOverlay(const EngineCall& call) const {
        // The name takes the first empty slot; when every slot is taken it is not recorded, though
        // the layer is still added below.
        for (auto& name : Record().overlayNames) {
            if (name[0] == '\0') {
                StoreText(name, call.Text(0));
                break;
            }
        }
        if (Replaying()) return;
        if (CVisual* background = Background()) {
            background->AddVisualLayer(call.Text(0), call.Int(1), call.Int(2), true);
        }
    }

    /// Starts `command` on the background at once, after finishing its queue.
    void Start(const ActionCommand& command) const {
        CVisual* background = Background();
        if (Replaying() || !background) return;
        background->ApplyQueueNow();
        background->Execute(command);
    }

    void Scale(const EngineCall& call) const {
        const int32_t time = call.Int(0);
        // 150 % becomes 150 * 256 / 100 = 384, and time 100 (one second) becomes 100 * 3 / 5 = 60
        // frames.
        const int32_t sx = units::PercentToFixed(call.Int(1));
        const int32_t sy = units::PercentToFixed(call.Int(2));
        Record().backgroundScale[0] = sx;
        Record().backgroundScale[1] = sy;
        Record().backgroundScaleCentre[0] = call.Int(3);
        Record().backgroundScaleCentre[1] = call.Int(4);
        if (Replaying()) return;
        if (CVisual* background = Background()) {
            Start(MakeCommand(action::kScale, {units::TimeToFrames(time), units::TimeCurveSelector(time), sx, sy}));
            const auto centre = [](int32_t value, int32_t size) {
                // kCentreOfObject puts the pivot at the middle of the background, while the record
                // keeps the raw value.
                return value == kCentreOfObject ? size / 2 : value;
            };
            background->SetPivot(centre(call.Int(3), background->GetWidth()),
                                 centre(call.Int(4), background->GetHeight()));
        }
        // Reached only outside replay; without a background the wait is still set, and
        // BackgroundWaitOver releases it at once.
        if (call.Int(5) != 0) Wait(background_wait::kZoom);
    }

    void Blur(const EngineCall& call) const {
        const int32_t time = call.Int(0);
        // Only the second value is a percentage and gets converted; the other three pass as given.
        const int32_t values[4] = {call.Int(1), units::PercentToFixed(call.Int(2)), call.Int(3),
                                   call.Int(4)};
        for (int i = 0; i < 4; ++i) Record().backgroundBlur[i] = values[i];
        if (Replaying()) return;
        Start(MakeCommand(action::kBlur, {units::TimeToFrames(time), units::TimeCurveSelector(time), values[0],
                                          values[1], values[2], values[3]}));
        if (call.Int(5) != 0) Wait(background_wait::kBlur);
    }

    /// Darkening (flag 16, from full strength) or brightening (flag 32, from nothing) to the
    /// amount in percent.
    void Fade(const EngineCall& call, int32_t flag, int32_t startAlpha, int32_t kind) const {
        const int32_t time = call.Int(0);
        const int32_t alpha = units::PercentToFixed(call.Int(1));
        Record().backgroundDrawingFlag = flag;
        Record().backgroundAlpha = alpha;
        if (Replaying()) return;
        if (CVisual* background = Background()) {
            // The start alpha is reset only when the background is not already drawn with this
            // flag, so a repeated darken continues from its current alpha; darkening to 50 % fades
            // from 256 to 128.
            if (background->GetDrawFlags() != flag) background->SetAlpha(startAlpha);
            Start(MakeCommand(action::kFade, {units::TimeToFrames(time), units::TimeCurveSelector(time), flag, alpha}));
        }
        if (call.Int(2) != 0) Wait(kind);
    }

    const BackgroundCallServices s_;
};

}  // namespace

void RegisterBackgroundCalls(EngineCallDispatcher& dispatcher,
                             const BackgroundCallServices& services) {
    // Every handler shares this one BackgroundCalls through the shared pointer each registered
    // lambda keeps.
    const auto on = CallRegistrar(dispatcher, std::make_shared<const BackgroundCalls>(services));
    using B = const BackgroundCalls&;
    using C = const EngineCall&;
    on(159, [](B b, C call) { b.ShowBackground(call); });
    on(160, [](B b, C) { b.HideBackground(); });
    on(161, [](B b, C call) { b.AddOverlay(call); });
    on(162, [](B b, C call) { b.Scale(call); });
    on(163, [](B b, C call) { b.Blur(call); });
    on(164, [](B b, C call) { b.Fade(call, 16, 256, background_wait::kDarken); });
    on(165, [](B b, C call) { b.Fade(call, 32, 0, background_wait::kBrighten); });
    // Calls 166 to 170 only wait, for kinds 0 to 4, and do nothing in replay.
    for (int32_t kind = background_wait::kAll; kind <= background_wait::kBrighten; ++kind) {
        on(166 + static_cast<uint32_t>(kind), [kind](B b, C) {
            if (!b.Replaying()) b.Wait(kind);
        });
    }
}

bool BackgroundWaitOver(const ScriptContext& script, const SceneStage& stage) {
    const CVisual* background = CurrentBackground(stage);
    // With no background there is nothing to wait for, so the wait ends.
    if (!background) return true;
    switch (script.waitKind) {
        case background_wait::kAll: return !background->IsBusy();
        case background_wait::kZoom: return background->ChannelFinished(ActionChannel::Scale);
        case background_wait::kBlur: return background->ChannelFinished(ActionChannel::Blur);
        case background_wait::kDarken:
        case background_wait::kBrighten: return background->ChannelFinished(ActionChannel::Fade);
        default: return true;
    }
}

}  // namespace kovra
