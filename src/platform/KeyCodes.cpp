/*
 * Maps key codes to names and back by linear search over a table built from the same
 * KOVRA_KEY_CODES list as the k-constants.
 */
#include "platform/KeyCodes.h"

#include <cctype>

namespace kovra::key {
namespace {

struct NamedKey {
    std::string_view name;
    Code code;
};

// #name stringises each entry, so the table's names equal the constants' suffixes: Return pairs
// with 0x1C.
constexpr NamedKey kNamedKeys[] = {
#define KOVRA_KEY_NAME(name, code) {#name, code},
    KOVRA_KEY_CODES(KOVRA_KEY_NAME)
#undef KOVRA_KEY_NAME
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view Name(Code code) {
    for (const NamedKey& key : kNamedKeys) {
        // The first entry with this code wins; an unlisted code gives an empty view.
        if (key.code == code) return key.name;
    }
    return {};
}

Code FromName(std::string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        // The comparison ignores ASCII case, so "numpad8" finds Numpad8.
        if (SameIgnoringCase(key.name, name)) return key.code;
    }
    return kNone;
}

}  // namespace kovra::key
