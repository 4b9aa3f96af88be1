// Line maps: what the compiler records for each instruction, written and read back, and maps
// from damaged archives refused.

#include "script/SourceMap.h"

#include <gtest/gtest.h>

#include "script/CDecode.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra {
namespace {

// Compiles a two-file script through a loader that answers from memory. It serializes the line map
// built from the result and parses that text back, then checks that each engine-call instruction
// and instruction 0 resolve to the file, line and column of their statements. A second test feeds
// a set of malformed map texts to Parse, each of which must be refused with a reason, and then
// checks how a well-formed single-run map answers instructions before and far past its start.
TEST(SourceMap, CompiledStatementsAreFoundAfterARoundTrip) {
    // The loader fills the text and returns true only for the two known paths; any other path
    // makes it return false.
    ScriptCompiler compiler([](const std::string& path, std::string& text) {
        if (path == "Main.kvs") {
            // The two calls are indented by four and by six spaces, which puts them at columns 5
            // and 7, so the test can tell the two statements apart.
            text = "include \"shared.kvh\"\nentry 0 {\n    Wait(1, 0)\n      Wait(2, 0)\n}\n";
        } else if (path == "shared.kvh") {
            text = "const a = 1\n";
        } else {
            return false;
        }
        return true;
    });
    const CompileResult result = compiler.Compile("Main.kvs");
    ASSERT_TRUE(result.Succeeded());
    SourceMap map;
    std::string why;
    // The map that is checked is the one read back from its serialized text, not the one built in
    // memory; on failure, why carries the reason into the assertion message.
    ASSERT_TRUE(SourceMap::Parse(MakeSourceMap(result).Serialize(), map, why)) << why;
    // Each call's instructions come from its statement: the last one of each is the call.
    std::vector<std::string> calls;
    CDecode image;
    // Decoding the written image gives the same instruction indices that the map was built
    // against.
    ASSERT_TRUE(image.Load("Main", WriteScriptImage(result.image)));
    for (int32_t i = 0; i < image.InstructionCount(); ++i) {
        if (image.InstructionAt(i).type == static_cast<uint32_t>(OpCode::CallEngine)) {
            calls.push_back(map.Describe(static_cast<uint32_t>(i)));
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Main.kvs:3:5", "Main.kvs:4:7"}));
    EXPECT_EQ(map.Describe(0), "Main.kvs:2:1") << "the entry";
}

TEST(SourceMap, DamagedMapsAreRefused) {
    // In order: empty text, a header number other than 1, a run before any file line, a repeated
    // start index where runs must ascend, a non-numeric index, a fifth field, an index beyond the
    // 32-bit range, and an unknown line.
    const char* damaged[] = {
        "",
        "kovra-lines 2\n",
        "kovra-lines 1\nat 0 0 1 1\n",                                // no file 0
        "kovra-lines 1\nfile a\nat 5 0 1 1\nat 5 0 2 1\n",            // not ascending
        "kovra-lines 1\nfile a\nat x 0 1 1\n",
        "kovra-lines 1\nfile a\nat 1 0 1 1 9\n",
        "kovra-lines 1\nfile a\nat 99999999999 0 1 1\n",
        "kovra-lines 1\nfile a\nwhatever\n",
    };
    for (const char* text : damaged) {
        SourceMap map;
        std::string why;
        EXPECT_FALSE(SourceMap::Parse(text, map, why)) << text;
        // Every refusal must also explain itself.
        EXPECT_FALSE(why.empty());
    }
    SourceMap map;
    std::string why;
    ASSERT_TRUE(SourceMap::Parse("kovra-lines 1\nfile a.kvs\nat 4 0 7 3\n", map, why));
    // Instruction 3 comes before the first run's start at 4, so it has no position.
    EXPECT_EQ(map.Describe(3), "") << "before the first run";
    // A run covers every instruction after its start, even one beyond the int32 range.
    EXPECT_EQ(map.Describe(4000000000u), "a.kvs:7:3");
}

}  // namespace
}  // namespace kovra
