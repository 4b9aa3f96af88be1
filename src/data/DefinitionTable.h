#pragma once
// The typed tables of the game definition: a header of type codes, then rows of values in
// that order until the end of the file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fs/CFile.h"

namespace kovra {

inline constexpr int kTableCount = 21;
/// Most columns a table file may list when its layout is not fixed.
inline constexpr uint32_t kMaxTableColumns = 256;

/// One row: its values grouped by kind, each group in column order.
struct TableRow {
    std::vector<std::string> texts;
    std::vector<int32_t> ints;
    std::vector<uint8_t> bytes;

    /// The n-th integer (or text) column; 0 (or "") when the row has no such column.
    int32_t Int(size_t n) const { return n < ints.size() ? ints[n] : 0; }
    const std::string& Text(size_t n) const;

    bool operator==(const TableRow&) const = default;
};

struct Table {
    std::vector<uint32_t> types;  // the file's type list
    std::vector<TableRow> rows;

    size_t RowCount() const { return rows.size(); }
};

struct TableColumn {
    uint32_t type;
    const char* name;
};

/// What the engine knows of table #k: its role and its fixed columns. Tables #14 and #15
/// belong to the extra mode, which defines their columns; their list is empty here.
struct TableSchema {
    int number;
    const char* role;  // a short name, also the suggested file name
    std::vector<TableColumn> columns;

    std::vector<uint32_t> Types() const;
};

const std::array<TableSchema, kTableCount>& TableSchemas();

/// Table numbers the engine reads by name.
namespace tableno {
inline constexpr int kPictures = 0;
inline constexpr int kFaces = 1;
inline constexpr int kMusic = 2;
inline constexpr int kThumbnails = 3;
inline constexpr int kSpeakerNames = 4;
inline constexpr int kCommandItems = 5;
inline constexpr int kConfigLabels = 6;
inline constexpr int kVoiceCharacters = 7;
inline constexpr int kSystemVoices = 8;
inline constexpr int kMascots = 9;
inline constexpr int kExtraMode = 10;
inline constexpr int kMusicOrder = 11;
inline constexpr int kEventEntries = 12;
inline constexpr int kSceneEntries = 13;
inline constexpr int kScenes = 16;
inline constexpr int kSceneRelated = 17;
inline constexpr int kEventInfo = 18;
}  // namespace tableno

/// Reads a whole table file into `table` (cleared first). When `expected` is not empty the
/// file's type list must equal it, except that a code that takes no bytes may stand in any
/// place (that column stays empty). A file ending right after its header yields one row of
/// empty values. Damaged files are refused with a log line naming `name`.
bool ReadTable(CFile& file, const std::vector<uint32_t>& expected, Table& table,
               const std::string& name);

/// Writes a table file: the type list, then every row.
bool WriteTable(CFile& file, const Table& table);

}  // namespace kovra
