// Script source as authors write it, compiled; whatever compiles must load as an image.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/CDecode.h"
#include "script/compiler/ScriptCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    // The loader answers every path and never fails: main.kvs gets the fuzz input, and any other
    // path, such as an include, gets a one-line constant.
    kovra::ScriptCompiler compiler([&source](const std::string& path, std::string& text) {
        text = path == "main.kvs" ? source : "const INCLUDED = 1\n";
        return true;
    });
    kovra::CompileResult result = compiler.Compile("main.kvs");
    // A successful compile must record exactly as many origins as instructions, or the run aborts.
    if (result.Succeeded() && result.origins.size() != result.image.instructions.size())
        std::abort();
    kovra::CDecode runner;
    // The image is written out and must then load into a fresh runner.
    if (result.Succeeded() && !runner.Load("fuzz", kovra::WriteScriptImage(result.image)))
        std::abort();
    return 0;
}
