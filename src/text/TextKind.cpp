/*
 * Holds one fixed row of values for each text kind and finds a kind's row by a linear search over
 * the fourteen rows.
 */
#include "text/TextKind.h"

#include <array>

#include "scene/ObjectLayers.h"

namespace kovra {

namespace {

using C = TextCentring;
// Story, second-style story and name text draw on the window layer; every other kind draws on the
// system layer.
constexpr int32_t kWindow = layer_kind::kWindow, kSystem = layer_kind::kSystem;

// Columns follow TextKindRow's field order. Only story and spare text take the player's speed; the
// others type at 32, the instant speed. Story text is centred only without a window, and event
// information and the message box are always centred.
constexpr std::array<TextKindRow, 14> kRows = {{
    {text_kind::kStory, kWindow, 3097, 3, kSpeedFromSettings, 6, C::WithoutWindow},
    {text_kind::kStoryAlt, kWindow, 3097, 3, 32, 6, C::WithoutWindow},
    {text_kind::kName, kWindow, 3091, 8, 32, 6, C::Never},
    {text_kind::kChoice, kSystem, 3097, 9, 32, 6, C::Never},
    {text_kind::kBacklog, kSystem, 3097, 3, 32, 6, C::Never},
    {text_kind::kChip, kSystem, 4104, 10, 32, 6, C::Never},
    {text_kind::kNotice, kSystem, 4102, 11, 32, 6, C::Never},
    {text_kind::kList, kSystem, 3097, 13, 32, 1, C::Never},
    {text_kind::kListAlt, kSystem, 3097, 14, 32, 1, C::Never},
    {text_kind::kSaveInfo, kSystem, 4107, 15, 32, 1, C::Never},
    {text_kind::kEventInfo, kSystem, 4107, 15, 32, 1, C::Always},
    {text_kind::kConfig, kSystem, 3097, 12, 32, 1, C::Never},
    {text_kind::kMessageBox, kSystem, 4107, 16, 32, 6, C::Always},
    {text_kind::kSpare, kSystem, 3097, 2, kSpeedFromSettings, 6, C::Never},
}};

}  // namespace

const TextKindRow& TextKindOf(int32_t kind) {
    // Kinds are matched by equality, so a value with two bits set, such as 3, matches no row and
    // takes the last.
    for (const TextKindRow& row : kRows) {
        if (row.kind == kind) return row;
    }
    return kRows.back();
}

}  // namespace kovra
