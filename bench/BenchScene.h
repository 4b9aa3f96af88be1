#pragma once
// What the benchmarks that draw text or mount the demo share: the pinned font file, and the
// stop of a benchmark whose scene could not be set up.

#include <cstdio>
#include <cstdlib>

namespace kovra::bench {

/// The font the tests pin too, so that figures do not follow the machine's font set.
inline constexpr const char* kPinnedFontFile = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

/// A benchmark measures nothing without its scene: stop with the reason.
inline void Require(bool ok, const char* benchmark, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", benchmark, what);
    std::abort();
}

}  // namespace kovra::bench
