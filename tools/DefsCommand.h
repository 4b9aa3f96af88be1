#pragma once

#include <string>
#include <vector>

namespace kovra {
class SystemDefinition;
}

namespace kovra::tool {

/// Reads a built game definition the way the engine does, the record and then its tables,
/// from a configuration archive ("Config.pac") or from the folder holding a "System.dat".
bool LoadBuiltDefinition(const std::string& path, SystemDefinition& definition);

/// kovra-tool defs -o OUTDIR SOURCE | --dump FILE
int RunDefs(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
