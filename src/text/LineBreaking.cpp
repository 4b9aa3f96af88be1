/*
 * Answers the Japanese line-breaking checks by searching two fixed tables of Shift-JIS pairs:
 * kNoBegin for marks that may not open a line, and kNoEnd for opening brackets that may not close
 * one.
 */
#include "text/LineBreaking.h"

#include <algorithm>
#include <array>

namespace kovra::line_breaking {

namespace {

// … ・ ： ； ！ ？ ゛ ゜ ‐ ’ ” ） 〕 ］ ｝ 〉 》 」 』 】 、 。 ， ．
constexpr std::array<uint16_t, 24> kNoBegin = {
    0x8163, 0x8145, 0x8146, 0x8147, 0x8149, 0x8148, 0x814A, 0x814B, 0x815D, 0x8166, 0x8168, 0x816A,
    0x816C, 0x816E, 0x8170, 0x8172, 0x8174, 0x8176, 0x8178, 0x817A, 0x8141, 0x8142, 0x8143, 0x8144};
// ‘ “ （ 〔 ［ ｛ 〈 《 「 『 【
constexpr std::array<uint16_t, 11> kNoEnd = {0x8165, 0x8167, 0x8169, 0x816B, 0x816D, 0x816F,
                                             0x8171, 0x8173, 0x8175, 0x8177, 0x8179};

template <size_t N>
bool Contains(const std::array<uint16_t, N>& set, uint16_t pair) {
    // A linear scan, because the tables are short and not sorted.
    return std::find(set.begin(), set.end(), pair) != set.end();
}

}  // namespace

bool MayNotBeginLine(uint16_t pair) { return Contains(kNoBegin, pair); }
bool MayNotEndLine(uint16_t pair) { return Contains(kNoEnd, pair); }

}  // namespace kovra::line_breaking
