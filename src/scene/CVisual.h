#pragma once
// A background or event picture: one row of the picture list (main picture, optional overlay
// at a place inside it, a tint for the characters shown over it, offsets and parallax),
// composed once with a colour effect into a picture of its own; or, for a negative number, a
// capture of the scene as it stood. It draws at the origin it is given, zoomed about a screen
// point by its scale channel, with its own directional blur.

#include <cstdint>
#include <optional>
#include <string_view>

#include "scene/CActionObject.h"
#include "scene/ColourEffect.h"

namespace kovra {

struct SceneStage;
struct Table;
struct TableRow;

struct VisualServices {
    ActionObjectServices objects;
    const Table& pictures;  // the picture list
};

/// The columns of a picture-list row.
struct PictureRow {
    int32_t tintRed = 255, tintGreen = 255, tintBlue = 255;
    int32_t offsetX = 0, offsetY = 0;
    int32_t parallaxX = 100, parallaxY = 100;  // numerators over 100
    std::string_view picture;
    std::string_view overlay;  // may be empty
    int32_t overlayX = 0, overlayY = 0;

    static PictureRow From(const TableRow& row);
};

class CVisual final : public CActionObject {
public:
    /// Row `number` of the picture list with the effect; a row the list does not have, or a
    /// main picture that cannot be loaded, releases the visual. A negative number captures
    /// the scene (without overlays and effects, at the camera's place) and clears the blank
    /// screen. Priority 1, under every script object.
    CVisual(CObjectManager& manager, const VisualServices& services, int32_t number,
            const ColourEffect& effect);

    /// Draws another picture into the composed one at (x, y), mirrored and flipped with the
    /// effect: opaque for the main picture, through its alpha for an overlay. A main picture
    /// that cannot be loaded releases the visual; a missing overlay is only logged. False when
    /// the picture was not drawn.
    bool AddVisualLayer(std::string_view name, int x, int y, bool overlay);

    /// The composed picture (or, in thumbnail mode, the row's small picture) at the origin,
    /// zoomed by the scale channel about the pivot as the camera sees it, with blur copies.
    /// Its position channel is not added: backgrounds move with the camera and the offsets.
    void Draw(CSurface& target, int x, int y) override;

    const ColourEffect& Effect() const { return effect_; }
    /// The colour characters shown over this background are tinted with: the row's tint when
    /// one of its channels is 254 or less; none for captures and untinted rows.
    std::optional<uint32_t> CharacterTint() const;

    /// Set once a transition or a colour effect has shown this background; until then the
    /// screen counts as hidden.
    bool Revealed() const { return revealed_; }
    void SetRevealed(bool revealed) { revealed_ = revealed; }
    /// While set, the visual draws the row's thumbnail picture ("T_" and the picture's name
    /// with the extension "bmp") stretched over its own size: save thumbnails use it.
    void SetThumbnailMode(bool on) { thumbnailMode_ = on; }

private:
    const TableRow* Row() const;
    /// The thumbnail picture stretched into a surface of the visual's size; blank when the
    /// picture is missing.
    SurfacePtr Thumbnail() const;

    ActionObjectServices services_;
    const Table& pictures_;
    ColourEffect effect_;
    bool thumbnailMode_ = false;
    bool revealed_ = false;
};

/// The stage's background, unless there is none or it has been released.
CVisual* CurrentBackground(const SceneStage& stage);

}  // namespace kovra
