// kovra-tool calls: the reference of engine calls, and the committed copy of it in docs/.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script/EngineCallCatalogue.h"
#include "support/RunProgram.h"

namespace kovra {
namespace {

// Runs the built kovra-tool with the arguments joined after one space, so any argument holding
// brackets or spaces has to be quoted by the caller, as the tests below do with single quotes.
test::ProgramResult Tool(const std::string& arguments) {
    return test::RunProgram(test::BuiltProgram("kovra-tool") + " " + arguments);
}

TEST(CallsTool, CommittedReferenceMatchesTheCatalogue) {
    // The Markdown form of the reference is generated fresh on each run, so the comparison always
    // checks the committed file against the catalogue as it is now built.
    test::ProgramResult generated = Tool("calls --markdown");
    // Stops here on a failed run, so the committed file is never compared with an error message.
    ASSERT_EQ(generated.exitCode, 0) << generated.output;
    // The file is read in binary mode, so line endings are compared byte for byte; if the file is
    // missing, committed stays empty and the check below fails.
    std::ifstream file(std::string(KOVRA_SOURCE_DIR) + "/docs/engine-calls.md", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    // A plain true/false check is used, so on failure the message shows how to refresh the file
    // rather than printing both documents.
    EXPECT_TRUE(committed.str() == generated.output)
        << "docs/engine-calls.md is out of date: refresh it with\n"
           "  kovra-tool calls --markdown > docs/engine-calls.md\n"
           "(the build also writes the current one to build/docs/engine-calls.md)";
}

TEST(CallsTool, DescribesCallsByNameNumberOrMember) {
    // expectedOutput is searched for as a substring, so each case pins only the part of the
    // description it cares about.
    struct Case {
        const char* argument;
        int exitCode;
        const char* expectedOutput;  // a part of what it prints
    };
    // Lookup works by name, by call number, or by name with a member index in brackets. A near
    // miss such as PlaySe exits with 1 and suggests the closest name, a name with nothing close
    // gets no suggestion, and 11 shows that a number with no call is reported like an unknown
    // name.
    const Case cases[] = {
        {"ShowMessage", 0,
         "313  ShowMessage(speaker, face, name, text)\n"
         "    shows a message and waits for the player; it also goes into the backlog\n"
         "    speaker: speaker number\n"
         "    face: row of the face list, negative for none\n"
         "    name (text): speaker's name shown, under 64 bytes, empty for none\n"
         "    text (text): message text with its @ codes, under 1024 bytes\n"},
        {"319", 0,
         "319  GetGameVariable(variable) -> value\n"
         "    reads a game variable\n"
         "    variable: game variable 0..999\n"
         "    returns: its value\n"},
        {"CFade[1]", 0, "173  CFade[1](time, noWait)\n"},
        {"CallEntry", 0, "param8: eighth parameter (may be left out: the entry's default)\n"},
        {"PlaySe", 1, "kovra-tool: calls: no engine call 'PlaySe'; did you mean 'PlaySE'?\n"},
        {"Xyzzyplugh", 1, "kovra-tool: calls: no engine call 'Xyzzyplugh'\n"},
        {"11", 1, "no engine call '11'"},
    };
    for (const Case& c : cases) {
        // The argument is wrapped in single quotes so that CFade[1] reaches the tool exactly as
        // written.
        test::ProgramResult result = Tool(std::string("calls '") + c.argument + "'");
        EXPECT_EQ(result.exitCode, c.exitCode) << c.argument;
        EXPECT_NE(result.output.find(c.expectedOutput), std::string::npos) << c.argument << ":\n"
                                                                           << result.output;
    }
    // A member picks the calls of that member only; the bare name shows every member.
    std::string member = Tool("calls 'CFade[1]'").output;
    std::string all = Tool("calls CFade").output;
    // Calls 173, 180 and 187 are all members [1] of CFade, so they must appear both in the member
    // listing and in the listing of every member.
    for (const char* line : {"173  CFade[1](", "180  CFade[1](", "187  CFade[1](time, valueA"}) {
        EXPECT_NE(member.find(line), std::string::npos) << line;
        EXPECT_NE(all.find(line), std::string::npos) << line;
    }
    // Call 171 is member [0], so it must be absent when only [1] is asked for and present for the
    // bare name.
    EXPECT_EQ(member.find("171  CFade[0]"), std::string::npos);
    EXPECT_NE(all.find("171  CFade[0]"), std::string::npos);
}

TEST(CallsTool, ListsEveryCallOnOneLineEach) {
    test::ProgramResult all = Tool("calls");
    ASSERT_EQ(all.exitCode, 0);
    // Call numbers are right-aligned in a three-character field, so 0 is padded to "  0" and 361
    // fills it. Two spaces separate the signature from its short description.
    EXPECT_NE(
        all.output.find(
            "  0  SetGameDefinition(definitionName) -> value  switches to another game definition"),
        std::string::npos);
    EXPECT_NE(
        all.output.find(
            "361  SetReservedValueB(value)  sets the second script-defined value saves carry\n"),
        std::string::npos);
    // Counting newline characters checks two things at once: each catalogue call gets exactly one
    // line, and the last line also ends with a newline.
    size_t lines = 0;
    for (char c : all.output) lines += c == '\n';
    EXPECT_EQ(lines, EngineCalls().size());
}

}  // namespace
}  // namespace kovra
