// kovra-tool font: lists the faces the configuration screen offers, or shows which font file
// a face name resolves to, through the engine's own outline-font service. Exit codes: 0 done,
// 1 nothing found, 2 wrong usage.

#include "FontCommand.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

#include "ArchiveCommands.h"
#include "ToolCommand.h"
#include "platform/GlyphRasterizer.h"
#include "platform/TextCodec.h"

namespace kovra::tool {
namespace {

// Filled by RunFont; exactly one of list and resolve must end up set, and weight keeps 900 unless
// --weight is given.
struct FontOptions {
    bool list = false;
    bool resolve = false;
    std::string name;  // UTF-8
    std::string fontFile;
    int weight = 900;  // what message text asks for
};

// from_chars must use up the whole text and the value must be within 1..1000, so "900" passes
// while "90x", "0", "1001" and "" are rejected.
bool ParseWeight(const std::string& text, int& weight) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), weight);
    return error == std::errc() && end == text.data() + text.size() && weight >= 1 &&
           weight <= 1000;
}

// Face names come back in Shift-JIS and are converted lossily for printing. An empty list gives
// exit code 1, not 2.
int List(platform::GlyphRasterizer& fonts) {
    std::vector<std::string> faces = fonts.FaceList();
    if (faces.empty()) {
        std::fprintf(stderr, "kovra-tool: font: no Japanese outline fonts found\n");
        return kExitFailure;
    }
    for (const std::string& face : faces) {
        std::printf("%s\n", text::SjisToUtf8Lossy(face).c_str());
    }
    return kExitOk;
}

// The UTF-8 name is converted to Shift-JIS before the service is asked; a name with no Shift-JIS
// form fails with exit code 1.
int Resolve(platform::GlyphRasterizer& fonts, const FontOptions& options) {
    platform::GlyphFont font;
    if (!text::Utf8ToSjis(options.name, font.face)) {
        std::fprintf(stderr, "kovra-tool: font: '%s' has no Shift-JIS form\n",
                     options.name.c_str());
        return kExitFailure;
    }
    font.weight = options.weight;
    std::string description = fonts.DescribeFace(font);
    if (description.empty()) return kExitFailure;  // the service has said why
    std::printf("%s\n", description.c_str());
    return kExitOk;
}

}  // namespace

// Only --list stands alone; --resolve, --font-file and --weight each consume the next argument.
// Repeating one keeps its last value, and any other argument is a usage error.
int RunFont(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("font");
    FontOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool takesValue =
            argument == "--resolve" || argument == "--font-file" || argument == "--weight";
        if (argument == "--list") {
            options.list = true;
            continue;
        }
        if (!takesValue) return UsageError(self, "unexpected argument " + argument);
        if (i + 1 == arguments.size()) return UsageError(self, argument + " needs a value");
        const std::string& value = arguments[++i];
        if (argument == "--resolve") {
            options.resolve = true;
            options.name = value;
        } else if (argument == "--font-file") {
            options.fontFile = value;
        } else if (!ParseWeight(value, options.weight)) {
            return UsageError(self, "--weight takes a number from 1 to 1000");
        }
    }
    // Setting both options or neither is the same usage error.
    if (options.list == options.resolve) return UsageError(self, "give --list or --resolve NAME");

    // The rasterizer is created only after every argument has been checked, and it gets
    // --font-file's value, or an empty string when none was given.
    std::unique_ptr<platform::GlyphRasterizer> fonts =
        platform::MakeDesktopGlyphRasterizer(options.fontFile);
    return options.list ? List(*fonts) : Resolve(*fonts, options);
}

}  // namespace kovra::tool
