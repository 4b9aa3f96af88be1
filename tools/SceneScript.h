#pragma once
// The readable scene files of kovra-tool scene: objects made from the game's pictures,
// animations and bitmap fonts, then timed action commands, screen effects, clicks, backgrounds, standing
// characters and screen transitions. docs/scenes.md describes the format.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/ActionCommand.h"
#include "scene/ColourEffect.h"
#include "scene/ScreenEffects.h"
#include "scene/TransitionRequest.h"

namespace kovra::tool {

/// A screen effect a scene can start: its name, the kind a wait on it waits for, how many
/// numbers follow the name, and how they start it.
struct SceneEffect {
    const char* name;
    int32_t kind;
    size_t values;
    void (*start)(ScreenEffects& effects, const int32_t* values);
};

const std::vector<SceneEffect>& SceneEffects();

struct SceneObjectLine {
    enum class Kind { Picture, Anime, Pattern, Rectangle, Text };
    int line = 0;
    std::string name;
    Kind kind = Kind::Picture;
    std::string file;  // Shift-JIS entry name (pictures, animations and bitmap fonts)
    std::string text;  // Shift-JIS (text objects)
    int32_t motion = 0, pattern = 0;
    int32_t width = 0, height = 0;
    uint32_t colour = 0;
    int32_t x = 0, y = 0;
    int32_t flags = 0;
    int32_t priority = 0;
};

/// What a character line does to the character at its stage position.
enum class StandVerb { Show, Change, Exit, Shift, Hop, Nod, Shiver, Offset, Action };

struct StandLine {
    int32_t position = 0;
    StandVerb verb = StandVerb::Show;
    int32_t to = 0;        // shift: the new position
    int32_t entrance = 0;  // show: the entrance; exit: the exit, numbered alike (0-5)
    int32_t frames = 0;    // show, change, exit, shift, offset
    int32_t x = 0, y = 0, curve = 0;  // offset
};

struct SceneEventLine {
    enum class Kind { Action, Effect, Click, Release, Background, Character, Transition };
    int line = 0;
    int64_t frame = 0;
    Kind kind = Kind::Action;
    std::string object;          // actions and releases
    ActionCommand command;       // actions, and character actions
    size_t effect = 0;           // effects: an index into SceneEffects()
    std::vector<int32_t> values;  // effects
    bool wait = false;           // effects: the scene waits on it, so a click finishes it
    int32_t row = 0;             // backgrounds, and characters shown or changed
    ColourEffect colour;         // backgrounds, and characters shown or changed
    StandLine stand;             // characters
    TransitionRequest transition;  // transitions
    bool noSkip = false;           // transitions: started while the script forbids skipping
};

struct SceneScript {
    std::vector<SceneObjectLine> objects;
    std::vector<SceneEventLine> events;  // in frame order, lines of a frame in file order
};

/// The rows of the game's picture and face lists, which backgrounds and characters name.
struct SceneTables {
    size_t pictureRows = 0;
    size_t faceRows = 0;
};

/// Parses a scene for a game with those tables; false with every mistake in `errors` as
/// "file:line: message" lines.
bool ParseSceneScript(const std::string& text, const std::string& fileName, const SceneTables& tables,
                      SceneScript& scene, std::string& errors);

}  // namespace kovra::tool
