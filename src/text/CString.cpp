/*
 * Runs a text object once it is laid out. The constructor sets the font, speed, centring and ruby
 * room, and lays the text out. It then starts typing, fades the text in at once, or, while
 * skipping story text, shows it outright. Update steps a state machine: typing lasts until the
 * last character is shown, and the fades count counter_ over six updates. While typing, each
 * character draws itself; afterwards the one shared surface is drawn with its shadow.
 */
#include "text/CString.h"

#include <algorithm>
#include <limits>

#include "gfx/CSurface.h"
#include "script/ScriptState.h"
#include "gfx/DrawMode.h"
#include "platform/TextCodec.h"
#include "text/GlyphPaint.h"
#include "scene/CObjectManager.h"

namespace kovra {

namespace {

/// Whether "@r" comes before the first "@n", reading the text a character at a time.
bool RubyOnFirstLine(std::string_view text) {
    // Double-byte characters are stepped over whole, so a trail byte equal to '@' is never read as
    // a code.
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == '@') {
            if (text[i + 1] == 'r') return true;
            if (text[i + 1] == 'n') return false;
            i += 2;
        } else {
            i += text::IsLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
        }
    }
    return false;
}

}  // namespace

CString::CString(CObjectManager& manager, const TextServices& services, int32_t kind,
                 std::string text, int32_t x, int32_t y, int32_t widthLimit, uint32_t colour,
                 int32_t speaker)
    : CObject(manager),
      services_(services),
      kind_(kind),
      row_(TextKindOf(kind)),
      text_(std::move(text)),
      plainLimit_(services.config.plainTextLimit),
      voiceVolume_(services.config.voiceVolume),
      colour_(colour & 0xFFFFFF),
      speaker_(speaker),
      widthLimit_(widthLimit),
      cursorX_(x),
      cursorY_(y),
      maxLineY_(y),
      fadeFrames_(row_.fadeFrames) {
    const TextConfig& config = services.config;
    x_ = x;
    y_ = y;
    layerKind_ = row_.layerKind;
    priority_ = kind == text_kind::kName && config.namesInFront ? 3099 : row_.priority;
    const FontSlot slot = config.Slot(row_.fontSlot);
    font_ = {slot.width, slot.height, slot.pitchX, slot.pitchY};

    speed_ = row_.speed;
    // The speed from settings is clamped to 0..kInstantSpeed. Read text that is shown at once gets
    // kInstantSpeed and sets instant_, which makes the pass ignore the typing codes.
    if (speed_ == kSpeedFromSettings) {
        speed_ = std::clamp(config.textSpeed, 0, kInstantSpeed);
        if (config.readTextAtOnce && services.host.TextAlreadyRead()) {
            speed_ = kInstantSpeed;
            instant_ = true;
        }
    }
    centring_ = row_.centring == TextCentring::Always ||
                (row_.centring == TextCentring::WithoutWindow && services.host.CentreWindowlessText());
    // Story text, and backlog text with ruby on its first line, starts lower by the ruby room,
    // leaving space for the readings above that line.
    if (kind == text_kind::kStory || kind == text_kind::kStoryAlt ||
        (kind == text_kind::kBacklog && RubyOnFirstLine(text_))) {
        cursorY_ = ClampCoord(int64_t{cursorY_} + config.rubyRoom);
    }

    LayoutPass();

    const bool skippable = kind == text_kind::kStory || kind == text_kind::kStoryAlt || kind == text_kind::kName;
    if (services.host.Skipping() && skippable) {
        ShowAll();
        state_ = text_state::kShown;
        if (services.host.ScriptState() == scriptstate::kAfterText) services.host.SetScriptState(scriptstate::kRunning);
    } else if (delay_ == 0) {
        ShowAll();
        state_ = text_state::kFadingIn;
        counter_ = 0;
    } else {
        state_ = text_state::kTyping;
    }
}

CString::~CString() = default;

void CString::Update() {
    switch (state_) {
        case text_state::kTyping:
            for (auto& c : chars_) c->Update();
            if (chars_.empty() || chars_.back()->State() == char_state::kShown) {
                ShowAll();
                state_ = text_state::kShown;
            }
            break;
        case text_state::kFadingIn:
        case text_state::kRevealing: {
            // last is taken before the step, so counter_ goes from 0 to 6 over six updates, and
            // the sixth update sets kShown.
            const bool last = counter_ >= 5;
            ++counter_;
            if (last) state_ = text_state::kShown;
            break;
        }
        case text_state::kClosing: {
            // Starting from 6, the sixth update takes counter_ from 1 to 0 and releases the
            // object.
            const bool last = counter_ <= 1;
            --counter_;
            if (last) Release();
            break;
        }
        case text_state::kHiding: {
            const bool last = counter_ <= 1;
            --counter_;
            if (last) state_ = text_state::kHidden;
            break;
        }
        default: break;
    }
    // Backlog text keeps its glyph surface only while it overlaps the screen vertically.
    if (kind_ == text_kind::kBacklog) KeepSurfaceWhileVisible();
}

int32_t CString::Opacity(int32_t scale) const {
    // counter_ over fadeFrames_ scales the opacity: counter 3 of 6 with scale 256 gives 128. A
    // fadeFrames_ of 0 or less counts as 1.
    return static_cast<int32_t>(int64_t{counter_} * scale / std::max(fadeFrames_, 1));
}

void CString::Draw(CSurface& target, int x, int y) {
    // While typing, the characters draw themselves, all shadows first and then all glyphs; the
    // surface is drawn only after typing ends.
    if (state_ == text_state::kTyping) {
        const int32_t style = services_.config.outlineStyle;
        for (auto& c : chars_) c->DrawShadow(target, x, y, style);
        for (auto& c : chars_) c->Draw(target, x, y);
        return;
    }
    if (!surface_ || state_ == text_state::kHidden) return;
    const int left = ClampCoord(int64_t{x_} + x), top = ClampCoord(int64_t{y_} + y);
    const bool fading = state_ != text_state::kShown;
    DrawTextShadow(*surface_, {0, 0, surface_->GetWidth(), surface_->GetHeight()}, target, left,
                   top, services_.config.outlineStyle, fading ? Opacity(192) : 192);
    surface_->AlphaBltWhole(target, left, top, mode::kBlend, fading ? Opacity(256) : 256);
}

void CString::ShowAll() {
    for (auto& c : chars_) c->ShowAll();
}

void CString::Close() {
    ShowAll();
    const bool story = kind_ == text_kind::kStory || kind_ == text_kind::kStoryAlt || kind_ == text_kind::kName;
    // Skipped story text is released at once unless the script waits after the text. Hidden text
    // has nothing left to fade out.
    if ((services_.host.Skipping() && story && services_.host.ScriptState() != scriptstate::kAfterText) ||
        state_ == text_state::kHidden) {
        Release();
        return;
    }
    // Closing always fades over six frames from fully visible, whatever @f set.
    fadeFrames_ = 6;
    counter_ = 6;
    state_ = text_state::kClosing;
}

void CString::Open() {
    fadeFrames_ = 6;
    counter_ = 0;
    state_ = text_state::kRevealing;
}

void CString::Hide() {
    ShowAll();
    fadeFrames_ = 6;
    counter_ = 6;
    state_ = text_state::kHiding;
}

void CString::Refresh() {
    // Every character loses its rendered state first. Then only characters that have started
    // typing (not still waiting) are drawn back into the cleared surface.
    if (surface_) surface_->Clear(0);
    for (auto& c : chars_) c->ClearRendered();
    for (auto& c : chars_) {
        if (c->State() != char_state::kWaiting) c->RenderGlyph();
    }
}

void CString::SetPosition(int x, int y) {
    // Offsets are taken in 64 bits and each new coordinate is clamped. A character's move is its
    // clamped target minus where it was.
    const int64_t dx = int64_t{x} - x_, dy = int64_t{y} - y_;
    x_ = x;
    y_ = y;
    for (auto& c : chars_) c->Move(ClampCoord(c->GetX() + dx) - c->GetX(), ClampCoord(c->GetY() + dy) - c->GetY());
    cursorX_ = ClampCoord(cursorX_ + dx);
    cursorY_ = ClampCoord(cursorY_ + dy);
    maxLineY_ = ClampCoord(maxLineY_ + dy);
}

bool CString::Advance() {
    // A click during typing only completes the typing. The caller sees false and needs another
    // click to go on.
    if (state_ == text_state::kTyping) {
        ShowAll();
        return false;
    }
    TextHost& host = services_.host;
    const int32_t scriptState = host.ScriptState();
    // In a voice-timed pause, the click jumps the voice to the pause point and restores the wait
    // state saved when the pause began. A click-in-text pause becomes the advance-input state
    // instead.
    if (scriptState == scriptstate::kVoiceTimed) {
        host.AdvanceVoiceTo(timedWait_);
        host.SetScriptState(savedScriptState_);
    } else if (scriptState == scriptstate::kClickInText) {
        host.SetScriptState(scriptstate::kAdvanceInput);
    }
    // True when no text is left to lay out. Otherwise the next pass starts after the pause code
    // and types from there.
    if (position_ >= text_.size()) return true;
    LayoutPass();
    state_ = text_state::kTyping;
    return false;
}

void CString::Append(std::string_view text) {
    text_.append(text);
    LayoutPass();
    state_ = text_state::kTyping;
}

void CString::SetColour(uint32_t colour) {
    colour_ = colour & 0xFFFFFF;
    for (auto& c : chars_) c->SetColour(colour_);
}

void CString::StampOnto(CSurface& target) {
    for (auto& c : chars_) {
        c->RenderGlyph();
        c->StampOnto(target);
    }
}

int32_t CString::BottomOfLine(int32_t line) const {
    for (const auto& c : chars_) {
        if (c->Line() == line) return ClampCoord(int64_t{c->GetY()} + c->CellHeight());
    }
    return ClampCoord(int64_t{cursorY_} + font_.height);
}

int32_t CString::LowestUnrenderedLine() const {
    for (const auto& c : chars_) {
        if (!c->Rendered()) return c->Line();
    }
    return chars_.empty() ? 0 : chars_.back()->Line();
}

bool CString::ReplayVoice() {
    if (voice_.empty()) return false;
    services_.host.StartVoice(voice_, voiceVolume_);
    return true;
}

void CString::PauseUntilVoiceAt(int32_t centiseconds) {
    TextHost& host = services_.host;
    timedWait_ = centiseconds;
    savedScriptState_ = host.ScriptState();
    host.SetScriptState(scriptstate::kVoiceTimed);
}

bool CString::StartedPlayingVoice() const {
    const TextHost& host = services_.host;
    // The host's current voice must be the one stored when this text started its voice, so a voice
    // started elsewhere does not count.
    return voiceStarted_ && host.VoicePlaying() && startedVoice_.Get() == host.CurrentVoice();
}

void CString::KeepSurfaceWhileVisible() {
    // The text is visible when the bottom of its cursor line lies below 0 and its top lies above
    // the screen's bottom.
    const bool visible = int64_t{cursorY_} + font_.height > 0 && y_ < Manager().ScreenHeight();
    if (visible && !surface_) {
        // Coming back on screen, the surface is rebuilt and every glyph is rasterised again.
        // Leaving the screen drops the surface and marks every glyph unrendered.
        MakeSurface();
        for (auto& c : chars_) c->RenderGlyph();
    } else if (!visible && surface_) {
        surface_.reset();
        for (auto& c : chars_) c->ClearRendered();
    }
}

}  // namespace kovra
