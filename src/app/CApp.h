#pragma once
// The application object's operations as the message loop sees them.

namespace kovra {

class CApp {
public:
    virtual ~CApp() = default;
    virtual bool Init() { return true; }
    virtual void Exit() {}
    /// Called whenever no event waits.
    virtual void IdleFrame() {}
};

}  // namespace kovra
