#pragma once
// The check of the picture list (table #0) and the face list (table #1) against a built game:
// a row whose pictures, animation or patterns the game lacks shows no background or no
// character at run time, with no more than a warning in the log.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "CheckReport.h"
#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CAnimeManager.h"

namespace kovra {
class SystemDefinition;
struct AnimePattern;
}  // namespace kovra

namespace kovra::tool {

class StageTableCheck {
public:
    /// Both must outlive the check.
    StageTableCheck(const SystemDefinition& definition, const CPack& pack);

    /// Every row of both lists: one problem line per missing thing, named by the table file,
    /// the row as scripts number it, the column and the name.
    void Run(CheckReport& report);

private:
    /// A row's main picture and its overlay, when it names one.
    void CheckPictureRow(size_t row, CheckReport& report);
    /// A row's animation: pattern 0 (whose part 0 sizes every pose) and the row's pattern,
    /// each with a part, and the pictures their parts draw from.
    void CheckFaceRow(size_t row, CheckReport& report);
    /// Adds the problems of the pictures a pattern's parts name, each name once per row.
    void CheckPartPictures(const CAnime& anime, int pattern, const std::string& where,
                           std::set<std::string, NameLess>& seen, CheckReport& report);
    /// Why the entry is no picture the engine can show ("" when it is one); each name is
    /// loaded once.
    const std::string& PictureTrouble(std::string_view name);
    /// The table's file name ("Faces.dat"), or "table #1" when it has none.
    std::string TableName(int table) const;
    /// "Faces.dat: row 4: StandAnimation: ".
    std::string Where(int table, size_t row, const char* column) const;

    const SystemDefinition& definition_;
    const CPack& pack_;
    CMemorySurfaceManager surfaces_;
    CAnimeManager animes_;
    std::map<std::string, std::string, NameLess> pictureTrouble_;
};

}  // namespace kovra::tool
