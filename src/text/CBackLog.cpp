/*
 * Builds one backlog row from an entry. It creates the row's text as a child object, sizes the row
 * from the text's height (or the face frame's, when a face shows) and places it by its bottom
 * edge. Update steps the opening and highlight tweens and the voice mark's motion, and Close runs
 * the opening tween back until Release. Draw loads the face picture while the row is on screen and
 * drops it off screen. It then draws the three-piece frame, the highlight frame over it, the face
 * and the voice mark.
 */
#include "text/CBackLog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/SystemItems.h"
#include "gfx/DrawMode.h"
#include "gfx/Rect.h"
#include "platform/Log.h"
#include "scene/CAnime.h"
#include "scene/CObjectManager.h"
#include "scene/CStand.h"
#include "text/SpeakerColour.h"

namespace kovra {

namespace {
// Room around the text, and around a face, inside the frame.
constexpr int32_t kTextMargin = 22;
constexpr int32_t kFaceMargin = 24;
}  // namespace

CBackLog::CBackLog(CObjectManager& manager, const WindowServices& services,
                   const TextServices& textServices, int32_t bottom, const BacklogEntry& entry)
    : CObject(manager), services_(services), speaker_(entry.speaker), face_(entry.face) {
    layerKind_ = layer_kind::kSystem;
    priority_ = draw_priority::kBacklogRow;
    x_ = 0;
    // The scroll bar takes the bar size at the right.
    width_ = ClampCoord(
        std::max<int64_t>(int64_t{manager.ScreenWidth()} - Item(sysitem::kBottomBand), 0));

    const uint32_t colour = SpeakerColour(textServices.config, services.definition, speaker_);
    CString* text = manager.AddChildObject(
        *this, std::make_unique<CString>(manager, textServices, text_kind::kBacklog, entry.text,
                                         ClampCoord(int64_t{x_} + Item(sysitem::kBacklogTextX)),
                                         bottom, Item(sysitem::kMessageTextWidth), colour, 0));
    // The child is held so that Close can close it and SetPosition can move it later.
    text_ = text;

    // A negative face x in the definition turns faces off for every row.
    if (Item(sysitem::kBacklogFaceX) < 0) face_ = -1;
    // An out-of-range face is dropped here, so LoadFace can index the face list without checking
    // it.
    if (face_ >= 0 && static_cast<size_t>(face_) >= services.faces.RowCount()) {
        log::Warning("backlog: face %d is not in the face list", face_);
        face_ = -1;
    }
    // A face row without a picture shows no face beside messages, nor here.
    if (face_ >= 0 && FaceRow::From(services.faces.rows[static_cast<size_t>(face_)]).picture.empty()) face_ = -1;

    // The text's height runs from its origin to the bottom of its last line.
    const int32_t textHeight = text->BottomOfLine(text->LineIndex()) - text->GetY();
    // A text 60 high gives a row of 82; with a face frame 100 high, the row becomes 124.
    int64_t height = int64_t{textHeight} + kTextMargin;
    if (face_ >= 0) {
        height = std::max<int64_t>(
            height, int64_t{PatternHeight(Item(sysitem::kFaceFramePicture))} + kFaceMargin);
    }
    height_ = ClampCoord(height);
    y_ = ClampCoord(int64_t{bottom} - height_);
    // The text is then centred vertically: in a row of 124, a text 60 high sits 32 below the row's
    // top.
    text->SetPosition(text->GetX(), ClampCoord(int64_t{y_} + (int64_t{height_} - textHeight) / 2));

    hasVoice_ = !text->VoiceName().empty();
    // Read here so that voicePattern_ holds a pattern before the first Update, which advances the
    // motion with 1 instead of 0.
    if (services_.sprites) {
        voicePattern_ =
            services_.sprites->AdvanceMotion(Item(sysitem::kBacklogVoiceMark), voiceTime_, 0, true);
    }

    // Both tweens last half the fade setting, at least one frame: a setting of 30 gives 15 frames
    // from 0 to 256.
    const int frames = std::max(services.settings.fadeFrames / 2, 1);
    fadeTween_.SetLinear(frames, 0, 256);
    highlight_.SetLinear(frames, 0, 256);
    state_ = visibility::kOpening;
}

void CBackLog::Update() {
    if (state_ == visibility::kOpening) {
        fadeTween_.Advance();
        if (fadeTween_.Finished()) state_ = visibility::kOpen;
    } else if (state_ == visibility::kClosing) {
        fadeTween_.StepBack();
        // The row is released once the tween has run back to step 0.
        if (fadeTween_.step <= 0) Release();
    }
    // Closing always fades the highlight out, even on a highlighted row.
    if (highlighted_ && state_ != visibility::kClosing) {
        highlight_.Advance();
    } else {
        highlight_.StepBack();
    }
    // Rows without a voice leave the mark's motion where it stands.
    if (hasVoice_ && services_.sprites) {
        voicePattern_ =
            services_.sprites->AdvanceMotion(Item(sysitem::kBacklogVoiceMark), voiceTime_, 1, true);
    }
}

void CBackLog::Close() {
    if (state_ == visibility::kClosing) return;
    state_ = visibility::kClosing;
    if (text_) text_->Close();
    // The holder is emptied, so Text() gives null from now on.
    text_.Reset();
}

bool CBackLog::HitTest(int px, int py) {
    // A half-open rectangle, summed in 64 bits so that x_ + width_ cannot overflow.
    return px >= x_ && int64_t{px} < int64_t{x_} + width_ && py >= y_ &&
           int64_t{py} < int64_t{y_} + height_;
}

void CBackLog::SetPosition(int x, int y) {
    // The deltas are 64-bit and clamped on use, so the text keeps its offset inside the row.
    const int64_t dx = int64_t{x} - x_, dy = int64_t{y} - y_;
    x_ = x;
    y_ = y;
    if (CString* text = Text()) {
        text->SetPosition(ClampCoord(text->GetX() + dx), ClampCoord(text->GetY() + dy));
    }
}

bool CBackLog::OnScreen() const {
    // Off screen only when the row is wholly above the top or starts at or below the bottom; a
    // partly visible row counts as on screen.
    return int64_t{y_} + height_ > 0 && y_ < Manager().ScreenHeight();
}

int32_t CBackLog::PatternHeight(int32_t pattern) const {
    const AnimePattern* found = services_.sprites ? services_.sprites->Pattern(pattern) : nullptr;
    return found ? found->height : 0;
}

int32_t CBackLog::PatternWidth(int32_t pattern) const {
    const AnimePattern* found = services_.sprites ? services_.sprites->Pattern(pattern) : nullptr;
    return found ? found->width : 0;
}

int32_t CBackLog::PlaceInRow(int32_t offset, int32_t height) const {
    // A row 124 high and a picture 100 high with a negative offset puts the picture 12 below the
    // top.
    if (offset >= 0) return ClampCoord(int64_t{y_} + offset);
    return ClampCoord(int64_t{y_} + (int64_t{height_} - height) / 2);
}

void CBackLog::LoadFace() {
    // faceTried_ keeps a failing load from being retried on every draw.
    if (face_ < 0 || facePicture_ || faceTried_) return;
    faceTried_ = true;
    const FaceRow row = FaceRow::From(services_.faces.rows[static_cast<size_t>(face_)]);
    const std::string name =
        services_.definition.Text(sysitem::kBacklogFacePrefix) + std::string(row.picture);
    facePicture_ = LoadPicture(services_.surfaces, services_.pack, name);
    if (!facePicture_) log::Warning("backlog: face picture %s does not load", name.c_str());
}

void CBackLog::Draw(CSurface& target, int x, int y) {
    if (!OnScreen()) {
        // Clearing faceTried_ here is what lets a failed face retry on the row's next stay on
        // screen.
        facePicture_.reset();
        faceTried_ = false;
        return;
    }
    LoadFace();
    const int32_t opacity = fadeTween_.Value();
    // At opacity 0 nothing draws, although the face has already been loaded above.
    if (opacity <= 0) return;
    DrawFrame(target, x, y, sysitem::kFirstBacklogFrame, opacity);
    if (highlight_.Value() > 0) {
        // The highlight frame's pieces are the three items after the plain frame's, drawn over it
        // at the highlight tween's value.
        DrawFrame(target, x, y, sysitem::kFirstBacklogFrame + 3, highlight_.Value());
    }
    DrawFace(target, x, y, opacity);
    DrawVoiceMark(target, x, y, opacity);
}

void CBackLog::DrawFrame(CSurface& target, int x, int y, int first, int32_t opacity) {
    if (!services_.sprites) return;
    CAnime& sprites = *services_.sprites;
    const int32_t top = Item(first), middle = Item(first + 1), bottom = Item(first + 2);
    const int left = ClampCoord(int64_t{x_} + x);
    const int64_t rowTop = int64_t{y_} + y;
    // The bottom piece sits flush with the row's bottom edge. Middle pieces repeat from under the
    // top piece while they start above the bottom piece, so the last one may lie partly under it.
    const int64_t bottomStart = rowTop + height_ - PatternHeight(bottom);
    sprites.DrawPattern(target, top, left, ClampCoord(rowTop), mode::kBlend, opacity);
    const int32_t step = PatternHeight(middle);
    // A middle piece 0 high would never advance the loop, so no middle piece is drawn.
    if (step > 0) {
        for (int64_t at = rowTop + PatternHeight(top); at < bottomStart; at += step) {
            sprites.DrawPattern(target, middle, left, ClampCoord(at), mode::kBlend, opacity);
        }
    }
    sprites.DrawPattern(target, bottom, left, ClampCoord(bottomStart), mode::kBlend, opacity);
}

void CBackLog::DrawFace(CSurface& target, int x, int y, int32_t opacity) {
    if (!facePicture_) return;
    // The frame and the face are each centred on the face x; vertically each sits at the
    // offset below the row's top, or is centred in the row.
    const int64_t centre = int64_t{x_} + x + Item(sysitem::kBacklogFaceX);
    const int32_t offset = Item(sysitem::kBacklogFaceY);
    const int32_t frame = Item(sysitem::kFaceFramePicture);
    if (services_.sprites) {
        services_.sprites->DrawPattern(
            target, frame, ClampCoord(centre - PatternWidth(frame) / 2),
            ClampCoord(int64_t{PlaceInRow(offset, PatternHeight(frame))} + y), mode::kBlend,
            opacity);
    }
    facePicture_->BltWhole(target, ClampCoord(centre - facePicture_->GetWidth() / 2),
                           ClampCoord(int64_t{PlaceInRow(offset, facePicture_->GetHeight())} + y),
                           mode::kBlend, opacity);
}

void CBackLog::DrawVoiceMark(CSurface& target, int x, int y, int32_t opacity) {
    const int32_t markX = Item(sysitem::kBacklogVoiceX);
    // No mark when the text has no voice, the definition's x is negative, or no pattern has been
    // read.
    if (!hasVoice_ || markX < 0 || voicePattern_ < 0 || !services_.sprites) return;
    services_.sprites->DrawPattern(
        target, voicePattern_, ClampCoord(int64_t{x_} + x + markX),
        ClampCoord(
            int64_t{PlaceInRow(Item(sysitem::kBacklogVoiceY), PatternHeight(voicePattern_))} + y),
        mode::kBlend, opacity);
}

}  // namespace kovra
