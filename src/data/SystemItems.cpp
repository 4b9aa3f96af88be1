/*
 * Builds, once, the description of every item of the definition record: its number, type code,
 * name and comment. BuildItems adds the entries through a small Builder, in ascending item number,
 * as single items, numbered series and named runs. The order of the resulting vector is the order
 * SystemDefinition::RecordTypes uses to read and write the record's values. SystemItems keeps the
 * list in a function-local static. FindSystemItem finds an item by name through a map built on
 * first use, and SystemItemType finds one by number through its index.
 */
#include "data/SystemItems.h"

#include <map>
#include <string>

#include "data/TypeCodes.h"

namespace kovra {
namespace {

constexpr uint32_t T = typecode::kText;
constexpr uint32_t I = typecode::kInteger;

// Keeps items in call order and stores each number as given. BuildItems must therefore add items
// in ascending number with no gaps, so that item n lands at index n − 1, where SystemItemType
// looks for it.
class Builder {
public:
    std::vector<SystemItemInfo> items;

    void One(int number, uint32_t type, const char* name, const char* comment) {
        items.push_back({number, type, name, comment});
    }
    // Items first..first+count-1 named prefix + (base, base+1, ...).
    void Series(int first, int count, uint32_t type, const char* prefix, int base,
                const char* comment) {
        // Example: Series(40, 8, T, "UpdateArchiveName", 1, ...) gives items 40..47 named
        // UpdateArchiveName1..UpdateArchiveName8. Series(48, 21, ..., 0, ...) starts its names at
        // TableFileName0 instead.
        for (int i = 0; i < count; ++i) {
            One(first + i, type, (std::string(prefix) + std::to_string(base + i)).c_str(), comment);
        }
    }
    void Named(int first, uint32_t type, std::initializer_list<const char*> names,
               const char* comment) {
        // Each name takes the next number, so Named(82, ...) with two names fills items 82 and 83.
        int number = first;
        for (const char* name : names) One(number++, type, name, comment);
    }
    void Reserved(int number, uint32_t type) {
        // A reserved item is named after its own number, such as Reserved7, so no two reserved
        // names clash.
        One(number, type, ("Reserved" + std::to_string(number)).c_str(), "not read by the engine");
    }
};

std::vector<SystemItemInfo> BuildItems() {
    Builder b;
    // From here on, each call starts at the number just after the last item the previous call
    // added.
    b.Reserved(1, T);
    b.One(2, T, "InstanceName", "names the single-instance lock and the main window class");
    b.One(3, T, "WindowTitle", "window title, and caption of the engine's message boxes");
    b.Reserved(4, T);
    b.One(5, T, "DiscVolumeLabel", "volume label of a disc searched for archives not installed");
    b.One(6, T, "MissingArchiveMessage",
          "text of the box shown when a required archive is missing");
    b.Reserved(7, I);
    b.Reserved(8, I);
    b.One(9, I, "GameWidth", "game screen width in pixels");
    b.One(10, I, "GameHeight", "game screen height in pixels");
    b.One(11, T, "DefaultFontFace", "font face put into the user settings when they are reset");
    b.One(12, I, "DefaultMouseCursor", "default of the mouse-cursor setting (0, 1 or 2)");
    b.One(13, I, "DefaultSaveBar", "default of the save-bar switch");
    b.One(14, I, "DefaultHelpChips", "default of the help-chip switch");
    b.One(15, I, "DefaultNotices", "default of the show-notices switch");
    b.One(16, I, "DefaultMusicTitle", "default of the show-music-title switch");
    b.One(17, I, "DefaultSkipReadOnly", "default of skip-read-text-only");
    b.One(18, I, "DefaultVoiceLowersMusic", "default of lowering the music while a voice plays");
    b.One(19, I, "DefaultVoiceLowersEffects",
          "default of lowering the effects while a voice plays");
    // Example: a 160 × 80 thumbnail needs 160 × 80 × 4 = 51200 bytes, which is within the 53200
    // limit.
    b.One(20, I, "ThumbnailWidth", "save-slot thumbnail width; width x height x 4 <= 53200");
    b.One(21, I, "ThumbnailHeight", "save-slot thumbnail height");
    b.Named(22, I, {"SaveInfoPanel1", "SaveInfoPanel2"},
            "values of the save-slot information panel");
    b.One(24, I, "BottomBand",
          "height of the band at the screen bottom kept clear by bars and lists");
    b.One(25, I, "ScrollBarValue", "value of the scroll bar");
    b.One(26, I, "MascotCount", "mascot objects created at start-up (0..32)");
    b.One(27, I, "CharacterBaseY", "y of the standing characters' stage point (0: feet on the screen bottom)");
    b.One(28, I, "CharacterZoomCentreY",
          "screen y about which standing characters are scaled and rotated");
    b.Reserved(29, I);
    b.One(30, I, "BacklogValue", "value of the backlog");
    b.One(31, T, "BacklogFacePrefix",
          "put before a face-list picture name to name its backlog face");
    b.One(32, I, "FirstWeekday", "weekday of the first day of the game's year, 0..6");
    b.One(33, I, "LeapYear", "nonzero: the second month has 29 days");
    b.One(34, T, "StartScriptName", "script run at boot");
    b.One(35, I, "StartScriptEntry", "entry number in the boot script");
    b.One(36, T, "TitleScriptName", "script run after a return to the title");
    b.One(37, I, "TitleScriptEntry", "entry number in that script");
    b.One(38, T, "EventReplayEndScript",
          "script run when an event replay ends (entry from table #12)");
    b.One(39, T, "SceneReplayEndScript",
          "script run when a scene replay ends (entry from table #13)");
    // Eight text items, 40..47. ReadGameDefinition passes them on as update archive names 1..8.
    b.Series(40, 8, T, "UpdateArchiveName", 1,
             "update archive (without .pac), mounted eighth first ahead of all others; all eight "
             "must be named, an empty name ends the mount list");
    // Table numbers 0..20 map to items 48..68, so table #n's file name is item 48 + n.
    b.Series(48, 21, T, "TableFileName", 0, "file of the definition table with this number");
    b.One(69, T, "LoadingAnimation", "animation drawn while the game loads");
    b.One(70, T, "MusicThumbnailAnimation", "animation drawing the music-gallery thumbnails");
    b.Series(71, 2, T, "EventThumbnailPicture", 1, "picture of the event thumbnails");
    b.Series(73, 6, T, "ExtraScreenPicture", 1,
             "picture of the extra-mode screen (the sixth also serves the save screen)");

    // Every item from 79 through 446 is an integer: picture numbers, positions and other screen
    // values.
    b.One(79, I, "MessageWindowPicture",
          "picture number of the message window in the system sprites");
    b.One(80, I, "MessageWindowAltPicture", "message window picture of the alternate style");
    b.One(81, I, "MessageRulePicture", "ruled line drawn under each message line");
    b.Named(82, I, {"MessageWindowX", "MessageWindowY"}, "message window position");
    b.Named(84, I, {"MessageTextX", "MessageTextY"}, "text offset inside the message window");
    b.One(86, I, "MessageTextWidth", "width of the message text (also the backlog text)");
    b.One(87, I, "RubyRoomHeight", "room for ruby added above the first message line");
    // Eight items, 88..95; the face frame picture follows at 96.
    b.Series(88, 8, I, "ModeIcon", 1, "mode icons: picture numbers and positions");
    b.One(96, I, "FaceFramePicture", "picture number of the face frame");
    b.Named(97, I, {"FaceX", "FaceY"}, "face offset from the message window position");
    b.Named(99, I, {"MascotLeft", "MascotRight", "MascotY"},
            "mascot offsets from the message window: left, right, vertical");
    b.One(102, I, "NamePlatePicture", "picture number of the name plate");
    b.One(103, I, "NamePlateOnTop", "nonzero: name plate and name drawn at priorities 3098/3099");
    b.Named(104, I, {"NamePlateX", "NamePlateY"}, "name plate position");
    b.Named(106, I, {"ShowMessage1", "ShowMessage2"}, "values of the show-message routine");
    b.Named(108, I, {"NameCentreX", "NameCentreY"}, "centre of the name inside the name plate");
    b.Named(110, I, {"ShowMessage3", "ShowMessage4"}, "values of the show-message routine");
    b.Named(112, I, {"DayWindowX", "DayWindowY"}, "day window position");
    b.Series(114, 8, I, "CheckWindow", 1, "confirmation window values");
    b.Named(122, I, {"CheckWindowX", "CheckWindowY"}, "confirmation window position");
    b.One(124, I, "SystemBoxPicture", "picture number of the system message box");
    b.Named(125, I, {"SystemBoxX", "SystemBoxY"}, "system message box position");
    b.Series(127, 6, I, "BacklogFrame", 1, "the six frame pictures of a backlog row");
    b.One(133, I, "BacklogVoiceMark", "voice-mark picture row of the backlog");
    b.One(134, I, "BacklogFaceX", "face x in a backlog row; negative: no faces in the backlog");
    b.One(135, I, "BacklogFaceY", "face y offset in a backlog row; negative: centred");
    b.One(136, I, "BacklogVoiceX", "voice-mark x in a backlog row; negative: rows carry no voice");
    b.One(137, I, "BacklogVoiceY", "voice-mark y in a backlog row; negative: centred");
    b.One(138, I, "BacklogTextX", "text x offset in a backlog row");
    b.Series(139, 6, I, "ScrollBar", 1, "scroll bar values");
    b.Series(145, 2, I, "ControlBar", 1, "control bar values");
    b.One(147, I, "SaveBar", "save bar value");
    b.Series(148, 2, I, "SystemBar", 1, "system bar values");
    b.Series(150, 2, I, "AutoModeBar", 1, "auto-mode bar values");
    b.Series(152, 2, I, "ExtraModeBar", 1, "extra-mode bar values");
    b.Series(154, 2, I, "SoundBar", 1, "sound bar values");
    b.Series(156, 2, I, "TabBar", 1, "tab bar values");
    // Twenty-three items, 158..180, so the new-slot icon follows at 181.
    b.Series(158, 23, I, "SaveMenu", 1, "save menu values of the save screen");
    b.One(181, I, "NewIconPicture", "new-slot icon of the save screen");
    b.One(182, I, "SaveScreenValue", "value of the save screen");
    b.One(183, I, "SaveInfo", "save information of the save screen");
    b.One(184, I, "SaveInfoText", "text of the save information");
    b.Series(185, 3, I, "SaveListButton", 1, "list buttons of the save screen");
    b.Series(188, 12, I, "ConfigScreen", 1,
             "configuration screen values (the fifth also the title bar)");
    // Six items, 200..205: left end, middle tile and right end, first normal and then highlighted.
    b.Named(200, I,
            {"ChoiceLeftPicture", "ChoiceMiddlePicture", "ChoiceRightPicture",
             "ChoiceHotLeftPicture", "ChoiceHotMiddlePicture", "ChoiceHotRightPicture"},
            "choice button pictures: ends and middle tile, normal then highlighted");
    // Nine items, 206..214, top row first, then the middle row, then the bottom row.
    b.Named(206, I,
            {"HelpChipTopLeft", "HelpChipTop", "HelpChipTopRight", "HelpChipLeft", "HelpChipCentre",
             "HelpChipRight", "HelpChipBottomLeft", "HelpChipBottom", "HelpChipBottomRight"},
            "help-chip frame pictures in reading order");
    b.Named(215, I, {"MouseCursorMotion", "SecondMouseCursorMotion"},
            "motions of the system sprite set drawn as the mouse cursor of kinds 0 and 1");
    b.One(217, I, "LoadingFrame", "frame of the loading animation drawn while loading");
    b.One(218, I, "ExitPicture", "picture of the exit screen");
    // Eighty-seven items, 219..305; the system colour components are added next.
    b.Series(219, 87, I, "ExtraMode", 1, "extra-mode values");
    static const char* const kComponents[] = {"Red", "Green", "Blue"};
    // Colour n takes three consecutive items starting at kFirstSystemColour + 3 × n, in red,
    // green, blue order. PackSystemColours reads them in the same order, so colour 2's green is
    // kFirstSystemColour + 7.
    for (int n = 0; n < kSystemColourCount; ++n) {
        for (int c = 0; c < 3; ++c) {
            b.One(sysitem::kFirstSystemColour + 3 * n + c, I,
                  ("SystemColour" + std::to_string(n) + kComponents[c]).c_str(),
                  "system colour component, 0..255");
        }
    }
    static const char* const kFontParts[] = {"Width", "Height", "PitchX", "PitchY"};
    static const char* const kFontComments[] = {"character width", "character height",
                                                "horizontal pitch", "vertical pitch"};
    // Part p of slot s is item 359 + 4 × s + p. Slot 1's width is item 363, and slot 16's vertical
    // pitch is 359 + 64 + 3 = 426, just before item 427. SystemDefinition::Font uses the same
    // formula.
    for (int s = 1; s <= kFontSlotCount; ++s) {
        for (int p = 0; p < 4; ++p) {
            b.One(359 + 4 * s + p, I, ("FontSlot" + std::to_string(s) + kFontParts[p]).c_str(),
                  kFontComments[p]);
        }
    }
    b.One(427, I, "ScriptChaining", "script-chaining switch");
    b.One(428, I, "PictureObjectValue", "value of the picture objects");
    b.One(429, I, "CharacterValue3", "kept with the standing-character values; not read by the engine");
    b.One(430, I, "FaceWindowValue", "value of the face window");
    // Three items, 431..433, one for each of music, sound effects and voices.
    b.Named(431, I, {"MusicReserved", "SoundEffectReserved", "VoiceReserved"},
            "read by the sound objects, without effect");
    b.Reserved(434, I);
    // LoadDefinitionTables refuses a negative value here. Otherwise the value is added into the
    // number of rows table #5 must have.
    b.One(435, I, "ExtraCommandItems", "number of extra configuration switches (command items)");
    b.One(436, I, "NoTextSpeaker", "speaker number saved when no message text is shown");
    b.One(437, I, "ResultVariable", "game variable receiving the result of a selection");
    // Eight items, 438..445; the last item, 446, is reserved.
    b.Series(438, 8, I, "ParameterVariable", 1,
             "game variable through which scripts pass parameters");
    b.Reserved(446, I);
    return b.items;
}

}  // namespace

const std::vector<SystemItemInfo>& SystemItems() {
    // Built on the first call. Later calls return the same vector, so pointers into it stay valid.
    static const std::vector<SystemItemInfo> items = BuildItems();
    return items;
}

const SystemItemInfo* FindSystemItem(std::string_view name) {
    // The std::less<> comparator lets find take a string_view without building a std::string.
    // emplace keeps the first item when two items share a name.
    static const std::map<std::string, const SystemItemInfo*, std::less<>> byName = [] {
        std::map<std::string, const SystemItemInfo*, std::less<>> map;
        // Stores pointers into the static list returned by SystemItems, which never changes after
        // it is built.
        for (const auto& item : SystemItems()) map.emplace(item.name, &item);
        return map;
    }();
    auto found = byName.find(name);
    // A name that matches no item gives nullptr.
    return found == byName.end() ? nullptr : found->second;
}

uint32_t SystemItemType(int number) {
    // No range check is made here: `number` must lie in 1..SystemItems().size(), and item 1 is at
    // index 0.
    return SystemItems()[static_cast<size_t>(number - 1)].type;
}

}  // namespace kovra
