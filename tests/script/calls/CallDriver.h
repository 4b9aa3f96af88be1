#pragma once
// Makes engine calls the way a running script does: a dispatcher for the families under test,
// and a runner whose string table the calls' text arguments name.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "script/CDecode.h"
#include "script/EngineCallDispatcher.h"
#include "script/ImageBuilder.h"

namespace kovra::test {

struct CallDriver {
    static constexpr int32_t kTextArgument = 0x7E570000;

    EngineCallDispatcher dispatcher;
    CDecode runner;

    /// The texts the calls may name by index (see Text).
    void SetTexts(std::vector<std::string> texts) {
        LoadParts(runner, Parts({I(Op::End)}, 1, std::move(texts)));
    }
    /// An argument that is the text of that index.
    static constexpr int32_t Text(int32_t index) { return kTextArgument | index; }

    /// Calls `number` with the arguments; those made by Text are passed as texts.
    int32_t Dispatch(uint32_t number, std::initializer_list<int32_t> arguments) {
        CallArguments values;
        size_t i = 0;
        for (int32_t a : arguments) {
            if ((a & ~0xFFFF) == kTextArgument) {
                values.kinds[i] = kArgumentKindText;
                a &= 0xFFFF;
            }
            values.values[i++] = a;
        }
        return dispatcher.Dispatch(runner, number, static_cast<uint32_t>(i), values);
    }
};

}  // namespace kovra::test
