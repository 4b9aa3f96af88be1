// kovra-tool compile on files the test writes, and the demo scripts the build compiled and
// packed, run by kovra-tool run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// Same helper as the calls tests: the built kovra-tool is run with the arguments appended after
// one space.
test::ProgramResult Tool(const std::string& arguments) {
    return test::RunProgram(test::BuiltProgram("kovra-tool") + " " + arguments);
}

// The text is written in binary mode so UTF-8 bytes and bare newlines reach the compiler
// unchanged. The temporary stream is flushed and closed at the end of the statement, before the
// tool runs.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CompileTool, ReportsEveryErrorAndWritesNothing) {
    test::TempFolder folder;
    WriteText(folder / "bad.kvs",
              "entry 1 {\n"
              "  PlaySe(1, \"se\", 100, 0)\n"
              "  ShowMessage(0, -1, \"\", 3)\n"
              "  x = 1\n"
              "  \"open\n"
              "}\n");
    // folder / name yields a std::string path, so it can be joined straight into the command line.
    auto result = Tool("compile -o " + (folder / "bad.bin") + " " + (folder / "bad.kvs"));
    std::string file = folder / "bad.kvs";
    EXPECT_EQ(result.exitCode, 1);
    // Errors come as path:line:column in source order. For example, 3:26 is the column of the bare
    // 3: two spaces of indent plus "ShowMessage(0, -1, \"\", " put it at column 26. Likewise, 5:3
    // points at the opening quote that is never closed.
    EXPECT_EQ(result.output,
              file + ":2:3: unknown engine call 'PlaySe'; did you mean 'PlaySE'?\n" + file +
                  ":3:26: argument 4 of ShowMessage must be a text in quotes or a text constant\n" +
                  file + ":4:3: undefined variable 'x'\n" + file +
                  ":5:3: unterminated text: a text ends with '\"' on its own line\n");
    // Because any error was reported, no output file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.bin"));
}

// An include that cannot be read names the script source beside it whose name is nearest.
TEST(CompileTool, SuggestsTheNearestIncludeBesideTheSource) {
    test::TempFolder folder;
    WriteText(folder / "names.kvh", "const a = 1\n");
    // The include asks for name.kvh, but only names.kvh exists beside the source.
    WriteText(folder / "start.kvs", "include \"name.kvh\"\nentry 0 { end }\n");
    auto result = Tool("compile -o " + (folder / "start") + " " + (folder / "start.kvs"));
    EXPECT_EQ(result.exitCode, 1);
    // Column 9 is the opening quote after "include ". The unreadable path is resolved beside the
    // including source, while the suggestion gives only the bare file name.
    EXPECT_EQ(result.output, (folder / "start.kvs") + ":1:9: cannot read the included file " +
                                 (folder / "name.kvh") +
                                 " (names it would declare are not reported as unknown); did you "
                                 "mean 'names.kvh'?\n");
}

TEST(CompileTool, CompilesSeveralSourcesIntoAFolderWithAListing) {
    test::TempFolder folder;
    // 4 * 5 appears in the listing as LoadImm 20, so the constant product is computed at compile
    // time.
    WriteText(folder / "one.kvs", "entry 1 {\n  SetGameVariable(3, 4 * 5)\n}\n");
    // A bare quoted line in an entry is compiled into a ShowMessage call, as the run at the end of
    // this test shows.
    WriteText(folder / "two.kvs", "entry 2 {\n  \"テキスト\"\n}\n");
    // With several sources, -o names a folder, and each output is named after its source without
    // the extension (out/two below).
    auto compiled = Tool("compile --listing -o " + (folder / "out") + " " + (folder / "one.kvs") +
                         " " + (folder / "two.kvs"));
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    std::string one = folder / "one.kvs";
    // Only the first source's part is compared: the listing is cut where a newline is followed by
    // two.kvs's path. Each source line is echoed as path:line: text, followed by its instructions
    // with index, opcode and operand; CallEngine 318 2 carries the call number and the two
    // arguments pushed just before it.
    EXPECT_EQ(compiled.output.substr(0, compiled.output.find("\n" + (folder / "two.kvs"))),
              one +
                  ":1: entry 1 {\n"
                  "     0  Entry         1\n"
                  "     1  BlockStart    0\n" +
                  one +
                  ":2:   SetGameVariable(3, 4 * 5)\n"
                  "     2  LoadImm       3\n"
                  "     3  PushArg       0\n"
                  "     4  LoadImm       20\n"
                  "     5  PushArg       0\n"
                  "     6  CallEngine    318 2  SetGameVariable\n" +
                  one +
                  ":3: }\n"
                  "     7  End           0");
    // A folder named with a trailing slash is made for a single source too.
    auto single = Tool("compile -o " + (folder / "made/") + " " + (folder / "one.kvs"));
    EXPECT_EQ(single.exitCode, 0) << single.output;
    // The trailing slash makes made/ a folder, and the output inside it is named one.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "made/one"));
    auto run = Tool("run " + (folder / "out/two"));
    EXPECT_EQ(run.exitCode, 0);
    // Only the trace before "end" is compared. The bare text shows up as a four-argument
    // ShowMessage whose last argument is the text itself.
    EXPECT_EQ(run.output.substr(0, run.output.find("end")),
              "call 313 ShowMessage 4 0:0 -1:0 0:1 \"\" 1:1 \"テキスト\"\n");
}

TEST(CompileTool, DemoScriptsRunFromScriptPacWithTheExpectedTraces) {
    // The archive is the one the build packed from the demo scripts, so these expectations follow
    // both the demo sources and the compiler's code generation.
    const std::string archive = std::string(KOVRA_BINARY_DIR) + "/demo/Script.pac";
    // The tool performs no calls: jumps and calls are traced, and entries are run one by one.
    struct Case {
        // Name of the script image inside the archive, given without an extension.
        const char* image;
        // Extra options for run, such as --entry N; an empty string runs the image's default
        // entry.
        const char* options;
        // The full expected output: the traced calls, then the end line with its step count, and
        // the vars, read and register lines.
        const char* trace;
    };
    // Step counts, pc and block values depend on the exact code generated. Any change to the demo
    // scripts or to code generation changes them, so these traces must be updated along with it.
    const Case cases[] = {
        {"Start", "",
         "call 16 ShowLoadingIndicator 0\n"
         "call 17 ShowMouseCursor 0\n"
         "call 321 GetPersistentA 1 0:0\n"
         "call 320 SetPersistentA 3 0:0 1:0 1:0\n"
         "call 159 ShowBackground 5 0:0 0:0 0:0 0:0 0:0\n"
         "call 31 PlaySystemSound 1 6:0\n"
         "call 347 PlayBGMFade 5 0:0 200:0 100:0 0:0 0:0\n"
         "call 340 PlaySEFade 6 0:0 0:1 \"Se_Water\" 100:0 60:0 0:0 0:0\n"
         "call 171 CFade[0] 2 50:0 0:0\n"
         "call 260 ShowCharacter 9 0:0 28:0 0:0 50:0 0:0 0:0 0:0 0:0 0:0\n"
         "call 311 OpenMessageWindow 1 0:0\n"
         "call 313 ShowMessage 4 0:0 -1:0 1:1 \"\" 2:1 \"Kovra のデモへようこそ。@pクリックすると、続きが同じ窓に出てきます。\"\n"
         "call 313 ShowMessage 4 3:0 1:0 3:1 \"案内人\" 4:1 \"わたしが@r案内人@あんないにん@を務めます。@nエンジンが今できることを、順に見ていきましょう。\"\n"
         "call 313 ShowMessage 4 3:0 1:0 3:1 \"案内人\" 5:1 \"文字は一つずつ現れ、@r振仮名@ふりがな@も付けられます。外字も使えます@g@n行の下には罫線が引かれます。\"\n"
         "call 313 ShowMessage 4 0:0 -1:0 1:1 \"\" 6:1 \"マウスのホイールを奥へ回すと、これまでの文を読み返せます。右クリックで戻ります。\"\n"
         "call 321 GetPersistentA 1 0:0\n"
         "call 334 CallEntry 9 10:0 3:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "call 154 SetChoiceText 2 0:0 8:1 \"数を数える\"\n"
         "call 154 SetChoiceText 2 1:0 9:1 \"次の台本へ\"\n"
         "call 155 ShowChoices 0\n"
         "call 319 GetGameVariable 1 99:0\n"
         "call 332 JumpEntry 9 20:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "end 0 steps=197\n"
         "vars 0 0 0 0\n"
         "read 1111101000000000\n"
         "acc 0 opr 0 pc 236 block 7\n"},
        {"Start", "--entry 1",
         "call 311 OpenMessageWindow 1 0:0\n"
         "call 313 ShowMessage 4 3:0 1:0 3:1 \"案内人\" 10:1 \"タイトルに戻りました。\"\n"
         "call 316 WaitClick 0\n"
         "call 312 CloseMessageWindow 0\n"
         "call 332 JumpEntry 9 0:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "end 0 steps=37\n"
         "vars 0 0 0 0\n"
         "read 0000000010000000\n"
         "acc 0 opr 0 pc 273 block 9\n"},
        {"Start", "--entry 10",
         "call 335 ReturnFromCall 0\n"
         "end 0 steps=13\n"
         "vars 0 0 0 0\n"
         "read 0000000000000000\n"
         "acc 0 opr 0 pc 293 block 10\n"},
        {"Start", "--entry 20",
         "call 318 SetGameVariable 2 10:0 25:0\n"
         "call 313 ShowMessage 4 3:0 1:0 3:1 \"案内人\" 11:1 \"一から九までの奇数を足すと、二十五になります。\"\n"
         "call 333 CallScript 10 12:1 \"Chapter1\" 2:0 25:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "call 313 ShowMessage 4 3:0 1:0 3:1 \"案内人\" 13:1 \"二つ目の台本が、その倍を覚えてくれました。\"\n"
         "call 316 WaitClick 0\n"
         "call 332 JumpEntry 9 30:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "end 0 steps=345\n"
         "vars 0 0 10 25\n"
         "read 0000000000011100\n"
         "acc 0 opr 10 pc 406 block 14\n"},
        {"Start", "--entry 30",
         "call 312 CloseMessageWindow 0\n"
         "call 341 StopSE 3 0:0 100:0 1:0\n"
         "call 261 HideCharacter 4 -1:0 0:0 50:0 0:0\n"
         "call 172 CFade[2] 2 50:0 0:0\n"
         "call 160 HideBackground 0\n"
         "call 330 JumpScript 10 12:1 \"Chapter1\" 1:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "end 0 steps=47\n"
         "vars 0 0 0 0\n"
         "read 0000000000000001\n"
         "acc 0 opr 0 pc 453 block 15\n"},
        {"Chapter1", "",
         "call 330 JumpScript 10 0:1 \"Stage\" 0:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0 -999:0\n"
         "end 0 steps=24\n"
         "vars 0\n"
         "read 000000\n"
         "acc 0 opr 0 pc 24 block 0\n"},
        {"Chapter1", "--entry 3",
         "call 311 OpenMessageWindow 1 0:0\n"
         "call 313 ShowMessage 4 3:0 1:0 1:1 \"案内人\" 2:1 \"ここは二つ目の台本です。\"\n"
         "call 338 PlaySEOnce 3 3:1 \"Se_Chime\" 100:0 1:0\n"
         "call 349 StopBGM 2 100:0 0:0\n"
         "call 347 PlayBGMFade 5 0:0 100:0 100:0 0:0 0:0\n"
         "call 346 PlayBGM2 3 1:0 80:0 0:0\n"
         "call 357 WaitBGMPosition 2 30:0 1:0\n"
         "call 318 SetGameVariable 2 12:0 1:0\n"
         "call 313 ShowMessage 4 3:0 1:0 1:1 \"案内人\" 4:1 \"F9 を押すと応援の声が流れ、そのあいだ音楽が下がります。@nデモはここまでです。またどうぞ。\"\n"
         "call 316 WaitClick 0\n"
         "call 312 CloseMessageWindow 0\n"
         "call 349 StopBGM 2 200:0 1:0\n"
         "call 10 Quit 1 1:0\n"
         "end 0 steps=76\n"
         "vars 0\n"
         "read 011000\n"
         "acc 0 opr 0 pc 100 block 3\n"},
        {"Chapter1", "--entry 2",
         "call 313 ShowMessage 4 3:0 1:0 1:1 \"案内人\" 5:1 \"前の台本から数を受け取りました。\"\n"
         "call 318 SetGameVariable 2 11:0 0:0\n"
         "call 15 Wait 2 50:0 0:0\n"
         "call 335 ReturnFromCall 0\n"
         "end 0 steps=29\n"
         "vars 0\n"
         "read 000011\n"
         "acc 0 opr 0 pc 129 block 5\n"},
    };
    for (const Case& c : cases) {
        // When options is empty, the command just ends with a space.
        auto result = Tool("run --archive " + archive + " " + c.image + " " + c.options);
        EXPECT_EQ(result.exitCode, 0) << c.image << " " << c.options;
        // The whole output is compared exactly, so every traced argument and every final-state
        // line is checked.
        EXPECT_EQ(result.output, c.trace) << c.image << " " << c.options;
    }
}

}  // namespace
}  // namespace kovra
