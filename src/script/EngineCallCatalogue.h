#pragma once
// The one catalogue of engine calls: every call's number, name, arguments and whether it
// returns a result. The script compiler checks calls against it and the engine's dispatcher
// is built on it, so there is no second list to fall out of step.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kovra {

enum class ArgumentKind : uint8_t {
    Integer,
    Text,  // delivered as an index into the image's string table
};

/// Arguments a call can receive as texts: later places deliver only the index.
inline constexpr size_t kTextArgumentPlaces = 16;

/// One engine call. `arguments` has one letter per argument, argument 0 first:
///   i  integer                 t  text
///   o  integer, may be left out (the call then receives 0)
///   T  text, may be left out (the call then receives an empty text)
///   p  entry parameter, may be left out (the call then receives -999, "use the default")
/// Arguments that may be left out only ever trail the required ones.
struct EngineCallInfo {
    uint16_t number;
    const char* name;
    /// Several calls share one name (the fade kinds of a transition class, the channels of a
    /// wait): `member` tells them apart, and is -1 for a name used by one call.
    int8_t member;
    const char* arguments;
    bool hasResult;

    size_t ArgumentCount() const { return std::string_view(arguments).size(); }
    /// Arguments that must be given.
    size_t RequiredCount() const;
    ArgumentKind Kind(size_t index) const;
    /// The value a left-out argument receives.
    int32_t OmittedValue(size_t index) const;
};

/// Every call, in ascending number order. Numbers 11, 21, 22 and 255 have no call.
std::span<const EngineCallInfo> EngineCalls();

/// The call with that number, or nullptr.
const EngineCallInfo* FindEngineCall(uint32_t number);

}  // namespace kovra
