/*
 * Wraps one scalable FreeType face and sizes it from a cell height and an average width. The
 * constructor reads the design metrics once: the OS/2 table's Windows ascent, descent and average
 * width when that table is present, else FreeType's ascender and descender. UseSize turns a
 * requested pixel height into an em size through those metrics. It keeps up to kMaxSizes FT_Size
 * objects, so returning to a known size only activates it. Ascent and Describe read the same
 * stored metrics and face.
 */
#include "platform/FreeTypeFace.h"

#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <utility>

namespace kovra::platform {
namespace {

// numerator ÷ denominator rounded to the nearest integer, halves up; both positive.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    // For example, 7÷2 gives (14+2)÷4 = 4, and 5÷3 gives (10+3)÷6 = 2.
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

std::unique_ptr<FreeTypeFace> FreeTypeFace::Open(FT_Library library, const std::string& file,
                                                 int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) return nullptr;
    // The em size is the last fallback for the cell height, which UseSize and Ascent divide by, so
    // a zero em is refused here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(face, file));
}

FreeTypeFace::FreeTypeFace(FT_Face face, std::string file) : face_(face), file_(std::move(file)) {
    unitsPerEm_ = face_->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // A version of 0xFFFF is FreeType's mark for a face without an OS/2 table.
    if (os2 != nullptr && os2->version != 0xFFFF) {
        ascentUnits_ = os2->usWinAscent;
        cellUnits_ = int64_t{os2->usWinAscent} + os2->usWinDescent;
        averageUnits_ = os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : 0;
        bold_ = os2->usWeightClass >= 700;
    } else {
        bold_ = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    }
    if (cellUnits_ <= 0) {
        ascentUnits_ = face_->ascender;
        cellUnits_ = int64_t{face_->ascender} - face_->descender;
    }
    if (cellUnits_ <= 0 || ascentUnits_ < 0 || ascentUnits_ > cellUnits_) {
        // Nothing usable: the em fills the cell, the baseline sits at its bottom.
        ascentUnits_ = unitsPerEm_;
        cellUnits_ = unitsPerEm_;
    }
}

FreeTypeFace::~FreeTypeFace() {
    FT_Done_Face(face_);  // its sizes go with it
}

bool FreeTypeFace::UseSize(int height, int averageWidth) {
    // At least 1/64 pixel: FreeType reads a size of 0 as "the same as the other direction".
    FT_F26Dot6 emY =
        std::max<int64_t>(1, RoundedQuotient(int64_t{height} * unitsPerEm_ * 64, cellUnits_));
    FT_F26Dot6 emX = emY;
    if (averageWidth > 0 && averageUnits_ > 0) {
        emX = std::max<int64_t>(
            1, RoundedQuotient(int64_t{averageWidth} * unitsPerEm_ * 64, averageUnits_));
    }
    // Sizes beyond kMaxEm are refused before any FreeType call.
    if (emX > kMaxEm || emY > kMaxEm) return false;
    for (const SizeEntry& entry : sizes_) {
        if (entry.emX == emX && entry.emY == emY) {
            // A cached size needs activating only when another one is current.
            return face_->size == entry.size || FT_Activate_Size(entry.size) == 0;
        }
    }
    SizeEntry* entry = nullptr;
    if (sizes_.size() < kMaxSizes) {
        FT_Size size = nullptr;
        if (FT_New_Size(face_, &size) != 0) return false;
        entry = &sizes_.emplace_back(SizeEntry{0, 0, size});
    } else {
        // Once the cache is full, entries are overwritten in turn, whether or not they were
        // recently used.
        entry = &sizes_[nextReused_];
        nextReused_ = (nextReused_ + 1) % kMaxSizes;
    }
    // The entry is marked unset until FreeType has taken the new size.
    entry->emX = entry->emY = 0;
    // On failure the entry stays at 0×0, which no request matches because em sizes are at least 1,
    // so it is set again on its next use.
    if (FT_Activate_Size(entry->size) != 0 || FT_Set_Char_Size(face_, emX, emY, 72, 72) != 0) {
        return false;
    }
    entry->emX = emX;
    entry->emY = emY;
    return true;
}

int FreeTypeFace::Ascent(int height) const {
    // Uses the same cell ratio as UseSize, so the ascent matches the scaled cell height.
    return static_cast<int>(RoundedQuotient(int64_t{height} * ascentUnits_, cellUnits_));
}

std::string FreeTypeFace::Describe() const {
    std::string description = face_->family_name != nullptr ? face_->family_name : "?";
    if (face_->style_name != nullptr) description += std::string(" ") + face_->style_name;
    description += " — " + file_;
    if (face_->face_index != 0) description += " (face " + std::to_string(face_->face_index) + ")";
    return description;
}

}  // namespace kovra::platform
