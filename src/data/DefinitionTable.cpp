/*
 * Defines the column schemas of the definition tables and reads and writes a table as a type list
 * followed by rows. ReadTable reads the header, checks it against an expected list when one is
 * given, then calls ReadRow until the file ends. ReadRow splits each row into separate text,
 * integer and byte vectors, and WriteTable walks the same type list to put them back in column
 * order. TableSchemas builds the schema array once and hands out that one instance.
 */
#include "data/DefinitionTable.h"

#include "data/TypeCodes.h"
#include "data/TypedFile.h"
#include "platform/Log.h"

namespace kovra {
namespace {

constexpr uint32_t T = typecode::kText;
constexpr uint32_t I = typecode::kInteger;

// Tables whose columns are plain numbered integers.
std::vector<TableColumn> Integers(int count, const char* const* names) {
    std::vector<TableColumn> columns;
    for (int i = 0; i < count; ++i) columns.push_back({I, names[i]});
    return columns;
}

const char* const kValueNames[] = {"V1",  "V2",  "V3",  "V4",  "V5",  "V6",  "V7",  "V8",
                                   "V9",  "V10", "V11", "V12", "V13", "V14", "V15", "V16",
                                   "V17", "V18", "V19", "V20", "V21", "V22", "V23", "V24",
                                   "V25", "V26", "V27", "V28", "V29", "V30", "V31", "V32"};

// Each schema gives its table number, its name and its columns in file order; tables 14 and 15
// list no columns.
std::array<TableSchema, kTableCount> BuildSchemas() {
    return {{
        {0,
         "Pictures",
         {{I, "TintRed"},
          {I, "TintGreen"},
          {I, "TintBlue"},
          {I, "OffsetX"},
          {I, "OffsetY"},
          {I, "ParallaxX"},
          {I, "ParallaxY"},
          {T, "Picture"},
          {T, "Overlay"},
          {I, "OverlayX"},
          {I, "OverlayY"}}},
        {1,
         "Faces",
         {{I, "Group"}, {T, "Name"}, {T, "Picture"}, {T, "StandAnimation"}, {I, "StandPattern"}}},
        {2, "Music", {{T, "File"}, {T, "Title"}, {I, "LoopStart"}, {I, "Volume"}}},
        {3, "Thumbnails", Integers(32, kValueNames)},
        {4, "SpeakerNames", {{T, "Name"}, {I, "Character"}, {I, "Value"}}},
        {5,
         "CommandItems",
         {{I, "Kind"},
          {I, "States"},
          {I, "Modes"},
          {I, "Setting"},
          {I, "Value"},
          {I, "X"},
          {I, "Y"},
          {I, "Width"},
          {I, "Normal"},
          {I, "Second"},
          {I, "Focus"},
          {T, "Help"}}},
        {6, "ConfigLabels", {{I, "X"}, {I, "Y"}}},
        {7, "VoiceCharacters", {{T, "Name"}, {I, "Red"}, {I, "Green"}, {I, "Blue"}}},
        {8, "SystemVoices", {{I, "Value"}, {I, "Condition"}}},
        {9, "Mascots", {{T, "Animation"}, {I, "Condition"}}},
        {10, "ExtraMode", Integers(32, kValueNames)},
        {11, "MusicOrder", {{I, "Track"}}},
        {12, "EventEntries", {{I, "Entry"}}},
        {13, "SceneEntries", {{I, "Entry"}}},
        {14, "ExtraTable14", {}},
        {15, "ExtraTable15", {}},
        {16,
         "Scenes",
         {{I, "Speaker"},
          {T, "Title"},
          {T, "Description1"},
          {T, "Description2"},
          {T, "Text"},
          {I, "Value1"},
          {I, "Value2"},
          {I, "Cast1"},
          {I, "Cast2"},
          {I, "Cast3"},
          {I, "Cast4"},
          {I, "Cast5"},
          {I, "Cast6"},
          {I, "Cast7"},
          {I, "Cast8"}}},
        {17, "SceneRelated", Integers(16, kValueNames)},
        {18, "EventInfo", {{T, "Text"}, {I, "Value1"}, {I, "Value2"}, {I, "Value3"}}},
        {19, "Table19", {{I, "Value"}, {T, "Text"}}},
        {20, "Table20", {{I, "Value"}, {T, "Text"}}},
    }};
}

// An empty row (a file that ends with its header) gets the row's shape with empty values.
bool ReadRow(CFile& file, const std::vector<uint32_t>& types, const std::vector<uint32_t>& layout,
             TableRow& row, const std::string& name, bool empty) {
    for (size_t i = 0; i < types.size(); ++i) {
        // For an empty row the code is 0, so nothing is read from the file and each kept column
        // gets a default value.
        uint32_t code = empty ? 0 : types[i];
        // A column the file skips keeps its place in the row when the layout is known.
        uint32_t kind = typecode::ConsumesBytes(code) ? code
                        : i < layout.size()           ? layout[i]
                        : empty                       ? types[i]
                                                      : 0;
        switch (kind) {
            case typecode::kText: {
                row.texts.emplace_back();
                // Only a column actually coded as text in the file reads a string; otherwise the
                // pushed text stays empty.
                if (code == typecode::kText) file.ReadString(row.texts.back());
                break;
            }
            case typecode::kInteger: {
                int32_t value = 0;
                // A failed integer read ends the row, and ReadTable then discards the whole table.
                if (code == typecode::kInteger && !ReadWholeInt(file, value, name)) return false;
                row.ints.push_back(value);
                break;
            }
            case typecode::kByte: {
                uint8_t value = 0;
                if (code == typecode::kByte && !ReadWholeByte(file, value, name)) return false;
                row.bytes.push_back(value);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace

const std::string& TableRow::Text(size_t n) const {
    // A missing column reads as one shared empty string that lives as long as the program.
    static const std::string empty;
    return n < texts.size() ? texts[n] : empty;
}

std::vector<uint32_t> TableSchema::Types() const {
    std::vector<uint32_t> types;
    for (const auto& column : columns) types.push_back(column.type);
    return types;
}

const std::array<TableSchema, kTableCount>& TableSchemas() {
    // Built on first use; every later call returns the same array.
    static const std::array<TableSchema, kTableCount> schemas = BuildSchemas();
    return schemas;
}

bool ReadTable(CFile& file, const std::vector<uint32_t>& expected, Table& table,
               const std::string& name) {
    table.types.clear();
    table.rows.clear();
    // Every row walks the whole type list, so a damaged header with a huge list would make
    // reading quadratic; no table has anywhere near this many columns.
    uint32_t maxCount =
        expected.empty() ? kMaxTableColumns : static_cast<uint32_t>(expected.size());
    if (!ReadTypeList(file, maxCount, table.types, name)) return false;
    if (!expected.empty()) {
        // The count must match exactly, then TypeListFits checks the codes against the expected
        // ones. Either failure leaves the table with no types and no rows.
        if (table.types.size() != expected.size()) {
            log::Error("%s: %zu columns, the table has %zu", name.c_str(), table.types.size(),
                       expected.size());
            table.types.clear();
            return false;
        }
        if (!TypeListFits(table.types, expected, name)) {
            table.types.clear();
            return false;
        }
    }
    bool consumes = false;
    for (uint32_t code : table.types) consumes = consumes || typecode::ConsumesBytes(code);
    if (!consumes && file.Tell() < file.Size()) {
        // Rows that take no bytes would never reach the end of the file.
        log::Error("%s: no column takes bytes, yet data follows the header", name.c_str());
        table.types.clear();
        return false;
    }
    // A file that ends right after its header still yields one row of defaults, shaped by the
    // expected layout or the header.
    bool empty = file.Tell() == file.Size();
    // The do-while reads at least one row even when no bytes remain.
    do {
        TableRow row;
        if (!ReadRow(file, table.types, expected, row, name, empty)) {
            table.rows.clear();
            return false;
        }
        table.rows.push_back(std::move(row));
    } while (file.Tell() < file.Size());
    return true;
}

bool WriteTable(CFile& file, const Table& table) {
    WriteTypeList(file, table.types);
    for (const auto& row : table.rows) {
        // Each vector has its own cursor, so the n-th text column writes texts[n]. A row with
        // fewer bytes than byte columns writes 0 for each missing one.
        size_t text = 0, integer = 0, byte = 0;
        for (uint32_t code : table.types) {
            switch (code) {
                case typecode::kText:
                    file.WriteString(row.Text(text++));
                    break;
                case typecode::kInteger:
                    file.WriteU32(static_cast<uint32_t>(row.Int(integer++)));
                    break;
                case typecode::kByte:
                    file.WriteU8(byte < row.bytes.size() ? row.bytes[byte] : 0);
                    ++byte;
                    break;
                default:
                    break;
            }
        }
    }
    // Write errors are checked once, after every row; a failing write does not stop the loop.
    return !file.HasWriteError();
}

}  // namespace kovra
