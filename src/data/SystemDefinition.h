#pragma once
// The game definition: the 446-item record of "System.dat", the 21 tables it names, the
// packed system colours and the command items. Read once at program entry, never written
// by the engine.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CommandItem.h"
#include "data/DefinitionTable.h"
#include "data/SystemItems.h"
#include "fs/CFile.h"

namespace kovra {

struct FontSlot {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitchX = 0;
    int32_t pitchY = 0;
};

class SystemDefinition {
public:
    /// Item values by number (1..446); a text item reads as 0 and an integer item as "".
    int32_t Int(int item) const;
    const std::string& Text(int item) const;
    void SetInt(int item, int32_t value);
    void SetText(int item, std::string value);

    const std::string& InstanceName() const { return Text(sysitem::kInstanceName); }
    const std::string& WindowTitle() const { return Text(sysitem::kWindowTitle); }
    int32_t GameWidth() const { return Int(sysitem::kGameWidth); }
    int32_t GameHeight() const { return Int(sysitem::kGameHeight); }
    const std::string& UpdateArchiveName(int n) const {  // n = 1..8
        return Text(sysitem::kFirstUpdateArchiveName + n - 1);
    }
    const std::string& TableFileName(int table) const {
        return Text(sysitem::kFirstTableFileName + table);
    }
    FontSlot Font(int slot) const;  // slot 1..16

    Table& GetTable(int number) { return tables_[static_cast<size_t>(number)]; }
    const Table& GetTable(int number) const { return tables_[static_cast<size_t>(number)]; }

    /// System colour n (0..18) as 0xRRGGBB, valid after PackSystemColours.
    uint32_t SystemColour(int n) const { return colours_[static_cast<size_t>(n)]; }
    void PackSystemColours();

    const std::vector<CommandItem>& CommandItems() const { return commandItems_; }
    std::vector<CommandItem>& CommandItems() { return commandItems_; }

    /// The number of command items the current tables and item 435 call for.
    int64_t ExpectedCommandItems() const;

    /// The record's item types in file order.
    static const std::vector<uint32_t>& RecordTypes();

private:
    std::array<int32_t, kSystemItemCount> ints_{};
    std::array<std::string, kSystemItemCount> texts_{};
    std::array<Table, kTableCount> tables_{};
    std::array<uint32_t, kSystemColourCount> colours_{};
    std::vector<CommandItem> commandItems_;
};

/// Reads a "System.dat" into `definition`. Items the file has no value for keep theirs.
bool ReadSystemDefinition(CFile& file, SystemDefinition& definition, const std::string& name);
bool WriteSystemDefinition(CFile& file, const SystemDefinition& definition);

/// Opens a named entry of the configuration archive set for reading; false when missing.
using EntryOpener = std::function<bool(std::string_view name, CFile& file)>;

/// Opens entries as files of a disk folder (what the tools build before packing).
EntryOpener OpenFromFolder(std::string folder);

/// The same, from an entry; false when the entry is missing or damaged.
bool ReadSystemDefinition(const EntryOpener& open, std::string_view name,
                          SystemDefinition& definition);

/// Reads the tables the record names, in the engine's load order, then builds the command
/// items, takes table #5 into them and packs the system colours. Only a command item table
/// whose row count differs from the item count makes it fail; a missing or damaged table
/// leaves that table empty.
bool LoadDefinitionTables(const EntryOpener& open, SystemDefinition& definition);

/// Reads the whole game definition at program entry: "System.dat" from "Config.pac" in the
/// current folder, then again with the update archives it names mounted ahead of it, then
/// the tables. False, with a log line, when anything the engine cannot run without fails.
bool ReadGameDefinition(SystemDefinition& definition);

/// The order in which the engine reads the tables before table #5.
const std::vector<int>& TableLoadOrder();

}  // namespace kovra
