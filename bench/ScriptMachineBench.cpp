// The script machine on a tight arithmetic loop with jumps and variable access, beside the
// same loop in Lua 5.4 (the lua5.4 program, run in the same benchmark run).
//
//   i = 0; sum = 0
//   while i < N do
//     sum = sum + i * 3 % 7
//     if sum > 1000000 then sum = sum - 1000000 end
//     i = i + 1
//   end
//
// Rows: instructions per second (items_per_second; for Lua, its own virtual-machine
// instructions, counted with a count hook) and loop iterations per second (iterations/s).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "script/CDecode.h"
#include "script/ScriptImageWriter.h"

namespace {

using kovra::Instruction;
using kovra::OpCode;

constexpr int32_t kLoopCount = 2'000'000;

Instruction I(OpCode op, int64_t operand = 0) {
    return {static_cast<uint32_t>(op), static_cast<uint32_t>(operand)};
}

/// The loop as the compiler emits it: sum is variable 0, i variable 1.
std::vector<uint8_t> LoopImage() {
    auto loadVar = [](int32_t variable) {
        return std::vector{I(OpCode::LoadImm, variable), I(OpCode::LoadVar, 0)};
    };
    std::vector<std::vector<Instruction>> parts = {
        {I(OpCode::BlockStart, 0), I(OpCode::Entry, 0), I(OpCode::LoadImm, 0),
         I(OpCode::StoreVar, 0), I(OpCode::StoreVar, 1), I(OpCode::LabelA, 1)},
        // while i < N
        loadVar(1),
        {I(OpCode::PushValue), I(OpCode::LoadImm, kLoopCount), I(OpCode::PopValue, 1),
         I(OpCode::CmpLt), I(OpCode::JumpBIfZero, 2)},
        // sum = sum + i * 3 % 7
        loadVar(0),
        {I(OpCode::PushValue)},
        loadVar(1),
        {I(OpCode::PushValue), I(OpCode::LoadImm, 3), I(OpCode::PopValue, 1), I(OpCode::Mul),
         I(OpCode::PushValue), I(OpCode::LoadImm, 7), I(OpCode::PopValue, 1), I(OpCode::Mod),
         I(OpCode::PopValue, 1), I(OpCode::Add), I(OpCode::StoreVar, 0)},
        // if sum > 1000000 then sum = sum - 1000000 end
        loadVar(0),
        {I(OpCode::PushValue), I(OpCode::LoadImm, 1000000), I(OpCode::PopValue, 1),
         I(OpCode::CmpGt), I(OpCode::JumpFwdIfZero, 0x00010000)},
        loadVar(0),
        {I(OpCode::PushValue), I(OpCode::LoadImm, 1000000), I(OpCode::PopValue, 1), I(OpCode::Sub),
         I(OpCode::StoreVar, 0), I(OpCode::LabelFwd, 0x00010000)},
        // i = i + 1, and round again
        {I(OpCode::IncVar, 1), I(OpCode::JumpA, 1), I(OpCode::LabelB, 2), I(OpCode::End)},
    };
    kovra::ScriptImageParts image;
    for (const auto& part : parts)
        image.instructions.insert(image.instructions.end(), part.begin(), part.end());
    image.variableNames = {"sum", "i"};
    return kovra::WriteScriptImage(image);
}

void ScriptMachine_Loop(benchmark::State& state) {
    kovra::CDecode runner;
    if (!runner.Load("loop", LoopImage())) {
        state.SkipWithError("the loop image does not load");
        return;
    }
    uint64_t steps = 0;
    for (auto _ : state) {
        runner.GoToEntry(0);
        while (runner.Run(UINT64_MAX, steps) != kovra::kStepEnded) {
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(steps));
    state.counters["iterations/s"] = benchmark::Counter(
        static_cast<double>(kLoopCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["sum"] = runner.Variables()[0];
}
BENCHMARK(ScriptMachine_Loop)->Unit(benchmark::kMillisecond);

// The Lua program: counts its own instructions per iteration with a count hook on a short
// run, then times the full loop with os.clock. Prints: sum seconds instructions-per-iteration.
constexpr const char* kLuaProgram = R"lua(
local variant, n = arg[1], tonumber(arg[2])
-- The same loop over local or global variables.
local loop = load(string.format([[
  local count = ...
  %s i, sum = 0, 0
  while i < count do
    sum = sum + i * 3 %% 7
    if sum > 1000000 then sum = sum - 1000000 end
    i = i + 1
  end
  return sum
]], variant == "local" and "local" or ""))
local counted = 0
local function count(iterations)
  counted = 0
  debug.sethook(function() counted = counted + 1 end, "", 1)
  loop(iterations)
  debug.sethook()
  return counted
end
local perIteration = (count(2000) - count(1000)) / 1000
local start = os.clock()
local sum = loop(n)
print(sum, os.clock() - start, perIteration)
)lua";

std::string LuaProgramFile() {
    static std::string path = [] {
        char name[] = "/tmp/kovra-bench-lua-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) return std::string();
        close(fd);
        std::ofstream(name) << kLuaProgram;
        return std::string(name);
    }();
    return path;
}

void Lua54_Loop(benchmark::State& state, const char* variant) {
    std::string program = LuaProgramFile();
    std::string command =
        "lua5.4 " + program + " " + variant + " " + std::to_string(kLoopCount) + " 2>&1";
    double perIteration = 0;
    long long sum = 0;
    for (auto _ : state) {
        std::FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        int got =
            pipe != nullptr ? std::fscanf(pipe, "%lld %lf %lf", &sum, &seconds, &perIteration) : 0;
        if (pipe != nullptr) pclose(pipe);
        if (got != 3) {
            state.SkipWithError("lua5.4 did not run (scripts/install-deps installs it)");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<int64_t>(perIteration * kLoopCount * state.iterations()));
    state.counters["iterations/s"] = benchmark::Counter(
        static_cast<double>(kLoopCount) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["sum"] = static_cast<double>(sum);
    state.counters["instr/iteration"] = perIteration;
}
BENCHMARK_CAPTURE(Lua54_Loop, local_variables, "local")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lua54_Loop, global_variables, "global")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
