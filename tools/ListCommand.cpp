// kovra-tool list: the index rows of a PAC archive.

#include <cstdio>

#include "ArchiveCommands.h"
#include "EntryNames.h"
#include "fs/CFile.h"
#include "fs/CHuffman.h"
#include "fs/PacIndex.h"
#include "platform/Log.h"

namespace kovra::tool {

// Needs exactly one argument, the archive path. Any other count is a usage error.
int RunList(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return UsageError(CommandNamed("list"), "takes one archive");
    CFile file;
    if (!file.OpenDiskFile(arguments[0], false)) {
        log::Error("cannot open %s", arguments[0].c_str());
        return kExitFailure;
    }
    CHuffman huffman;
    PacIndex index;
    // The Huffman decoder is passed to ReadPacIndex together with the open file. A failure returns
    // kExitFailure with no further message here.
    if (!ReadPacIndex(file, huffman, arguments[0], index)) return kExitFailure;
    // Prints one tab-separated line per row: display name, size, packed size, the index's single
    // method (the same on every line) and offset.
    for (const PacRow& row : index.rows) {
        std::printf("%s\t%u\t%u\t%u\t%u\n", DisplayName(row.name).c_str(), row.size, row.packedSize,
                    static_cast<unsigned>(index.method), row.offset);
    }
    return kExitOk;
}

}  // namespace kovra::tool
