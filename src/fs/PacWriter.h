#pragma once
// Writes PAC archives (the layout is described in fs/PacIndex.h). The archive goes to a
// temporary file that replaces the target only when it is complete.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CAtomicFile.h"
#include "fs/PacIndex.h"

namespace kovra {

/// `size` bytes packed as an entry of `method` stores them.
std::vector<uint8_t> PackEntryData(PacMethod method, const uint8_t* data, size_t size);

class PacWriter {
public:
    bool Open(const std::string& diskPath, PacMethod method);
    /// Adds an entry named `name` (Shift-JIS, 1 to 63 bytes, no zero byte). False, with a
    /// log line, for a bad name, an entry too large for the format, or a failed write.
    bool Add(std::string_view name, const uint8_t* data, size_t size);
    /// Writes the index and puts the archive in place.
    bool Commit();

private:
    CAtomicFile file_;
    PacMethod method_ = PacMethod::Stored;
    std::vector<PacRow> rows_;
    uint64_t offset_ = 0;
};

}  // namespace kovra
