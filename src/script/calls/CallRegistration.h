#pragma once
// Registers the handlers of one family of engine calls, which share one object holding the
// services they reach.

#include <memory>
#include <type_traits>

#include "script/EngineCallDispatcher.h"

namespace kovra {

/// The body's result, or 0 for a body without one.
template <class Body, class Calls>
int32_t InvokeCallBody(const Body& body, Calls& calls, const EngineCall& call) {
    if constexpr (std::is_void_v<decltype(body(calls, call))>) {
        body(calls, call);
        return 0;
    } else {
        return body(calls, call);
    }
}

/// Returns a registrar: `on(number, body)` makes the dispatcher call `body(calls, call)` for
/// call `number`; a body without a result yields 0.
template <class Calls>
auto CallRegistrar(EngineCallDispatcher& dispatcher, std::shared_ptr<Calls> calls) {
    return [&dispatcher, calls](uint32_t number, auto body) {
        dispatcher.Register(number, [calls, body](const EngineCall& call) {
            return InvokeCallBody(body, *calls, call);
        });
    };
}

}  // namespace kovra
