#pragma once
// A text object: a Shift-JIS string with embedded "@" codes, laid out into one character
// object per visible character, typed out character by character and drawn from one shared
// surface of glyphs. The codes change size, colour and speed, add ruby, pauses, voices and
// face changes, and set the script's wait state. Story text, names, choices, the backlog,
// notices and menu labels are all text objects of different kinds (TextKind.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CObject.h"
#include "text/CChar.h"
#include "text/GlyphCache.h"
#include "text/TextConfig.h"
#include "text/TextHost.h"
#include "text/TextKind.h"

namespace kovra {

struct TextServices {
    CSurfaceManager& surfaces;
    GlyphCache& glyphs;
    const CPack& pack;  // private glyph files
    const TextConfig& config;
    TextHost& host;
};

/// The fading states of every UI object, typing and revealing of its own.
namespace text_state {
constexpr int32_t kTyping = visibility::kInitial;
constexpr int32_t kShown = visibility::kOpen;
constexpr int32_t kFadingIn = visibility::kOpening;
constexpr int32_t kClosing = visibility::kClosing;  // ends in Release
constexpr int32_t kHidden = visibility::kHidden;
constexpr int32_t kHiding = visibility::kHiding;
constexpr int32_t kRevealing = 12;
}  // namespace text_state

class CString final : public CObject {
public:
    /// Lays the text out at once; the creator then hands the object to the manager. A width
    /// limit of 0 or less never wraps.
    CString(CObjectManager& manager, const TextServices& services, int32_t kind, std::string text,
            int32_t x, int32_t y, int32_t widthLimit, uint32_t colour, int32_t speaker);
    ~CString() override;

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    /// Shows everything, then fades out and releases itself (at once while skipping story
    /// text or when hidden).
    void Close() override;
    void Open() override;
    void Hide() override;
    /// Clears the text surface and rasterises every glyph again.
    void Refresh() override;
    /// Moves the origin, every character, the cursor and the lowest line together.
    void SetPosition(int x, int y) override;

    /// Renders every glyph now and ends all typing and fading of the characters.
    void ShowAll();
    /// The player's click: finishes the typing; else ends the pause and lays out the rest of
    /// the text. True when the whole text has been shown.
    bool Advance();
    /// Appends to the source text and lays out the addition, typing it after what is shown.
    void Append(std::string_view text);
    /// The colour of every character; glyphs take it at their next rasterisation.
    void SetColour(uint32_t colour);
    /// Rasterises every glyph and composites each onto `target` at its place, alpha blended.
    void StampOnto(CSurface& target);
    /// The y of the first character of line `line` plus its height; the cursor's y plus the
    /// font height when that line has no character.
    int32_t BottomOfLine(int32_t line) const;
    /// The line of the first character not rasterised yet, else of the last character.
    int32_t LowestUnrenderedLine() const;
    /// Starts this text's voice again; false when it has none.
    bool ReplayVoice();
    /// The script's timed pause on the voice: the script waits (state 64) until the voice has
    /// played to `centiseconds`; Advance restores the wait state it had before.
    void PauseUntilVoiceAt(int32_t centiseconds);
    /// The voice this text started is the one playing now.
    bool StartedPlayingVoice() const;

    int32_t Kind() const { return kind_; }
    uint32_t Colour() const { return colour_; }
    const std::string& Source() const { return text_; }
    size_t ParsePosition() const { return position_; }
    /// The visible characters without codes, private glyphs as "@g" and their code.
    const std::string& PlainText() const { return plain_; }
    const std::string& VoiceName() const { return voice_; }
    int32_t VoiceVolume() const { return voiceVolume_; }
    bool VoiceStarted() const { return voiceStarted_; }
    int32_t CursorX() const { return cursorX_; }
    int32_t CursorY() const { return cursorY_; }
    int32_t MaxLineY() const { return maxLineY_; }
    int32_t LineIndex() const { return line_; }
    int32_t Speed() const { return speed_; }
    int32_t CharFadeFrames() const { return fadeFrames_; }
    int32_t State() const { return state_; }
    int32_t TimedWait() const { return timedWait_; }
    const std::vector<std::unique_ptr<CChar>>& Characters() const { return chars_; }

    // ---- for the characters ----
    const TextServices& Services() const { return services_; }
    CSurface* TextSurface() const { return surface_.get(); }

private:
    struct Font {
        int32_t width = 0, height = 0, pitchX = 0, pitchY = 0;
    };

    // The layout pass and its parts (CStringLayout.cpp).
    void LayoutPass();
    /// Handles the code at the parse position; returns false when it ends the pass. Moves the
    /// parse position past the code.
    bool HandleCode();
    /// Adds the character starting at `at` (one or two bytes): its place, plain text, delay
    /// and the line breaking; false when there is no whole character there.
    bool AddCharacter(size_t at, bool gaiji);
    /// Creates a character at (x, y) and appends it, with the quote tracking, plain text and
    /// delay of an ordinary character. Returns its advance in pixels.
    int32_t PlaceCharacter(size_t at, int length, bool gaiji, int32_t x, int32_t y);
    void Ruby(size_t baseBegin, size_t baseEnd, size_t rubyBegin, size_t rubyEnd);
    void Wrap(size_t charBegin, size_t charEnd);
    bool BreakForbiddenAhead(size_t charEnd, int32_t count) const;
    void NewLine();
    void Justify();
    void CentreLine();
    void MakeSurface();
    int32_t Advance(int length, const Font& font) const;
    bool AtLineStart() const { return lineFirst_ >= chars_.size(); }
    /// A digit code's value from `digits` ASCII digits after the code letter, or −1.
    int32_t Digits(int count) const;
    /// A name code's name: ASCII letters, digits and '_' after the code letter.
    std::string_view Name() const;

    int32_t Opacity(int32_t scale) const;
    /// Kind 16 keeps its surface only while on screen.
    void KeepSurfaceWhileVisible();

    TextServices services_;
    int32_t kind_;
    TextKindRow row_;
    std::string text_;
    size_t position_ = 0;
    std::string plain_;
    int32_t plainLimit_;
    std::string voice_;
    int32_t voiceVolume_;
    uint32_t colour_;
    int32_t speaker_;
    Font font_;
    int32_t widthLimit_;
    int32_t cursorX_, cursorY_, maxLineY_;
    int32_t line_ = 0;
    size_t lineFirst_ = 0;    // index of the current line's first character
    int32_t lineShift_ = 0;   // how far the current line was moved by centring already
    int32_t speed_;
    int32_t fadeFrames_;
    bool centring_;
    bool instant_ = false;       // read text shown at once: the typing codes are ignored
    bool voiceStarted_ = false;
    ObjectHolder startedVoice_;  // the voice object this text started
    int32_t timedWait_ = 0;      // centiseconds
    uint32_t savedScriptState_ = 0;
    int32_t quoteIndent_ = 0;
    int32_t laidOut_ = 0;
    bool justWrapped_ = false;
    int32_t delay_ = 0;
    int32_t counter_ = 0;        // the whole text's fade
    std::vector<std::unique_ptr<CChar>> chars_;
    SurfacePtr surface_;
};

}  // namespace kovra
