#pragma once
// The backlog viewer: every backlog entry as a row, the newest at the bottom of the screen and
// older ones stacked upward above it, scrolled by lines, pages or the focus. The player moves
// the focus with the directions or the pointer and replays a row's voice with a click. Focus
// moved by the keys scrolls its row to the screen's centre; the pointer only moves the
// highlight.
//
// The scroll position is kept here in pixels: the content is everything from the oldest row's
// top to the screen's bottom, a page is the screen's height, and the position runs from 0 (the
// oldest row at the top) to content − page (the newest at the bottom; 0 when everything fits).
// A scroll bar shows it through ScrollPosition, PageLength and ContentLength.
//
// The voice playing when the viewer opened is held; closing fades out only a voice started
// since (one replayed from a row). If the held voice ends meanwhile its holder empties.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "input/InputState.h"
#include "text/BacklogQueue.h"
#include "text/CBackLog.h"
#include "text/CString.h"
#include "text/WindowServices.h"

namespace kovra {

class CBackLogManager final : public CObject {
public:
    static constexpr int32_t kLine = 80;
    static constexpr int32_t kPage = 480;
    /// Rows the Page keys and Left/Right move the focus by.
    static constexpr int32_t kFocusStep = 4;
    /// Frames the viewer lasts once closing.
    static constexpr int32_t kCloseFrames = 16;
    /// Frames a replayed voice fades out over when the viewer closes.
    static constexpr int32_t kVoiceFadeFrames = 12;

    /// Makes a row of every entry (the newest at the bottom) scrolled to the newest, and
    /// focuses the newest unless the pointer is shown. `input` must outlive the viewer.
    CBackLogManager(CObjectManager& manager, const WindowServices& services,
                    const TextServices& textServices, const BacklogQueue& queue,
                    const InputState& input);

    /// State 3 until the newest row has opened; state 2 takes input unless a modal object is
    /// open; state 6 counts down and releases the viewer.
    void Update() override;
    /// Fades a voice replayed here, closes every row and releases the viewer 16 frames later.
    void Close() override;

    /// Focuses row `index` (0 the newest; out of range does nothing) and scrolls it to the
    /// screen's centre as far as the content allows.
    void FocusRow(int32_t index);
    /// Moves the scroll position by `delta` pixels (negative towards the oldest), within its
    /// range, and the rows the other way; false when it does not move.
    bool ScrollBy(int32_t delta);
    bool LineUp() { return ScrollBy(-kLine); }
    bool LineDown() { return ScrollBy(kLine); }
    bool PageUp() { return ScrollBy(-kPage); }
    bool PageDown() { return ScrollBy(kPage); }
    /// The Page keys: the focus moves four rows towards the oldest or the newest, clamped.
    void MoveFocusOlder() { FocusRow(std::min(focusIndex_ + kFocusStep, LastIndex())); }
    void MoveFocusNewer() { FocusRow(std::max(focusIndex_ - kFocusStep, 0)); }

    int32_t State() const { return state_; }
    size_t RowCount() const { return rows_.size(); }
    /// Row `index` (0 the newest), null when out of range or gone.
    CBackLog* Row(size_t index) const;
    /// The focused row's index, or −1 while nothing is focused.
    int32_t Focused() const { return focused_ ? focusIndex_ : -1; }
    int32_t OldestTop() const { return oldestTop_; }
    int32_t ScrollPosition() const { return position_; }
    int32_t PageLength() const { return page_; }
    int32_t ContentLength() const { return content_; }
    /// The voice that played when the viewer opened; null when none did or it has ended.
    CObject* VoiceAtOpening() const { return openingVoice_.Get(); }

private:
    int32_t LastIndex() const { return static_cast<int32_t>(rows_.size()) - 1; }
    int32_t MaxPosition() const { return std::max(content_ - page_, 0); }
    /// Highlights row `index` instead of the focused one, without scrolling or sound.
    void SetFocus(int32_t index);
    void ClearFocus();
    void TakeInput();
    void ReplayFocused();
    /// The row under the pointer, or −1.
    int32_t RowAt(int x, int y) const;

    WindowServices services_;
    TextServices textServices_;
    const InputState& input_;
    std::vector<ObjectHolder> rows_;
    ObjectHolder openingVoice_;
    int32_t oldestTop_ = 0;
    int32_t content_ = 0, page_ = 0, position_ = 0;
    int32_t focusIndex_ = 0;
    bool focused_ = false;
    int32_t closeCounter_ = 0;
};

}  // namespace kovra
