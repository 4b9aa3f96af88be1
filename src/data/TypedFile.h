#pragma once
// The pieces shared by the definition record and the definition tables: the header of type
// codes and single values, read with every length checked against the file.

#include <cstdint>
#include <string>
#include <vector>

#include "fs/CFile.h"

namespace kovra {

/// Reads "u32 count, count × u32 code". Refuses a count above `maxCount` or one the file
/// cannot hold.
bool ReadTypeList(CFile& file, uint32_t maxCount, std::vector<uint32_t>& types,
                  const std::string& name);
void WriteTypeList(CFile& file, const std::vector<uint32_t>& types);

/// A 32-bit value that must be wholly inside the file.
bool ReadWholeInt(CFile& file, int32_t& value, const std::string& name);
/// One byte that must be inside the file.
bool ReadWholeByte(CFile& file, uint8_t& value, const std::string& name);

/// Checks a file's type list against the layout it must fill: equal codes, or a code that
/// takes no bytes in any place. A longer list cannot be stored and is refused.
bool TypeListFits(const std::vector<uint32_t>& types, const std::vector<uint32_t>& layout,
                  const std::string& name);

}  // namespace kovra
