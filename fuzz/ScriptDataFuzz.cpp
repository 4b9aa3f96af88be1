// "Script.dat" as found on disk, merged into a runner's read flags as at every script start.

#include <cstdint>

#include "FuzzFile.h"
#include "script/CDecode.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptImageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> image = kovra::WriteScriptImage(kovra::ScriptImageParts{});
    const std::string& path = WriteFuzzFile(data, size, ".dat");
    kovra::CDecode runner;
    if (!runner.Load("Start", image)) std::abort();
    kovra::PersistentScriptData scriptData(path);
    scriptData.MergeRecord(runner);
    scriptData.MarkChoicePicked(runner, 3);
    scriptData.SaveAll(runner);
    return 0;
}
