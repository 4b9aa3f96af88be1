// kovra-tool scene: runs a readable scene (docs/scenes.md) headless on the game's own
// pictures, animations, bitmap fonts, objects, backgrounds, standing characters, screen
// effects and transitions, and writes its last frame, or every K-th frame as a contact sheet.

#include "SceneCommand.h"

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "ArchiveCommands.h"
#include "GameFolder.h"
#include "SceneScript.h"
#include "ToolCommand.h"
#include "app/TransitionStart.h"
#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "fs/CPack.h"
#include "gfx/CGFontManager.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "scene/CActionObject.h"
#include "scene/CAnimeManager.h"
#include "scene/CObjectManager.h"
#include "scene/CStand.h"
#include "scene/CVisual.h"
#include "scene/PolarTables.h"
#include "scene/ScreenEffects.h"
#include "scene/TransitionFactory.h"
#include "script/GameStateRecord.h"
#include "script/calls/CharacterCast.h"

namespace kovra::tool {
namespace {

// frames stays 0 only when --frames is missing, since ParseCount never accepts 0.
struct SceneOptions {
    std::string scene;
    std::string output;
    std::string game = ".";
    int64_t frames = 0;
    int64_t sheetEvery = 0;  // 0: only the last frame
};

// The contact sheet: every K-th frame at a quarter of its size, four to a row.
class ContactSheet {
public:
    // With a 640x480 screen and 10 cells, each cell is 160x120, with 4 columns and 3 rows. The
    // sheet is 4*164+4 = 660 by 3*124+4 = 376 pixels. With 0 cells the sheet is a bare 4x4 grey
    // picture.
    ContactSheet(int screenWidth, int screenHeight, int64_t cells)
        : cellWidth_(screenWidth / 4), cellHeight_(screenHeight / 4) {
        int columns = static_cast<int>(std::min<int64_t>(cells, 4));
        int rows = static_cast<int>((cells + 3) / 4);
        sheet_.Create(columns * (cellWidth_ + kGap) + kGap, rows * (cellHeight_ + kGap) + kGap, 1);
        sheet_.Clear(0xFF202020);
    }
    void Add(CSurface& screen) {
        // Cells fill row by row. The sixth frame added (count_ 5) sits at column 1, row 1: left
        // 4+164 = 168, top 4+124 = 128.
        int left = kGap + (count_ % 4) * (cellWidth_ + kGap), top = kGap + (count_ / 4) * (cellHeight_ + kGap);
        // The whole screen is scaled down into the cell rectangle.
        screen.FilterStretchBlt(sheet_, {left, top, left + cellWidth_, top + cellHeight_},
                               {0, 0, screen.GetWidth(), screen.GetHeight()}, 0, 0);
        ++count_;
    }
    CSurface& Picture() { return sheet_; }

private:
    static constexpr int kGap = 4;
    int cellWidth_, cellHeight_;
    int count_ = 0;
    CMemorySurface sheet_;
};

// Holds the engine services a script would use, all built from one system definition and archive
// set. Members are built in declaration order, not initializer order, so each member's
// dependencies (surfaces_, random_, objects_, polar_, effects_, record_) must stay declared above
// it.
class SceneRun {
public:
    SceneRun(const SystemDefinition& definition, const CPack& pack, const std::string& fileName)
        : fileName_(fileName),
          width_(definition.GameWidth()),
          height_(definition.GameHeight()),
          pack_(pack),
          animes_(surfaces_, pack),
          objects_(width_, height_),
          effects_(random_),
          visuals_{{surfaces_, animes_, pack}, definition.GetTable(tableno::kPictures)},
          cast_(objects_, StandServices{{surfaces_, animes_, pack}, definition.GetTable(tableno::kFaces),
                                        definition.Int(sysitem::kCharacterBaseY),
                                        definition.Int(sysitem::kCharacterZoomCentreY)}),
          polar_(width_, height_),
          transitions_{surfaces_, pack, polar_, &effects_},
          transitionStart_(objects_.Stage(), cast_, effects_, record_,
                           [this](const TransitionRequest& request, bool skippable) -> CObject* {
                               return MakeTransition(objects_, transitions_, request, skippable);
                           }) {}

    // Creates the screen and the object manager's work surfaces. The fixed seed makes the random
    // values the same on every run of the same scene.
    bool Start() {
        if (!screen_.Create(width_, height_, 1) || !objects_.CreateWorkSurfaces(surfaces_)) return false;
        random_.Seed(1);
        effects_.Reset(width_, height_);
        SceneStage& stage = objects_.Stage();
        // The stage gets the random source and the first effect state before any object is made.
        stage.random = &random_;
        effects_.Publish(stage);
        return true;
    }

    // Objects are made as a script's engine calls make them, before the first frame.
    void Make(const SceneObjectLine& line) {
        ActionObjectServices services{surfaces_, animes_, pack_, &fonts_};
        std::unique_ptr<CActionObject> object;
        using Kind = SceneObjectLine::Kind;
        switch (line.kind) {
            case Kind::Picture:
                object = std::make_unique<CActionObject>(objects_, services, line.file, line.x, line.y, line.flags);
                break;
            case Kind::Anime:
                object = std::make_unique<CActionObject>(objects_, services, line.file, line.motion, line.x, line.y,
                                                         line.flags);
                break;
            case Kind::Pattern:
                object = std::make_unique<CActionObject>(objects_, services, line.file, line.motion, line.pattern,
                                                         line.x, line.y, line.flags);
                break;
            case Kind::Rectangle:
                object = std::make_unique<CActionObject>(objects_, services, line.width, line.height, line.colour,
                                                         line.x, line.y, line.flags);
                break;
            case Kind::Text:
                object = std::make_unique<CActionObject>(objects_, services, ActionText{line.file, line.text}, line.x,
                                                         line.y, line.flags);
                break;
        }
        // An object with nothing to show is still added and held, so later events naming it still
        // apply.
        if (object->GetWidth() == 0) {
            log::Warning("line %d: %s shows nothing (its picture or font is missing, or its text has no glyphs)",
                         line.line, line.name.c_str());
        }
        object->SetPriority(line.priority);
        // operator[] creates the name on first use. A later line with the same name takes the name
        // over.
        held_[line.name].Assign(objects_.AddObject(std::move(object)));
    }

    // One update in the engine's order: input, screen effects, what the script does this
    // frame, the objects, the flushes; then the frame is composed.
    void Frame(const std::vector<const SceneEventLine*>& events) {
        EffectFrameInput input;
        input.waitKind = waitKind_;
        for (const SceneEventLine* event : events) input.click |= event->kind == SceneEventLine::Kind::Click;
        effects_.Advance(input);
        // The wait ends once its effect stops running, before this frame's events apply, so an
        // event here can start a new wait.
        if (waitKind_ != effect_kind::kNone && !effects_.IsRunning(waitKind_)) waitKind_ = effect_kind::kNone;
        for (const SceneEventLine* event : events) Apply(*event);
        // Published after the events, so objects updated this frame see effects started in it.
        effects_.Publish(objects_.Stage());
        // Additions are flushed after the update, so objects added by this frame's events join
        // before the scene is composed.
        objects_.UpdateAll();
        objects_.FlushAdditions();
        objects_.FlushDeletions();
        objects_.ComposeScene(screen_, effects_.CameraX(), effects_.CameraY(), true, true);
    }

    /// The objects made so far are in the scene from the first frame on, as if a script had
    /// made them the frame before.
    void EnterObjects() { objects_.FlushAdditions(); }

    CSurface& Screen() { return screen_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Apply(const SceneEventLine& event) {
        switch (event.kind) {
            case SceneEventLine::Kind::Click: break;
            case SceneEventLine::Kind::Effect: {
                // event.effect indexes the effect table; the values are passed to the effect's
                // start function as an array.
                const SceneEffect& effect = SceneEffects()[event.effect];
                effect.start(effects_, event.values.data());
                if (event.wait) waitKind_ = effect.kind;
                break;
            }
            case SceneEventLine::Kind::Release:
                // An unknown name creates an empty holder, and the event applies only when Get
                // returns an object.
                if (CObject* object = held_[event.object].Get()) object->Release();
                break;
            case SceneEventLine::Kind::Action:
                // Make is the only place that fills held_, and it only makes CActionObjects, which
                // is why the static_cast holds.
                if (auto* object = static_cast<CActionObject*>(held_[event.object].Get())) object->Enqueue(event.command);
                break;
            case SceneEventLine::Kind::Background: ShowBackground(event); break;
            case SceneEventLine::Kind::Character: Character(event); break;
            case SceneEventLine::Kind::Transition:
                // Started as the script's transition calls start them, skippable unless the
                // script forbids skipping (which changes what a fade-in clears).
                record_.skipForbidden = event.noSkip ? 1 : 0;
                transitionStart_.StartTransition(event.transition);
                break;
        }
    }

    // The new background replaces the old one as the stage's, whose tint characters take.
    void ShowBackground(const SceneEventLine& event) {
        // The old background is released before the new one is added. If no current background is
        // found afterwards, the stage's reference is cleared.
        SceneStage& stage = objects_.Stage();
        if (CVisual* old = CurrentBackground(stage)) old->Release();
        stage.backgroundObject = objects_.AddObject(std::make_unique<CVisual>(objects_, visuals_, event.row, event.colour));
        if (!CurrentBackground(stage)) stage.backgroundObject.Reset();
    }

    // The character commands do what the character engine calls do while the scene can be
    // seen.
    void Character(const SceneEventLine& event) {
        const StandLine& line = event.stand;
        CStand* stand = cast_.Live(line.position);
        if (line.verb == StandVerb::Show) {
            if (stand) {
                // On a position in use, the picture changes in place.
                stand->ChangeRow(event.row, line.frames, event.colour);
            } else if (stage::OffStage(line.position)) {
                // Off-stage positions pass 0 for entrance and frames instead of the line's values.
                cast_.Show(line.position, event.row, 0, 0, event.colour);
            } else {
                cast_.Show(line.position, event.row, line.entrance, line.frames, event.colour);
            }
            return;
        }
        if (!stand) {
            log::Warning("%s:%d: no character stands at position %d", fileName_.c_str(), event.line, line.position);
            return;
        }
        switch (line.verb) {
            // Never reached, since Show returns above; listed so the switch names every verb.
            case StandVerb::Show: break;
            case StandVerb::Change: stand->ChangeRow(event.row, line.frames, event.colour); break;
            case StandVerb::Exit:
                stand->ExitStand(line.entrance, line.frames);
                // The stand animates out with its own frames, while the position is freed at once
                // for the next Show.
                cast_.Forget(line.position);
                break;
            case StandVerb::Shift:
                // The character already there leaves: nothing could reach it any more.
                if (CStand* occupant = cast_.Live(line.to)) occupant->Release();
                // Moves the stand first, then records it at its new position and frees the old
                // one.
                stand->MoveToPosition(line.to, line.frames);
                cast_.Hold(line.to, stand);
                cast_.Forget(line.position);
                break;
            case StandVerb::Hop: stand->HopStand(); break;
            case StandVerb::Nod: stand->NodStand(); break;
            case StandVerb::Shiver: stand->ShiverStand(); break;
            case StandVerb::Offset: stand->SetStandOffset(line.x, line.y, line.frames, line.curve, true); break;
            case StandVerb::Action: stand->Enqueue(event.command); break;
        }
    }

    // A reference: the caller's string must outlive the run. RunScene passes options.scene, which
    // does.
    const std::string& fileName_;
    int width_, height_;
    const CPack& pack_;
    CMemorySurfaceManager surfaces_;
    CAnimeManager animes_;
    CGFontManager fonts_{pack_};
    platform::Random random_;
    CObjectManager objects_;
    ScreenEffects effects_;
    VisualServices visuals_;
    CharacterCast cast_;
    PolarTables polar_;
    TransitionServices transitions_;
    GameStateRecord record_{};
    TransitionStart transitionStart_;
    CMemorySurface screen_;
    std::map<std::string, ObjectHolder> held_;
    int32_t waitKind_ = effect_kind::kNone;
};

// Accepts 1 to 100000 only; "0", "-3" and "5x" are rejected.
bool ParseCount(const std::string& text, int64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 && value <= 100000;
}

int ParseOptions(const ToolCommand& self, const std::vector<std::string>& arguments, SceneOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        // The four value options each take the next argument, and a repeated option overrides the
        // earlier one.
        if (a == "--game" || a == "-o" || a == "--frames" || a == "--sheet") {
            if (!hasValue) return UsageError(self, a + " needs a value");
            const std::string& value = arguments[++i];
            if (a == "--game") options.game = value;
            if (a == "-o") options.output = value;
            if (a == "--frames" && !ParseCount(value, options.frames)) {
                return UsageError(self, "--frames takes a number from 1 to 100000, not " + value);
            }
            if (a == "--sheet" && !ParseCount(value, options.sheetEvery)) {
                return UsageError(self, "--sheet takes a number from 1 to 100000, not " + value);
            }
        } else if (options.scene.empty() && !a.empty() && a[0] != '-') {
            options.scene = a;
        } else {
            return UsageError(self, "unexpected argument " + a);
        }
    }
    if (options.scene.empty()) return UsageError(self, "needs a scene file");
    if (options.output.empty()) return UsageError(self, "needs -o OUT.png");
    if (options.frames == 0) return UsageError(self, "needs --frames N");
    return kExitOk;
}

// "out.png" from "/home/me" gives "/home/me/out.png"; a path starting with '/' is kept as given.
std::string Absolute(const std::string& path, const std::string& from) {
    return !path.empty() && path[0] == '/' ? path : from + "/" + path;
}

}  // namespace

int RunScene(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("scene");
    SceneOptions options;
    if (int result = ParseOptions(self, arguments, options); result != kExitOk) return result;

    // The scene is read whole, in binary mode, into one string for the parser.
    std::ifstream in(options.scene, std::ios::binary);
    if (!in) {
        log::Error("cannot open %s", options.scene.c_str());
        return kExitFailure;
    }
    std::stringstream text;
    text << in.rdbuf();

    // The game's archives are found from its folder, as the engine finds them; the scene's
    // rows are checked against its tables.
    const std::string output = Absolute(options.output, platform::CurrentFolder());
    SystemDefinition definition;
    CPack pack;
    if (!OpenGameFolder(options.game, definition, pack)) return kExitFailure;
    // The table row counts let the parser reject rows past the end of the pictures and faces
    // tables.
    const SceneTables tables{definition.GetTable(tableno::kPictures).RowCount(),
                             definition.GetTable(tableno::kFaces).RowCount()};
    SceneScript scene;
    std::string errors;
    // The parser gathers every error into one text, printed in one piece.
    if (!ParseSceneScript(text.str(), options.scene, tables, scene, errors)) {
        std::fputs(errors.c_str(), stderr);
        return kExitFailure;
    }

    // definition and pack are referenced by the run and outlive it within this function.
    SceneRun run(definition, pack, options.scene);
    if (!run.Start()) return kExitFailure;
    // Every object is made first, then entered together, so all are present on frame 1.
    for (const SceneObjectLine& object : scene.objects) run.Make(object);
    run.EnterObjects();

    std::unique_ptr<ContactSheet> sheet;
    if (options.sheetEvery > 0) {
        // Cell count is frames / sheetEvery: 100 frames with --sheet 10 gives 10 cells, matching
        // the multiples of 10 that call Add.
        sheet = std::make_unique<ContactSheet>(run.Width(), run.Height(), options.frames / options.sheetEvery);
    }
    size_t next = 0;
    std::vector<const SceneEventLine*> due;
    for (int64_t frame = 1; frame <= options.frames; ++frame) {
        due.clear();
        // Events are taken in order while their frame equals the current one; next carries over
        // between frames.
        for (; next < scene.events.size() && scene.events[next].frame == frame; ++next) due.push_back(&scene.events[next]);
        run.Frame(due);
        if (sheet && frame % options.sheetEvery == 0) sheet->Add(run.Screen());
    }
    // Events still left lie past the last frame. Each is warned about and never run.
    for (; next < scene.events.size(); ++next) {
        log::Warning("%s:%d: frame %lld comes after the last frame %lld", options.scene.c_str(), scene.events[next].line,
                     static_cast<long long>(scene.events[next].frame), static_cast<long long>(options.frames));
    }
    // The contact sheet when --sheet was given, otherwise the last frame.
    CSurface& picture = sheet ? sheet->Picture() : run.Screen();
    if (!picture.SavePng(output, false)) {
        log::Error("cannot write %s", output.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace kovra::tool
