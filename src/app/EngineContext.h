#pragma once
// The engine's process-wide services and state, created once at start-up by the program
// entry and reached by the parts that need them.

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameMode.h"
#include "app/Options.h"
#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CPack.h"
#include "gfx/CDraw.h"
#include "gfx/CGFontManager.h"
#include "gfx/CSplitSurfaceManager.h"
#include "gfx/CSurfaceManager.h"
#include "input/CInput.h"
#include "input/InputSettings.h"
#include "input/ScriptedInput.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Random.h"
#include "scene/CAnimeManager.h"
#include "scene/CObjectManager.h"
#include "scene/PolarTables.h"
#include "scene/SoundServices.h"
#include "platform/AudioOutput.h"
#include "platform/GlyphRasterizer.h"
#include "sound/CWaveManager.h"
#include "sound/Mixer.h"
#include "sound/SystemSounds.h"
#include "sound/SystemVoice.h"
#include "text/GlyphCache.h"
#include "text/TextConfig.h"

namespace kovra {

class CMain;

struct EngineContext {
    // Services the program entry supplies.
    platform::IDesktop* desktop = nullptr;
    platform::IClock* clock = nullptr;
    Options options;
    ScriptedInput scriptedInput;  // played into the desktop's queue frame by frame

    SystemDefinition system;  // the game definition, read at program entry
    UserSettings config;      // the user settings, read at start-up and written at shutdown
    InputSettings inputSettings;  // the input choices of `config`, as the input devices take them
    TextConfig textConfig;        // what text objects read of `system` and `config`

    // Created at start-up.
    std::string saveFolder;  // disk path of the folder for settings, script data and saves
    std::string outputFolder;  // disk folder for files the player asks for: the game folder, else per user
    std::unique_ptr<platform::IWindow> mainWindow;
    /// Each screen pixel's distance and direction from the centre, for the ripple transition.
    std::unique_ptr<PolarTables> polarTables;
    std::unique_ptr<CPack> archive;  // every resource is read through it
    CMain* main = nullptr;
    platform::Random random;
    std::unique_ptr<CInput> input;
    std::unique_ptr<CDraw> draw;  // the screen and the presentation back-end
    // The sound: the device (or its headless or silent twin), the mixer it pulls from, the
    // cache of sounds held whole and the system sounds, each going before the one above it.
    std::unique_ptr<platform::IAudioOutput> audio;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<CWaveManager> waves;
    SystemSounds systemSounds;
    SystemVoice systemVoice;
    /// What music, effect and voice objects share; it outlives the objects, which leave its
    /// registry as they go.
    std::unique_ptr<SoundServices> sound;
    // The picture and animation caches; they go before the archive set they read from.
    std::unique_ptr<CSurfaceManager> surfaces;
    std::unique_ptr<CSplitSurfaceManager> splitSurfaces;
    std::unique_ptr<CAnimeManager> animes;
    std::unique_ptr<CGFontManager> fonts;  // bitmap fonts shared by name
    /// The outline fonts and the glyphs drawn with them.
    std::unique_ptr<platform::GlyphRasterizer> glyphRasterizer;
    std::unique_ptr<GlyphCache> glyphs;
    std::unique_ptr<CObjectManager> objects;  // the scene; it draws through the caches above
    AnimePtr loadingIndicator;  // drawn while the game loads
    AnimePtr systemSprites;     // every window, plate, frame and button of the system screens

    // Engine-wide state.
    uint32_t gameMode = gamemode::kPlaying;
    bool windowActive = true;
    bool moviePlaying = false;
    bool skipLabelSet = false;  // the script holds input back for its skip label
    bool skipping = false;      // the engine-wide skip flag: animations finish at once

    /// Takes the input choices out of the user settings.
    void ApplyInputSettings();
    /// Plays system sound `index` at the player's system-sound volume.
    void PlaySystemSound(int32_t index);
    /// Plays system voice `index` of the player's system-voice character at the system-voice
    /// volume; nothing when no character is chosen.
    void PlaySystemVoice(int32_t index);

    /// Where the game picture lies in the main window now.
    platform::DisplayLayout DisplayLayout() const;
    /// What the input sampling needs to know this frame.
    SampleContext InputSampleContext() const;
};

}  // namespace kovra
