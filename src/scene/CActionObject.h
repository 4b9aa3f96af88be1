#pragma once
// The scene object the script moves: a picture, an animation, a line of text in a bitmap
// font, a solid rectangle or a block of raw pixels, whose position, drift, polar motion,
// scale, rotations, shaking, raster waves, directional blur, trails and opacity are channels
// of tweens. Action commands change the channels; a command waits in the object's queue until
// the channel it needs is free, so a sequence of actions runs on its own while the script goes
// on.
//
// Units: positions are pixels × 256 (GetX/GetY shift them back), scales and opacities 1/256,
// angles 65,536 per turn, durations frames. Commands (p1..p9; "curve" is a selector, 0x10000
// easing in, 0x20000 easing out, anything else linear, always from the channel's current
// value):
//   0 Move       duration, curve, x, y           when position is finished; drift, polar reset
//   1 Drift      duration, curve, vx, vy         when drift is finished; position finished
//   2 Polar      duration, curve, speed, heading when polar is finished; position finished
//   3 Scale      duration, curve, sx, sy         when scale is finished
//   4 ScalePulse period, -, x from, x to, y from, y to   at once; period 0 stops it
//   5 Rotate     duration, curve, angle          when rotateZ is finished; spin, swing reset
//   6 Spin       duration, curve, velocity       when spinZ is finished
//   7 Swing      period, -, from, to             at once; continues from the current angle
//   8 RotateXY / 9 SpinXY / 10 SwingXY           the same about the vertical (Y) and
//                                                horizontal (X) axes, Y given first
//  11 Quake      fade duration, -, direction flags, amplitude, period   when quake is finished
//  12 WaveA / 13 WaveB  duration, curve, orientation, amplitude, frequency, speed
//  14 WaveJitter duration, curve, orientation, jitter, chance
//  15 Blur       duration, curve, blur type, opacity, distance, copies
//  16 Trail      duration, curve, interval, priority offset, fade command, draw flags,
//                opacity, scale x, scale y
//  17 Fade       duration, curve, draw flags, alpha
//  18 AlphaPulse period, -, from, to            at once
//  19 WaitIdle, 20..34 wait for channel 1..15, 35 ReleaseWhenIdle

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/CGFontManager.h"
#include "scene/ActionCommand.h"
#include "scene/CObject.h"
#include "scene/QuakeMotion.h"

namespace kovra {

class CPack;

/// Where the constructors get their pictures, animations and bitmap fonts from; everything
/// must outlive the objects made with it. Without a font manager, text objects draw nothing.
struct ActionObjectServices {
    CSurfaceManager& surfaces;
    CAnimeManager& animes;
    const CPack& pack;
    CGFontManager* fonts = nullptr;
};

/// The text of a text object: a bitmap font (archive entry name) and Shift-JIS text. A type
/// of its own, so that a text object is never made by mistake from a picture name.
struct ActionText {
    std::string_view font;
    std::string_view text;
};

/// The channels in the engine calls' numbering (channel n is index n − 1), then the looping
/// pulses and swings, which no command waits for.
enum class ActionChannel : uint8_t {
    Position,    // x, y
    Drift,       // vx, vy
    Polar,       // speed, heading
    Scale,       // sx, sy; 256 at first
    RotateZ,     // angle
    SpinZ,       // velocity
    RotateXY,    // angleY, angleX
    SpinXY,      // velocityY, velocityX
    Quake,       // amplitude
    WaveA,       // amplitude, speed
    WaveB,       // amplitude, speed
    WaveJitter,  // jitter, chance
    Blur,        // opacity, distance, copies
    Trail,       // opacity, scaleX, scaleY
    Fade,        // alpha
    ScalePulse,  // mx, my
    SwingZ,      // angle
    SwingXY,     // angleY, angleX
    AlphaPulse,  // factor
};
constexpr int kWaitableChannelCount = 15;
/// The most blur copies one object draws per frame, so a script value cannot make one frame's
/// work unbounded.
constexpr int64_t kMaxBlurCopies = 64;
constexpr int kActionChannelCount = 19;

namespace action_creation {
constexpr int32_t kOpaque = 1;    // the opaque drawing family
constexpr int32_t kNoCamera = 4;  // parallax numerators 0
constexpr int32_t kNoShake = 8;   // shake mask 0
constexpr int32_t kLayer4 = 0x10;
constexpr int32_t kLayer8 = 0x20;
constexpr int32_t kLayer16 = 0x40;
constexpr int32_t kRandomStart = 0x80;        // an animation starts at a random time of its motion
constexpr int32_t kFollowBackground = 0x100;  // offsets and parallax of the background
}  // namespace action_creation

class CActionObject : public CObject {
public:
    // The constructors set every channel to its initial value, apply the creation flags
    // (action_creation), take priority 0 and the position in pixels. A picture, animation or
    // font that cannot be had leaves the object without a picture: it still updates and
    // answers, and draws nothing.

    /// A picture from the archive set.
    CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                  std::string_view picture, int x, int y, int32_t flags);
    /// An animation running `motion` (from a random time with kRandomStart).
    CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                  std::string_view anime, int motion, int x, int y, int32_t flags);
    /// An animation showing one fixed pattern.
    CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                  std::string_view anime, int motion, int pattern, int x, int y, int32_t flags);
    /// A line of text: the font's glyphs drawn into a picture just large enough for them,
    /// placed so that the string origin lies at (x, y) (the draw offset is the text's box
    /// from the origin). The object holds the font until it goes.
    CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                  const ActionText& text, int x, int y, int32_t flags);
    /// A width × height rectangle of colour 0xRRGGBB, always drawn opaque.
    CActionObject(CObjectManager& manager, const ActionObjectServices& services, int width,
                  int height, uint32_t colour, int x, int y, int32_t flags);
    /// A picture of raw 0xAARRGGBB words, rows top-down. The words come from save files: sides
    /// above 16,384 or fewer words than width × height leave the object without a surface.
    CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                  std::span<const uint32_t> pixels, int width, int height, int x, int y,
                  int32_t flags);

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    // HitTest and HitTestBounds are the base ones: they read the position through GetX/GetY.

    /// Each setter replaces its channel by a finished tween holding the value (pixels for
    /// the position).
    void SetX(int x) override;
    void SetY(int y) override;
    int GetX() const override;
    int GetY() const override;
    void SetHeading(int heading) override;
    int GetHeading() const override;
    void SetSpeed(int speed) override;
    int GetSpeed() const override;
    void SetAlpha(int alpha) override;
    int GetAlpha() const override;

    /// True while one of the fifteen waitable channels runs (pulses and swings loop and do
    /// not count).
    virtual bool IsBusy() const;

    // ---- commands ----
    /// Starts the command at once when the queue is empty and its channel is free, otherwise
    /// queues it.
    void Enqueue(const ActionCommand& command);
    /// Runs every queued command now, finishing the channel each waits for and skipping the
    /// waits; ReleaseWhenIdle releases the object. The queue is empty afterwards.
    void ApplyQueueNow();
    /// Runs the command now, whatever its start condition. Callers that act without waiting
    /// call ApplyQueueNow first.
    void Execute(const ActionCommand& command);
    size_t QueuedCount() const { return queue_.size() - queueHead_; }

    // ---- channels ----
    bool ChannelFinished(ActionChannel channel) const;
    /// Tween `index` (0..2, in the order listed at ActionChannel) of a channel; saves read and
    /// restore them as they stand.
    Tween& ChannelTween(ActionChannel channel, int index) {
        return channels_[static_cast<size_t>(channel)][static_cast<size_t>(index)];
    }
    const Tween& ChannelTween(ActionChannel channel, int index) const {
        return channels_[static_cast<size_t>(channel)][static_cast<size_t>(index)];
    }
    int32_t Value(ActionChannel channel, int index) const {
        return ChannelTween(channel, index).Value();
    }

    // ---- other state ----
    struct Switches {
        bool tileX = false, tileY = false;  // the picture repeats across the screen
        bool button = false, buttonEnabled = false, buttonSnapshot = false;  // button menus
        bool reservedSwitch = false;  // set by the script and saved; nothing reads it
        bool frozen = false;          // Update does nothing
        bool rotationFollowsHeading = false;
    };
    Switches& Flags() { return switches_; }
    const Switches& Flags() const { return switches_; }

    /// Moves the object with the music: (position − start) × distance ÷ (end − start) pixels.
    struct MusicSync {
        int32_t startMs = 0, endMs = 0;
        int32_t distanceX = 0, distanceY = 0;
    };
    MusicSync& Sync() { return sync_; }

    void SetDrawOffset(int32_t x, int32_t y) {
        drawOffsetX_ = x;
        drawOffsetY_ = y;
    }
    /// The scale origin, from the picture's top-left; the middle at first.
    void SetPivot(int32_t x, int32_t y) {
        pivotX_ = x;
        pivotY_ = y;
    }
    void SetRotationCentre(int32_t x, int32_t y) {
        rotationCentreX_ = x;
        rotationCentreY_ = y;
    }
    void SetExtraDrawFlags(int32_t flags) { extraDrawFlags_ = flags; }
    int32_t CreationFlags() const { return creationFlags_; }
    int32_t PivotX() const { return pivotX_; }
    int32_t PivotY() const { return pivotY_; }
    int32_t DrawOffsetX() const { return drawOffsetX_; }
    int32_t DrawOffsetY() const { return drawOffsetY_; }
    int32_t QuakeOffsetX() const { return quake_.x; }
    int32_t QuakeOffsetY() const { return quake_.y; }
    int32_t PhaseA() const { return phaseA_; }
    int32_t PhaseB() const { return phaseB_; }
    int32_t WaveOrientation() const { return waveOrientation_; }
    int32_t BlurType() const { return blurType_; }

protected:
    /// For derived classes that compose their own picture: none yet, every channel at its
    /// initial value, the creation flags applied, at (x, y).
    CActionObject(CObjectManager& manager, int x, int y, int32_t flags);

    /// The picture and the geometry that goes with it. A derived class may draw itself with
    /// another one for a moment (a character changing pose draws its old picture to fade it
    /// out) and put its own back.
    struct Composition {
        SurfacePtr surface;
        int32_t width = 0, height = 0;
        int32_t drawOffsetX = 0, drawOffsetY = 0;
        int32_t pivotX = 0, pivotY = 0;
        int32_t rotationCentreX = 0, rotationCentreY = 0;
    };
    Composition TakeComposition() const;
    void RestoreComposition(const Composition& composition);
    /// The rectangle one plain copy of the picture covers when drawn at origin (x, y): placed
    /// and scaled as Draw places and scales it (tiles, blur copies and turns aside).
    Rect DrawnBounds(int x, int y) const;
    /// Takes width and height from the surface and centres the pivot and rotation centre.
    void TakeSurfaceSize();

private:
    struct TrailCopy {};
    /// A copy of `source` as it stands, left behind by its trail.
    CActionObject(CObjectManager& manager, const CActionObject& source, TrailCopy);

    /// The constructors' common part.
    void Initialise(int32_t flags, int x, int y);
    void StartAnime(int motion, int pattern, bool fixedPattern);

    // ---- Update's steps ----
    /// Steps each of the channel's tweens once, or finishes them while skipping.
    void Advance(ActionChannel channel);
    void StepRotation();
    void StepQuake();
    void StepTrail();
    void SpawnTrailCopy();
    void RunQueue();
    bool QueueEmpty() const { return queueHead_ == queue_.size(); }
    /// Takes the first queued command off the queue.
    ActionCommand TakeQueued();
    void StepMotion();

    // ---- commands ----
    bool CanStart(const ActionCommand& command) const;
    /// The channel the command waits for, or −1.
    static int WaitChannel(int32_t type);
    void StartSwing(ActionChannel swing, int index, ActionChannel angle, int32_t period,
                    int32_t from, int32_t to);

    // ---- drawing (CActionObjectDraw.cpp) ----
    struct Look;
    void DrawAt(CSurface& target, int64_t left, int64_t top, const Look& look);
    void DrawCopy(CSurface& target, int64_t left, int64_t top, const Look& look, uint32_t mode,
                  int32_t param);
    int64_t MusicOffset(int32_t distance) const;
    /// The scale this frame, pulses included.
    std::pair<int32_t, int32_t> CurrentScale() const;
    /// Where the picture's top-left lies when drawn at origin (x, y), before scaling.
    std::pair<int64_t, int64_t> Origin(int x, int y) const;
    /// The picture's rectangle at (left, top) scaled about the pivot.
    Rect ScaledBox(int64_t left, int64_t top, int32_t sx, int32_t sy) const;

    Tween& At(ActionChannel channel, int index) { return ChannelTween(channel, index); }
    /// Replaces a tween by a finished one holding `value`.
    static void Hold(Tween& tween, int32_t value);
    bool Skipping() const;
    platform::Random* RandomSource() const;

    std::array<std::array<Tween, 3>, kActionChannelCount> channels_{};
    /// The queued commands are those from queueHead_ on. The storage stays when they are
    /// taken, so a steady stream of commands allocates nothing.
    std::vector<ActionCommand> queue_;
    size_t queueHead_ = 0;
    Switches switches_;
    MusicSync sync_;
    QuakeMotion quakeMotion_;
    ShakeOffset quake_;  // quakeOffsetX, quakeOffsetY
    int32_t creationFlags_ = 0;
    int32_t extraDrawFlags_ = 0;
    int32_t drawOffsetX_ = 0, drawOffsetY_ = 0;
    int32_t pivotX_ = 0, pivotY_ = 0;
    int32_t rotationCentreX_ = 0, rotationCentreY_ = 0;
    bool fixedPattern_ = false;
    int32_t phaseA_ = 0, phaseB_ = 0;  // 0..65535
    int32_t waveOrientation_ = 0;      // 0 rows, otherwise columns
    int32_t frequencyA_ = 0, frequencyB_ = 0;
    int32_t blurType_ = 0;
    int32_t trailInterval_ = 0, trailCountdown_ = 0, trailPriorityOffset_ = 0;
    int32_t trailDrawFlags_ = 0, trailFadeCommand_ = 0;
    FontPtr font_;  // a text object's font, held while the object lives
};

}  // namespace kovra
