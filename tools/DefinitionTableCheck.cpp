/*
 * Checks cells of compiled definition tables against the game's assets and against the row counts
 * of other tables, and reports each fault at the cell's place in its source. facts_ supplies the
 * compiled definition, the places CompileDefinition recorded, the asset source and whether
 * compiling succeeded, and problems_ receives the reports. FindColumn turns a schema column name
 * into its source field and its index among the row's values of the same kind. Run returns how
 * many rows were checked.
 */
#include "DefinitionTableCheck.h"

#include <cstring>
#include <optional>

#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "data/TypeCodes.h"

namespace kovra::tool {
namespace {

/// Where a named column of a table stands: its place among the source's cells and among the
/// row's values of its kind.
struct ColumnPlace {
    // Position among the source's cells: the schema column minus firstSourceColumn.
    size_t field;
    // Index into the row's texts, or into its integers, counting only the earlier schema columns
    // of that kind.
    size_t index;
};

std::optional<ColumnPlace> FindColumn(int table, const char* name, size_t firstSourceColumn) {
    const TableSchema& schema = TableSchemas()[static_cast<size_t>(table)];
    size_t texts = 0, ints = 0;
    for (size_t c = 0; c < schema.columns.size(); ++c) {
        const TableColumn& column = schema.columns[c];
        // Columns before firstSourceColumn have no source cell and never match; a table with no
        // fixed schema columns, or an unknown name, gives nullopt.
        if (std::strcmp(column.name, name) == 0 && c >= firstSourceColumn)
            return ColumnPlace{c - firstSourceColumn,
                               column.type == typecode::kText ? texts : ints};
        if (column.type == typecode::kText) ++texts;
        if (column.type == typecode::kInteger) ++ints;
    }
    return std::nullopt;
}

}  // namespace

size_t DefinitionTableCheck::Run() {
    size_t rows = 0;
    rows += CheckNames(tableno::kPictures, "Picture", AssetLookup::Exact, "the picture", true);
    // A second check on Pictures (and on Faces below) adds nothing to the count, so each table's
    // rows are counted once.
    CheckNames(tableno::kPictures, "Overlay", AssetLookup::Exact, "the overlay picture", false);
    rows += CheckNames(tableno::kFaces, "Picture", AssetLookup::Exact, "the face picture", false);
    CheckNames(tableno::kFaces, "StandAnimation", AssetLookup::Exact, "the animation", true);
    rows += CheckNames(tableno::kMusic, "File", AssetLookup::MusicTrack, "the music file", true);
    // Row numbers into other tables mean what they say only when no row was left out.
    if (!facts_.definitionCompiled) return rows;
    rows += CheckRows(tableno::kMusicOrder, "Track", tableno::kMusic, "music track", false);
    rows += CheckRows(tableno::kSpeakerNames, "Character", tableno::kVoiceCharacters,
                      "voice character", true);
    return rows;
}

size_t DefinitionTableCheck::CheckNames(int table, const char* column, AssetLookup lookup,
                                        const char* what, bool required) {
    const TableSourcePlaces& places = facts_.places[static_cast<size_t>(table)];
    const Table& rows = facts_.definition.GetTable(table);
    const std::optional<ColumnPlace> place = FindColumn(table, column, places.firstSourceColumn);
    // Nothing is checked when the table had no source or the column is not among its cells.
    if (places.file.empty() || !place) return 0;
    // Bounded by rowLines as well, so Report's indexes into places stay in range.
    for (size_t row = 0; row < rows.RowCount() && row < places.rowLines.size(); ++row) {
        const std::string& name = rows.rows[row].Text(place->index);
        if (name.empty()) {
            // An empty name is a fault only for a required column.
            if (required)
                Report(table, row, place->field, std::string("the ") + column + " cell is empty");
        } else if (!HasAsset(facts_.source, name, lookup)) {
            Report(table, row, place->field,
                   std::string(what) + " '" + Readable(name) + "' is not among the game's assets" +
                       TriedNames(name, lookup) + NearestAsset(facts_.source, name, lookup));
        }
    }
    // Returns the table's row count, whether or not any cell was faulty.
    return rows.RowCount();
}

size_t DefinitionTableCheck::CheckRows(int table, const char* column, int target, const char* what,
                                       bool noneAllowed) {
    const TableSourcePlaces& places = facts_.places[static_cast<size_t>(table)];
    const Table& rows = facts_.definition.GetTable(table);
    const std::optional<ColumnPlace> place = FindColumn(table, column, places.firstSourceColumn);
    if (places.file.empty() || !place) return 0;
    const size_t targetRows = facts_.definition.GetTable(target).RowCount();
    const std::string& targetFile = facts_.places[static_cast<size_t>(target)].file;
    for (size_t row = 0; row < rows.RowCount() && row < places.rowLines.size(); ++row) {
        const int32_t value = rows.rows[row].Int(place->index);
        // A negative value passes only when `noneAllowed`; any other value must be a row index of
        // the target table: with 3 target rows, 3 is reported.
        if ((value < 0 && noneAllowed) || (value >= 0 && static_cast<size_t>(value) < targetRows))
            continue;
        Report(table, row, place->field,
               std::string(what) + " " + std::to_string(value) + " is not a row of " +
                   (targetFile.empty()
                        ? "table #" + std::to_string(target) + ", which the game does not have"
                        : targetFile + " (" + std::to_string(targetRows) +
                              (targetRows == 1 ? " row)" : " rows)")));
    }
    return rows.RowCount();
}

void DefinitionTableCheck::Report(int table, size_t row, size_t field, const std::string& message) {
    const TableSourcePlaces& places = facts_.places[static_cast<size_t>(table)];
    const std::vector<int>& cells = places.cellColumns[row];
    // Reported under "definition/" plus the source name; the column is 0 when the field is beyond
    // the row's recorded cells.
    problems_.Error("definition/" + places.file, places.rowLines[row],
                    field < cells.size() ? cells[field] : 0, message);
}

}  // namespace kovra::tool
