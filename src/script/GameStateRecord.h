#pragma once
// Everything the script has set up on screen and in sound, kept as plain values in one
// block. Every engine call writes here before it touches a live object, so the block always
// describes the scene as the script means it: a save is this block written out byte for
// byte, a load rebuilds the scene from it, and skipping ahead runs the script against it
// alone. Its layout is therefore a file format: every offset below is fixed.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kovra {

/// Slot markers of the record.
inline constexpr int32_t kSlotUnused = -1;
/// A pivot or rotation centre of this value means half the object's width or height.
inline constexpr int32_t kCentreOfObject = -999999;

struct ScriptObjectRecord {
    char name[32];        // picture, animation or font name
    char text[64];        // text of a text object
    int32_t captured;     // 1 for an object made from captured pixels
    int32_t objectFlags;  // the last creation argument; kSlotUnused when the slot is free
    int32_t colour;       // 0xRRGGBB of a colour rectangle
    int32_t drawingFlag;  // 0, 16, 32, 128, 256, 512 or 0x100000
    int32_t mirrorFlags;  // 0x10000000 and 0x20000000
    uint8_t tileX;
    uint8_t tileY;
    uint8_t button;
    uint8_t reservedSwitch;
    uint8_t buttonEnabled;
    uint8_t reserved121;
    uint8_t snapshotOnDecision;
    uint8_t rotationFollowsHeading;
    int32_t pattern;          // first animation index; -1 none
    int32_t secondPattern;    // second animation index; -1 none
    int32_t x, y;             // channel 1: position
    int32_t offsetX, offsetY; // drawing offset
    int32_t width, height;    // of a colour rectangle or captured picture
    int32_t alpha;            // channel 15, 0..256
    int32_t alphaPulse[3];    // time and two values in 1/256
    int32_t drift[2];         // channel 2, 1/256
    int32_t scale[2];         // channel 4, 1/256 (256 = 100 %)
    int32_t scalePulseTime;
    int32_t scalePulse[4];    // four percentages in 1/256
    int32_t rotateZ;          // channel 5, angle units (65536 a turn)
    int32_t spinZ;            // channel 6, angle units a frame
    int32_t swingPeriod;
    int32_t swingAngles[2];
    int32_t rotateXY[2];      // channel 7
    int32_t spinXY[2];        // channel 8
    int32_t swing2Period;
    int32_t swing2Angles[4];
    int32_t polar[2];         // channel 3: speed (1/256) and heading
    int32_t quake[3];         // channel 9
    int32_t waveA[3];         // channel 10
    int32_t waveMode;         // mode of channels 10-12
    int32_t waveB[3];         // channel 11
    int32_t waveJitter[2];    // channel 12
    int32_t blur[4];          // channel 13
    int32_t trail[7];         // channel 14
    int32_t pivot[2];         // scale origin; kCentreOfObject
    int32_t rotationCentre[2];
    int32_t parallax[4];
    int32_t musicSync[4];     // start time, end time, distance x, distance y
};

struct GroupRecord {
    char name[32];
    int32_t cullRect[4];
    int32_t spawnRect[4];
    int32_t objectFlags;  // kSlotUnused when the slot is free
    int32_t drawingFlag;
    uint8_t followHeading;
    uint8_t reserved73[3];
    int32_t motionRange[2];
    int32_t spawnInterval[2];
    int32_t alpha;
    int32_t percentages[4];
    int32_t speedRange[2];
    int32_t headingRange[2];
    int32_t scaleRange[4];
    int32_t angleRange[2];
    int32_t spinRange[2];
    int32_t quake[3];  // direction flags, amplitude, period
};

struct BufferRecord {
    char name[32];
    int32_t kind;   // 0 picture, 1 animation, 2 picture-list row, 3 face-list row, 4 sound; kSlotUnused
    int32_t value;  // motion of kind 1 (-2 all), row of kinds 2 and 3
};

struct CharacterRecord {
    int32_t number;  // row of the face list; -1 when the position is empty
    int32_t position[2];
    int32_t creationMode;
    int32_t creationValues[3];
    int32_t drawingFlag;
    int32_t alpha;
    int32_t alphaPulse[3];
    int32_t scale[2];
    int32_t scalePulse[5];
    int32_t rotateZ;
    int32_t spinZ;
    int32_t swing[3];
    int32_t rotateXY[2];
    int32_t spinXY[2];
    int32_t swing2[5];
    int32_t quake[3];
    int32_t waveA[3];
    int32_t waveB[3];
    int32_t waveMode;
    int32_t waveJitter[2];
    int32_t blur[4];
    int32_t trail[7];
};

struct CallFrame {
    char callerImage[64];  // empty when the call stayed in the same image
    int32_t callerEntry;
    int32_t callerBlock;
    int32_t callerVariables[100];  // only for calls into another image
};

struct GameStateRecord {
    static constexpr int kScriptObjects = 1000;
    static constexpr int kGroups = 1000;
    static constexpr int kBuffers = 1000;
    static constexpr int kOverlayNames = 16;
    static constexpr int kCharacters = 87;
    static constexpr int kCallFrames = 16;
    static constexpr int kChoices = 16;
    static constexpr int kSoundChannels = 16;
    static constexpr int kGameVariables = 1000;
    static constexpr int kRunnerVariables = 100;

    ScriptObjectRecord scriptObjects[kScriptObjects];
    GroupRecord groups[kGroups];
    BufferRecord buffers[kBuffers];
    char overlayNames[kOverlayNames][40];  // an empty first byte marks a free entry
    CharacterRecord characters[kCharacters];
    CallFrame callFrames[kCallFrames];

    // The scalar area.
    char definitionName[64];
    char currentScriptName[64];
    char choiceTexts[kChoices][64];
    char soundChannelNames[kSoundChannels][64];
    char slotDescription[128];
    char chapterTitle[64];
    char messageText[1024];
    char messageName[64];
    uint8_t skipLabelSet;
    uint8_t skipForbidden;
    uint8_t soundChannelPlayOnce[kSoundChannels];
    uint8_t reserved9FF32[2];
    int32_t soundChannelVolumes[kSoundChannels];
    int32_t gameVariables[kGameVariables];
    int32_t savedScriptState;
    uint8_t screenBlank;
    uint8_t reservedA0F19[3];
    int32_t screenBlankColour;
    int32_t currentEntry;
    int32_t savedBlock;
    int32_t savedMarker;
    int32_t runnerVariables[kRunnerVariables];
    int32_t callDepth;  // index of the top call frame; -1 none
    int32_t buttonMenuEntry;
    int32_t messageSpeaker;
    int32_t messageFace;
    int32_t backgroundNumber;  // row of the picture table; -1 none
    int32_t backgroundValues[4];
    int32_t backgroundScale[2];
    int32_t backgroundScaleCentre[2];
    int32_t backgroundBlur[4];
    int32_t backgroundDrawingFlag;
    int32_t backgroundAlpha;
    int32_t musicTrack;  // -1 none
    int32_t musicVolume;
    int32_t music2Track;
    int32_t music2Volume;
    uint8_t reservedA1118[12];
    int32_t screenEffects[23];
    int32_t colourEffect[4];  // mode (1, 2, 9, 10) and three values
    int32_t screenZoom[4];    // x, y (1/256), centre x, y
    int32_t tiltView;
    int32_t tilts[2];
    int32_t afterimage[4];  // opacity (1/256), zoom, drift angle, drift
    int32_t cameraX;
    int32_t cameraY;
    uint8_t reservedA11C4[16];
    int32_t mosaic;
    int32_t viewport[4];
    int32_t borderColour[3];
    uint8_t reservedA11F4[4];
    int32_t messageWindowStyle;  // -1 no window
    int32_t calendarMonth;
    int32_t calendarDay;
    int32_t calendarWeekday;
    int32_t dayWindowShown;
    int32_t saveSceneNumber;  // -1 none
    uint8_t scriptObjectsPaused;
    uint8_t reservedA1211[3];
    int32_t buttonMenuSwitch;
    int32_t buttonMenuFirstSlot;
    int32_t buttonMenuTime;
    uint8_t facesHidden;
    uint8_t reservedA1221[3];
    int32_t skipLabelEntry;
    int32_t skipLabelWithCancel;
    int32_t scriptValues[2];  // kept for the script, never read by the engine
    int32_t messageTextValue;  // percent
    int32_t loneTextX;
    int32_t loneTextY;
    int32_t loneTextWidth;  // < 0: the default layout
    uint8_t reservedA1244[512];

    /// A new game: everything cleared to its reset value except the names of the script and
    /// game definition in use and the current entry.
    void Reset();

    bool ScriptObjectInUse(int slot) const { return scriptObjects[slot].objectFlags != kSlotUnused; }
    bool GroupInUse(int slot) const { return groups[slot].objectFlags != kSlotUnused; }
    bool BufferInUse(int slot) const { return buffers[slot].kind != kSlotUnused; }
    bool CharacterInUse(int position) const { return characters[position].number >= 0; }

    /// Clears a script-object slot and writes the defaults every new object starts from.
    void ClearScriptObject(int slot);
};

/// Stores Shift-JIS text in a fixed field: cut to fit with its terminating zero, never in
/// the middle of a double-byte character.
void StoreText(char* field, size_t capacity, std::string_view text);
template <size_t N>
void StoreText(char (&field)[N], std::string_view text) {
    StoreText(field, N, text);
}
/// The text of a fixed field, up to its zero byte.
template <size_t N>
std::string_view TextOf(const char (&field)[N]) {
    size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return {field, length};
}

}  // namespace kovra
