// kovra-tool calls: prints engine calls with the meanings of their arguments and results.

#include "CallsCommand.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>

#include "ToolCommand.h"
#include "script/CDecode.h"
#include "script/EngineCallCatalogue.h"
#include "script/EngineCallReference.h"
#include "script/compiler/NearestName.h"

namespace kovra::tool {
namespace {

// Falls back to the first command when none is named "calls", so a reference is always returned;
// Commands() must not be empty.
const ToolCommand& Self() {
    for (const ToolCommand& command : Commands()) {
        if (std::string_view(command.name) == "calls") return command;
    }
    return Commands().front();
}

/// `Name(a, b?) -> value`: optional arguments carry a question mark.
std::string Signature(const EngineCallInfo& call) {
    // Argument names come from the call's doc when it has one covering that position, else
    // positions are named by index: three arguments, two required and no doc, give (arg0, arg1,
    // arg2?).
    std::string text = EngineCallDisplayName(call.number) + "(";
    const EngineCallDoc* doc = FindEngineCallDoc(call.number);
    std::vector<ArgumentDoc> arguments =
        doc != nullptr ? ArgumentDocs(*doc) : std::vector<ArgumentDoc>();
    for (size_t i = 0; i < call.ArgumentCount(); ++i) {
        if (i > 0) text += ", ";
        text += i < arguments.size() ? std::string(arguments[i].name) : "arg" + std::to_string(i);
        if (i >= call.RequiredCount()) text += "?";
    }
    text += ")";
    if (call.hasResult) text += " -> value";
    return text;
}

/// "name (text): meaning", with the name in backticks for Markdown.
std::string ArgumentLine(const EngineCallInfo& call, size_t index, const ArgumentDoc& argument,
                         bool markdown) {
    std::string name(argument.name);
    std::string line = markdown ? "`" + name + "`" : name;
    if (call.Kind(index) == ArgumentKind::Text) line += " (text)";
    line += ": " + std::string(argument.meaning);
    // kOmittedArgument as the omitted value means the entry's default is used, which the line
    // says; any other omitted value gets the plain note.
    if (index >= call.RequiredCount()) {
        line += call.OmittedValue(index) == kOmittedArgument
                    ? " (may be left out: the entry's default)"
                    : " (may be left out)";
    }
    return line;
}

void PrintCall(const EngineCallInfo& call) {
    const EngineCallDoc* doc = FindEngineCallDoc(call.number);
    std::printf("%u  %s\n", call.number, Signature(call).c_str());
    // An undocumented call prints only its number and signature.
    if (doc == nullptr) return;
    std::printf("    %s\n", doc->meaning);
    std::vector<ArgumentDoc> arguments = ArgumentDocs(*doc);
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::printf("    %s\n", ArgumentLine(call, i, arguments[i], false).c_str());
    }
    if (call.hasResult) std::printf("    returns: %s\n", doc->result);
}

void PrintSummary() {
    for (const EngineCallInfo& call : EngineCalls()) {
        const EngineCallDoc* doc = FindEngineCallDoc(call.number);
        std::printf("%3u  %s  %s\n", call.number, Signature(call).c_str(),
                    doc != nullptr ? doc->meaning : "");
    }
}

// A section of the Markdown reference: its title and the inclusive ranges of call numbers it
// takes.
struct Family {
    const char* title;
    std::vector<std::pair<uint16_t, uint16_t>> ranges;
};

// The reference is grouped as authors look for calls, not strictly by number.
const std::vector<Family>& Families() {
    // Built once on first use; ranges need not be contiguous, so 154 to 158 land under messages
    // although they sit between two other families' ranges.
    static const std::vector<Family> families = {
        {"Game flow, system and data", {{0, 61}, {318, 336}, {360, 361}}},
        {"Script objects, groups and buffers", {{62, 153}}},
        {"Background, transitions and screen effects", {{159, 259}}},
        {"Standing characters", {{260, 310}}},
        {"Messages, choices and sound", {{154, 158}, {311, 317}, {337, 359}}},
    };
    return families;
}

void PrintMarkdownRow(const EngineCallDoc& doc) {
    std::vector<const EngineCallInfo*> calls;
    // A doc covers calls doc.first to doc.last inclusive; numbers without a call are skipped, and
    // a doc with none prints nothing.
    for (uint32_t n = doc.first; n <= doc.last; ++n) {
        if (const EngineCallInfo* call = FindEngineCall(n)) calls.push_back(call);
    }
    if (calls.empty()) return;
    std::string heading;
    // Members sharing a name appear once in the heading, in number order, so three CFade members
    // give "### CFade".
    std::set<std::string_view> seen;
    for (const EngineCallInfo* call : calls) {
        if (!seen.insert(call->name).second) continue;
        heading += (heading.empty() ? "" : ", ") + std::string(call->name);
    }
    std::printf("### %s\n\n", heading.c_str());
    for (const EngineCallInfo* call : calls)
        std::printf("    %3u  %s\n", call->number, Signature(*call).c_str());
    std::string meaning = doc.meaning;
    meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
    std::printf("\n%s.\n", meaning.c_str());
    std::vector<ArgumentDoc> arguments = ArgumentDocs(doc);
    if (!arguments.empty()) std::printf("\n");
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Argument lines are described against the first call of the doc's range.
        std::printf("- %s\n", ArgumentLine(*calls.front(), i, arguments[i], true).c_str());
    }
    if (calls.front()->hasResult) std::printf("\nReturns %s.\n", doc.result);
    std::printf("\n");
}

/// The link target Markdown renderers give a heading: lower case, spaces as dashes, no commas.
std::string Anchor(std::string_view title) {
    // For example "Messages, choices and sound" becomes "messages-choices-and-sound".
    std::string anchor;
    for (char c : title) {
        if (c == ' ') {
            anchor += '-';
        } else if (c != ',') {
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return anchor;
}

void PrintMarkdown() {
    std::printf(
        "# Engine calls\n\n"
        "Generated by `kovra-tool calls --markdown` from the engine's call catalogue; do not "
        "edit.\n\n"
        "Each call is shown as `Name(arguments) -> value` with its number. Several calls may share "
        "a\n"
        "name: the member in brackets picks one (`CFade[1](...)`). An argument marked `?` may be "
        "left\n"
        "out. Unless a meaning says otherwise, times are in hundredths of a second (the high 16 "
        "bits\n"
        "choose the easing curve), volumes and scales in percent, angles in degrees and positions "
        "in\n"
        "game-screen pixels. Calls without a result return 0.\n\n");
    for (const Family& family : Families()) {
        std::printf("- [%s](#%s)\n", family.title, Anchor(family.title).c_str());
    }
    std::printf("\n");
    for (const Family& family : Families()) {
        std::printf("## %s\n\n", family.title);
        for (const EngineCallDoc& doc : EngineCallDocs()) {
            // A doc is printed only when its whole range fits inside one of the family's ranges,
            // and in the order EngineCallDocs gives, not range order.
            for (const auto& [first, last] : family.ranges) {
                if (doc.first >= first && doc.last <= last) PrintMarkdownRow(doc);
            }
        }
    }
}

/// Calls named by `what`: a number, a name, or a name with its member ("CFade[1]").
std::vector<const EngineCallInfo*> CallsMatching(std::string_view what) {
    std::vector<const EngineCallInfo*> found;
    uint32_t number = 0;
    // The whole text must parse as digits to count as a number, so "12a" is taken as a name.
    auto [end, error] = std::from_chars(what.data(), what.data() + what.size(), number);
    bool isNumber = error == std::errc() && end == what.data() + what.size();
    for (const EngineCallInfo& call : EngineCalls()) {
        // A plain name matches every member sharing it; a display name such as "CFade[1]" matches
        // just that member.
        bool matches = isNumber ? call.number == number
                                : (what == call.name || what == EngineCallDisplayName(call.number));
        if (matches) found.push_back(&call);
    }
    return found;
}

}  // namespace

int RunCalls(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        PrintSummary();
        return kExitOk;
    }
    // --markdown is recognised only as the sole argument.
    if (arguments.size() != 1) return UsageError(Self(), "takes at most one call name or number");
    if (arguments[0] == "--markdown") {
        PrintMarkdown();
        return kExitOk;
    }
    std::vector<const EngineCallInfo*> found = CallsMatching(arguments[0]);
    if (found.empty()) {
        // Suggestions are drawn from plain names only, not display names.
        std::vector<std::string_view> names;
        for (const EngineCallInfo& call : EngineCalls()) names.push_back(call.name);
        std::string nearest = script::NearestName(arguments[0], names);
        std::string hint = nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
        std::fprintf(stderr, "kovra-tool: calls: no engine call '%s'%s\n", arguments[0].c_str(),
                     hint.c_str());
        return kExitFailure;
    }
    for (const EngineCallInfo* call : found) PrintCall(*call);
    return kExitOk;
}

}  // namespace kovra::tool
