/*
 * Owns the music, effect and voice channels of a running game and bundles pointers to them, with
 * the engine services, into the services the sound engine calls use. The constructor fills that
 * bundle, and RegisterCalls hands it to the sound calls and to the release rules of the two sound
 * wait states. Step, the activation and boss-key handlers and Cheer then drive the channels
 * directly.
 */
#include "app/SoundLayer.h"

#include "app/EngineContext.h"
#include "data/SettingOffsets.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"

namespace kovra {

namespace {
constexpr char kCheerVoice[] = "Ganbare";
constexpr int32_t kCheerSystemVoice = 16;
}  // namespace

SoundLayer::SoundLayer(EngineContext& context, ScriptContext& script, GameControl& control)
    : context_(context),
      music_(*context.objects, *context.sound),
      voice_(*context.objects, *context.sound) {
    // The bundle holds raw pointers to this layer's members and to the referenced objects, and the
    // registered rules capture `this`, so this layer must outlive the dispatcher and scheduler
    // entries.
    calls_.context = &script;
    calls_.objects = context.objects.get();
    calls_.sound = context.sound.get();
    calls_.effects = &effects_;
    calls_.music = &music_;
    calls_.settings = &context.config;
    calls_.control = &control;
}

void SoundLayer::RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler) {
    RegisterSoundCalls(dispatcher, calls_);
    scheduler.SetReleaseRule(scriptstate::kSoundEffect,
                             [this](const ScriptFrameInput& input) { return EffectWaitOver(calls_, input); });
    scheduler.SetReleaseRule(scriptstate::kMusic, [this](const ScriptFrameInput&) { return MusicWaitOver(calls_); });
}

void SoundLayer::Step() {
    const CBGM* music = music_.Music(1);
    const CWaveStream* stream = music ? music->Stream() : nullptr;
    int64_t position = -1;
    if (stream && stream->State() == CWaveStream::kPlaying && stream->SampleRate() != 0) {
        // Frames times 1000 over the sample rate: frame 66150 of a 44100 Hz stream gives 1500 ms.
        // The position stays -1 when channel 1 has no playing stream or reports a rate of 0.
        position = stream->CurrentFrame() * 1000 / stream->SampleRate();
    }
    context_.objects->Stage().musicPositionMs = position;
}

void SoundLayer::OnActivation(bool active, bool bossKeyActive) {
    // With sound allowed in the background the music is left alone, both on losing and on
    // regaining the focus.
    if (context_.config.Get(settings::kSoundInBackground) != 0) return;
    if (active) {
        if (!bossKeyActive) music_.ResumeMusic();
    } else {
        music_.PauseMusic();
    }
}

void SoundLayer::HideForBoss() {
    music_.PauseMusic();
    effects_.StopSounds();
    voice_.Stop();
}

void SoundLayer::ShowAfterBoss() {
    music_.ResumeMusic();
    effects_.RestartSounds();
}

void SoundLayer::Cheer() {
    voice_.Stop();
    if (context_.config.Get(settings::kSystemVoiceCharacter) < 0) {
        voice_.Start(kCheerVoice, 100);
    } else {
        context_.PlaySystemVoice(kCheerSystemVoice);
    }
}

}  // namespace kovra
