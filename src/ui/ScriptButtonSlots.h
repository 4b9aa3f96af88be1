#pragma once
// The script objects of slots 0..999 as the script button menu sees them: which are buttons,
// whether each may be taken, where each lies, and its highlighted look. The script objects
// answer it; tests use a fake.

#include <cstdint>

namespace kovra {

class ScriptButtonSlots {
public:
    static constexpr int32_t kSlots = 1000;

    virtual ~ScriptButtonSlots() = default;

    /// The slot holds a script object whose button switch is set.
    virtual bool IsButton(int32_t slot) const = 0;
    /// Its enabled switch: a disabled button is refused with system sound 3.
    virtual bool ButtonEnabled(int32_t slot) const = 0;
    /// Its snapshot switch: taken inside an extra-mode replay, it takes the previous-choice
    /// snapshot.
    virtual bool ButtonSnapshot(int32_t slot) const = 0;
    /// The pointer at (x, y) lies on it.
    virtual bool HitTest(int32_t slot, int32_t x, int32_t y) = 0;
    virtual int32_t X(int32_t slot) const = 0;
    virtual int32_t Y(int32_t slot) const = 0;
    virtual void Highlight(int32_t slot) = 0;
    virtual void Unhighlight(int32_t slot) = 0;
};

/// The running game's slots until script objects exist: none is a button, so a button menu
/// waits for its timeout, its cancel or its callback.
class NoScriptButtons final : public ScriptButtonSlots {
public:
    bool IsButton(int32_t) const override { return false; }
    bool ButtonEnabled(int32_t) const override { return false; }
    bool ButtonSnapshot(int32_t) const override { return false; }
    bool HitTest(int32_t, int32_t, int32_t) override { return false; }
    int32_t X(int32_t) const override { return 0; }
    int32_t Y(int32_t) const override { return 0; }
    void Highlight(int32_t) override {}
    void Unhighlight(int32_t) override {}
};

}  // namespace kovra
