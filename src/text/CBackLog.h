#pragma once
// One row of the backlog viewer: an entry's text (a backlog-kind text object, its child) in a
// frame built from three sprite-set pieces (top, middle repeated, bottom), with the speaker's
// face in the face frame and an animated voice mark when the text carries a voice. The row is
// as wide as the screen minus the scroll bar and as high as its text (or its face) needs; it
// is placed by its bottom edge.
//
// The face picture is loaded when the row is first drawn on screen and dropped as soon as it
// is drawn off screen, so a long backlog holds only the faces in view. A face that does not
// load is tried again only after the row has left the screen and come back.
//
// The voice mark is a motion of the system sprite set (the definition names its number); it
// loops while the row exists.

#include <cstdint>

#include "text/BacklogQueue.h"
#include "text/CString.h"
#include "text/WindowServices.h"

namespace kovra {

class CBackLog final : public CObject {
public:
    /// Builds the row whose bottom edge is at `bottom` and opens it (state 3).
    CBackLog(CObjectManager& manager, const WindowServices& services,
             const TextServices& textServices, int32_t bottom, const BacklogEntry& entry);

    /// Opening (3 → 2) and closing (6 → released) along the opening tween; the highlight
    /// tween runs up while highlighted and not closing, down otherwise; the voice mark turns.
    void Update() override;
    /// Nothing, and no face picture kept, while the row is wholly above or below the screen.
    void Draw(CSurface& target, int x, int y) override;
    /// Closes the text and runs the opening tween back; released at its start.
    void Close() override;
    void Highlight() override { highlighted_ = true; }
    void Unhighlight() override { highlighted_ = false; }
    /// Inside the row's rectangle.
    bool HitTest(int px, int py) override;
    /// Moves the row and its text together.
    void SetPosition(int x, int y) override;

    int32_t State() const { return state_; }
    int32_t Speaker() const { return speaker_; }
    /// The face-list row shown, −1 for none.
    int32_t Face() const { return face_; }
    bool HasVoice() const { return hasVoice_; }
    bool Highlighted() const { return highlighted_; }
    const Tween& OpeningTween() const { return fadeTween_; }
    const Tween& HighlightTween() const { return highlight_; }
    bool HoldsFacePicture() const { return facePicture_ != nullptr; }
    /// Null once the text has gone.
    CString* Text() const { return static_cast<CString*>(text_.Get()); }

private:
    int32_t Item(int item) const { return services_.definition.Int(item); }
    bool OnScreen() const;
    /// The face picture, loaded the first time it is needed while on screen.
    void LoadFace();
    /// The top, middle and bottom pieces from sprite pattern item `first` onwards.
    void DrawFrame(CSurface& target, int x, int y, int first, int32_t opacity);
    void DrawFace(CSurface& target, int x, int y, int32_t opacity);
    void DrawVoiceMark(CSurface& target, int x, int y, int32_t opacity);
    /// A sprite pattern's size; 0 × 0 for one the set lacks.
    int32_t PatternHeight(int32_t pattern) const;
    int32_t PatternWidth(int32_t pattern) const;
    /// y of something `height` high: at `offset` below the top, or centred when negative.
    int32_t PlaceInRow(int32_t offset, int32_t height) const;

    WindowServices services_;
    ObjectHolder text_;
    int32_t speaker_;
    int32_t face_;
    bool hasVoice_ = false;
    bool highlighted_ = false;
    Tween highlight_;
    SurfacePtr facePicture_;
    bool faceTried_ = false;  // the load was tried during this stay on screen
    int voiceTime_ = 0;
    int voicePattern_ = -1;
};

}  // namespace kovra
