/*
 * Holds the table of kovra-tool subcommands and the shared usage-error printer. Commands builds
 * the table once, on its first call, as a function-local static, so references into it stay valid
 * for the program's life. Each entry pairs a name with its summary, its usage text and a run
 * function from the included command headers. Subcommands such as synth and text look up their own
 * entry and pass it to UsageError, which prints the message and the usage line and returns
 * kExitUsage.
 */
#include <cstdio>

#include "ArchiveCommands.h"
#include "AssetCommands.h"
#include "BuildCommand.h"
#include "CallsCommand.h"
#include "CheckCommand.h"
#include "DefsCommand.h"
#include "FontCommand.h"
#include "GlyphFileCommands.h"
#include "NewGameCommand.h"
#include "SceneCommand.h"
#include "SoundCommand.h"
#include "SynthCommand.h"
#include "ScriptCommands.h"
#include "TextCommand.h"
#include "ToolCommand.h"

namespace kovra::tool {
namespace {

// The only subcommand defined here. It accepts no arguments and prints the version compiled in
// through KOVRA_VERSION.
int RunVersion(const std::vector<std::string>& arguments) {
    // Takes the first table entry as its own, so "version" must stay first. The static reference
    // is bound on the first call and stays valid because the table never changes.
    static const ToolCommand& self = Commands().front();
    if (!arguments.empty()) return UsageError(self, "takes no arguments");
    std::printf("kovra-tool %s\n", KOVRA_VERSION);
    return kExitOk;
}

}  // namespace

const std::vector<ToolCommand>& Commands() {
    // Entries appear in help in this order. Each usage string is printed after "kovra-tool NAME",
    // by help and by UsageError alike.
    static const std::vector<ToolCommand> commands = {
        {"version", "print the version of the tools", "", RunVersion},
        {"build", "build a playable game folder from a game's readable source, remaking only what changed",
         "SOURCE -o GAMEDIR [--quiet]", RunBuild},
        {"new", "write a small starter game source into a new folder, ready to build and play",
         "DIR [--title TEXT (My Game)]", RunNew},
        {"pack", "pack files and folders into a PAC archive", "-o OUT.pac [--method 0|1|2|3|4] [INPUT...]", RunPack},
        {"list", "list the entries of a PAC archive", "ARCHIVE.pac", RunList},
        {"extract", "write the entries of a PAC archive into a folder", "ARCHIVE.pac DIR [NAME...]", RunExtract},
        {"disasm", "print a compiled script image readably", "IMAGE", RunDisasm},
        {"calls", "describe engine calls: every call, one by NAME or NUMBER, or the reference as Markdown", "[NAME|NUMBER | --markdown]", RunCalls},
        {"run", "run a compiled script image, tracing its engine calls",
         "IMAGE [--archive ARCHIVE.pac] [--entry N] [--max-steps N (10000000)] [--returns zero|callno]", RunScript},
        {"defs", "compile a game definition source, or print a built one", "-o OUTDIR SOURCE | --dump Config.pac|System.dat", RunDefs},
        {"compile", "compile script sources into script images",
         "[--listing] -o OUT SOURCE | -o DIR SOURCES...", RunCompile},
        {"anim", "build an animation file from its description, print one, or draw its patterns",
         "-o OUT.spm SOURCE | --dump FILE.spm | --preview OUT.png FILE.spm [--pictures DIR]", RunAnim},
        {"picture", "write a picture in the engine's compressed picture format",
         "-o OUT INPUT [--inverted]", RunPicture},
        {"rule", "convert a greyscale picture of the screen size into a transition rule file, or back",
         "[--game DIR | --size WxH (800x600)] [--to-png] INPUT -o OUTPUT", RunRule},
        {"fnt", "build a bitmap font from a picture of glyph cells or an outline face, or measure a text in one",
         "build GRID.png --cell W,H [--first CODE (20)] -o OUT.fnt | "
         "build --face NAME --size H [--font-file FILE] [--chars TEXT] -o OUT.fnt | "
         "--measure FILE (--hex HEX | TEXT)", RunFnt},
        {"gaiji", "write a private glyph of the message text from a grey picture",
         "GLYPH.png --code HEX -o DIR", RunGaiji},
        {"sound", "tell what the engine's decoders make of a sound file, decode it, or encode it as ADPCM",
         "--info FILE | --decode FILE -o OUT.wav | --adpcm FILE -o OUT.wav", RunSound},
        {"synth", "render a readable score of a short sound to a WAV, ADPCM or Ogg file",
         "-o OUT [--format pcm|adpcm|ogg (by the extension: .ogg → ogg, else pcm)] SCORE.txt", RunSynth},
        {"compare", "compare two pictures pixel by pixel (exit 0 equal, 1 different)",
         "A B [--diff OUT.png] [--tolerance N (0)]", RunCompare},
        {"scene", "run a readable scene headless and write its last frame or a contact sheet",
         "[--game DIR (.)] SCENE.txt --frames N -o OUT.png [--sheet K]", RunScene},
        {"check",
         "look through a built game for what would fail quietly when it runs, or through a game's "
         "source (SRC) for scripts, entries, speakers, rows and assets its files name but lack",
         "[--game DIR (.)] | SRC", RunCheck},
        {"text", "lay out a message text as the engine does and print its characters or draw it",
         "[--game DIR] [--kind K (1)] [--at X,Y] [--width W] [--colour RRGGBB] [--speed S] "
         "[--punctuation-pause 0|1] [--ruby-room R] [--slot N=W,H,PX,PY]... [--advance N] "
         "[--cells] [--preview OUT.png [--bold] [--gradation] [--outline N (2)]] "
         "[--font-file FILE] [--face NAME] (--hex HEX | TEXT)", RunText},
        {"font", "list the Japanese outline fonts, or show the font file a face name resolves to",
         "(--list | --resolve NAME [--weight N (900)]) [--font-file FILE]", RunFont},
    };
    return commands;
}

// For example, synth given two scores prints "kovra-tool: synth: takes one score" and then "usage:
// kovra-tool synth" with its usage text, both on stderr, and the command exits with code 2.
int UsageError(const ToolCommand& command, const std::string& message) {
    std::fprintf(stderr, "kovra-tool: %s: %s\nusage: kovra-tool %s %s\n", command.name,
                 message.c_str(), command.name, command.usage);
    return kExitUsage;
}

}  // namespace kovra::tool
