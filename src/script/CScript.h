#pragma once
// A script runner whose engine calls reach the engine through the dispatcher. The main
// script and every object's script run on one of these.

#include "script/CDecode.h"
#include "script/EngineCallDispatcher.h"

namespace kovra {

class CScript final : public CDecode, private EngineCallHook {
public:
    explicit CScript(const EngineCallDispatcher& dispatcher) : dispatcher_(dispatcher) {
        SetEngineCallHook(this);
    }
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

private:
    int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                       const CallArguments& arguments) override {
        return dispatcher_.Dispatch(runner, number, count, arguments);
    }

    const EngineCallDispatcher& dispatcher_;
};

}  // namespace kovra
