// Game-definition sources as authors write them ("System.def"; its tables would lie beside
// it), compiled; whatever compiles must write files the engine reads back.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DefinitionSource.h"
#include "FuzzFile.h"
#include "data/SystemDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = WriteFuzzFile(data, size, ".def");
    kovra::SystemDefinition definition;
    std::vector<std::string> errors, warnings;
    if (!kovra::tool::CompileDefinition(path, definition, errors, warnings)) return 0;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!kovra::tool::WriteDefinitionFiles(folder, definition)) std::abort();
    return 0;
}
