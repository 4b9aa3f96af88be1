/*
 * Pins the binary layout of the game-state record and its slot records with compile-time checks,
 * and implements the record's reset routines and fixed-field text storage. Each size and offset
 * assertion fails the build if a field moves, because save files hold the record as raw bytes.
 * Reset clears the whole block except the definition name, current script name and current entry,
 * then writes the sentinels that mark slots and tracks as empty. ClearScriptObject prepares a
 * single object slot. StoreText writes text into a fixed char field with a terminating zero and
 * zero padding.
 */
#include "script/GameStateRecord.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kovra {

// The layout is stored raw in save files: every offset is pinned here.
#define KOVRA_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #field)

// The size follows from the last field: musicSync at 396 plus four int32 values gives 412, so the
// struct has no tail padding.
static_assert(sizeof(ScriptObjectRecord) == 412);
KOVRA_AT(ScriptObjectRecord, text, 32);
KOVRA_AT(ScriptObjectRecord, captured, 96);
KOVRA_AT(ScriptObjectRecord, objectFlags, 100);
KOVRA_AT(ScriptObjectRecord, colour, 104);
KOVRA_AT(ScriptObjectRecord, drawingFlag, 108);
KOVRA_AT(ScriptObjectRecord, mirrorFlags, 112);
// tileX through rotationFollowsHeading are eight single bytes at 116 to 123, which keeps pattern
// aligned at 124.
KOVRA_AT(ScriptObjectRecord, tileX, 116);
KOVRA_AT(ScriptObjectRecord, button, 118);
KOVRA_AT(ScriptObjectRecord, buttonEnabled, 120);
KOVRA_AT(ScriptObjectRecord, snapshotOnDecision, 122);
KOVRA_AT(ScriptObjectRecord, rotationFollowsHeading, 123);
KOVRA_AT(ScriptObjectRecord, pattern, 124);
KOVRA_AT(ScriptObjectRecord, secondPattern, 128);
KOVRA_AT(ScriptObjectRecord, x, 132);
KOVRA_AT(ScriptObjectRecord, offsetX, 140);
KOVRA_AT(ScriptObjectRecord, width, 148);
KOVRA_AT(ScriptObjectRecord, alpha, 156);
KOVRA_AT(ScriptObjectRecord, alphaPulse, 160);
KOVRA_AT(ScriptObjectRecord, drift, 172);
KOVRA_AT(ScriptObjectRecord, scale, 180);
KOVRA_AT(ScriptObjectRecord, scalePulseTime, 188);
KOVRA_AT(ScriptObjectRecord, scalePulse, 192);
KOVRA_AT(ScriptObjectRecord, rotateZ, 208);
KOVRA_AT(ScriptObjectRecord, spinZ, 212);
KOVRA_AT(ScriptObjectRecord, swingPeriod, 216);
KOVRA_AT(ScriptObjectRecord, swingAngles, 220);
KOVRA_AT(ScriptObjectRecord, rotateXY, 228);
KOVRA_AT(ScriptObjectRecord, spinXY, 236);
KOVRA_AT(ScriptObjectRecord, swing2Period, 244);
KOVRA_AT(ScriptObjectRecord, swing2Angles, 248);
KOVRA_AT(ScriptObjectRecord, polar, 264);
KOVRA_AT(ScriptObjectRecord, quake, 272);
KOVRA_AT(ScriptObjectRecord, waveA, 284);
KOVRA_AT(ScriptObjectRecord, waveMode, 296);
KOVRA_AT(ScriptObjectRecord, waveB, 300);
KOVRA_AT(ScriptObjectRecord, waveJitter, 312);
KOVRA_AT(ScriptObjectRecord, blur, 320);
KOVRA_AT(ScriptObjectRecord, trail, 336);
KOVRA_AT(ScriptObjectRecord, pivot, 364);
KOVRA_AT(ScriptObjectRecord, rotationCentre, 372);
KOVRA_AT(ScriptObjectRecord, parallax, 380);
KOVRA_AT(ScriptObjectRecord, musicSync, 396);

// quake at 160 plus three int32 values ends at 172.
static_assert(sizeof(GroupRecord) == 172);
KOVRA_AT(GroupRecord, cullRect, 32);
KOVRA_AT(GroupRecord, spawnRect, 48);
KOVRA_AT(GroupRecord, objectFlags, 64);
KOVRA_AT(GroupRecord, drawingFlag, 68);
KOVRA_AT(GroupRecord, followHeading, 72);
KOVRA_AT(GroupRecord, motionRange, 76);
KOVRA_AT(GroupRecord, spawnInterval, 84);
KOVRA_AT(GroupRecord, alpha, 92);
KOVRA_AT(GroupRecord, percentages, 96);
KOVRA_AT(GroupRecord, speedRange, 112);
KOVRA_AT(GroupRecord, headingRange, 120);
KOVRA_AT(GroupRecord, scaleRange, 128);
KOVRA_AT(GroupRecord, angleRange, 144);
KOVRA_AT(GroupRecord, spinRange, 152);
KOVRA_AT(GroupRecord, quake, 160);

static_assert(sizeof(BufferRecord) == 40);
KOVRA_AT(BufferRecord, kind, 32);
KOVRA_AT(BufferRecord, value, 36);

// trail at 196 plus seven int32 values ends at 224.
static_assert(sizeof(CharacterRecord) == 224);
KOVRA_AT(CharacterRecord, position, 4);
KOVRA_AT(CharacterRecord, creationMode, 12);
KOVRA_AT(CharacterRecord, creationValues, 16);
KOVRA_AT(CharacterRecord, drawingFlag, 28);
KOVRA_AT(CharacterRecord, alpha, 32);
KOVRA_AT(CharacterRecord, alphaPulse, 36);
KOVRA_AT(CharacterRecord, scale, 48);
KOVRA_AT(CharacterRecord, scalePulse, 56);
KOVRA_AT(CharacterRecord, rotateZ, 76);
KOVRA_AT(CharacterRecord, spinZ, 80);
KOVRA_AT(CharacterRecord, swing, 84);
KOVRA_AT(CharacterRecord, rotateXY, 96);
KOVRA_AT(CharacterRecord, spinXY, 104);
KOVRA_AT(CharacterRecord, swing2, 112);
KOVRA_AT(CharacterRecord, quake, 132);
KOVRA_AT(CharacterRecord, waveA, 144);
KOVRA_AT(CharacterRecord, waveB, 156);
KOVRA_AT(CharacterRecord, waveMode, 168);
KOVRA_AT(CharacterRecord, waveJitter, 172);
KOVRA_AT(CharacterRecord, blur, 180);
KOVRA_AT(CharacterRecord, trail, 196);

// callerVariables at 72 plus 100 int32 values ends at 472.
static_assert(sizeof(CallFrame) == 472);
KOVRA_AT(CallFrame, callerEntry, 64);
KOVRA_AT(CallFrame, callerBlock, 68);
KOVRA_AT(CallFrame, callerVariables, 72);

// reservedA1244 at 0xA1244 plus its 512 bytes ends at 0xA1444, which is 660548.
static_assert(sizeof(GameStateRecord) == 660548);
// Each array offset is the previous offset plus that array's count times its record size. For
// example, 1000 objects of 412 bytes give 412000, which is 0x64960. Adding 1000 groups of 172
// bytes gives 584000, which is 0x8E940, the offset of buffers.
KOVRA_AT(GameStateRecord, groups, 0x64960);
KOVRA_AT(GameStateRecord, buffers, 0x8E940);
KOVRA_AT(GameStateRecord, overlayNames, 0x98580);
KOVRA_AT(GameStateRecord, characters, 0x98800);
KOVRA_AT(GameStateRecord, callFrames, 0x9D420);
KOVRA_AT(GameStateRecord, definitionName, 0x9F1A0);
KOVRA_AT(GameStateRecord, currentScriptName, 0x9F1E0);
KOVRA_AT(GameStateRecord, choiceTexts, 0x9F220);
KOVRA_AT(GameStateRecord, soundChannelNames, 0x9F620);
KOVRA_AT(GameStateRecord, slotDescription, 0x9FA20);
KOVRA_AT(GameStateRecord, chapterTitle, 0x9FAA0);
KOVRA_AT(GameStateRecord, messageText, 0x9FAE0);
KOVRA_AT(GameStateRecord, messageName, 0x9FEE0);
KOVRA_AT(GameStateRecord, skipLabelSet, 0x9FF20);
KOVRA_AT(GameStateRecord, skipForbidden, 0x9FF21);
// soundChannelPlayOnce fills 0x9FF22 to 0x9FF31. Two reserved bytes then bring soundChannelVolumes
// to the four-byte boundary at 0x9FF34.
KOVRA_AT(GameStateRecord, soundChannelPlayOnce, 0x9FF22);
KOVRA_AT(GameStateRecord, soundChannelVolumes, 0x9FF34);
KOVRA_AT(GameStateRecord, gameVariables, 0x9FF74);
KOVRA_AT(GameStateRecord, savedScriptState, 0xA0F14);
KOVRA_AT(GameStateRecord, screenBlank, 0xA0F18);
KOVRA_AT(GameStateRecord, screenBlankColour, 0xA0F1C);
KOVRA_AT(GameStateRecord, currentEntry, 0xA0F20);
KOVRA_AT(GameStateRecord, savedBlock, 0xA0F24);
KOVRA_AT(GameStateRecord, savedMarker, 0xA0F28);
KOVRA_AT(GameStateRecord, runnerVariables, 0xA0F2C);
KOVRA_AT(GameStateRecord, callDepth, 0xA10BC);
KOVRA_AT(GameStateRecord, buttonMenuEntry, 0xA10C0);
KOVRA_AT(GameStateRecord, messageSpeaker, 0xA10C4);
KOVRA_AT(GameStateRecord, messageFace, 0xA10C8);
KOVRA_AT(GameStateRecord, backgroundNumber, 0xA10CC);
KOVRA_AT(GameStateRecord, backgroundValues, 0xA10D0);
KOVRA_AT(GameStateRecord, backgroundScale, 0xA10E0);
KOVRA_AT(GameStateRecord, backgroundScaleCentre, 0xA10E8);
KOVRA_AT(GameStateRecord, backgroundBlur, 0xA10F0);
KOVRA_AT(GameStateRecord, backgroundDrawingFlag, 0xA1100);
KOVRA_AT(GameStateRecord, backgroundAlpha, 0xA1104);
KOVRA_AT(GameStateRecord, musicTrack, 0xA1108);
KOVRA_AT(GameStateRecord, musicVolume, 0xA110C);
KOVRA_AT(GameStateRecord, music2Track, 0xA1110);
KOVRA_AT(GameStateRecord, music2Volume, 0xA1114);
KOVRA_AT(GameStateRecord, screenEffects, 0xA1124);
KOVRA_AT(GameStateRecord, colourEffect, 0xA1180);
KOVRA_AT(GameStateRecord, screenZoom, 0xA1190);
KOVRA_AT(GameStateRecord, tiltView, 0xA11A0);
KOVRA_AT(GameStateRecord, tilts, 0xA11A4);
KOVRA_AT(GameStateRecord, afterimage, 0xA11AC);
KOVRA_AT(GameStateRecord, cameraX, 0xA11BC);
KOVRA_AT(GameStateRecord, cameraY, 0xA11C0);
KOVRA_AT(GameStateRecord, mosaic, 0xA11D4);
KOVRA_AT(GameStateRecord, viewport, 0xA11D8);
KOVRA_AT(GameStateRecord, borderColour, 0xA11E8);
KOVRA_AT(GameStateRecord, messageWindowStyle, 0xA11F8);
KOVRA_AT(GameStateRecord, calendarMonth, 0xA11FC);
KOVRA_AT(GameStateRecord, calendarDay, 0xA1200);
KOVRA_AT(GameStateRecord, calendarWeekday, 0xA1204);
KOVRA_AT(GameStateRecord, dayWindowShown, 0xA1208);
KOVRA_AT(GameStateRecord, saveSceneNumber, 0xA120C);
KOVRA_AT(GameStateRecord, scriptObjectsPaused, 0xA1210);
KOVRA_AT(GameStateRecord, buttonMenuSwitch, 0xA1214);
KOVRA_AT(GameStateRecord, buttonMenuFirstSlot, 0xA1218);
KOVRA_AT(GameStateRecord, buttonMenuTime, 0xA121C);
KOVRA_AT(GameStateRecord, facesHidden, 0xA1220);
KOVRA_AT(GameStateRecord, skipLabelEntry, 0xA1224);
KOVRA_AT(GameStateRecord, skipLabelWithCancel, 0xA1228);
KOVRA_AT(GameStateRecord, scriptValues, 0xA122C);
KOVRA_AT(GameStateRecord, messageTextValue, 0xA1234);
KOVRA_AT(GameStateRecord, loneTextX, 0xA1238);
KOVRA_AT(GameStateRecord, loneTextWidth, 0xA1240);
KOVRA_AT(GameStateRecord, reservedA1244, 0xA1244);

#undef KOVRA_AT

// Reset's whole-object memset and saving the record byte for byte both rely on this.
static_assert(std::is_trivially_copyable_v<GameStateRecord>);

void GameStateRecord::Reset() {
    // The script and definition in use and the current entry survive a new game.
    char keptDefinition[sizeof definitionName];
    char keptScript[sizeof currentScriptName];
    std::memcpy(keptDefinition, definitionName, sizeof keptDefinition);
    std::memcpy(keptScript, currentScriptName, sizeof keptScript);
    int32_t keptEntry = currentEntry;

    // The kept values must be copied out before this clear and back after it. Without those
    // copies, the names and the entry would be zero after a new game.
    std::memset(static_cast<void*>(this), 0, sizeof *this);

    std::memcpy(definitionName, keptDefinition, sizeof keptDefinition);
    std::memcpy(currentScriptName, keptScript, sizeof keptScript);
    currentEntry = keptEntry;

    // Zero is not the free marker, so each slot must be set to kSlotUnused explicitly. Otherwise
    // ScriptObjectInUse would see objectFlags 0, which differs from -1, and report every slot as
    // in use. Only the free markers are written here; the object defaults that ClearScriptObject
    // writes are not.
    for (ScriptObjectRecord& object : scriptObjects) object.objectFlags = kSlotUnused;
    for (GroupRecord& group : groups) group.objectFlags = kSlotUnused;
    for (BufferRecord& buffer : buffers) buffer.kind = kSlotUnused;
    for (CharacterRecord& character : characters) character.number = -1;
    // These fields use -1 for none or the default, because 0 would name row, track or frame 0. For
    // example, callDepth -1 means no call frame is on the stack, and a loneTextWidth below zero
    // selects the default layout.
    backgroundNumber = -1;
    musicTrack = -1;
    music2Track = -1;
    messageWindowStyle = -1;
    savedBlock = -1;
    saveSceneNumber = -1;
    callDepth = -1;
    loneTextWidth = -1;
    // 100 percent.
    messageTextValue = 100;
    // 256 in 1/256 is a zoom of 1.0 on both axes; the centre starts at (400, 300).
    screenZoom[0] = screenZoom[1] = 256;
    screenZoom[2] = 400;
    screenZoom[3] = 300;
    // 256 in 1/256 is full afterimage opacity; zoom, drift angle and drift stay zero.
    afterimage[0] = 256;
}

void GameStateRecord::ClearScriptObject(int slot) {
    // slot indexes the array directly, so it must lie in 0 to kScriptObjects - 1.
    ScriptObjectRecord& object = scriptObjects[slot];
    // Zeroing leaves objectFlags at 0 rather than kSlotUnused, so ScriptObjectInUse(slot) returns
    // true after this call.
    std::memset(&object, 0, sizeof object);
    // -1 means no animation for either pattern.
    object.pattern = -1;
    object.secondPattern = -1;
    // 256 is 100 % in 1/256.
    object.scale[0] = object.scale[1] = 256;
    // Both the pivot and the rotation centre default to the middle of the object, half its width
    // and height.
    object.pivot[0] = object.pivot[1] = kCentreOfObject;
    object.rotationCentre[0] = object.rotationCentre[1] = kCentreOfObject;
    // Each of the four parallax values starts at 100.
    std::fill(std::begin(object.parallax), std::end(object.parallax), 100);
}

void StoreText(char* field, size_t capacity, std::string_view text) {
    // With capacity 0, the capacity - 1 below would wrap to the largest size_t, so the field is
    // left untouched.
    if (capacity == 0) return;
    // One byte is held back for the terminator. FitPrefix returns how many leading bytes of text
    // to keep within that limit.
    size_t length = text::FitPrefix(text, capacity - 1);
    std::memcpy(field, text.data(), length);
    // The whole tail is zeroed, not just one terminator, so an earlier and longer text leaves no
    // bytes behind in the field. Example: with capacity 8 and "abc", 3 bytes are copied and bytes
    // 3 to 7 are zeroed; TextOf then reads "abc" back.
    std::memset(field + length, 0, capacity - length);
}

}  // namespace kovra
