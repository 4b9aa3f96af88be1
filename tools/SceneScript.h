#pragma once
// The readable scene files of kovra-tool scene: objects made from the game's pictures and
// animations, then timed action commands, screen effects and clicks. docs/scenes.md describes
// the format.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/ActionCommand.h"
#include "scene/ScreenEffects.h"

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
    enum class Kind { Picture, Anime, Pattern, Rectangle };
    int line = 0;
    std::string name;
    Kind kind = Kind::Picture;
    std::string file;  // Shift-JIS entry name (pictures and animations)
    int32_t motion = 0, pattern = 0;
    int32_t width = 0, height = 0;
    uint32_t colour = 0;
    int32_t x = 0, y = 0;
    int32_t flags = 0;
    int32_t priority = 0;
};

struct SceneEventLine {
    enum class Kind { Action, Effect, Click, Release };
    int line = 0;
    int64_t frame = 0;
    Kind kind = Kind::Action;
    std::string object;          // actions and releases
    ActionCommand command;       // actions
    size_t effect = 0;           // effects: an index into SceneEffects()
    std::vector<int32_t> values;  // effects
    bool wait = false;           // effects: the scene waits on it, so a click finishes it
};

struct SceneScript {
    std::vector<SceneObjectLine> objects;
    std::vector<SceneEventLine> events;  // in frame order, lines of a frame in file order
};

/// Parses a scene; false with every mistake in `errors` as "file:line: message" lines.
bool ParseSceneScript(const std::string& text, const std::string& fileName, SceneScript& scene,
                      std::string& errors);

}  // namespace kovra::tool
