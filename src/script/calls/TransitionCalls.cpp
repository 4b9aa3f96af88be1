#include "script/calls/TransitionCalls.h"

#include <array>
#include <utility>

#include "scene/TransitionRequest.h"
#include "script/ScriptContext.h"

namespace kovra {

namespace {

/// What the screen shows once the transition is over, as the record keeps it.
enum class Blank : uint8_t { Reveal, Black, White };

/// How a call's arguments make the class's parameters: the duration, then either the
/// arguments that follow it or the defaults the short forms stand for.
enum class Arguments : uint8_t {
    Time,               // the duration alone
    FadeDefaults,       // duration, angle 0, zoom 100 × 100 about the screen centre (400, 300)
    CrossFadeDefaults,  // the same for the new scene and for the old one
    FadeFour,           // duration, angle 0, arguments 1-4
    CrossFadeEight,     // duration, angle 0, arguments 1-4, angle 0, arguments 5-8
    Following,          // duration and the arguments after it
};

struct TransitionCall {
    TransitionClass transitionClass;
    int32_t kind;
    Blank blank;
    Arguments arguments;
    int following;  // how many arguments follow the duration (Following)
};

/// The calls of one class, numbered from `first`: its kinds in call order with the blank each
/// leaves (fades run 0, 2, 1, 3, 4, 5).
struct Family {
    uint32_t first;
    TransitionClass transitionClass;
    Arguments arguments;
    int following;
    int kindCount;
    std::array<std::pair<int32_t, Blank>, 6> kinds;
};

constexpr Blank kR = Blank::Reveal, kB = Blank::Black, kW = Blank::White;

const Family kFamilies[] = {
    {171, TransitionClass::Fade, Arguments::FadeDefaults, 0, 6,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}, {4, kR}, {5, kW}}}},
    {177, TransitionClass::CrossFade, Arguments::CrossFadeDefaults, 0, 1, {{{0, kR}}}},
    {178, TransitionClass::Fade, Arguments::FadeFour, 4, 6,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}, {4, kR}, {5, kW}}}},
    {184, TransitionClass::CrossFade, Arguments::CrossFadeEight, 8, 1, {{{0, kR}}}},
    {185, TransitionClass::Fade, Arguments::Following, 5, 6,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}, {4, kR}, {5, kW}}}},
    {191, TransitionClass::CrossFade, Arguments::Following, 10, 1, {{{0, kR}}}},
    {192, TransitionClass::MosaicFade, Arguments::Time, 0, 6,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}, {4, kR}, {5, kW}}}},
    {198, TransitionClass::ScrollFade, Arguments::Following, 1, 6,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}, {4, kR}, {5, kW}}}},
    {204, TransitionClass::ScrollCrossFade, Arguments::Following, 2, 1, {{{0, kR}}}},
    {205, TransitionClass::CurtainFade, Arguments::Time, 0, 2, {{{0, kR}, {2, kB}}}},
    {207, TransitionClass::RuleFade, Arguments::Following, 1, 4,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}}}},
    {211, TransitionClass::RuleCrossFade, Arguments::Following, 1, 1, {{{0, kR}}}},
    {212, TransitionClass::TurnFade, Arguments::Following, 1, 4,
     {{{0, kR}, {1, kB}, {2, kR}, {3, kW}}}},
    {216, TransitionClass::WaveFade, Arguments::Following, 2, 4,
     {{{0, kR}, {2, kB}, {1, kR}, {3, kW}}}},
};

/// The class's parameters from the call's arguments.
TransitionRequest RequestFor(const EngineCall& call, TransitionClass transitionClass, int32_t kind,
                             Arguments arguments, int following) {
    TransitionRequest request;
    request.transitionClass = transitionClass;
    request.kind = kind;
    const auto add = [&request](int32_t value) { request.parameters[static_cast<size_t>(request.count++)] = value; };
    add(call.Int(0));
    const auto plainView = [&add] {
        for (int32_t value : {0, 100, 100, 400, 300}) add(value);
    };
    switch (arguments) {
        case Arguments::Time: break;
        case Arguments::FadeDefaults: plainView(); break;
        case Arguments::CrossFadeDefaults: plainView(); plainView(); break;
        case Arguments::FadeFour:
            add(0);
            for (int i = 1; i <= 4; ++i) add(call.Int(i));
            break;
        case Arguments::CrossFadeEight:
            add(0);
            for (int i = 1; i <= 4; ++i) add(call.Int(i));
            add(0);
            for (int i = 5; i <= 8; ++i) add(call.Int(i));
            break;
        case Arguments::Following:
            for (int i = 1; i <= following; ++i) add(call.Int(i));
            break;
    }
    return request;
}

/// Where the no-wait argument is: after the duration and the arguments that follow it.
int NoWaitArgument(Arguments arguments, int following) {
    return 1 + (arguments == Arguments::FadeFour || arguments == Arguments::CrossFadeEight ||
                        arguments == Arguments::Following
                    ? following
                    : 0);
}

}  // namespace

void RegisterTransitionCalls(EngineCallDispatcher& dispatcher, const TransitionCallServices& services) {
    for (const Family& family : kFamilies) {
        uint32_t number = family.first;
        for (int k = 0; k < family.kindCount; ++k) {
            const auto [kind, blank] = family.kinds[static_cast<size_t>(k)];
            const TransitionCall call{family.transitionClass, kind, blank, family.arguments,
                                      family.following};
            dispatcher.Register(number++, [services, call](const EngineCall& engineCall) {
                GameStateRecord& record = *services.context->record;
                switch (call.blank) {
                    case Blank::Reveal:
                        if (record.backgroundNumber >= 0) record.screenBlank = 0;
                        break;
                    case Blank::Black:
                    case Blank::White:
                        record.screenBlank = 1;
                        record.screenBlankColour = call.blank == Blank::White ? 0xFFFFFF : 0;
                        break;
                }
                if (services.context->replayMode) return 0;
                services.starter->StartTransition(RequestFor(
                    engineCall, call.transitionClass, call.kind, call.arguments, call.following));
                if (engineCall.Int(NoWaitArgument(call.arguments, call.following)) == 0) {
                    services.context->scriptState = scriptstate::kTransition;
                    services.context->waitKind = 0;
                }
                return 0;
            });
        }
    }
}

}  // namespace kovra
