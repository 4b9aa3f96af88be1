/*
 * Parses an input script into frame-tagged events and screenshot names, each list sorted by frame.
 * It then replays them: Deliver pushes every event due by a frame to the desktop, converting mouse
 * positions from game pixels to window pixels, and TakeScreenshot hands out due names one per
 * call. Parse resets both cursors, so parsing again replaces the old script. Load only reads the
 * file and puts its path in front of any parse error.
 */
#include "input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Words.h"

namespace kovra {
namespace {

using Event = platform::PlatformEvent;
using Type = Event::Type;

// Parses the whole word as a decimal number, or as hexadecimal after a 0x or 0X prefix. A trailing
// character, a value out of range for T, or an empty word fails. "0x" alone is read as decimal and
// fails on the x.
template <typename T>
bool Number(const std::string& word, T& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    auto [last, error] = std::from_chars(begin, end, value, base);
    return error == std::errc() && last == end;
}

// A 0x prefix gives a raw code from 1 to 255. Any other word is looked up by name, and an unknown
// name fails.
bool KeyCode(const std::string& word, key::Code& code) {
    unsigned value = 0;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        if (!Number(word, value) || value == 0 || value > 255) return false;
        code = static_cast<key::Code>(value);
        return true;
    }
    code = key::FromName(word);
    return code != key::kNone;
}

bool MouseButton(const std::string& word, uint8_t& button) {
    if (word == "left") button = Event::kLeft;
    else if (word == "right") button = Event::kRight;
    else if (word == "middle") button = Event::kMiddle;
    else return false;
    return true;
}

// A name gives its index in this list, so "north" is button 3. Otherwise a plain number below 32
// is accepted, so "3" and "north" name the same button.
bool PadButton(const std::string& word, uint8_t& button) {
    static const char* const kNames[Event::kPadButtonCount] = {
        "south", "east", "west", "north", "lshoulder", "rshoulder", "ltrigger", "rtrigger",
        "back", "start", "lstick", "rstick", "guide", "misc", "paddle1", "paddle2", "paddle3",
        "paddle4", "touchpad"};
    for (uint8_t i = 0; i < Event::kPadButtonCount; ++i) {
        if (word == kNames[i]) {
            button = i;
            return true;
        }
    }
    unsigned number = 0;
    if (!Number(word, number) || number >= 32) return false;
    button = static_cast<uint8_t>(number);
    return true;
}

bool DownOrUp(const std::string& word, bool& down) {
    if (word == "down") down = true;
    else if (word == "up") down = false;
    else return false;
    return true;
}

// Parses the words after the frame number into an event.
bool ParseEvent(const std::vector<std::string>& w, Event& event, bool& gamePosition, std::string& why) {
    gamePosition = false;
    // Demands an exact word count and otherwise sets why to the expected form, so every form that
    // uses it rejects extra words.
    auto need = [&](size_t count, const char* form) {
        if (w.size() == count) return true;
        why = std::string("expected '") + form + "'";
        return false;
    };
    bool down = false;
    const std::string& device = w[0];
    if (device == "key") {
        if (!need(3, "key down|up NAME")) return false;
        // The comma expression stores the message in why and returns false in one statement.
        if (!DownOrUp(w[1], down)) return why = "expected down or up", false;
        if (!KeyCode(w[2], event.key)) return why = "unknown key '" + w[2] + "'", false;
        event.type = down ? Type::KeyDown : Type::KeyUp;
        return true;
    }
    if (device == "mouse") {
        if (w.size() >= 2 && w[1] == "move") {
            if (!need(4, "mouse move X Y")) return false;
            event.type = Type::MouseMove;
        } else {
            // A button event has either three words, or five with a position at the end. With
            // three words the pointer stays where it is.
            if (w.size() != 3 && w.size() != 5) return why = "expected 'mouse down|up BUTTON [X Y]'", false;
            if (!DownOrUp(w[1], down)) return why = "expected move, down or up", false;
            if (!MouseButton(w[2], event.button)) return why = "unknown mouse button '" + w[2] + "'", false;
            event.type = down ? Type::MouseButtonDown : Type::MouseButtonUp;
            if (w.size() == 3) return true;  // where the pointer is
        }
        // The position is always the last two words, whether it follows "move" or the button name.
        size_t at = w.size() - 2;
        if (!Number(w[at], event.x) || !Number(w[at + 1], event.y)) return why = "bad position", false;
        // Marks the event for conversion in Deliver, which also moves the remembered pointer to
        // this position.
        gamePosition = true;
        return true;
    }
    if (device == "wheel") {
        if (!need(2, "wheel NOTCHES")) return false;
        if (!Number(w[1], event.wheel)) return why = "bad wheel notches", false;
        event.type = Type::MouseWheel;
        return true;
    }
    if (device == "pad") {
        if (w.size() == 2 && (w[1] == "connect" || w[1] == "disconnect")) {
            event.type = w[1] == "connect" ? Type::PadAdded : Type::PadRemoved;
            return true;
        }
        if (w.size() >= 2 && w[1] == "axis") {
            if (!need(4, "pad axis X Y")) return false;
            // Both axes must parse and lie within -1000..1000; "pad axis 0 1200" fails.
            if (!Number(w[2], event.x) || !Number(w[3], event.y) || std::abs(event.x) > 1000 ||
                std::abs(event.y) > 1000) {
                return why = "pad axes range from -1000 to 1000", false;
            }
            event.type = Type::PadAxis;
            return true;
        }
        if (!need(3, "pad down|up BUTTON")) return false;
        if (!DownOrUp(w[1], down)) return why = "expected connect, disconnect, axis, down or up", false;
        if (!PadButton(w[2], event.button)) return why = "unknown pad button '" + w[2] + "'", false;
        event.type = down ? Type::PadButtonDown : Type::PadButtonUp;
        return true;
    }
    if (device == "window") {
        if (!need(2, "window activate|deactivate|close")) return false;
        if (w[1] == "activate") event.type = Type::Activated;
        else if (w[1] == "deactivate") event.type = Type::Deactivated;
        else if (w[1] == "close") event.type = Type::CloseRequest;
        else return why = "expected activate, deactivate or close", false;
        return true;
    }
    // Any other first word, such as a misspelt device name, ends the parse with this message.
    why = "unknown event '" + device + "'";
    return false;
}

}  // namespace

bool ScriptedInput::Load(const std::string& diskPath, std::string& error) {
    std::ifstream in(diskPath);
    if (!in) {
        error = "cannot read " + diskPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parse errors come back as "path:line: reason", for example "script.txt:4: bad position".
    if (!Parse(text.str(), error)) {
        error = diskPath + ":" + error;
        return false;
    }
    return true;
}

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
    // Clears the earlier events, screenshots and cursors, so Parse replaces a script rather than
    // appending to it.
    events_.clear();
    next_ = 0;
    screenshots_.clear();
    nextScreenshot_ = 0;
    std::istringstream lines(text);
    std::string line;
    // Line numbers count from 1 and include lines with no words, which are skipped, so the number
    // in an error matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words = platform::WordsOf(line);
        if (words.empty()) continue;
        Timed timed{};
        std::string why;
        // The frame is an unsigned 64-bit number, so a negative frame fails here.
        if (!Number(words[0], timed.frame)) {
            why = "a line starts with its frame number";
        } else if (words.size() < 2) {
            why = "an event follows the frame number";
        } else if (words[1] == "screenshot") {
            if (words.size() != 3) {
                why = "expected: screenshot NAME";
            } else {
                // Screenshots go into their own list and never become events.
                screenshots_.push_back({timed.frame, words[2]});
                continue;
            }
        } else {
            words.erase(words.begin());
            // A failure shows only through why, which ParseEvent fills on every path that returns
            // false.
            ParseEvent(words, timed.event, timed.gamePosition, why);
        }
        if (!why.empty()) {
            error = std::to_string(number) + ": " + why;
            return false;
        }
        events_.push_back(timed);
    }
    // Lines may come in any order; events of one frame keep theirs.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    // Screenshots due in one frame are handed out in file order as well.
    std::stable_sort(screenshots_.begin(), screenshots_.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
    return true;
}

bool ScriptedInput::Deliver(uint64_t frame, platform::IDesktop& desktop, const platform::DisplayLayout& display) {
    bool delivered = false;
    // Takes every event with a frame at or below the given one. Events for a frame that was never
    // asked for arrive with the next call instead of being lost.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        Event event = events_[next_].event;
        bool mouse = event.type == Type::MouseMove || event.type == Type::MouseButtonDown ||
                     event.type == Type::MouseButtonUp;
        // Only mouse events with a position update the remembered pointer. A later "mouse down
        // left" without coordinates then clicks where the last move or positioned click left it.
        if (events_[next_].gamePosition) {
            pointerX_ = event.x;
            pointerY_ = event.y;
        }
        if (mouse) {
            // A click without a position happens where the pointer was left.
            platform::DisplayPoint point = display.GameToWindow({pointerX_, pointerY_});
            event.x = point.x;
            event.y = point.y;
        }
        desktop.PushEvent(event);
        delivered = true;
    }
    return delivered;
}

bool ScriptedInput::TakeScreenshot(uint64_t frame, std::string& name) {
    // Returns at most one name per call, so two screenshots due by the same frame need two calls.
    if (nextScreenshot_ == screenshots_.size() || screenshots_[nextScreenshot_].frame > frame) return false;
    name = screenshots_[nextScreenshot_++].name;
    return true;
}

}  // namespace kovra
