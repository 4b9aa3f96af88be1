/*
 * Reads and writes the type-code header shared by the definition files, and single integer or byte
 * values, checking the bytes left in the file before each read. ReadTypeList fills a code vector
 * and TypeListFits then compares it with the layout a record must fill. ReadWholeInt and
 * ReadWholeByte fetch single values. Every failure is logged with the file's name and returns
 * false.
 */
#include "data/TypedFile.h"

#include "data/TypeCodes.h"
#include "platform/Log.h"

namespace kovra {

bool ReadTypeList(CFile& file, uint32_t maxCount, std::vector<uint32_t>& types,
                  const std::string& name) {
    // Cleared first, so any failing path below leaves an empty list rather than a partial one.
    types.clear();
    if (file.Size() - file.Tell() < 4) {
        log::Error("%s: too short for its type list", name.c_str());
        return false;
    }
    uint32_t count = file.ReadU32();
    // The limit is checked before the size check, so an absurd count is named as too many values
    // rather than as a short file.
    if (count > maxCount) {
        log::Error("%s: %u values per record, at most %u fit", name.c_str(), count, maxCount);
        return false;
    }
    // Done in 64 bits so a large count cannot wrap: in 32 bits, 0x40000001 × 4 would give 4 and
    // pass the check.
    if (static_cast<uint64_t>(count) * 4 > file.Size() - file.Tell()) {
        log::Error("%s: type list of %u codes runs past the end of the file", name.c_str(), count);
        return false;
    }
    types.resize(count);
    for (auto& type : types) type = file.ReadU32();
    return true;
}

void WriteTypeList(CFile& file, const std::vector<uint32_t>& types) {
    file.WriteU32(static_cast<uint32_t>(types.size()));
    for (uint32_t type : types) file.WriteU32(type);
}

bool ReadWholeInt(CFile& file, int32_t& value, const std::string& name) {
    if (file.Size() - file.Tell() < 4) {
        log::Error("%s: an integer is cut off at the end of the file", name.c_str());
        return false;
    }
    // The unsigned word is reinterpreted as signed, so 0xFFFFFFFF becomes -1.
    value = static_cast<int32_t>(file.ReadU32());
    return true;
}

bool ReadWholeByte(CFile& file, uint8_t& value, const std::string& name) {
    if (file.Tell() >= file.Size()) {
        log::Error("%s: a byte value is missing at the end of the file", name.c_str());
        return false;
    }
    value = file.ReadU8();
    return true;
}

bool TypeListFits(const std::vector<uint32_t>& types, const std::vector<uint32_t>& layout,
                  const std::string& name) {
    if (types.size() > layout.size()) {
        log::Error("%s: %zu values per record, the layout has %zu", name.c_str(), types.size(),
                   layout.size());
        return false;
    }
    // Only codes that read bytes must match; other codes may stand in any place, and a list
    // shorter than the layout leaves the rest unfilled. The message counts values from 1.
    for (size_t i = 0; i < types.size(); ++i) {
        if (typecode::ConsumesBytes(types[i]) && types[i] != layout[i]) {
            log::Error("%s: value %zu has type %u, the layout needs %u", name.c_str(), i + 1,
                       types[i], layout[i]);
            return false;
        }
    }
    return true;
}

}  // namespace kovra
