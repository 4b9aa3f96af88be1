// The layout pass of text objects: the "@" codes, placing characters, breaking lines, ruby
// and centring.

#include <algorithm>
#include <limits>

#include "gfx/CSurface.h"
#include "script/ScriptState.h"
#include "platform/TextCodec.h"
#include "text/CString.h"
#include "text/LineBreaking.h"

namespace kovra {

namespace {

/// A text surface never grows beyond this on a side, whatever the width limit or the lines.
constexpr int64_t kMostSurfaceSide = 4096;
constexpr int32_t kRubySlot = 7;

constexpr uint16_t kComma = 0x8141;     // 、
constexpr uint16_t kStop = 0x8142;      // 。
constexpr uint16_t kEllipsis = 0x8163;  // …
constexpr uint16_t kQuoteOpen = 0x8175, kQuoteClose = 0x8176;                // 「 」
constexpr uint16_t kDoubleQuoteOpen = 0x8177, kDoubleQuoteClose = 0x8178;  // 『 』

// Tests whether a byte starts a Shift-JIS double-byte character. The cast keeps high bytes from
// being read as negative.
bool IsLead(char byte) { return text::IsLeadByte(static_cast<uint8_t>(byte)); }

// Kinds whose lines may be centred; for any other kind CentreLine does nothing, even after @c.
bool Centres(int32_t kind) {
    switch (kind) {
        case text_kind::kStory:
        case text_kind::kStoryAlt:
        case text_kind::kChip:
        case text_kind::kSaveInfo:
        case text_kind::kEventInfo:
        case text_kind::kMessageBox: return true;
        default: return false;
    }
}

/// The bytes of the character starting at `at`: 2 for a lead byte with its trail, 1
/// otherwise, 0 for a lead byte that ends the text (it is dropped).
int CharLength(const std::string& text, size_t at) {
    // A lead byte at the text's last byte has no trail, so it yields 0 and callers stop there.
    if (!IsLead(text[at])) return 1;
    return at + 1 < text.size() ? 2 : 0;
}

}  // namespace

int32_t CString::Advance(int length, const Font& font) const {
    // A double-byte character advances a full font width plus the pitch; a single-byte one
    // advances half a width plus the pitch. With width 24 and pitch 2, that gives 26 and 14.
    return ClampCoord(int64_t{font.pitchX} + (length == 2 ? font.width : font.width / 2));
}

int32_t CString::Digits(int count) const {
    const size_t from = position_;
    // All count bytes must be present and be digits, else the result is −1. With count 2, "07"
    // reads 7 and "7x" gives −1.
    if (from + static_cast<size_t>(count) > text_.size()) return -1;
    int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text_[from + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view CString::Name() const {
    // Reads from the parse position, which is already past the code letter. The name may be empty,
    // which leaves the position unchanged.
    size_t end = position_;
    while (end < text_.size()) {
        const char c = text_[end];
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_';
        if (!ascii) break;
        ++end;
    }
    return std::string_view(text_).substr(position_, end - position_);
}

void CString::LayoutPass() {
    // Both counts restart each pass, so the typing delays of a later pass start again from 0,
    // after what earlier passes showed.
    laidOut_ = 0;
    delay_ = 0;
    while (position_ < text_.size()) {
        if (text_[position_] == '@') {
            if (!HandleCode()) break;
            continue;
        }
        const int length = CharLength(text_, position_);
        if (length == 0) {
            position_ = text_.size();
            break;
        }
        AddCharacter(position_, false);
        position_ += static_cast<size_t>(length);
    }
    // The backlog makes its surface only while on screen, in KeepSurfaceWhileVisible. Every other
    // kind gets a surface sized to everything laid out so far.
    if (kind_ != text_kind::kBacklog) MakeSurface();
    // The last line of the pass is centred here, because only NewLine centres the lines before it.
    if (centring_) CentreLine();
}

bool CString::HandleCode() {
    const size_t at = position_;
    if (at + 1 >= text_.size()) {  // a lone '@' ends the text
        position_ = text_.size();
        return true;
    }
    const char letter = text_[at + 1];
    // '@' followed by a lead byte skips '@' and that whole double-byte character, clamped to the
    // text's end.
    if (IsLead(letter)) {  // '@' before a double-byte character: skip the whole character
        position_ = std::min(at + 3, text_.size());
        return true;
    }
    position_ = at + 2;
    TextHost& host = services_.host;
    const TextConfig& config = services_.config;
    const bool story = kind_ == text_kind::kStory;
    // The typing codes are ignored for read text shown at once and under script chaining.
    const bool typing = story && !instant_ && !config.scriptChaining;
    // Steps past the digits only when all of them read, so a malformed code leaves its bytes to be
    // laid out as ordinary text.
    auto digits = [&](int count) {
        const int32_t value = Digits(count);
        if (value >= 0) position_ += static_cast<size_t>(count);
        return value;
    };
    switch (letter) {
        // The script-state codes @a, @e, @k and @p act only in story text; other kinds drop them.
        case 'a':
            if (story) host.SetScriptState(scriptstate::kAdvanceItself);
            break;
        case 'c': centring_ = true; break;
        case 'e':
            if (story) host.SetScriptState(scriptstate::kAfterText);
            break;
        case 'f':
            // Two digits: each ten counts as ten frames, and each unit counts as three-fifths of a
            // frame, with a minimum of 1. "@f25" gives 20 + 3 = 23, and "@f00" gives 1.
            if (const int32_t v = digits(2); v >= 0 && typing) {
                fadeFrames_ = std::max(1, 10 * (v / 10) + 3 * (v % 10) / 5);
            }
            break;
        case 'g':
            // @g lays out the next character as a private glyph. At the text's end it does
            // nothing, and a lone lead byte there ends the text.
            if (position_ < text_.size()) {
                const int length = CharLength(text_, position_);
                if (length == 0) {
                    position_ = text_.size();
                } else {
                    AddCharacter(position_, true);
                    position_ += static_cast<size_t>(length);
                }
            }
            break;
        case 'h': {
            // The face name is consumed in every kind, but only story text changes the face.
            const std::string_view name = Name();
            position_ += name.size();
            if (story) host.ChangeFace(name);
            break;
        }
        case 'i':
            // A two-digit index into the name colours; an index past the list leaves the colour
            // unchanged.
            if (const int32_t v = digits(2); v >= 0 && static_cast<size_t>(v) < config.nameColours.size()) {
                colour_ = config.nameColours[static_cast<size_t>(v)] & 0xFFFFFF;
            }
            break;
        case 'k':
            if (story) host.SetScriptState(scriptstate::kRunning);
            break;
        case 'm':
            // The speed is capped at kInstantSpeed, where each character's delay step becomes 0.
            if (const int32_t v = digits(2); v >= 0 && typing) speed_ = std::min(v, kInstantSpeed);
            break;
        case 'n':
            // Absorbed right after an automatic wrap; only a character clears that.
            if (!justWrapped_) NewLine();
            break;
        case 'o':
            // Three digits set the volume used by voices started after this point; "@o080" gives
            // 80.
            if (const int32_t v = digits(3); v >= 0) voiceVolume_ = v;
            break;
        case 'p':
            // @p stops the pass in story text, and Advance lays out the rest after the player's
            // click.
            if (story) {
                host.SetScriptState(scriptstate::kClickInText);
                return false;
            }
            break;
        case 'r': {
            // @r base @ ruby @: both parts end at the next '@' on a character boundary. An
            // incomplete group lays out as plain text.
            auto nextAt = [&](size_t from) {
                for (size_t i = from; i < text_.size();) {
                    if (text_[i] == '@') return i;
                    i += IsLead(text_[i]) ? 2 : 1;
                }
                return text_.size();
            };
            // The base runs from after "@r" to the next '@'. The reading runs from there to the
            // following '@', which is consumed as well.
            const size_t baseEnd = nextAt(position_);
            if (baseEnd >= text_.size()) break;
            const size_t rubyEnd = nextAt(baseEnd + 1);
            if (rubyEnd >= text_.size()) break;
            Ruby(position_, baseEnd, baseEnd + 1, rubyEnd);
            position_ = rubyEnd + 1;
            break;
        }
        case 's':
            // @s acts only in story kinds. A value below 100 picks font slot 1..kFontSlotCount,
            // and a slot out of range changes nothing. Otherwise the top two digits set the width
            // and the bottom two the height, keeping the pitch: "@s2024" gives 20 wide and 24
            // high.
            if (const int32_t v = digits(4); v >= 0 && text_kind::IsStory(kind_)) {
                Font next = font_;
                if (v / 100 == 0) {
                    const int32_t slot = v % 100;
                    if (slot < 1 || slot > kFontSlotCount) break;
                    const FontSlot s = config.Slot(slot);
                    next = {s.width, s.height, s.pitchX, s.pitchY};
                } else {
                    next.width = v / 100;
                    next.height = v % 100;
                }
                // Mid-line, the bottoms of the glyphs stay on one line.
                if (!AtLineStart()) cursorY_ = ClampCoord(int64_t{cursorY_} + font_.height - next.height);
                font_ = next;
            }
            break;
        case 't':
            // In story text @t always stops the pass. With a voice playing, the script waits until
            // the voice reaches the four-digit time in centiseconds; otherwise it waits for a
            // click, as with @p.
            if (const int32_t v = digits(4); v >= 0 && story) {
                if (host.VoicePlaying()) {
                    timedWait_ = v;
                    savedScriptState_ = host.ScriptState();
                    host.SetScriptState(scriptstate::kVoiceTimed);
                } else {
                    host.SetScriptState(scriptstate::kClickInText);
                }
                return false;
            }
            break;
        case 'v': {
            const std::string_view name = Name();
            position_ += name.size();
            // The name is kept for every kind, so ReplayVoice can play it even when it was not
            // started here.
            voice_ = name;
            // Under script chaining, the voice may start even while skipping or holding advance.
            // It starts only for story kinds with the speaker's voice enabled, and the voice
            // object is kept only when the host's start succeeds.
            const bool allowed = config.scriptChaining || (!host.Skipping() && !host.HeldAdvance());
            if ((kind_ == text_kind::kStory || kind_ == text_kind::kStoryAlt) && allowed &&
                host.VoiceEnabled(speaker_) && host.StartVoice(voice_, voiceVolume_)) {
                voiceStarted_ = true;
                startedVoice_ = host.CurrentVoice();
            }
            break;
        }
        case 'w':
            if (const int32_t v = digits(4); v >= 0 && typing) {
                // Adds the four digits times 24/5 to the delay of the characters that follow, so
                // "@w0010" adds 48.
                delay_ = ClampCoord(int64_t{delay_} + int64_t{v} * 24 / 5);
            }
            break;
        default: break;
    }
    return true;
}

int32_t CString::PlaceCharacter(size_t at, int length, bool gaiji, int32_t x, int32_t y) {
    // Forms a 16-bit code with the lead byte high, to compare against the quote and punctuation
    // constants.
    const uint16_t pair = length == 2 ? static_cast<uint16_t>(static_cast<uint8_t>(text_[at]) << 8 |
                                                              static_cast<uint8_t>(text_[at + 1]))
                                      : static_cast<uint8_t>(text_[at]);
    if (text_kind::IsStory(kind_)) {
        // In story text, a line opening with 「 sets the count to 999 and 」 takes 999 back. 『 at a
        // line start adds one and 』 removes one. While the count is above 0, NewLine indents the
        // next line.
        if (AtLineStart() && pair == kQuoteOpen) quoteIndent_ = 999;
        if (AtLineStart() && pair == kDoubleQuoteOpen) ++quoteIndent_;
        if (pair == kQuoteClose) quoteIndent_ -= 999;
        if (pair == kDoubleQuoteClose) --quoteIndent_;
    }
    CharLayout layout;
    layout.code[0] = static_cast<uint8_t>(text_[at]);
    layout.code[1] = length == 2 ? static_cast<uint8_t>(text_[at + 1]) : 0;
    layout.length = length;
    layout.gaiji = gaiji;
    layout.x = x;
    layout.y = y;
    layout.width = font_.width;
    layout.height = font_.height;
    layout.colour = colour_;
    layout.counter = delay_;
    layout.fadeFrames = fadeFrames_;
    layout.line = line_;
    CChar* previous = chars_.empty() ? nullptr : chars_.back().get();
    chars_.push_back(std::make_unique<CChar>(Manager(), *this, previous, layout));

    // Private glyphs enter the plain text as "@g" and their code, the limit growing to match.
    const int32_t limit = gaiji ? (plainLimit_ += 2) : plainLimit_;
    // The room is the limit, one less for a double-byte character, so a character is kept whole or
    // not at all. With limit 10 and 9 bytes kept, a single-byte character fits and a double-byte
    // one is dropped.
    const size_t room = static_cast<size_t>(std::max(0, length == 2 ? limit - 1 : limit));
    if (plain_.size() < room) {
        if (gaiji) plain_ += "@g";
        plain_.append(text_, at, static_cast<size_t>(length));
    }
    // A double-byte character adds the full step, or four times it after 、 。 … when punctuation
    // pauses are on; a single-byte character adds half. With step 10 that gives 10, 40 and 5.
    const int32_t step = kInstantSpeed - speed_;
    if (length == 2) {
        const bool pause = services_.config.punctuationPause &&
                           (pair == kComma || pair == kStop || pair == kEllipsis);
        delay_ = ClampCoord(int64_t{delay_} + (pause ? 4 * step : step));
    } else {
        delay_ = ClampCoord(int64_t{delay_} + step / 2);
    }
    maxLineY_ = std::max(maxLineY_, cursorY_);
    // Placing a character ends the stretch in which an @n right after a wrap is absorbed.
    justWrapped_ = false;
    laidOut_ += 2;
    return Advance(length, font_);
}

bool CString::AddCharacter(size_t at, bool gaiji) {
    const int length = CharLength(text_, at);
    if (length == 0) return false;
    // The cursor advances before Wrap, which then tests whether one more character of the current
    // font would still fit.
    cursorX_ = ClampCoord(int64_t{cursorX_} + PlaceCharacter(at, length, gaiji, cursorX_, cursorY_));
    Wrap(at, at + static_cast<size_t>(length));
    return true;
}

void CString::Wrap(size_t charBegin, size_t charEnd) {
    if (widthLimit_ <= 0) return;
    // need is where the next character would end. Example: with origin 100, cursor 560, width 24
    // and limit 480, need is 484 > 480, so a new line starts.
    const int64_t need = int64_t{cursorX_} - x_ + font_.width;
    if (need > widthLimit_) {
        NewLine();
        justWrapped_ = true;
        return;
    }
    if (!text_kind::IsStory(kind_)) return;
    // Look ahead: when none of the next few places to break is allowed, break now.
    const int64_t step = int64_t{font_.pitchX} + font_.width;
    if (step <= 0) return;
    // fit counts the full character steps still left on the line. The look-ahead runs only when 3
    // or fewer fit and more than 2·fit + 4 bytes remain from this character.
    const int64_t fit = (widthLimit_ - need) / step;
    const int64_t rest = static_cast<int64_t>(text_.size() - charBegin);
    if (fit > 3 || rest <= 2 * fit + 4) return;
    if (!BreakForbiddenAhead(charEnd, static_cast<int32_t>(fit))) return;
    // Before this early break, the line is stretched to the width limit.
    Justify();
    NewLine();
    justWrapped_ = true;
}

bool CString::BreakForbiddenAhead(size_t charEnd, int32_t count) const {
    // The characters ahead are read as raw byte pairs, codes included; a pair past the end
    // forbids nothing.
    auto pairAt = [&](size_t offset, uint16_t& pair) {
        if (offset + 2 > text_.size()) return false;
        pair = static_cast<uint16_t>(static_cast<uint8_t>(text_[offset]) << 8 |
                                     static_cast<uint8_t>(text_[offset + 1]));
        return true;
    };
    // Checks the break points between the next fit+1 two-byte pairs. The first allowed one ends
    // the look-ahead, and only when every one is forbidden does the line break now.
    for (int32_t i = 1; i <= count + 1; ++i) {
        uint16_t before = 0, after = 0;
        const bool hasBefore = pairAt(charEnd + 2 * static_cast<size_t>(i - 1), before);
        const bool hasAfter = pairAt(charEnd + 2 * static_cast<size_t>(i), after);
        const bool forbidden = (hasAfter && line_breaking::MayNotBeginLine(after)) ||
                               (hasBefore && line_breaking::MayNotEndLine(before));
        if (!forbidden) return false;
    }
    return true;
}

void CString::NewLine() {
    if (centring_) CentreLine();
    // Inside a quotation the next line starts one full character step in from the origin;
    // otherwise it starts at the origin.
    cursorX_ = quoteIndent_ > 0 ? ClampCoord(int64_t{x_} + font_.pitchX + font_.width) : x_;
    cursorY_ = ClampCoord(int64_t{cursorY_} + font_.pitchY + font_.height);
    ++line_;
    lineFirst_ = chars_.size();
    lineShift_ = 0;
}

void CString::Justify() {
    const int64_t span = int64_t{cursorX_} - x_;
    if (AtLineStart() || span == 0) return;
    for (size_t i = lineFirst_; i < chars_.size(); ++i) {
        CChar& c = *chars_[i];
        // Each x is scaled about the origin by limit over span: with span 450 and limit 480, a
        // character 225 in moves to 240.
        const int64_t x = int64_t{x_} + (int64_t{c.GetX()} - x_) * widthLimit_ / span;
        c.Move(ClampCoord(x) - c.GetX(), 0);
    }
}

void CString::CentreLine() {
    // The offset is half the gap between the line's right end and the width limit. With limit 480,
    // first x 100, last x 400 and width 24: (480 + 100 − 24 − 400) / 2 = 78.
    if (!Centres(kind_) || AtLineStart()) return;
    const CChar& first = *chars_[lineFirst_];
    const CChar& last = *chars_.back();
    // The offset is the same however far the line was moved before, so only the difference
    // to an earlier centring (at the end of a pass that stopped mid-line) is applied.
    const int64_t offset =
        (int64_t{widthLimit_} + first.GetX() - font_.width - last.GetX()) / 2;
    // If an earlier pass already moved the line by 78 and the new offset is 60, the characters
    // move by −18.
    const int32_t move = ClampCoord(offset - lineShift_);
    for (size_t i = lineFirst_; i < chars_.size(); ++i) chars_[i]->Move(move, 0);
    cursorX_ = ClampCoord(int64_t{cursorX_} + move);
    lineShift_ = ClampCoord(offset);
}

void CString::Ruby(size_t baseBegin, size_t baseEnd, size_t rubyBegin, size_t rubyEnd) {
    const FontSlot slot = services_.config.Slot(kRubySlot);
    const Font ruby{slot.width, slot.height, slot.pitchX, slot.pitchY};
    auto measure = [&](size_t from, size_t to, const Font& font) {
        int64_t width = 0;
        bool any = false;
        for (size_t i = from; i < to;) {
            const int length = CharLength(text_, i);
            if (length == 0) break;
            width += Advance(length, font);
            any = true;
            i += static_cast<size_t>(length);
        }
        // A group's width is the sum of its advances less one trailing pitch. Two double-byte
        // characters with width 24 and pitch 2 measure 26 + 26 − 2 = 50.
        return any ? width - font.pitchX : 0;
    };
    const int64_t baseWidth = measure(baseBegin, baseEnd, font_);
    const int64_t rubyWidth = measure(rubyBegin, rubyEnd, ruby);
    const int64_t wide = std::max(baseWidth, rubyWidth);
    // A group that would pass the limit moves whole to the next line, with the current line
    // justified first.
    if (widthLimit_ > 0 && int64_t{cursorX_} - x_ + wide > widthLimit_) {
        Justify();
        NewLine();
    }
    // The base: ordinary characters that neither move the cursor nor wrap.
    const int32_t before = delay_;
    // Base and reading are each centred over the wider of the two.
    int64_t x = cursorX_ + (wide - baseWidth) / 2;
    for (size_t i = baseBegin; i < baseEnd;) {
        const int length = CharLength(text_, i);
        if (length == 0) break;
        x += PlaceCharacter(i, length, false, ClampCoord(x), cursorY_);
        i += static_cast<size_t>(length);
    }
    const int32_t after = delay_;
    // The reading types along with its base: each of its characters waits in proportion to
    // where it stands in the reading.
    const int64_t rubyBytes = static_cast<int64_t>(rubyEnd - rubyBegin);
    x = cursorX_ + (wide - rubyWidth) / 2;
    // The readings sit one ruby-font height above the base line.
    const int32_t rubyY = ClampCoord(int64_t{cursorY_} - ruby.height);
    for (size_t i = rubyBegin; i < rubyEnd;) {
        const int length = CharLength(text_, i);
        if (length == 0) break;
        CharLayout layout;
        layout.code[0] = static_cast<uint8_t>(text_[i]);
        layout.code[1] = length == 2 ? static_cast<uint8_t>(text_[i + 1]) : 0;
        layout.length = length;
        layout.ruby = true;
        layout.x = ClampCoord(x);
        layout.y = rubyY;
        layout.width = ruby.width;
        layout.height = ruby.height;
        layout.colour = colour_;
        // The i-th byte of the reading waits before + i·(after − before)/bytes. With before 0,
        // after 20 and 4 bytes, two double-byte characters get 0 and 10. An empty reading places
        // nothing and never divides.
        layout.counter = ClampCoord(before + static_cast<int64_t>(i - rubyBegin) * (int64_t{after} - before) / rubyBytes);
        layout.fadeFrames = fadeFrames_;
        layout.line = line_;
        CChar* previous = chars_.empty() ? nullptr : chars_.back().get();
        chars_.push_back(std::make_unique<CChar>(Manager(), *this, previous, layout));
        x += Advance(length, ruby);
        i += static_cast<size_t>(length);
    }
    // The cursor moves by the wider width, because placing the base left the cursor untouched.
    cursorX_ = ClampCoord(cursorX_ + wide);
    maxLineY_ = std::max(maxLineY_, cursorY_);
    // The room test of an ordinary character, so the next one does not start past the limit.
    if (widthLimit_ > 0 && int64_t{cursorX_} - x_ + font_.width > widthLimit_) {
        NewLine();
        justWrapped_ = true;
    }
}

void CString::MakeSurface() {
    int64_t width = widthLimit_;
    if (width <= 0) {
        // Never wrapped: as wide as the widest line.
        width = 0;
        for (const auto& c : chars_) {
            // A single-byte character counts half its cell width, as in Advance.
            const int32_t cell = c->Length() == 2 ? c->CellWidth() : c->CellWidth() / 2;
            width = std::max<int64_t>(width, int64_t{c->GetX()} + cell - x_);
        }
    }
    // Adds 16 pixels of margin to each side's length, then holds each side within 1..4096.
    width = std::clamp<int64_t>(width + 16, 1, kMostSurfaceSide);
    const int64_t height =
        std::clamp<int64_t>(int64_t{cursorY_} - y_ + font_.height + 16, 1, kMostSurfaceSide);
    SurfacePtr next = CreateWorkSurface(services_.surfaces, surface_flags::kWork,
                                        static_cast<int>(width), static_cast<int>(height));
    // When creation fails, the old surface stays as it was.
    if (!next) return;
    // Glyphs already rasterised survive in the larger surface.
    if (surface_) surface_->BltWhole(*next, 0, 0, mode::kCopy, 0);
    surface_ = std::move(next);
}

}  // namespace kovra
