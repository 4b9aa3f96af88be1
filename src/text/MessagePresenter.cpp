/*
 * Creates, replaces and closes the scene objects of a message through holders registered with the
 * object manager. ShowMessage is the main path: it clears the previous text, keeps or replaces the
 * face, and places the new text in the window, at the script's window-less place or centred. The
 * close calls drop holders in nested sets: ClearMessage keeps the plate, CloseMessage drops it,
 * and CloseWindow also drops the window. UpdateLines adds ruled lines one per call, using
 * linesCreated_, which CloseText resets.
 */
#include "text/MessagePresenter.h"

#include "platform/Log.h"
#include "text/CFace.h"
#include "text/CMessageBox.h"
#include "text/CMessageLine.h"
#include "text/CMessageWindow.h"
#include "text/CNameWindow.h"
#include "text/SpeakerColour.h"

namespace kovra {

namespace {

// Text without a window and without a width set by the script: laid out here, then centred
// on y 280.
constexpr int32_t kWindowlessX = 20, kWindowlessY = 200, kWindowlessWidth = 760;
constexpr int32_t kWindowlessCentreY = 280;
constexpr int32_t kNameSlot = 8;

}  // namespace

MessagePresenter::MessagePresenter(CObjectManager& objects, const WindowServices& windows,
                                   const TextServices& text)
    : objects_(objects), windows_(windows), text_(text) {}

CMessageWindow* MessagePresenter::Window() const { return static_cast<CMessageWindow*>(window_.Get()); }
CString* MessagePresenter::Text() const { return static_cast<CString*>(message_.Get()); }
CString* MessagePresenter::NameText() const { return static_cast<CString*>(name_.Get()); }

void MessagePresenter::Close(ObjectHolder& holder) {
    // Empties the holder even when it held nothing, so callers may close twice.
    if (holder) holder->Close();
    holder.Reset();
}

void MessagePresenter::OpenWindow(int32_t style) {
    if (window_) return;
    window_ = objects_.AddObject(std::make_unique<CMessageWindow>(objects_, windows_, style));
}

void MessagePresenter::CloseText() {
    Close(message_);
    for (ObjectHolder& line : lines_) Close(line);
    linesCreated_ = 0;
}

void MessagePresenter::ShowName(std::string_view name, uint32_t colour, int32_t speaker) {
    if (!plate_) plate_ = objects_.AddObject(std::make_unique<CNameWindow>(objects_, windows_));
    // The same name keeps its object; a different one is closed and rebuilt below, while the plate
    // is reused.
    if (NameText() && NameText()->Source() != name) Close(name_);
    if (name_) return;
    // Centred on the plate's centre point: half-width cells are half the slot's width.
    const SystemDefinition& definition = windows_.definition;
    const FontSlot slot = text_.config.Slot(kNameSlot);
    // name.size() counts bytes, and each byte is a half cell of slot.width ÷ 2. Example: width 24
    // and a 6-byte name give 72 pixels, so x moves left by 36.
    const int64_t x = int64_t{definition.Int(sysitem::kNamePlateX)} + definition.Int(sysitem::kNameCentreX) -
                      int64_t{slot.width} * static_cast<int64_t>(name.size()) / 4;
    const int64_t y = int64_t{definition.Int(sysitem::kNamePlateY)} + definition.Int(sysitem::kNameCentreY) -
                      slot.height / 2;
    name_ = objects_.AddObject(std::make_unique<CString>(
        objects_, text_, text_kind::kName, std::string(name), ClampCoord(x), ClampCoord(y),
        definition.Int(sysitem::kMessageTextWidth), colour, speaker));
}

void MessagePresenter::ShowMessage(std::string_view name, std::string text, int32_t speaker,
                                   int32_t face) {
    CloseText();
    // A face with the same number is kept; any other face is closed so that a new one can be
    // created below.
    if (face_ && face_->GetNumber() != face) Close(face_);
    const uint32_t colour = SpeakerColour(text_.config, windows_.definition, speaker);
    const SystemDefinition& definition = windows_.definition;
    if (CMessageWindow* window = Window()) {
        message_ = objects_.AddObject(std::make_unique<CString>(
            objects_, text_, text_kind::kStory, std::move(text),
            ClampCoord(int64_t{window->GetX()} + definition.Int(sysitem::kMessageTextX)),
            ClampCoord(int64_t{window->GetY()} + definition.Int(sysitem::kMessageTextY)),
            definition.Int(sysitem::kMessageTextWidth), colour, speaker));
        // Only window number 0 carries a name plate; another window, or an empty name, removes
        // both the plate and the name.
        if (name.empty() || window->GetNumber() != 0) {
            Close(plate_);
            Close(name_);
        } else {
            ShowName(name, colour, speaker);
        }
        // A face is created only when none was kept, and followFace runs first, and only for faces
        // in the list.
        if (face >= 0 && !face_) {
            if (FaceGroup(face) && followFace) followFace(face);
            CreateFace(face);
        }
        return;
    }
    // A non-negative width set by SetWindowlessGeometry places the text exactly as given.
    if (windowlessWidth_ >= 0) {
        message_ = objects_.AddObject(std::make_unique<CString>(objects_, text_, text_kind::kStory,
                                                                std::move(text), windowlessX_, windowlessY_,
                                                                windowlessWidth_, colour, speaker));
        return;
    }
    // The text is first laid out at y 200 so that its surface height is known, then moved to
    // centre on y 280. Example: height 80 gives y 240.
    CString* shown = objects_.AddObject(std::make_unique<CString>(
        objects_, text_, text_kind::kStory, std::move(text), kWindowlessX, kWindowlessY,
        kWindowlessWidth, colour, speaker));
    message_ = shown;
    // Without a surface the height counts as 0, and the top lands on y 280.
    const int height = shown->TextSurface() ? shown->TextSurface()->GetHeight() : 0;
    shown->SetPosition(kWindowlessX, kWindowlessCentreY - height / 2);
}

void MessagePresenter::CreateFace(int32_t face) {
    if (!FaceGroup(face)) {
        log::Warning("message: face %d is not in the face list", face);
        return;
    }
    face_ = objects_.AddObject(std::make_unique<CFace>(objects_, windows_, face));
}

void MessagePresenter::FollowCharacter(int32_t picture) {
    if (!face_ || face_->GetNumber() == picture) return;
    const std::optional<int32_t> group = FaceGroup(picture);
    // The face follows only when both pictures are in the face list and belong to the same group.
    if (!group || group != FaceGroup(face_->GetNumber())) return;
    Close(face_);
    CreateFace(picture);
}

void MessagePresenter::ChangeFace(std::string_view name) {
    if (!face_) return;
    const std::optional<int32_t> group = FaceGroup(face_->GetNumber());
    const Table& faces = windows_.faces;
    // With no group the loop does not run. The matching row index serves as the face number for
    // both followFace and CreateFace.
    for (size_t row = 0; group && row < faces.RowCount(); ++row) {
        const FaceRow entry = FaceRow::From(faces.rows[row]);
        if (entry.group != *group || !SameName(entry.name, name)) continue;
        const auto found = static_cast<int32_t>(row);
        Close(face_);
        if (followFace) followFace(found);
        CreateFace(found);
        return;
    }
}

void MessagePresenter::HideAll() {
    for (ObjectHolder* holder : {&window_, &plate_, &message_, &name_, &face_}) {
        if (*holder) (*holder)->Hide();
    }
    for (ObjectHolder& line : lines_) {
        if (line) line->Hide();
    }
}

void MessagePresenter::ShowWindows() {
    if (window_) window_->Open();
    if (plate_) plate_->Open();
}

void MessagePresenter::ShowMessageParts() {
    for (ObjectHolder* holder : {&message_, &name_, &face_}) {
        if (*holder) (*holder)->Open();
    }
    for (ObjectHolder& line : lines_) {
        if (line) line->Open();
    }
}

bool MessagePresenter::AppendText(std::string_view text) {
    CString* shown = Text();
    if (!shown) return false;
    shown->Append(text);
    return true;
}

void MessagePresenter::CloseMessage() {
    CloseText();
    Close(plate_);
    Close(name_);
    Close(face_);
}

void MessagePresenter::ClearMessage() {
    CloseText();
    // Unlike CloseMessage, the plate stays.
    Close(name_);
    Close(face_);
}

void MessagePresenter::CloseWindow() {
    CloseMessage();
    Close(window_);
}

void MessagePresenter::SetWindowlessGeometry(int32_t x, int32_t y, int32_t width) {
    windowlessX_ = x;
    windowlessY_ = y;
    windowlessWidth_ = width;
}

void MessagePresenter::UpdateLines() {
    CString* shown = Text();
    CMessageWindow* window = Window();
    if (!shown || !window || window->State() != visibility::kOpen) return;
    // At most one line is added per call. Line n is added only once the text's lowest unrendered
    // line has reached n, and none are added beyond kMostLines.
    if (linesCreated_ >= kMostLines || linesCreated_ > shown->LowestUnrenderedLine()) return;
    // Placed 2 pixels below the bottom of text line n.
    const int64_t y = int64_t{shown->BottomOfLine(linesCreated_)} + 2;
    lines_[static_cast<size_t>(linesCreated_)] =
        objects_.AddObject(std::make_unique<CMessageLine>(objects_, windows_, ClampCoord(y)));
    ++linesCreated_;
}

void MessagePresenter::ShowMessageBox(std::string text) {
    // Any previous box is closed first, so at most one box is shown at a time.
    Close(box_);
    box_ = objects_.AddObject(std::make_unique<CMessageBox>(objects_, windows_, text_, std::move(text)));
}

}  // namespace kovra
