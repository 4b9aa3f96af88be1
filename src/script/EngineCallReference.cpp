/*
 * Keeps a static reference table of engine calls, one row per call number or run of numbers, with
 * what the call does, what it returns and a compact text of its arguments. A smaller table gives
 * the meaning of argument names that mean the same in every row, so the rows can write those names
 * bare. FindEngineCallDoc finds the row for a call number by binary search over the ranges.
 * ArgumentDocs splits a row's argument text into name and meaning pairs, filling bare names from
 * the shared table. EngineCallDisplayName builds a label from the call information that
 * FindEngineCall returns. All data is constexpr and nothing here is mutable, so the functions can
 * be called in any order and any number of times.
 */
#include "script/EngineCallReference.h"

#include <algorithm>

namespace kovra {
namespace {

// Pairs an argument name with the meaning shared by every row that writes that name bare, without
// a ": meaning" part. Only CommonArgumentMeaning reads these, and only by exact name.
struct CommonArgument {
    // Bare name as it appears between '|' separators in a row's argument text, for example "slot"
    // or "noWait". It is compared byte for byte, so "Slot" or "slot " would not match.
    const char* name;
    // Meaning handed back for the name. It points at a string literal, so the view returned by
    // CommonArgumentMeaning stays valid for the whole run of the program.
    const char* meaning;
};

// Arguments that mean the same wherever they appear, written bare in the rows below.
constexpr CommonArgument kCommonArguments[] = {
    {"slot", "script-object slot, 0..999"},
    {"groupSlot", "group slot, 0..999"},
    {"bufferSlot", "buffer slot, 0..999"},
    {"position", "standing-character position"},
    {"time", "duration in hundredths of a second; the high 16 bits choose the easing curve"},
    {"period", "length of one cycle in hundredths of a second"},
    {"queue",
     "non-zero: start after the object's queued actions; 0: finish those at once and start now"},
    {"wait", "non-zero: the script waits until this ends"},
    {"noWait", "non-zero: the script goes on at once; 0: it waits until this ends"},
    {"flags", "object flags (drawing and behaviour bits)"},
    {"volume", "volume in percent"},
};

// Each row holds the first and last call number it covers, what the call does, what it returns
// (empty when no result is given), and its arguments as '|'-separated items, each either "name:
// meaning" or a bare name from kCommonArguments. A row whose range covers several numbers shares
// one text, which then says what the numbers of the range choose. Rows must stay in ascending
// order with ranges that do not overlap, because FindEngineCallDoc binary searches on the last
// number. A row put out of order would make lookups of its neighbours fail without any error.
// Numbers with no row, such as 11, 21 and 22, have no documentation.
constexpr EngineCallDoc kDocs[] = {
    // Game flow, system screens, time, tables, files and notices.
    {0, 0, "switches to another game definition, reloading what depends on it",
     "1 when a different definition was loaded, else 0",
     "definitionName: name of the game definition"},
    {1, 1, "resets the game state, the backlog and the choice history", "", ""},
    {2, 2, "opens the save screen", "", ""},
    {3, 3, "opens the load screen", "", ""},
    {4, 4, "opens the configuration screen", "", ""},
    {5, 9, "opens the extra mode; the member chooses which of its five screens", "", ""},
    {10, 10, "ends the game", "",
     "showExitScreen: non-zero shows the exit screen first; 0 quits at once"},
    {12, 12, "draws a pseudo-random number", "a value from 0 to n - 1",
     "n: how many values to draw from"},
    {13, 13, "reads one byte of a text", "the byte (0..255), or 0 past the end of the text",
     "text: the text|index: byte index from 0"},
    {14, 14, "plays a movie; the script waits until it ends (skipped when movies are off)", "",
     "fileName: movie file|valueA: first movie value|valueB: second movie value"},
    {15, 15, "waits for a time, or for the player's advance input when the time is 0", "",
     "time|releaseMode: how the player may end the wait early"},
    {16, 16, "shows the loading indicator at once", "", ""},
    {17, 17, "shows the mouse cursor", "", ""},
    {18, 18, "hides the mouse cursor", "", ""},
    {19, 19, "enables the control bar", "", ""},
    {20, 20, "disables the control bar", "", ""},
    {23, 23, "shows a message box of up to sixteen lines; the script waits for a click", "",
     "line1: line 1|line2: line 2|line3: line 3|line4: line 4|line5: line 5|line6: line 6"
     "|line7: line 7|line8: line 8|line9: line 9|line10: line 10|line11: line 11|line12: line 12"
     "|line13: line 13|line14: line 14|line15: line 15|line16: line 16"},
    {24, 24, "sets the scene that save summaries name", "",
     "sceneRow: row of the scene list, -1 for none"},
    {25, 25, "reads a value of the scene-related list", "the integer at that row and column",
     "row: row of the list|column: column 0..15"},
    {26, 26, "reads the parameter of a scene", "the scene's parameter value",
     "sceneRow: row of the scene list"},
    {27, 27, "reads one of a scene's eight extra values", "the extra value",
     "sceneRow: row of the scene list|index: extra value 0..7"},
    {28, 28, "sets the calendar date and works out its weekday", "",
     "month: month 1..12|day: day of the month"},
    {29, 29, "shows the day window", "", ""},
    {30, 30, "hides the day window", "", ""},
    {31, 31, "plays a system sound", "", "index: system sound 0..7"},
    {32, 32, "plays a system voice in the player's chosen voice", "", "index: system voice from 0"},
    {33, 33, "shows a notice (when notices are on), closing the current one", "",
     "text: notice text|style: non-zero for the second style"},
    {34, 34, "sets the description saves carry", "", "text: description, up to 127 bytes"},
    {35, 35, "sets the chapter title", "", "title: chapter title, up to 63 bytes"},
    {36, 36, "stops auto-read or skipping", "", ""},
    {37, 37, "ends a replay", "", ""},
    {38, 38, "clears the skip label", "", ""},
    {39, 39, "sets the entry that skipping jumps to", "",
     "entry: entry number|onDecision: non-zero lets the decision input jump too"},
    {40, 40, "allows skipping", "", ""},
    {41, 41, "forbids skipping", "", ""},
    {42, 42, "asks for an automatic save at the next click wait or menu", "", ""},
    {43, 43, "finds a row of the picture list by its key", "the first (or last) row with the key",
     "key: key to find|last: non-zero for the last row of the run of that key"},
    {44, 44, "stores the local date and time in game variables", "",
     "yearVariable: game variable for the year (negative skips it)|monthVariable: game variable "
     "for the month"
     "|dayVariable: game variable for the day|hourVariable: game variable for the hour"
     "|minuteVariable: game variable for the minute|secondVariable: game variable for the second"},
    {45, 45, "tells whether the player is using the mouse",
     "1 after recent mouse use, 0 after keyboard use", ""},
    {46, 46, "reads the pointer position", "x in game-screen pixels", ""},
    {47, 47, "reads the pointer position", "y in game-screen pixels", ""},
    {48, 48, "formats up to eight integers with a format text into the formatted text", "",
     "format: format text|value1: first value|value2: second value|value3: third value"
     "|value4: fourth value|value5: fifth value|value6: sixth value|value7: seventh value|value8: "
     "eighth value"},
    {49, 49, "tells whether an event is replayed from the gallery",
     "1 during an event replay, else 0", ""},
    {50, 50, "tells whether a scene is replayed from the gallery",
     "1 during a scene replay, else 0", ""},
    {51, 51, "shows faces beside messages again", "", ""},
    {52, 52, "hides faces beside messages", "", ""},
    {53, 53, "jumps to the next scene of the gallery's play list", "", ""},
    {54, 54, "saves the game", "", "slotCode: save slot code"},
    {55, 55, "loads a saved game and continues there", "", "slotCode: save slot code"},
    {56, 56, "tells whether the player is skipping", "1 while skipping, else 0", ""},
    {57, 57, "opens a file with the desktop's program for it", "",
     "fileName: file to open|parameters: parameters for the program|folder: working folder"},
    {58, 58, "copies an archive entry into the game folder and shows a notice", "",
     "name: entry name"},
    {59, 59, "sets a file of the game folder as the desktop wallpaper", "",
     "fileName: picture file"},
    {60, 60, "tells whether a file opens through the archives", "1 when it does, else 0",
     "name: entry name"},
    {61, 61, "measures a file of the archives", "its size in bytes, 0 when it does not open",
     "name: entry name"},
    // Script objects, groups and buffers.
    {62, 62, "creates a picture or animation object", "",
     "slot|name: picture or animation name|x: left in pixels|y: top in pixels|flags"},
    {63, 63, "creates an object from one pattern of an animation", "",
     "slot|name: animation name|index: pattern|x: left in pixels|y: top in pixels|flags"},
    {64, 64, "creates an object from a pattern chosen by two indices", "",
     "slot|name: animation name|index: first index|secondIndex: second index|x: left in pixels|y: "
     "top in pixels|flags"},
    {65, 65, "creates a text object", "",
     "slot|fontName: font or picture name|text: the text|x: left in pixels|y: top in pixels|flags"},
    {66, 66, "creates an object showing one character", "",
     "slot|fontName: font name|firstByte: first byte of the character|secondByte: second byte (0 "
     "for a one-byte character)"
     "|x: left in pixels|y: top in pixels|unused6: ignored|unused7: ignored|unused8: "
     "ignored|flags"},
    {67, 67, "creates a rectangle of one colour", "",
     "slot|left: left edge|top: top edge|right: right edge|bottom: bottom edge|red: red "
     "0..255|green: green 0..255"
     "|blue: blue 0..255|flags"},
    {68, 68, "creates an object from part of another object's picture", "",
     "slot|sourceSlot: object to copy from|left: left of the part|top: top of the part|right: "
     "right of the part"
     "|bottom: bottom of the part|x: left in pixels|y: top in pixels|flags"},
    {69, 69, "creates an object from part of a standing character's picture", "",
     "slot|sourcePosition: character position to copy from|left: left of the part|top: top of the "
     "part"
     "|right: right of the part|bottom: bottom of the part|x: left in pixels|y: top in "
     "pixels|flags"},
    {70, 70, "creates an object that runs a script entry of its own", "",
     "slot|scriptName: script image|entry: entry number|value1: first value|value2: second value"
     "|value3: third value|value4: fourth value|value5: fifth value|value6: sixth value|value7: "
     "seventh value"
     "|value8: eighth value"},
    {71, 71, "deletes an object", "",
     "slot: object slot, negative for all|afterActions: non-zero removes it once its running "
     "actions end; 0 at once"},
    {72, 72, "moves an object to a point", "", "slot|time|x: target x|y: target y|queue|wait"},
    {73, 73, "lets an object drift", "",
     "slot|time|percentX: horizontal drift in percent|percentY: vertical drift in "
     "percent|queue|wait"},
    {74, 74, "moves an object at a speed along a heading", "",
     "slot|time|speed: speed in percent|heading: heading in degrees|queue|wait"},
    {75, 75, "scales an object", "",
     "slot|time|scaleX: horizontal scale in percent|scaleY: vertical scale in percent|queue|wait"},
    {76, 76, "makes an object's scale pulse between two sizes", "",
     "slot|period|fromX: first horizontal scale in percent|fromY: first vertical scale in percent"
     "|toX: second horizontal scale in percent|toY: second vertical scale in percent|queue"},
    {77, 77, "rotates an object to an angle", "", "slot|time|angle: angle in degrees|queue|wait"},
    {78, 78, "spins an object", "",
     "slot|time|velocity: spin in hundredths of a degree per frame|queue|wait"},
    {79, 79, "swings an object between two angles", "",
     "slot|period|fromAngle: first angle in degrees|toAngle: second angle in degrees|queue"},
    {80, 80, "turns an object about its horizontal and vertical axes", "",
     "slot|time|angleX: angle about the horizontal axis in degrees|angleY: angle about the "
     "vertical axis in degrees|queue|wait"},
    {81, 81, "spins an object about its horizontal and vertical axes", "",
     "slot|time|velocityX: spin about the horizontal axis in hundredths of a degree per frame"
     "|velocityY: spin about the vertical axis in hundredths of a degree per frame|queue|wait"},
    {82, 82, "swings an object about its horizontal and vertical axes", "",
     "slot|period|fromX: first angle about the horizontal axis in degrees|fromY: first angle about "
     "the vertical axis"
     "|toX: second angle about the horizontal axis|toY: second angle about the vertical "
     "axis|queue"},
    {83, 83, "shakes an object", "",
     "slot|fadeTime: time for the shake to die away, 0 for a constant shake|directions: direction "
     "flags"
     "|amplitude: amplitude in pixels|period|queue|wait"},
    {84, 85, "runs the first wave effect over an object (member 0 horizontal, 1 vertical)", "",
     "slot|time|valueA: first wave value|valueB: second wave value|valueC: third wave "
     "value|queue|wait"},
    {86, 87, "runs the second wave effect over an object (member 0 horizontal, 1 vertical)", "",
     "slot|time|valueA: first wave value|valueB: second wave value|valueC: third wave "
     "value|queue|wait"},
    {88, 89, "makes an object's lines jitter (member 0 horizontal, 1 vertical)", "",
     "slot|time|valueA: first jitter value|valueB: second jitter value|queue|wait"},
    {90, 90, "blurs an object", "",
     "slot|time|blurType: kind of blur|opacity: opacity in percent|distance: blur distance|copies: "
     "copies drawn|queue|wait"},
    {91, 91, "leaves a trail of copies behind an object", "",
     "slot|time|interval: frames between copies|priorityOffset: drawing order of the "
     "copies|fadeCommand: how copies fade"
     "|blendIndex: drawing-flag index of the copies|opacity: opacity in percent|scaleX: horizontal "
     "scale in percent"
     "|scaleY: vertical scale in percent|queue|wait"},
    {92, 92, "changes an object's blending and fades its opacity", "",
     "slot|blendIndex: drawing-flag index|alpha: opacity in percent|time|queue|wait"},
    {93, 93, "makes an object's opacity pulse", "",
     "slot|period|fromAlpha: first opacity in percent|toAlpha: second opacity in percent|queue"},
    {94, 94, "sets how an object follows the camera", "",
     "slot|factorA: first parallax factor|factorB: second parallax factor|factorC: third parallax "
     "factor|factorD: fourth parallax factor"},
    {95, 95, "moves an object in time with the music", "",
     "slot|startTime: music time to start|endTime: music time to end|distanceX: horizontal "
     "distance|distanceY: vertical distance"},
    {96, 96, "turns an object to face where it moves", "", "slot|on: non-zero turns it on"},
    {97, 97, "mirrors an object", "",
     "slot|horizontal: non-zero mirrors left to right|vertical: non-zero mirrors top to bottom"},
    {98, 98, "tiles an object's picture", "",
     "slot|tileX: non-zero tiles horizontally|tileY: non-zero tiles vertically"},
    {99, 99, "makes an object a button of the script button menu", "",
     "slot|button: non-zero makes it a button|enabled: non-zero enables it|reserved: reserved "
     "switch"
     "|snapshot: non-zero keeps a snapshot when chosen"},
    {100, 100, "sets an object's flags", "", "slot|flags"},
    {101, 116,
     "waits for an object's actions; member: 0 all, 1 move, 2 drift, 3 polar move, 4 scale, 5 "
     "rotate, "
     "6 spin, 7 rotate XY, 8 spin XY, 9 quake, 10 wave A, 11 wave B, 12 jitter, 13 blur, 14 trail, "
     "15 blend",
     "",
     "slot: object slot, negative for all|queued: non-zero queues the wait in the object's actions "
     "instead"},
    {117, 117, "pauses or resumes every script object and group", "", "on: non-zero pauses"},
    {118, 118, "sets an object's drawing offset", "",
     "slot|x: horizontal offset in pixels|y: vertical offset in pixels"},
    {119, 119, "sets the point an object scales about", "",
     "slot|x: x in the object, -999999 for its middle|y: y in the object, -999999 for its middle"},
    {120, 120, "sets the point an object rotates about", "",
     "slot|x: x in the object, -999999 for its middle|y: y in the object, -999999 for its middle"},
    {121, 121, "chooses the motion an animation object plays", "",
     "slot|motion: motion number|startTime: where to start, negative for the start or a random "
     "point"},
    {122, 122, "reads an object's motion", "the motion number", "slot"},
    {123, 123, "reads an object's recorded position", "x in pixels", "slot"},
    {124, 124, "reads an object's recorded position", "y in pixels", "slot"},
    {125, 125, "reads an object's current position", "x in pixels, 0 without an object", "slot"},
    {126, 126, "reads an object's current position", "y in pixels, 0 without an object", "slot"},
    {127, 127, "reads an object's drawing offset", "horizontal offset in pixels", "slot"},
    {128, 128, "reads an object's drawing offset", "vertical offset in pixels", "slot"},
    {129, 129, "reads an object's size", "width in pixels", "slot"},
    {130, 130, "reads an object's size", "height in pixels", "slot"},
    {131, 131, "tells whether an object slot is in use", "1 when in use, else 0", "slot"},
    {132, 132, "finds an unused object slot", "the first free slot from `from` towards `to`, or -1",
     "from: first slot to try|to: last slot to try (may be below from)"},
    {133, 133, "creates a group of particles from an animation", "",
     "groupSlot|name: animation name|lowestMotion: first motion used|highestMotion: last motion "
     "used|flags"},
    {134, 134, "deletes a group", "", "groupSlot: group slot, negative for all"},
    {135, 135, "sets how often a group adds a particle", "",
     "groupSlot|low: shortest interval in frames|high: longest interval in frames"},
    {136, 136, "sets where a group's particles disappear", "",
     "groupSlot|left: left edge|top: top edge|right: right edge|bottom: bottom edge"},
    {137, 137, "sets where a group's particles appear", "",
     "groupSlot|left: left edge|top: top edge|right: right edge|bottom: bottom edge"},
    {138, 138, "sets a group's four percentages", "",
     "groupSlot|percentA: first percentage|percentB: second percentage|percentC: third "
     "percentage|percentD: fourth percentage"},
    {139, 139, "sets the speeds and headings of a group's particles", "",
     "groupSlot|speedLow: lowest speed in percent|speedHigh: highest speed in percent|headingLow: "
     "lowest heading in degrees"
     "|headingHigh: highest heading in degrees"},
    {140, 140, "sets the sizes of a group's particles", "",
     "groupSlot|scaleXLow: lowest horizontal scale in percent|scaleXHigh: highest horizontal scale "
     "in percent"
     "|scaleYLow: lowest vertical scale in percent|scaleYHigh: highest vertical scale in percent"},
    {141, 141, "sets the starting angles of a group's particles", "",
     "groupSlot|angleLow: lowest angle in degrees|angleHigh: highest angle in degrees"},
    {142, 142, "sets the spin of a group's particles", "",
     "groupSlot|spinLow: lowest spin in hundredths of a degree per frame|spinHigh: highest spin in "
     "hundredths of a degree per frame"},
    {143, 143, "shakes a group's particles", "",
     "groupSlot|directions: direction flags|amplitude: amplitude in pixels|period: period of the "
     "shake"},
    {144, 144, "changes a group's blending and fades its opacity", "",
     "groupSlot|time|blendIndex: drawing-flag index|alpha: opacity in percent|wait"},
    {145, 145, "turns a group's particles to face where they move", "",
     "groupSlot|on: non-zero turns it on"},
    {146, 146, "tells whether a group slot is in use", "1 when in use, else 0", "groupSlot"},
    {147, 147, "loads a picture into a buffer", "", "bufferSlot|name: picture name"},
    {148, 148, "loads an animation into a buffer", "",
     "bufferSlot|name: animation name|motion: motion, -2 for all"},
    {149, 149, "loads a picture of the picture list into a buffer", "",
     "bufferSlot|row: row of the picture list"},
    {150, 150, "loads an animation of the face list into a buffer", "",
     "bufferSlot|row: row of the face list"},
    {151, 151, "loads a sound into a buffer", "", "bufferSlot|name: sound name"},
    {152, 152, "deletes a buffer", "", "bufferSlot: buffer slot, negative for all"},
    {153, 153, "tells whether a buffer slot is in use", "1 when in use, else 0", "bufferSlot"},
    // Choices, the button menu and event information.
    {154, 154, "sets the text of a choice", "",
     "choice: choice slot 0..15|text: choice text, under 64 bytes"},
    {155, 155, "shows the choices set; the script waits for the player's pick", "", ""},
    {156, 156, "runs the script button menu; the script waits for the player's pick", "",
     "callbackEntry: entry called meanwhile, negative for none|cancelAllowed: non-zero lets the "
     "player cancel"
     "|preferredSlot: button slot chosen first|timeout: time limit in hundredths of a second, 0 "
     "for none"},
    {157, 157, "shows an event-information chip", "",
     "x: centre x in pixels|y: top in pixels|row: row of the event-information list"},
    {158, 158, "closes the event-information chip", "", ""},
    // The background, transitions and screen effects.
    {159, 159, "shows a background picture", "",
     "picture: row of the picture list, negative for none|valueA: first picture value|valueB: "
     "second picture value"
     "|valueC: third picture value|valueD: fourth picture value"},
    {160, 160, "hides the background", "", ""},
    {161, 161, "adds an overlay to the background", "",
     "name: overlay picture|valueA: first overlay value|valueB: second overlay value"},
    {162, 162, "scales the background", "",
     "time|scaleX: horizontal scale in percent|scaleY: vertical scale in percent|centreX: centre "
     "x, -999999 for the middle"
     "|centreY: centre y, -999999 for the middle|wait"},
    {163, 163, "runs the background's thirteenth action channel", "",
     "time|value: first value|percent: a percentage|valueC: third value|valueD: fourth value|wait"},
    {164, 164, "darkens the background by blending", "", "time|percent: strength in percent|wait"},
    {165, 165, "brightens the background by blending", "",
     "time|percent: strength in percent|wait"},
    {166, 170,
     "waits for the background's actions; member: 0 all, 1 scale, 2 action thirteen, 3 darken, 4 "
     "brighten",
     "", ""},
    {171, 176,
     "fades to the prepared screen; member: the fade kind (2 ends on black, 3 and 5 on white)", "",
     "time|noWait"},
    {177, 177, "cross-fades to the prepared screen", "", "time|noWait"},
    {178, 183,
     "fades to the prepared screen within a rectangle; member: the fade kind (2 ends on black, 3 "
     "and 5 on white)",
     "", "time|left: left edge|top: top edge|right: right edge|bottom: bottom edge|noWait"},
    {184, 184, "cross-fades within two rectangles", "",
     "time|fromLeft: left of the old screen's part|fromTop: top of the old part|fromRight: right "
     "of the old part"
     "|fromBottom: bottom of the old part|toLeft: left of the new part|toTop: top of the new part"
     "|toRight: right of the new part|toBottom: bottom of the new part|noWait"},
    {185, 190,
     "fades to the prepared screen with five transition values; member: the fade kind (2 ends on "
     "black, 3 and 5 on white)",
     "",
     "time|valueA: first value|valueB: second value|valueC: third value|valueD: fourth "
     "value|valueE: fifth value|noWait"},
    {191, 191, "cross-fades with ten transition values", "",
     "time|valueA: first value|valueB: second value|valueC: third value|valueD: fourth "
     "value|valueE: fifth value"
     "|valueF: sixth value|valueG: seventh value|valueH: eighth value|valueI: ninth value|valueJ: "
     "tenth value|noWait"},
    {192, 197, "fades through a mosaic; member: the fade kind (2 ends on black, 3 and 5 on white)",
     "", "time|noWait"},
    {198, 203, "fades by scrolling; member: the fade kind (2 ends on black, 3 and 5 on white)", "",
     "time|direction: scroll direction|noWait"},
    {204, 204, "cross-fades by scrolling", "",
     "time|valueA: first value|valueB: second value|noWait"},
    {205, 206, "fades like a curtain; member: the fade kind (2 ends on black)", "", "time|noWait"},
    {207, 210, "fades through a rule picture; member: the fade kind (2 ends on black, 3 on white)",
     "", "time|rule: rule number|noWait"},
    {211, 211, "cross-fades through a rule picture", "", "time|rule: rule number|noWait"},
    {212, 215, "fades by turning the screen; member: the fade kind (1 and 3 end on black)", "",
     "time|value: turn value|noWait"},
    {216, 219, "fades through a wave; member: the fade kind (2 ends on black, 3 on white)", "",
     "time|valueA: first value|valueB: second value|noWait"},
    {220, 220, "waits until the transition ends", "", ""},
    {221, 221, "darkens the screen", "", "time|amount: amount in percent|wait"},
    {222, 222, "brightens the screen", "", "time|amount: amount in percent|wait"},
    {223, 223, "tints the screen", "",
     "time|red: red 0..255|green: green 0..255|blue: blue 0..255|wait"},
    {224, 224, "turns the screen towards one colour", "",
     "time|red: red 0..255|green: green 0..255|blue: blue 0..255|wait"},
    {225, 225, "shakes the screen", "",
     "decayTime: time for the shake to die away, 0 for constant|directions: direction "
     "bits|amplitude: amplitude in pixels"
     "|duration: duration in hundredths of a second|wait"},
    {226, 229, "runs a wave effect over the screen (four kinds, A to D)", "",
     "time|valueA: first value (animated)|valueB: second value (set at once)|valueC: third value "
     "(animated)|wait"},
    {230, 231, "runs a wave effect over the screen (two kinds, E and F)", "",
     "time|valueA: first value|valueB: second value|wait"},
    {232, 232, "blurs the screen", "",
     "time|blurType: kind of blur (set at once)|opacity: opacity in percent|distance: blur "
     "distance|copies: copies drawn (at least 1)|wait"},
    {233, 233, "zooms the screen", "",
     "time|zoomX: horizontal zoom in percent|zoomY: vertical zoom in percent|centreX: centre "
     "x|centreY: centre y|wait"},
    {234, 234, "tilts the screen in its plane", "", "time|angle: angle in degrees|wait"},
    {235, 235, "tilts the screen in depth", "",
     "time|angleX: angle about the horizontal axis in degrees|angleY: angle about the vertical "
     "axis in degrees|wait"},
    {236, 236, "leaves afterimages on the screen", "", "time|length: afterimage length|wait"},
    {237, 237, "leaves zooming afterimages", "",
     "time|length: afterimage length|angle: drift angle in degrees|zoom: zoom per image|wait"},
    {238, 238, "leaves drifting afterimages", "",
     "time|length: afterimage length|drift: drift per image|wait"},
    {239, 239, "moves the camera", "", "time|x: camera x|y: camera y|wait"},
    {240, 240, "pixelates the screen", "", "time|size: mosaic size|wait"},
    {241, 241, "narrows the visible part of the screen", "",
     "time|left: left edge|top: top edge|right: right edge|bottom: bottom edge|wait"},
    {242, 242, "sets the colour around the visible part", "",
     "time|red: red 0..255|green: green 0..255|blue: blue 0..255|wait"},
    {243, 259,
     "waits for a screen effect; member: 1 colour, 2 quake, 3-8 waves A-F, 9 blur, 10 zoom, 11 "
     "tilt, "
     "12 3D tilt, 14 camera, 15 mosaic, 16 viewport, 17 border colour",
     "", ""},
    // Standing characters.
    {260, 260, "shows a standing character", "",
     "picture: row of the face list|position|entrance: entrance motion "
     "0..5|time|noWait|colourMode: "
     "colour mode"
     "|colourA: first colour value|colourB: second colour value|colourC: third colour value"},
    {261, 261, "hides a standing character", "",
     "position: character position, negative for all|exit: exit motion|time|noWait"},
    {262, 262, "moves a character to another position", "",
     "from: position now|to: new position|time|noWait"},
    {263, 263, "makes a character hop", "", "position|noWait"},
    {264, 264, "makes a character dip", "", "position|noWait"},
    {265, 265, "shakes a character", "", "position|noWait"},
    {266, 266, "places a character at once", "",
     "picture: row of the face list|position|colourMode: colour mode|colourA: first colour "
     "value|colourB: second colour value"
     "|colourC: third colour value"},
    {267, 267, "removes a character without a fade", "",
     "position: character position, negative for all"
     "|afterActions: non-zero removes it once its running actions end; 0 at once"},
    {268, 268, "moves a character to a point", "",
     "position|time|x: target x|y: target y|queue|wait"},
    {269, 269, "scales a character", "",
     "position|time|scaleX: horizontal scale in percent|scaleY: vertical scale in "
     "percent|queue|wait"},
    {270, 270, "makes a character's scale pulse between two sizes", "",
     "position|period|fromX: first horizontal scale in percent|fromY: first vertical scale in "
     "percent"
     "|toX: second horizontal scale in percent|toY: second vertical scale in percent|queue"},
    {271, 271, "rotates a character to an angle", "",
     "position|time|angle: angle in degrees|queue|wait"},
    {272, 272, "spins a character", "",
     "position|time|velocity: spin in hundredths of a degree per frame|queue|wait"},
    {273, 273, "swings a character between two angles", "",
     "position|period|fromAngle: first angle in degrees|toAngle: second angle in degrees|queue"},
    {274, 274, "turns a character about its horizontal and vertical axes", "",
     "position|time|angleX: angle about the horizontal axis in degrees|angleY: angle about the "
     "vertical axis in degrees|queue|wait"},
    {275, 275, "spins a character about its horizontal and vertical axes", "",
     "position|time|velocityX: spin about the horizontal axis in hundredths of a degree per frame"
     "|velocityY: spin about the vertical axis in hundredths of a degree per frame|queue|wait"},
    {276, 276, "swings a character about its horizontal and vertical axes", "",
     "position|period|fromX: first angle about the horizontal axis in degrees|fromY: first angle "
     "about the vertical axis"
     "|toX: second angle about the horizontal axis|toY: second angle about the vertical "
     "axis|queue"},
    {277, 277, "shakes a character", "",
     "position|fadeTime: time for the shake to die away, 0 for a constant shake|directions: "
     "direction flags"
     "|amplitude: amplitude in pixels|period|queue|wait"},
    {278, 279, "runs the first wave effect over a character (member 0 horizontal, 1 vertical)", "",
     "position|time|valueA: first wave value|valueB: second wave value|valueC: third wave "
     "value|queue|wait"},
    {280, 281, "runs the second wave effect over a character (member 0 horizontal, 1 vertical)", "",
     "position|time|valueA: first wave value|valueB: second wave value|valueC: third wave "
     "value|queue|wait"},
    {282, 283, "makes a character's lines jitter (member 0 horizontal, 1 vertical)", "",
     "position|time|valueA: first jitter value|valueB: second jitter value|queue|wait"},
    {284, 284, "blurs a character", "",
     "position|time|blurType: kind of blur|opacity: opacity in percent|distance: blur "
     "distance|copies: copies drawn|queue|wait"},
    {285, 285, "leaves a trail of copies behind a character", "",
     "position|time|interval: frames between copies|priorityOffset: drawing order of the "
     "copies|fadeCommand: how copies fade"
     "|blendIndex: drawing-flag index of the copies|opacity: opacity in percent|scaleX: horizontal "
     "scale in percent"
     "|scaleY: vertical scale in percent|queue|wait"},
    {286, 286, "changes a character's blending and fades its opacity", "",
     "position|time|blendIndex: drawing-flag index|alpha: opacity in percent|queue|wait"},
    {287, 287, "makes a character's opacity pulse", "",
     "position|period|fromAlpha: first opacity in percent|toAlpha: second opacity in "
     "percent|queue"},
    {288, 301,
     "waits for a character's actions; member: 0 all, 1 move, 2 scale, 3 rotate, 4 spin, 5 rotate "
     "XY, "
     "6 spin XY, 7 quake, 8 wave A, 9 wave B, 10 jitter, 11 blur, 12 trail, 13 blend",
     "", "position|queued: non-zero queues the wait in the character's actions instead"},
    {302, 302, "reads a character's recorded position", "x in pixels, 0 without a character",
     "position"},
    {303, 303, "reads a character's recorded position", "y in pixels, 0 without a character",
     "position"},
    {304, 304, "reads a character's current position", "x in pixels, 0 without a character",
     "position"},
    {305, 305, "reads a character's current position", "y in pixels, 0 without a character",
     "position"},
    {306, 306, "reads a character's drawing offset",
     "horizontal offset in pixels, 0 without a character", "position"},
    {307, 307, "reads a character's drawing offset",
     "vertical offset in pixels, 0 without a character", "position"},
    {308, 308, "reads a character's size", "width in pixels, 0 without a character", "position"},
    {309, 309, "reads a character's size", "height in pixels, 0 without a character", "position"},
    {310, 310, "tells whether a character stands at a position", "1 when one does, else 0",
     "position"},
    // Message window and text.
    {311, 311, "opens the message window; the script waits until it is open", "",
     "style: window style"},
    {312, 312, "closes the message window; the script waits until it is gone", "", ""},
    {313, 313, "shows a message and waits for the player; it also goes into the backlog", "",
     "speaker: speaker number|face: row of the face list, negative for none"
     "|name: speaker's name shown, under 64 bytes, empty for none"
     "|text: message text with its @ codes, under 1024 bytes"},
    {314, 314, "adds text to the message shown and waits for the player", "", "text: text to add"},
    {315, 315, "clears the message, its name and its face", "", ""},
    {316, 316, "waits for the player to advance", "", ""},
    {317, 317, "places message text shown without a window", "",
     "x: left in pixels|y: top in pixels|width: width in pixels, negative for the default layout"},
    // Game variables, persistent arrays, jumps and calls.
    {318, 318, "sets a game variable", "", "variable: game variable 0..999|value: new value"},
    {319, 319, "reads a game variable", "its value", "variable: game variable 0..999"},
    {320, 320, "sets an entry of persistent array A", "",
     "index: entry 0..999|value: new value|writeNow: non-zero writes the settings file now"},
    {321, 321, "reads an entry of persistent array A", "the entry", "index: entry 0..999"},
    {322, 322, "sets an entry of persistent array B (one per picture-list row)", "",
     "index: row of the picture list|value: new value|writeNow: non-zero writes the settings file "
     "now"},
    {323, 323, "reads an entry of persistent array B", "the entry",
     "index: row of the picture list"},
    {324, 324, "sets an entry of persistent array D (one per music-list row)", "",
     "index: row of the music list|value: new value|writeNow: non-zero writes the settings file "
     "now"},
    {325, 325, "reads an entry of persistent array D", "the entry", "index: row of the music list"},
    {326, 326, "sets an entry of persistent array C (one per thumbnail-layout row)", "",
     "index: row of the thumbnail layout list|value: new value|writeNow: non-zero writes the "
     "settings file now"},
    {327, 327, "reads an entry of persistent array C", "the entry",
     "index: row of the thumbnail layout list"},
    {328, 328, "sets an entry of persistent array E (one per scene-list row)", "",
     "index: row of the scene list|value: new value|writeNow: non-zero writes the settings file "
     "now"},
    {329, 329, "reads an entry of persistent array E", "the entry", "index: row of the scene list"},
    {330, 330, "jumps to an entry of another script, with no way back", "",
     "scriptName: script image|entry: entry number|param1: first entry parameter|param2: second "
     "parameter"
     "|param3: third parameter|param4: fourth parameter|param5: fifth parameter|param6: sixth "
     "parameter"
     "|param7: seventh parameter|param8: eighth parameter"},
    {331, 331, "jumps to the script and entry of a scene, with no way back", "",
     "sceneRow: row of the scene list|param1: first entry parameter|param2: second parameter"
     "|param3: third parameter|param4: fourth parameter|param5: fifth parameter|param6: sixth "
     "parameter"
     "|param7: seventh parameter|param8: eighth parameter"},
    {332, 332, "jumps to an entry of this script, with no way back", "",
     "entry: entry number|param1: first entry parameter|param2: second parameter"
     "|param3: third parameter|param4: fourth parameter|param5: fifth parameter|param6: sixth "
     "parameter"
     "|param7: seventh parameter|param8: eighth parameter"},
    {333, 333, "calls an entry of another script; ReturnFromCall comes back (up to sixteen deep)",
     "",
     "scriptName: script image|entry: entry number|param1: first entry parameter|param2: second "
     "parameter"
     "|param3: third parameter|param4: fourth parameter|param5: fifth parameter|param6: sixth "
     "parameter"
     "|param7: seventh parameter|param8: eighth parameter"},
    {334, 334, "calls an entry of this script; ReturnFromCall comes back (up to sixteen deep)", "",
     "entry: entry number|param1: first entry parameter|param2: second parameter"
     "|param3: third parameter|param4: fourth parameter|param5: fifth parameter|param6: sixth "
     "parameter"
     "|param7: seventh parameter|param8: eighth parameter"},
    {335, 335, "returns to the caller of the last CallScript or CallEntry", "", ""},
    {336, 336, "sets the message text value", "", "percent: value in percent (100 after a reset)"},
    // Waits inside text, sound effects, music, reserved values.
    {337, 337, "waits inside a message before showing the rest", "",
     "time|voiceRelative: non-zero counts from the start of the voice"},
    {338, 338, "plays a sound effect once on no channel", "", "soundName: sound name|volume|wait"},
    {339, 339, "plays a sound effect on a channel", "",
     "channel: sound-effect channel 0..15|soundName: sound name|volume|once: non-zero plays once, "
     "0 loops"},
    {340, 340, "plays a sound effect on a channel, fading it in", "",
     "channel: sound-effect channel 0..15|soundName: sound name|fadeTime: fade-in time in "
     "hundredths of a second|volume: final volume in percent"
     "|startVolume: starting volume in percent|once: non-zero plays once, 0 loops"},
    {341, 341, "fades out and stops a sound-effect channel", "",
     "channel: sound-effect channel, negative for all|fadeTime: fade-out time in hundredths of a "
     "second|wait"},
    {342, 342, "changes a sound-effect channel's volume", "",
     "channel: sound-effect channel 0..15|time: fade time in hundredths of a second|volume"},
    {343, 343, "stops a sound-effect channel at once", "",
     "channel: sound-effect channel, negative for the one-shot effects"},
    {344, 344, "waits until a sound effect ends", "",
     "channel: sound-effect channel, negative for all"},
    {345, 345, "plays music", "", "track: row of the music list|volume|start: where to start, in thousandths of the track (500 = half-way)"},
    {346, 346, "plays music on the second music channel", "",
     "track: row of the music list|volume|start: where to start, in thousandths of the track (500 = half-way)"},
    {347, 347, "plays music, fading it in", "",
     "track: row of the music list|fadeTime: fade-in time in hundredths of a second|volume: final "
     "volume in percent"
     "|startVolume: starting volume in percent|start: where to start, in thousandths of the track (500 = half-way)"},
    {348, 348, "plays music on the second music channel, fading it in", "",
     "track: row of the music list|fadeTime: fade-in time in hundredths of a second|volume: final "
     "volume in percent"
     "|startVolume: starting volume in percent|start: where to start, in thousandths of the track (500 = half-way)"},
    {349, 349, "fades out and stops the music", "",
     "fadeTime: fade-out time in hundredths of a second|wait"},
    {350, 350, "fades out and stops the second music channel", "",
     "fadeTime: fade-out time in hundredths of a second|wait"},
    {351, 351, "changes the music's volume", "",
     "time: fade time in hundredths of a second|volume"},
    {352, 352, "changes the second music channel's volume", "",
     "time: fade time in hundredths of a second|volume"},
    {353, 353, "stops the music at once", "", ""},
    {354, 354, "stops the second music channel at once", "", ""},
    {355, 355, "restarts the music from its beginning", "", ""},
    {356, 356, "restarts the second music channel from its beginning", "", ""},
    {357, 357, "waits until the music reaches a position", "",
     "position: position in tenths of a second, 0 or less for the end|absolute: non-zero counts "
     "from the start, 0 from the last wait"},
    {358, 358, "reads the music playing", "the track, -1 for none", ""},
    {359, 359, "reads the music playing on the second channel", "the track, -1 for none", ""},
    {360, 360, "sets the first script-defined value saves carry", "", "value: the value"},
    {361, 361, "sets the second script-defined value saves carry", "", "value: the value"},
};

}  // namespace

// Returns the row whose range holds `number`, or nullptr when no row does. The result points into
// the static table, so callers may keep it for the life of the program. Each lookup takes a
// logarithmic number of comparisons rather than a scan of every row.
const EngineCallDoc* FindEngineCallDoc(uint32_t number) {
    // Finds the first row whose last number is not below `number`. Because ranges are sorted and
    // do not overlap, this is the only row that could contain it. Example: for 7, the row 4..4 has
    // last 4 < 7, so the search lands on the row 5..9.
    auto at = std::lower_bound(std::begin(kDocs), std::end(kDocs), number,
                               [](const EngineCallDoc& doc, uint32_t n) { return doc.last < n; });
    // The found row may still begin above `number` when the number falls in a gap. For 7 the row
    // 5..9 has first 5 <= 7, so it is returned. For 11 the search lands on the row 12..12, and
    // because 12 > 11 the result is nullptr. For any number above 361 the search reaches the end
    // of the table and also gives nullptr.
    return at != std::end(kDocs) && at->first <= number ? &*at : nullptr;
}

// Looks up the shared meaning of a bare argument name. It returns an empty view when the name is
// not in kCommonArguments, including for an empty name. Callers cannot tell "unknown name" from
// "no meaning" except by the empty result.
std::string_view CommonArgumentMeaning(std::string_view name) {
    // Linear scan over the small shared table. The first exact match wins, so a duplicated name
    // would hide every later entry with that name.
    for (const CommonArgument& common : kCommonArguments) {
        // Comparison is between string_views, so the whole name must match, not just a prefix.
        // "slot" matches, but "slots" or "groupSlot" do not match "slot".
        if (name == common.name) return common.meaning;
    }
    // A default-constructed view, with no data and size zero, signals that no shared meaning
    // exists.
    return {};
}

// Splits a row's argument text into one entry per '|'-separated item, in the order written. For
// "slot|time|x: target x" it gives slot with the shared slot meaning, time with the shared
// duration meaning, and x with "target x". An empty argument text gives an empty vector.
std::vector<ArgumentDoc> ArgumentDocs(const EngineCallDoc& doc) {
    // Filled in the order items appear in the text. The caller gets it by value.
    std::vector<ArgumentDoc> result;
    // A view over the row's text, so splitting slices it without copying. The names and meanings
    // taken from it refer to the row's own storage.
    std::string_view rest(doc.arguments);
    // Stops once every item has been taken. A trailing '|' leaves `rest` empty after the last
    // item, so it adds no empty entry at the end.
    while (!rest.empty()) {
        // Position of the next separator, or npos when this is the last item.
        size_t end = rest.find('|');
        // substr with npos takes everything left, so the last item needs no special case here. Two
        // adjacent separators would give an empty item here.
        std::string_view item = rest.substr(0, end);
        // Leaving the text at npos must be done explicitly. npos + 1 wraps round to 0, and
        // substr(0) would return the whole text again, so the loop would never end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Only a colon followed by a space splits name from meaning. The first such pair is used,
        // so a meaning may itself contain ": ". A name must therefore never contain ": ".
        size_t colon = item.find(": ");
        if (colon == std::string_view::npos) {
            // A bare item takes its meaning from kCommonArguments. A bare name missing from that
            // table gets an empty meaning rather than an error.
            result.push_back({item, CommonArgumentMeaning(item)});
        } else {
            // Skips the two characters of ": ". For "x: target x" the colon is at 1, so the name
            // is "x" and the meaning starts at 3, giving "target x".
            result.push_back({item.substr(0, colon), item.substr(colon + 2)});
        }
    }
    // One entry per item, or none when the row lists no arguments.
    return result;
}

// Builds a readable label for call `number` from the information FindEngineCall returns. It
// returns an empty string when that lookup fails. The label does not depend on the documentation
// rows, so a number can have a label without a row, or a row without a label.
std::string EngineCallDisplayName(uint32_t number) {
    // A null result means there is nothing to name. It is checked before the pointer is used.
    const EngineCallInfo* call = FindEngineCall(number);
    // An empty string, not a placeholder, so callers can test for empty.
    if (call == nullptr) return {};
    // Copied into an owned string, so the label outlives nothing it points to.
    std::string name = call->name;
    // A negative member means the call is not one of a numbered set, and the name stands alone.
    // Otherwise the member is appended in brackets: a name N with member 3 becomes "N[3]".
    if (call->member >= 0) name += "[" + std::to_string(call->member) + "]";
    // Returned by value, so callers own the text.
    return name;
}

// Gives read-only access to every row in table order, which is ascending call number. This lets
// tools list or search all calls without a lookup per number. The span views static data and never
// dangles.
std::span<const EngineCallDoc> EngineCallDocs() {
    // The array converts to a span of its full length, so the span always covers exactly the rows
    // in the table.
    return kDocs;
}

}  // namespace kovra
