#include "ScriptCallSites.h"

#include <algorithm>
#include <cstddef>

#include "script/Instruction.h"

namespace kovra::tool {

std::vector<CallSite> FindCallSites(const CompileResult& result) {
    const std::vector<Instruction>& code = result.image.instructions;
    const auto originOf = [&](size_t i) {
        return i < result.origins.size() ? result.origins[i] : InstructionOrigin{};
    };
    std::vector<CallSite> sites;
    // The arguments pushed and not yet taken by a call. The compiler pushes a call's
    // arguments one after another, each right after the code that computes it, so a value
    // loaded by the instruction just before its push is the value passed.
    std::vector<CallSiteArgument> pushed;
    for (size_t i = 0; i < code.size(); ++i) {
        switch (static_cast<OpCode>(code[i].type)) {
            case OpCode::PushArg: {
                CallSiteArgument argument;
                argument.place = originOf(i);
                if (i > 0 && code[i - 1].type == static_cast<uint32_t>(OpCode::LoadImm)) {
                    const InstructionOrigin load = originOf(i - 1);
                    argument.literal = true;
                    argument.value = static_cast<int32_t>(code[i - 1].operand);
                    if (load.valueLine > 0) {
                        argument.place.source = load.source;
                        argument.place.line = load.valueLine;
                        argument.place.column = load.valueColumn;
                    }
                }
                pushed.push_back(argument);
                break;
            }
            case OpCode::CallEngine: {
                CallSite site;
                site.number = code[i].operand & 0xFFFF;
                site.instruction = static_cast<int32_t>(i);
                const size_t count = code[i].operand >> 16;
                // An image not made by the compiler may call with fewer arguments pushed;
                // those it lacks are unknown.
                const size_t taken = std::min(count, pushed.size());
                site.arguments.resize(count - taken);
                for (CallSiteArgument& unknown : site.arguments) unknown.place = originOf(i);
                site.arguments.insert(site.arguments.end(),
                                      pushed.end() - static_cast<ptrdiff_t>(taken), pushed.end());
                pushed.resize(pushed.size() - taken);
                sites.push_back(std::move(site));
                break;
            }
            case OpCode::Entry:
                pushed.clear();  // a fresh start: nothing pushed before reaches it
                break;
            default:
                break;
        }
    }
    return sites;
}

}  // namespace kovra::tool
