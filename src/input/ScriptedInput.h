#pragma once
// Input played from a file, for tests and demonstrations: each line names the frame at which
// a keyboard, mouse, pad or window event happens. The format is described in
// docs/scripted-input.md.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/DisplayRect.h"
#include "platform/PlatformEvent.h"

namespace kovra {

class ScriptedInput {
public:
    /// Reads a script; false with `error` naming the line when it is malformed.
    bool Load(const std::string& diskPath, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    /// Hands the desktop every event due by `frame` (events of frame n are seen by the n-th
    /// update, counting from 1). Mouse positions are given in game pixels and arrive in
    /// client pixels. Returns whether anything was delivered.
    bool Deliver(uint64_t frame, platform::IDesktop& desktop, const platform::DisplayLayout& display);
    /// Takes the name of the next screenshot due by `frame` (the picture drawn in that frame
    /// is written under it); false when none is due.
    bool TakeScreenshot(uint64_t frame, std::string& name);
    bool Finished() const { return next_ == events_.size() && nextScreenshot_ == screenshots_.size(); }

private:
    struct Screenshot {
        uint64_t frame;
        std::string name;
    };
    struct Timed {
        uint64_t frame;
        platform::PlatformEvent event;
        bool gamePosition;  // x, y are game pixels to convert
    };
    std::vector<Timed> events_;
    size_t next_ = 0;
    std::vector<Screenshot> screenshots_;
    size_t nextScreenshot_ = 0;
    int32_t pointerX_ = 0;  // game pixels
    int32_t pointerY_ = 0;
};

}  // namespace kovra
