/*
 * Loads the game definition: the numbered item record, the tables whose file names the record
 * holds, and the command items built from them. ReadGameDefinition gives
 * ReadThroughConfigurationArchive a callback that reads the record on each pass and reports the
 * eight update archive names. Only on the final pass does the callback call LoadDefinitionTables.
 * That function reads the tables in TableLoadOrder, then table #5, whose row count must match the
 * item count derived from tables #7, #8, #9 and item 435. Items are numbered from 1, and numbers
 * out of range read as 0 or "" and are ignored by the setters.
 */
#include "data/SystemDefinition.h"

#include "data/TypeCodes.h"
#include "data/TypedFile.h"
#include "fs/ArchiveMount.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra {
namespace {

// Item numbers start at 1, so item 1 is ints_[0] and texts_[0]. Item 0 and anything past
// kSystemItemCount fail this test.
bool InRange(int item) {
    return item >= 1 && item <= kSystemItemCount;
}

// Reads one table, leaving it as it was when its file is missing.
void ReadNamedTable(const EntryOpener& open, SystemDefinition& definition, int number) {
    const std::string& name = definition.TableFileName(number);
    // An empty file name means the record names no file for this table, so it is skipped without a
    // log line.
    if (name.empty()) return;
    CFile file;
    if (!open(name, file)) {
        log::Debug("table #%d (%s) is not in the archive", number, log::Printable(name).c_str());
        return;
    }
    Table& table = definition.GetTable(number);
    if (!ReadTable(file, TableSchemas()[static_cast<size_t>(number)].Types(), table,
                   log::Printable(name))) {
        // When the file is refused, the table ends up empty rather than holding whatever part the
        // read produced.
        table = Table{};
    }
}

}  // namespace

int32_t SystemDefinition::Int(int item) const {
    return InRange(item) ? ints_[static_cast<size_t>(item - 1)] : 0;
}

const std::string& SystemDefinition::Text(int item) const {
    // This is a function-local static, so the reference returned for an out-of-range item stays
    // valid after the call.
    static const std::string empty;
    return InRange(item) ? texts_[static_cast<size_t>(item - 1)] : empty;
}

void SystemDefinition::SetInt(int item, int32_t value) {
    if (InRange(item)) ints_[static_cast<size_t>(item - 1)] = value;
}

void SystemDefinition::SetText(int item, std::string value) {
    if (InRange(item)) texts_[static_cast<size_t>(item - 1)] = std::move(value);
}

FontSlot SystemDefinition::Font(int slot) const {
    // Slot s takes four consecutive items starting at 359 + 4 × s: slot 1 is items 363..366 and
    // slot 16 is items 423..426.
    int first = 359 + 4 * slot;
    return {Int(first), Int(first + 1), Int(first + 2), Int(first + 3)};
}

void SystemDefinition::PackSystemColours() {
    for (int n = 0; n < kSystemColourCount; ++n) {
        int first = sysitem::kFirstSystemColour + 3 * n;
        auto low = [&](int item) { return static_cast<uint32_t>(Int(item)) & 0xFF; };
        // Only the low byte of each component item counts. Items holding 300, 128 and 5 give
        // 0x2C8005, since 300 & 0xFF is 44 (0x2C).
        colours_[static_cast<size_t>(n)] = low(first) << 16 | low(first + 1) << 8 | low(first + 2);
    }
}

int64_t SystemDefinition::ExpectedCommandItems() const {
    // Uses the current row counts of tables #7, #8 and #9, so the result means something only
    // after those tables have been read.
    return CommandItemCount(static_cast<int64_t>(GetTable(tableno::kVoiceCharacters).RowCount()),
                            Int(sysitem::kExtraCommandItems),
                            static_cast<int64_t>(GetTable(tableno::kSystemVoices).RowCount()),
                            static_cast<int64_t>(GetTable(tableno::kMascots).RowCount()));
}

const std::vector<uint32_t>& SystemDefinition::RecordTypes() {
    // Built once, on the first call, from SystemItems in list order; that order is also the order
    // of the values in the file.
    static const std::vector<uint32_t> types = [] {
        std::vector<uint32_t> list;
        for (const auto& item : SystemItems()) list.push_back(item.type);
        return list;
    }();
    return types;
}

bool ReadSystemDefinition(CFile& file, SystemDefinition& definition, const std::string& name) {
    std::vector<uint32_t> types;
    const auto& layout = SystemDefinition::RecordTypes();
    if (!ReadTypeList(file, static_cast<uint32_t>(layout.size()), types, name)) return false;
    if (!TypeListFits(types, layout, name)) return false;
    // Values are taken into a copy so that a damaged file changes nothing.
    SystemDefinition read = definition;
    for (size_t i = 0; i < types.size(); ++i) {
        int item = static_cast<int>(i) + 1;
        // A type code that is neither text nor integer reads nothing here, and that item keeps its
        // earlier value.
        if (types[i] == typecode::kText) {
            std::string text;
            // The text read has no failure check; only an integer read can abort the record.
            file.ReadString(text);
            read.SetText(item, std::move(text));
        } else if (types[i] == typecode::kInteger) {
            int32_t value = 0;
            if (!ReadWholeInt(file, value, name)) return false;
            read.SetInt(item, value);
        }
    }
    // Only a complete read gets here, so `definition` changes all at once or not at all.
    definition = std::move(read);
    return true;
}

bool WriteSystemDefinition(CFile& file, const SystemDefinition& definition) {
    const auto& types = SystemDefinition::RecordTypes();
    WriteTypeList(file, types);
    for (size_t i = 0; i < types.size(); ++i) {
        int item = static_cast<int>(i) + 1;
        if (types[i] == typecode::kText) {
            file.WriteString(definition.Text(item));
        } else {
            // Every item that is not text is written as 32 bits, carrying the signed value's
            // two's-complement bits.
            file.WriteU32(static_cast<uint32_t>(definition.Int(item)));
        }
    }
    // Write errors are checked once, after all values, rather than after each write.
    return !file.HasWriteError();
}

EntryOpener OpenFromFolder(std::string folder) {
    return [folder = std::move(folder)](std::string_view name, CFile& file) {
        std::string utf8;
        // The entry name is converted from Shift-JIS to UTF-8. A name that fails to convert, or
        // that contains '/', is refused, which keeps subfolder paths out of entry names.
        if (!text::SjisToUtf8(name, utf8) || utf8.find('/') != std::string::npos) return false;
        return file.OpenDiskFile(folder + "/" + utf8, false);
    };
}

bool ReadSystemDefinition(const EntryOpener& open, std::string_view name,
                          SystemDefinition& definition) {
    CFile file;
    if (!open(name, file)) {
        log::Error("%s is missing from the configuration archive", log::Printable(name).c_str());
        return false;
    }
    return ReadSystemDefinition(file, definition, log::Printable(name));
}

bool ReadGameDefinition(SystemDefinition& definition) {
    return ReadThroughConfigurationArchive(
        [&](const CPack& pack, bool final, UpdateArchiveNames& updates) {
            EntryOpener open = [&pack](std::string_view name, CFile& file) {
                return file.OpenEntry(pack, name);
            };
            if (!ReadSystemDefinition(open, "System.dat", definition)) return false;
            // The names come from the record just read on this pass, filling updates[0..7] with
            // update archive names 1..8.
            for (int n = 1; n <= 8; ++n)
                updates[static_cast<size_t>(n - 1)] = definition.UpdateArchiveName(n);
            // Tables are read only on the final pass; earlier passes stop once the record is read.
            return !final || LoadDefinitionTables(open, definition);
        });
}

const std::vector<int>& TableLoadOrder() {
    // Eighteen table numbers. #5 is read later by LoadDefinitionTables, #14 and #15 are not read
    // here, and #9 comes after #18.
    static const std::vector<int> order = {0,  1,  2,  3,  4,  6,  7, 8,  10,
                                           11, 12, 13, 16, 17, 18, 9, 19, 20};
    return order;
}

bool LoadDefinitionTables(const EntryOpener& open, SystemDefinition& definition) {
    for (int number : TableLoadOrder()) ReadNamedTable(open, definition, number);

    int64_t expected = definition.ExpectedCommandItems();
    int32_t extra = definition.Int(sysitem::kExtraCommandItems);
    // Refused before use, since casting a negative count to size_t below would give a huge item
    // count.
    if (extra < 0) {
        log::Error("the game definition asks for %d extra command items", extra);
        return false;
    }
    Table& layout = definition.GetTable(tableno::kCommandItems);
    // Emptied first because ReadNamedTable leaves a table untouched when its file is missing; rows
    // left over from an earlier call would otherwise be counted.
    layout = Table{};
    ReadNamedTable(open, definition, tableno::kCommandItems);
    // The count is checked before the list is built, so that an absurd count allocates nothing.
    if (static_cast<int64_t>(layout.RowCount()) != expected) {
        log::Error("the command item table (%s) has %zu rows; this game definition needs %lld",
                   log::Printable(definition.TableFileName(tableno::kCommandItems)).c_str(),
                   layout.RowCount(), static_cast<long long>(expected));
        return false;
    }
    // Built from the same three tables and extra count that produced `expected`.
    definition.CommandItems() = BuildCommandItems(
        definition.GetTable(tableno::kVoiceCharacters).RowCount(), static_cast<size_t>(extra),
        definition.GetTable(tableno::kSystemVoices), definition.GetTable(tableno::kMascots));
    if (!ApplyCommandItemLayout(definition.CommandItems(), layout)) return false;
    // Row i of table #5 fills the fixed columns of command item i.
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        FillFixedColumns(definition.CommandItems()[i], layout.rows[i]);
    }
    definition.PackSystemColours();
    return true;
}

}  // namespace kovra
