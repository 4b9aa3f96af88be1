/*
 * Walks every row of the picture table and the face table of a built game's definition. For each
 * name a row gives, it looks the file up in the pack and loads it through the check's own surface
 * and animation managers. Each picture's result is cached by name, so a picture shared by many
 * rows or parts is loaded once. Problems go into report.problems as text prefixed by Where, and
 * Run adds one line per table saying how many rows it checked.
 */
#include "StageTableCheck.h"

#include "EntryNames.h"
#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "scene/CStand.h"
#include "scene/CVisual.h"

namespace kovra::tool {

namespace {

/// "'Room.png'", the name as people read it.
std::string Quoted(std::string_view sjis) {
    // The name is passed through DisplayName before quoting, so problems show it as DisplayName
    // gives it, not as raw bytes.
    return "'" + DisplayName(sjis) + "'";
}

/// Pattern `number` of the animation, when it has one with at least one part.
const AnimePattern* PatternWithParts(const CAnime& anime, int32_t number) {
    // A missing pattern and a pattern without parts both give null, so callers report them the
    // same way.
    const AnimePattern* pattern = anime.Pattern(number);
    return pattern && !pattern->parts.empty() ? pattern : nullptr;
}

}  // namespace

// animes_ is built over surfaces_. surfaces_ is declared before it in the class, so it is
// constructed first; reordering the fields would break that.
StageTableCheck::StageTableCheck(const SystemDefinition& definition, const CPack& pack)
    : definition_(definition), pack_(pack), animes_(surfaces_, pack) {}

void StageTableCheck::Run(CheckReport& report) {
    const size_t pictures = definition_.GetTable(tableno::kPictures).RowCount();
    const size_t faces = definition_.GetTable(tableno::kFaces).RowCount();
    // All picture rows are checked before any face row, so their problems come first in the
    // report.
    for (size_t row = 0; row < pictures; ++row) CheckPictureRow(row, report);
    for (size_t row = 0; row < faces; ++row) CheckFaceRow(row, report);
    // This gives, for example, "1 row of Faces.dat" or "3 rows of table #0".
    const auto rows = [this](size_t count, int table) {
        return std::to_string(count) + (count == 1 ? " row of " : " rows of ") + TableName(table);
    };
    report.checked.push_back(rows(pictures, tableno::kPictures));
    report.checked.push_back(rows(faces, tableno::kFaces));
}

void StageTableCheck::CheckPictureRow(size_t row, CheckReport& report) {
    const PictureRow columns = PictureRow::From(definition_.GetTable(tableno::kPictures).rows[row]);
    // A missing main picture is itself a problem, while an empty overlay means the row has none.
    if (columns.picture.empty()) {
        report.problems.push_back(Where(tableno::kPictures, row, "Picture") +
                                  "no picture is named");
    } else if (const std::string& trouble = PictureTrouble(columns.picture); !trouble.empty()) {
        report.problems.push_back(Where(tableno::kPictures, row, "Picture") +
                                  Quoted(columns.picture) + trouble);
    }
    if (columns.overlay.empty()) return;
    if (const std::string& trouble = PictureTrouble(columns.overlay); !trouble.empty()) {
        report.problems.push_back(Where(tableno::kPictures, row, "Overlay") +
                                  Quoted(columns.overlay) + trouble);
    }
}

void StageTableCheck::CheckFaceRow(size_t row, CheckReport& report) {
    const FaceRow columns = FaceRow::From(definition_.GetTable(tableno::kFaces).rows[row]);
    const std::string where = Where(tableno::kFaces, row, "StandAnimation");
    const std::string name = Quoted(columns.standAnimation);
    if (columns.standAnimation.empty()) {
        report.problems.push_back(where + "no animation is named");
        return;
    }
    // The steps go in order: named, in the archives, then loads as an animation. Each failure ends
    // the row, since every later step needs the earlier one.
    if (!pack_.Find(columns.standAnimation)) {
        report.problems.push_back(where + name + " is not in the game's archives");
        return;
    }
    const AnimePtr anime = LoadAnime(animes_, columns.standAnimation);
    if (!anime) {
        report.problems.push_back(where + name + " does not load as an animation");
        return;
    }
    // One set serves both patterns of the row, so a picture drawn by pattern 0 and by the row's
    // pattern is reported once.
    std::set<std::string, NameLess> seen;
    if (const AnimePattern* first = PatternWithParts(*anime, 0)) {
        const Rect& body = first->parts[0].destRect;
        // A rectangle with right ≤ left or bottom ≤ top is empty. For example, left 10 and right
        // 10 gives zero width.
        if (body.right <= body.left || body.bottom <= body.top) {
            report.problems.push_back(where + name +
                                      " pattern 0 part 0, the body's rectangle, is empty");
        }
        CheckPartPictures(*anime, 0, where + name, seen, report);
    } else {
        report.problems.push_back(where + name + " has no pattern 0 with a part");
    }
    // Pattern 0 was already checked above, so a row whose pattern is 0 needs no second pass.
    if (columns.standPattern == 0) return;
    if (PatternWithParts(*anime, columns.standPattern)) {
        CheckPartPictures(*anime, columns.standPattern, where + name, seen, report);
    } else {
        // This problem is placed under the StandPattern column, since the pattern number comes
        // from there.
        report.problems.push_back(Where(tableno::kFaces, row, "StandPattern") + name +
                                  " has no pattern " + std::to_string(columns.standPattern) +
                                  " with a part");
    }
}

void StageTableCheck::CheckPartPictures(const CAnime& anime, int pattern, const std::string& where,
                                        std::set<std::string, NameLess>& seen,
                                        CheckReport& report) {
    const std::vector<std::string>& names = anime.PictureNames();
    // Pattern() is dereferenced without a check. The callers pass only patterns that
    // PatternWithParts found.
    const std::vector<AnimePart>& parts = anime.Pattern(pattern)->parts;
    for (size_t part = 0; part < parts.size(); ++part) {
        const std::string at =
            where + " pattern " + std::to_string(pattern) + " part " + std::to_string(part) + ": ";
        const uint32_t index = parts[part].picture;
        // A bad index is reported for every part that uses it. It never reaches `seen`.
        if (index >= names.size()) {
            report.problems.push_back(at + "picture " + std::to_string(index) +
                                      " is not in the animation's list");
            continue;
        }
        const std::string& name = names[index];
        // The name enters `seen` before the empty check, so an empty name is also reported only
        // once per row.
        if (!seen.insert(name).second) continue;
        if (name.empty()) {
            report.problems.push_back(at + "no picture is named");
        } else if (const std::string& trouble = PictureTrouble(name); !trouble.empty()) {
            report.problems.push_back(at + Quoted(name) + trouble);
        }
    }
}

const std::string& StageTableCheck::PictureTrouble(std::string_view name) {
    // The empty "no trouble" result is cached too, so a good picture is also loaded only once.
    // std::map keeps the returned references valid across later inserts.
    auto found = pictureTrouble_.find(name);
    if (found != pictureTrouble_.end()) return found->second;
    std::string trouble;
    if (!pack_.Find(name)) {
        trouble = " is not in the game's archives";
    } else if (!LoadPicture(surfaces_, pack_, name)) {
        trouble = " does not load as a picture";
    }
    return pictureTrouble_.emplace(std::string(name), trouble).first->second;
}

std::string StageTableCheck::TableName(int table) const {
    const std::string& file = definition_.TableFileName(table);
    // A table without a file name is shown as "table #1" for table 1.
    return file.empty() ? "table #" + std::to_string(table) : DisplayName(file);
}

std::string StageTableCheck::Where(int table, size_t row, const char* column) const {
    // For example, this gives "Faces.dat: row 4: StandAnimation: ".
    return TableName(table) + ": row " + std::to_string(row) + ": " + column + ": ";
}

}  // namespace kovra::tool
