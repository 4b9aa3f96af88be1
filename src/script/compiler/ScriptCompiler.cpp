/*
 * Compiles a script file and every file it includes into one instruction image for the script
 * machine, with the source place of each instruction. A Compilation runs a recursive-descent
 * parser over each file's tokens. Top-level declarations fill one flat symbol table, and entries
 * and their blocks emit instructions as they are parsed. Expressions are built as trees, folded
 * where constant and then emitted. Messages, clicks, choices and engine calls all become pushed
 * arguments followed by an engine call. Errors are collected instead of thrown, so one run reports
 * many mistakes in source order.
 */
#include "script/compiler/ScriptCompiler.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/TextCodec.h"
#include "script/CDecode.h"
#include "script/GameStateRecord.h"
#include "script/EngineCallCatalogue.h"
#include "script/compiler/NearestName.h"
#include "script/compiler/ScriptLexer.h"

namespace kovra {

// Gives the usual path:line:column: message form, e.g. "main.txt:12:5: expected a value, found the
// end of the line".
std::string CompileError::Format() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

namespace {

using script::Token;
using script::TokenKind;

// Engine call numbers that statement forms compile to; each is looked up in the catalogue with
// FindEngineCall and dereferenced without a check, so these numbers must exist there.
constexpr uint32_t kCallShowMessage = 313;
constexpr uint32_t kCallWaitClick = 316;
constexpr uint32_t kCallSetChoiceText = 154;
constexpr uint32_t kCallShowChoices = 155;
constexpr uint32_t kCallShowButtonMenu = 156;
constexpr uint32_t kCallGetGameVariable = 319;
constexpr uint32_t kCallCallScript = 333;
constexpr uint32_t kCallCallEntry = 334;
// The most texts one choice statement may offer, matching the range in ParseChoice's error
// message.
constexpr size_t kMaxChoices = 16;
/// Label chains of if statements share their upper 16 bits; the lower 16 bits 0xFFFF close a
/// chain, so a chain has at most 0xFFFE branches and there are at most 0xFFFF chains.
constexpr uint32_t kChainClose = 0xFFFF;
// Chain numbers run from 0 to 0xFFFE; NewChain refuses the next one.
constexpr uint32_t kMaxChains = 0xFFFF;
/// Where narration goes: speaker 0, no face, no name.
constexpr int32_t kNarrationSpeaker = 0;
// Also the face a speaker gets when its declaration names none.
constexpr int32_t kNoFace = -1;
/// The variable that holds the number of the choice taken; no script name can look like it.
constexpr const char* kChoiceVariableName = "(choice)";
/// Deepest nesting of blocks, parentheses and unary operators, and deepest expression tree:
/// far beyond what a script needs, well within the compiler's stack and the machine's stacks.
constexpr int kMaxNesting = 200;
// Counted in nodes from the root and kept in Expr::depth; MakeBinary and ParseCall check it, while
// chains of unary operators are bounded by kMaxNesting instead.
constexpr int kMaxExpressionDepth = 1000;

// Words CheckNewName refuses as names; 'variable' is here because 'choice variable' is read as two
// words.
const std::set<std::string, std::less<>> kKeywords = {
    "entry", "var",   "const", "include",  "speaker", "choice", "if",      "elif",
    "else",  "while", "break", "continue", "end",     "click",  "variable"};

/// An expression as parsed; constant parts are folded while it is built.
struct Expr {
    // Number and Text are leaves whose value is known now, Variable is a leaf read at run time,
    // and Call, Unary and Binary keep their operands in children in source order.
    enum class Kind { Number, Text, Variable, Call, Unary, Binary };
    Kind kind = Kind::Number;
    int32_t value = 0;  // the number; the string index of a text; the variable index
    std::string op;     // of Unary and Binary
    const EngineCallInfo* call = nullptr;
    std::vector<std::unique_ptr<Expr>> children;
    int line = 0;
    int column = 0;
    // A leaf has depth 1 and a parent one more than its deepest child, so 1 + 2 * x, where nothing
    // folds around x, has depth 3.
    int depth = 1;  // of the tree below and including this node

    bool IsNumber() const { return kind == Kind::Number; }
    // Searches the whole tree; used to forbid engine calls inside the arguments of script calls.
    bool ContainsCall() const {
        if (kind == Kind::Call) return true;
        return std::any_of(children.begin(), children.end(),
                           [](const auto& child) { return child->ContainsCall(); });
    }
};
using ExprPtr = std::unique_ptr<Expr>;

/// Two's-complement arithmetic of the machine, on unsigned values so nothing overflows.
bool FoldBinary(const std::string& op, int32_t l, int32_t r, int32_t& out) {
    // Unsigned copies make +, -, * and the bit operators wrap in 32 bits instead of overflowing:
    // 2147483647 + 1 folds to -2147483648.
    auto ul = static_cast<uint32_t>(l);
    auto ur = static_cast<uint32_t>(r);
    if (op == "+")
        out = static_cast<int32_t>(ul + ur);
    else if (op == "-")
        out = static_cast<int32_t>(ul - ur);
    else if (op == "*")
        out = static_cast<int32_t>(ul * ur);
    else if (op == "/" || op == "%") {
        // MakeBinary reports this as division by zero; out is left untouched.
        if (r == 0) return false;
        // INT_MIN / -1 overflows in signed C++, so division by -1 is negation on unsigned bits
        // (INT_MIN stays INT_MIN) and the remainder is 0. Other divisions truncate toward zero, so
        // -7 / 2 is -3 and -7 % 2 is -1.
        if (r == -1)
            out = op == "/" ? static_cast<int32_t>(0u - ul) : 0;
        else
            out = op == "/" ? l / r : l % r;
    } else if (op == "==")
        out = l == r;
    else if (op == "!=")
        out = l != r;
    else if (op == "<")
        out = l < r;
    else if (op == "<=")
        out = l <= r;
    else if (op == ">")
        out = l > r;
    else if (op == ">=")
        out = l >= r;
    else if (op == "&&")
        out = l != 0 && r != 0;
    else if (op == "||")
        out = l != 0 || r != 0;
    else if (op == "&")
        out = static_cast<int32_t>(ul & ur);
    else if (op == "|")
        out = static_cast<int32_t>(ul | ur);
    // The comparisons and logical operators above fold to 0 or 1.
    return true;
}

// Only kPrecedence's operators and the first character of a compound assignment reach here, and
// all are listed; at() would throw on any other.
OpCode BinaryOpCode(const std::string& op) {
    static const std::map<std::string, OpCode, std::less<>> codes = {
        {"+", OpCode::Add},        {"-", OpCode::Sub},    {"*", OpCode::Mul},
        {"/", OpCode::Div},        {"%", OpCode::Mod},    {"==", OpCode::CmpEq},
        {"!=", OpCode::CmpNe},     {"<", OpCode::CmpLt},  {"<=", OpCode::CmpLe},
        {">", OpCode::CmpGt},      {">=", OpCode::CmpGe}, {"&&", OpCode::LogicalAnd},
        {"||", OpCode::LogicalOr}, {"&", OpCode::BitAnd}, {"|", OpCode::BitOr}};
    return codes.at(op);
}

/// Texts the engine keeps in fixed records: the longest each may be, in Shift-JIS bytes.
struct TextLimit {
    // The engine call number, compared with EngineCallInfo::number.
    uint32_t call;
    // Zero-based index of the text argument.
    size_t argument;
    // A text of exactly this many bytes passes; one more is an error.
    size_t maxBytes;
};
// CheckTextLength searches this table by call and argument; texts in other positions are not
// limited by it.
constexpr TextLimit kTextLimits[] = {
    {34, 0, 127},    // SetSaveText: the save-slot description
    {35, 0, 63},     // SetChapterTitle
    {154, 1, 63},    // SetChoiceText: a 64-byte choice record
    {313, 2, 63},    // ShowMessage: the recorded name
    {313, 3, 1023},  // ShowMessage: the recorded message text
};

/// Binary operators by precedence, loosest first.
const std::vector<std::vector<std::string>> kPrecedence = {
    {"||"},     {"&&"},         {"|"}, {"&"}, {"==", "!="}, {"<", "<=", ">", ">="},
    {"+", "-"}, {"*", "/", "%"}};

// Keeps the trailing slash: "scripts/main.txt" gives "scripts/", and a bare "main.txt" gives an
// empty folder, so an included name stays as written.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// "a", "a or b", "a, b or c".
std::string JoinedAlternatives(const std::vector<std::string>& items) {
    // Used for member lists and argument counts in call errors, e.g. {"1", "2", "3"} gives "1, 2
    // or 3".
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the separator before the last item is "or".
        if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

/// Instructions with the source line each came from.
struct Code {
    // Kept index for index with origins: every Emit pushes to both, and Append extends both in the
    // same order.
    std::vector<Instruction> instructions;
    std::vector<InstructionOrigin> origins;

    // Used by choices, whose option bodies are compiled apart and spliced in after the choice
    // header.
    void Append(Code&& other) {
        instructions.insert(instructions.end(), other.instructions.begin(),
                            other.instructions.end());
        origins.insert(origins.end(), other.origins.begin(), other.origins.end());
    }
};

// One run of the compiler over a root file; all state lives here and ends with it, so separate
// compiles never share symbols, strings or counters.
class Compilation {
public:
    // Holds the reader and advice by reference; Compile makes the Compilation and uses it within
    // the same call.
    Compilation(const ScriptCompiler::FileReader& reader,
                const ScriptCompiler::IncludeAdvice& advice)
        : reader_(reader), advice_(advice) {}

    // Compiling the root pulls in every include recursively; only then are the instructions and
    // origins moved into the result, so all files share one image and one numbering.
    CompileResult Run(const std::string& path) {
        CompileFile(path, nullptr);
        result_.image.instructions = std::move(code_.instructions);
        result_.origins = std::move(code_.origins);
        return std::move(result_);
    }

private:
    // One entry of the flat name table: a script variable, a number constant, a text constant or a
    // speaker.
    struct Symbol {
        enum class Kind { Variable, Constant, TextConstant, Speaker };
        Kind kind = Kind::Variable;
        int32_t value = 0;  // variable index, constant value or speaker number
        std::string text;   // a text constant or a speaker's name (UTF-8)
        // Used only by speakers: the face a message gets unless it names one in parentheses.
        int32_t face = kNoFace;
        // Quoted back in duplicate-name errors.
        std::string declared;  // "file:line"
    };

    // The tokens of one file being parsed; an include makes a new one on CompileFile's stack and
    // restores the outer one afterwards.
    struct FileState {
        std::vector<Token> tokens;
        // Index of the current token; Next never moves it past the last token.
        size_t place = 0;
        // Index into result_.sources, also written into each instruction's origin.
        int32_t source = -1;
    };

    struct Loop {
        // One number serves both the loop's LabelA at its condition and its LabelB after its end.
        uint32_t label;
    };

    // ---- errors and tokens ----

    void Error(int line, int column, const std::string& message) {
        // Leaving the blocks of a file whose '{' was never closed says nothing more.
        if (unwinding_ || result_.errors.size() >= ScriptCompiler::kMaxErrors) return;
        // The error takes the path of the file being parsed, and at most kMaxErrors are kept;
        // later ones are dropped.
        result_.errors.push_back({CurrentPath(), line, column, message});
    }
    void Error(const Token& at, const std::string& message) { Error(at.line, at.column, message); }
    void Error(const Expr& at, const std::string& message) { Error(at.line, at.column, message); }

    // Needs file_, so it is only valid while a file is being parsed.
    const std::string& CurrentPath() const { return result_.sources[file_->source].path; }

    /// The token `ahead` places on. The lexer's mistakes are reported as the parser reaches
    /// them, so errors come in source order, and the parser never sees them.
    const Token& Peek(size_t ahead = 0) {
        // Only Error tokens at the current place are skipped and reported here; an Error token
        // further ahead is returned as it is and reported when the parser reaches it.
        while (file_->tokens[file_->place].kind == TokenKind::Error) {
            const Token& error = file_->tokens[file_->place++];
            Error(error, error.text);
        }
        // Lookahead past the last token keeps returning the last token.
        size_t at = std::min(file_->place + ahead, file_->tokens.size() - 1);
        return file_->tokens[at];
    }
    const Token& Next() {
        const Token& token = Peek();
        // Staying on the last token means repeated Next calls at the end of the file return it
        // again, so loops that stop at AtEnd terminate.
        if (file_->place + 1 < file_->tokens.size()) ++file_->place;
        return token;
    }
    bool AtEnd() { return Peek().kind == TokenKind::End; }
    // Consumes the token only when it matches.
    bool Accept(std::string_view symbol) {
        if (!Peek().Is(symbol)) return false;
        Next();
        return true;
    }
    // On a mismatch the error points at the token found, which is not consumed, leaving recovery
    // to the caller.
    bool Expect(std::string_view symbol, const char* where) {
        if (Accept(symbol)) return true;
        Error(Peek(),
              "expected '" + std::string(symbol) + "' " + where + ", found " + Describe(Peek()));
        return false;
    }
    void SkipLineEnds() {
        while (Peek().kind == TokenKind::LineEnd) Next();
    }

    // Words a token for messages; names and symbols are quoted, e.g. 'while'.
    static std::string Describe(const Token& token) {
        switch (token.kind) {
            case TokenKind::LineEnd:
                return "the end of the line";
            case TokenKind::End:
                return "the end of the file";
            case TokenKind::Text:
                return "a text";
            case TokenKind::Number:
                return "the number " + token.text;
            default:
                return "'" + token.text + "'";
        }
    }

    /// Moves past the rest of a statement that went wrong, keeping braces balanced, and stops
    /// before the '}' that closes the enclosing block.
    void Synchronize() {
        // Braces met while skipping are counted, so a statement holding a balanced { ... } is
        // skipped whole and only a brace at depth 0 ends the skip.
        int depth = 0;
        while (!AtEnd()) {
            const Token& token = Peek();
            // Stops before a line end or the enclosing '}', so the caller's statement-end check or
            // block loop consumes them.
            if (depth == 0 && (token.kind == TokenKind::LineEnd || token.Is("}"))) return;
            if (token.Is("{")) ++depth;
            if (token.Is("}")) --depth;
            Next();
        }
    }

    void ExpectStatementEnd() {
        // Nothing is checked while unwinding, so a file left inside an unclosed block gets no
        // further errors after the one report.
        if (unwinding_) return;
        const Token& token = Peek();
        if (token.kind == TokenKind::LineEnd) {
            Next();
        } else if (!token.Is("}") && !AtEnd()) {
            if (token.kind != TokenKind::Error) {
                Error(token, "expected the end of the statement, found " + Describe(token));
            }
            Synchronize();
        }
    }

    // ---- emitting ----

    void Emit(OpCode op, int32_t operand = 0) {
        // Both fields are stored as 32-bit words, so a negative operand such as -1 is kept as its
        // two's-complement bits.
        code_.instructions.push_back({static_cast<uint32_t>(op), static_cast<uint32_t>(operand)});
        // The origin is the start of the current statement (place_), not the place of the
        // expression part that produced the instruction.
        code_.origins.push_back({file_->source, place_.line, place_.column});
    }

    // BlockStart takes a fresh block number; entries, messages, choices, button menus and script
    // calls each open one.
    void EmitBlockStart() { Emit(OpCode::BlockStart, NewBlock()); }

    int32_t NewBlock() {
        // Reported when the count reaches CDecode's limit; block numbers run from 0 in the order
        // blocks are opened, across all files.
        if (nextBlock_ == CDecode::kMaxBlockCount)
            Error(place_.line, place_.column, "too many messages and choices in one script");
        return nextBlock_++;
    }

    uint32_t NewChain(const Token& at) {
        if (nextChain_ >= kMaxChains) {
            Error(at, "too many if statements and choices in one script");
            // After the error, 0 is returned so the caller can carry on parsing.
            return 0;
        }
        // Chains are numbered in the order if statements and choices are met, across all files.
        return nextChain_++;
    }

    // ---- names ----

    std::string Here(const Token& at) const {
        // Quoted in duplicate errors as file:line, e.g. "main.txt:3".
        return CurrentPath() + ":" + std::to_string(at.line);
    }

    // The table is flat and never cleared, so a name declared in one entry or file clashes with
    // the same name anywhere after it.
    bool CheckNewName(const Token& name) {
        if (name.kind != TokenKind::Name) {
            Error(name, "expected a name, found " + Describe(name));
            return false;
        }
        if (kKeywords.contains(name.text)) {
            Error(name, "'" + name.text + "' is a word of the language and cannot be a name");
            return false;
        }
        if (auto found = symbols_.find(name.text); found != symbols_.end()) {
            Error(name, "'" + name.text + "' is already declared at " + found->second.declared);
            return false;
        }
        return true;
    }

    // Variables are numbered from 0 in declaration order across the whole compilation, and their
    // names are stored in Shift-JIS in the image.
    int32_t AddVariable(const Token& name) {
        std::string sjis;
        if (!text::Utf8ToSjis(name.text, sjis)) {
            Error(name, "the name '" + name.text + "' does not convert to Shift-JIS");
        }
        auto index = static_cast<int32_t>(result_.image.variableNames.size());
        // Calls into other scripts and saves keep exactly this many of a script's variables.
        if (index == GameStateRecord::kRunnerVariables) {
            Error(name, "a script may have at most " + std::to_string(GameStateRecord::kRunnerVariables) +
                            " variables (parameters and the choice variable included); '" + name.text +
                            "' is one too many");
        }
        // The name is added even after an error, so indices stay in step with variableNames.
        result_.image.variableNames.push_back(sjis);
        // Only real name tokens enter the table; the choice variable is added with a Text token,
        // so no script name can reach it.
        if (name.kind == TokenKind::Name) {
            Symbol symbol;
            symbol.value = index;
            symbol.declared = Here(name);
            symbols_[name.text] = symbol;
        }
        return index;
    }

    // Texts are stored once each, keyed by their Shift-JIS bytes, and the image refers to them by
    // index.
    int32_t InternText(const std::string& utf8, int line, int column) {
        std::string sjis;
        // A NUL is refused before any conversion is tried.
        if (utf8.find('\0') != std::string::npos) {
            Error(line, column, "a text cannot hold a NUL character");
        } else if (!text::Utf8ToSjis(utf8, sjis)) {
            ReportUnconvertible(utf8, line, column);
        }
        // try_emplace returns the earlier index for a repeated text, so two messages with the same
        // words share one string.
        auto [at, added] =
            stringIndex_.try_emplace(sjis, static_cast<int32_t>(result_.image.strings.size()));
        if (added) result_.image.strings.push_back(sjis);
        return at->second;
    }

    // Names the first character of a text (whose opening quote stands at `column`) that has no
    // Shift-JIS form, at its own column.
    void ReportUnconvertible(const std::string& utf8, int line, int column) {
        // Columns count UTF-8 characters from just after the opening quote: in "aé" opened at
        // column 10, 'a' stands at 11 and 'é' at 12.
        int at = column + 1;
        for (size_t start = 0; start < utf8.size(); ++at) {
            // end walks over the continuation bytes (10xxxxxx) after the lead byte.
            size_t end = start + 1;
            while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
            const std::string character = utf8.substr(start, end - start);
            std::string ignored;
            // Each character is converted alone, so the error names the first character that has
            // no Shift-JIS form.
            if (!text::Utf8ToSjis(character, ignored)) {
                Error(line, at, "'" + character + "' has no Shift-JIS form (the game's text encoding); write it another way");
                return;
            }
            start = end;
        }
        // When every character converts alone but the whole text does not, the error points at the
        // opening quote.
        Error(line, column, "the text \"" + utf8 + "\" does not convert to Shift-JIS");
    }

    // The table is a std::map, so names come back sorted and NearestName's ties go to the
    // alphabetically first.
    std::vector<std::string_view> NamesOf(std::initializer_list<Symbol::Kind> kinds) const {
        std::vector<std::string_view> names;
        for (const auto& [name, symbol] : symbols_) {
            if (std::find(kinds.begin(), kinds.end(), symbol.kind) != kinds.end())
                names.push_back(name);
        }
        return names;
    }

    // A name the script does not know; after an include that could not be read, the name most
    // likely came from it, and that error has been reported.
    void UnknownName(const Token& name, const std::string& message) {
        // Only unknown-name errors are muted after a failed include; all other errors are still
        // reported.
        if (!includeFailed_) Error(name, message);
    }

    static std::string Suggestion(const std::string& nearest) {
        // Empty when NearestName found nothing close enough.
        return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
    }

    // ---- files ----

    void CompileFile(const std::string& path, const Token* includedAt) {
        // Reads, records and parses one file; an include calls this again while the including
        // file's parse is paused, so includes are handled depth first.
        std::string text;
        if (!reader_(path, text)) {
            // An unreadable include is reported at its file-name token in the including file, with
            // any advice the caller gives for that path.
            if (includedAt != nullptr) {
                Error(*includedAt, "cannot read the included file " + path +
                                       " (names it would declare are not reported as unknown)" +
                                       (advice_ ? advice_(path) : std::string()));
                // Never reset, so from here on unknown names are not reported in any file of this
                // compilation.
                includeFailed_ = true;
            } else {
                // The root has no open file, so its error goes straight into the list at 1:1;
                // Error would need file_.
                result_.errors.push_back({path, 1, 1, "cannot read the file"});
            }
            return;
        }
        // Marked before parsing, so a file that includes itself, directly or through others, is
        // not entered again.
        included_.insert(path);
        CompiledSource source;
        source.path = path;
        // Lines split on '\n' with a trailing '\r' dropped; a text ending in a newline gets an
        // empty last line and an empty file one empty line. IndentColumn reads these lines.
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            source.lines.push_back(line);
            start = end + 1;
        }
        result_.sources.push_back(std::move(source));

        FileState state;
        state.tokens = script::Tokenize(text);
        state.source = static_cast<int32_t>(result_.sources.size() - 1);
        // The including file's token state and statement place are restored after the include, so
        // later instructions point back into the right file.
        FileState* outer = file_;
        const Place outerPlace = place_;
        file_ = &state;
        ParseTopLevel();
        file_ = outer;
        place_ = outerPlace;
    }

    void ParseTopLevel() {
        while (!AtEnd()) {
            // Each declaration of the top level starts outside every block.
            unwinding_ = false;
            // Blocks and misplaced-brace notes left by a failed entry are dropped, so the next
            // declaration is judged afresh.
            openBlocks_.clear();
            misplacedClose_.reset();
            const Token& token = Peek();
            place_ = {token.line, token.column};
            if (token.kind == TokenKind::LineEnd) {
                Next();
                continue;
            }
            // 'choice' counts as a declaration only with 'variable' after it; otherwise it falls
            // into the error branch.
            if (token.IsWord("include")) {
                ParseInclude();
            } else if (token.IsWord("const")) {
                ParseConst();
            } else if (token.IsWord("var")) {
                ParseVar(true);
            } else if (token.IsWord("speaker")) {
                ParseSpeaker();
            } else if (token.IsWord("choice") && Peek(1).IsWord("variable")) {
                ParseChoiceVariable();
            } else if (token.IsWord("entry")) {
                ParseEntry();
            } else {
                if (token.kind != TokenKind::Error) {
                    Error(
                        token,
                        "expected include, const, var, speaker, choice variable or entry, found " +
                            Describe(token));
                }
                // The offending token is consumed first, so Synchronize cannot stop on it and the
                // loop always makes progress.
                Next();
                Synchronize();
                if (Peek().Is("}")) Next();  // a stray closing brace
            }
            // Each declaration must end its line.
            ExpectStatementEnd();
        }
    }

    void ParseInclude() {
        const Token& keyword = Next();
        const Token& name = Next();
        if (name.kind != TokenKind::Text) {
            Error(name, "include needs the file name as a text in quotes");
            Synchronize();
            return;
        }
        // A name starting with '/' is used as it stands; any other is relative to the including
        // file's folder, so "common.txt" included from "scripts/main.txt" is "scripts/common.txt".
        std::string path =
            name.text.starts_with("/") ? name.text : FolderOf(CurrentPath()) + name.text;
        (void)keyword;
        if (included_.contains(path)) return;  // shared constants may be included from many files
        CompileFile(path, &name);
    }

    // ---- declarations ----

    void ParseConst() {
        Next();
        const Token& name = Next();
        // A bad or duplicate name is reported but the value is still parsed so its errors are
        // found; the symbol is stored only when the name was fresh.
        bool fresh = CheckNewName(name);
        if (!Expect("=", "after the constant's name")) {
            Synchronize();
            return;
        }
        Symbol symbol;
        symbol.declared = Here(name);
        // A quoted text makes a text constant, kept as UTF-8 and converted only where it is used;
        // anything else must fold to a number.
        if (Peek().kind == TokenKind::Text) {
            symbol.kind = Symbol::Kind::TextConstant;
            symbol.text = Next().text;
        } else {
            symbol.kind = Symbol::Kind::Constant;
            if (!ParseConstant(symbol.value, "a constant's value")) return;
        }
        if (fresh) symbols_[name.text] = symbol;
    }

    /// Parses an expression that must fold to a number.
    bool ParseConstant(int32_t& value, const std::string& what) {
        // The error points at the start of the expression.
        const Token& start = Peek();
        ExprPtr expr = ParseExpression();
        if (!expr) {
            Synchronize();
            return false;
        }
        // Numbers and folded arithmetic pass, negative numbers included; a variable, a call or a
        // text fails.
        if (!expr->IsNumber()) {
            Error(start, what + " must be a constant number");
            return false;
        }
        value = expr->value;
        return true;
    }

    // topLevel is true for declarations outside entries, where initial values are refused.
    void ParseVar(bool topLevel) {
        const Token& keyword = Next();
        do {
            const Token& name = Next();
            if (!CheckNewName(name)) {
                Synchronize();
                return;
            }
            // The variable is added before its value is parsed, so in var x = x + 1 the right side
            // reads the new x.
            int32_t index = AddVariable(name);
            if (Accept("=")) {
                ExprPtr value = ParseValue();
                if (!value) {
                    Synchronize();
                    return;
                }
                // An initial value outside entries has no code to run in; inside an entry it
                // compiles to the value and a StoreVar at this point of the code.
                if (topLevel) {
                    Error(
                        keyword,
                        "a variable declared outside an entry starts at 0; set it inside an entry");
                } else {
                    EmitExpr(*value);
                    Emit(OpCode::StoreVar, index);
                }
            }
        } while (Accept(","));
    }

    // speaker Name = number, "shown name" [, face]; the number and face are folded at compile
    // time.
    void ParseSpeaker() {
        Next();
        const Token& name = Next();
        bool fresh = CheckNewName(name);
        Symbol symbol;
        symbol.kind = Symbol::Kind::Speaker;
        symbol.declared = Here(name);
        if (!Expect("=", "after the speaker's name") ||
            !ParseConstant(symbol.value, "a speaker number")) {
            Synchronize();
            return;
        }
        // The shown name may be a quoted text or a text constant declared earlier.
        if (!Expect(",", "before the name the speaker shows") || !ParseTextOperand(symbol.text)) {
            Synchronize();
            return;
        }
        // Without a face the speaker keeps kNoFace.
        if (Accept(",") && !ParseConstant(symbol.face, "a speaker's face")) return;
        if (fresh) symbols_[name.text] = symbol;
    }

    /// A text in quotes or the name of a text constant.
    bool ParseTextOperand(std::string& text) {
        // A text constant must be declared before it is used here; anything else is reported.
        const Token& token = Next();
        if (token.kind == TokenKind::Text) {
            text = token.text;
            return true;
        }
        if (token.kind == TokenKind::Name) {
            auto found = symbols_.find(token.text);
            if (found != symbols_.end() && found->second.kind == Symbol::Kind::TextConstant) {
                text = found->second.text;
                return true;
            }
        }
        Error(token, "expected a text, found " + Describe(token));
        return false;
    }

    // The game variable number the engine stores a choice in; every choice statement reads it from
    // there.
    void ParseChoiceVariable() {
        const Token& keyword = Next();
        Next();  // "variable"
        int32_t number = 0;
        if (!Expect("=", "after 'choice variable'") ||
            !ParseConstant(number, "the choice variable")) {
            Synchronize();
            return;
        }
        // Declaring it again with the same number is allowed; a different number is reported and
        // then replaces the old one.
        if (choiceVariable_ && *choiceVariable_ != number) {
            Error(keyword, "the choice variable is already game variable " +
                               std::to_string(*choiceVariable_));
        }
        choiceVariable_ = number;
    }

    // entry N [(params)] { ... } compiles to an Entry instruction, a new block, the body and End.
    void ParseEntry() {
        const Token& keyword = Next();
        int32_t number = 0;
        if (!ParseConstant(number, "an entry number")) {
            Synchronize();
            return;
        }
        // A repeated number is reported, but the body is still compiled so its errors are found.
        if (auto found = entries_.find(number); found != entries_.end()) {
            Error(keyword,
                  "entry " + std::to_string(number) + " is already defined at " + found->second);
        }
        entries_.emplace(number, Here(keyword));

        FunctionRecord record;
        // -1 marks the parameter slots the entry does not use.
        record.paramVariable.fill(-1);
        int parameters = 0;
        if (Accept("(")) {
            while (!Peek().Is(")")) {
                const Token& name = Next();
                // Parameters past kFunctionParameters are still parsed and given variables but are
                // not stored in the record.
                if (parameters == kFunctionParameters) {
                    Error(name, "an entry takes at most 8 parameters");
                }
                int32_t variable = ParameterVariable(name);
                int32_t fallback = 0;
                // A default must be a constant; without one it is 0.
                if (Accept("=") && !ParseConstant(fallback, "a parameter's default")) {
                    Synchronize();
                    return;
                }
                if (variable >= 0 && parameters < kFunctionParameters) {
                    record.paramVariable[parameters] = variable;
                    record.paramDefault[parameters] = fallback;
                }
                ++parameters;
                if (!Accept(",")) break;
            }
            if (!Expect(")", "after the entry's parameters")) {
                Synchronize();
                return;
            }
        }
        // Only entries with parameters get a function record.
        if (parameters > 0) result_.image.functions.emplace_back(number, record);

        // The Entry and the block start point at the keyword, not at the end of the parameter
        // list.
        place_ = {keyword.line, keyword.column};
        Emit(OpCode::Entry, number);
        EmitBlockStart();
        ParseBlock();
        Emit(OpCode::End);
    }

    /// A parameter is a script variable; entries may share parameter names.
    int32_t ParameterVariable(const Token& name) {
        // Reusing an existing variable of that name lets entries share parameter names; they are
        // then the same script variable.
        if (name.kind == TokenKind::Name) {
            auto found = symbols_.find(name.text);
            if (found != symbols_.end() && found->second.kind == Symbol::Kind::Variable) {
                return found->second.value;
            }
        }
        // -1 when the name is refused; the slot then stays unused.
        return CheckNewName(name) ? AddVariable(name) : -1;
    }

    // ---- statements ----

    /// '{' statements '}'. False when the block could not be parsed to its end.
    bool ParseBlock() {
        // The guard counts this block's nesting until the function returns.
        NestingGuard guard(nesting_);
        if (guard.TooDeep()) {
            Error(Peek(), "too deeply nested");
            return false;
        }
        const Token& brace = Peek();
        if (!Expect("{", "to open the block")) {
            Synchronize();
            return false;
        }
        // Kept for ReportUnclosedBlock and NoteClosingBrace.
        openBlocks_.push_back({brace.line, brace.column, IndentColumn(brace.line)});
        while (true) {
            SkipLineEnds();
            if (Peek().Is("}")) {
                NoteClosingBrace(Next());
                // place_ moves to the token after the '}', so what is emitted next, such as an
                // if's labels or a while's jumps, points past the block.
                place_ = {Peek().line, Peek().column};
                return true;
            }
            // The end of the file with this block still open.
            if (AtEnd()) {
                ReportUnclosedBlock();
                return false;
            }
            ParseStatement();
            // Once an unclosed block has been reported, every block being parsed returns false up
            // to the top level.
            if (unwinding_) return false;
            ExpectStatementEnd();
        }
    }

    // The column a line's first character stands at.
    int IndentColumn(int line) const {
        const std::vector<std::string>& lines = result_.sources[file_->source].lines;
        // Lines outside the file count as column 1.
        if (line < 1 || static_cast<size_t>(line) > lines.size()) return 1;
        // Only spaces and tabs count as indentation, each as one column.
        const size_t first = lines[static_cast<size_t>(line) - 1].find_first_not_of(" \t");
        return first == std::string::npos ? 1 : static_cast<int>(first) + 1;
    }

    // A '}' that starts its line left of the line that opened its block probably closes an
    // outer block: the block it closed is then the likely one left open.
    void NoteClosingBrace(const Token& brace) {
        // Only a '}' that is the first character of its line and stands left of the indentation of
        // the line with its '{' is noted: a '{' on a line indented to column 5 closed by a '}'
        // alone at column 1. Only the first such brace is kept.
        const OpenBlock block = openBlocks_.back();
        openBlocks_.pop_back();
        if (!misplacedClose_ && IndentColumn(brace.line) == brace.column && brace.column < block.indentColumn) {
            misplacedClose_ = MisplacedClose{block, brace.line};
        }
    }

    // One error for a file that ends, or reaches a declaration of its top level, inside a
    // block: at the '{' left open, the blocks then left without further errors.
    void ReportUnclosedBlock() {
        // With a noted brace, the block it closed is blamed, as the brace likely belonged to an
        // outer block; otherwise the innermost open block is.
        const OpenBlock block = misplacedClose_ ? misplacedClose_->block : openBlocks_.back();
        std::string message = "this '{' is never closed";
        if (misplacedClose_) {
            message += " (the '}' on line " + std::to_string(misplacedClose_->braceLine) +
                       " stands left of it and closes an outer block)";
        }
        Error(block.line, block.column, message);
        // unwinding_ silences Error and ExpectStatementEnd until ParseTopLevel starts the next
        // declaration.
        unwinding_ = true;
        openBlocks_.clear();
        misplacedClose_.reset();
    }

    void ParseStatement() {
        const Token& token = Peek();
        place_ = {token.line, token.column};
        if (token.kind == TokenKind::Error) {
            Next();
            Synchronize();
        } else if (token.IsWord("var")) {
            ParseVar(false);
        } else if (token.IsWord("const")) {
            ParseConst();
        } else if (token.IsWord("if")) {
            ParseIf();
        } else if (token.IsWord("while")) {
            ParseWhile();
        } else if (token.IsWord("break") || token.IsWord("continue")) {
            Next();
            // break and continue refer to the innermost loop whose body is being parsed.
            if (loops_.empty()) {
                Error(token, "'" + token.text + "' outside a while loop");
            } else if (token.text == "break") {
                // Loading 0 makes JumpBIfZero always jump, to the loop's LabelB after its end.
                Emit(OpCode::LoadImm, 0);
                Emit(OpCode::JumpBIfZero, static_cast<int32_t>(loops_.back().label));
            } else {
                // continue jumps back to the loop's LabelA, where the condition is tested again.
                Emit(OpCode::JumpA, static_cast<int32_t>(loops_.back().label));
            }
        } else if (token.IsWord("end")) {
            Next();
            // The same End instruction that closes every entry.
            Emit(OpCode::End);
        } else if (token.IsWord("click")) {
            Next();
            // click is the wait-for-click engine call with no arguments.
            EmitCall(*FindEngineCall(kCallWaitClick), {});
        } else if (token.IsWord("choice")) {
            ParseChoice();
        } else if (token.IsWord("entry") || token.IsWord("include") || token.IsWord("speaker")) {
            // A declaration of the top level inside a block: a block above was left open.
            ReportUnclosedBlock();
        } else if (token.kind == TokenKind::Text) {
            // A quoted text alone is narration.
            ParseMessage(nullptr);
        } else if (token.kind == TokenKind::Name) {
            ParseNameStatement();
        } else {
            Error(token, "expected a statement, found " + Describe(token));
            Next();
            Synchronize();
        }
    }

    void ParseNameStatement() {
        // One token of lookahead decides: a speaker before ':' or '(' starts a message, a text
        // constant alone on its line is narration, an assignment operator makes an assignment, '('
        // or '[' a call; anything else is an error.
        const Token& name = Peek();
        const Token& after = Peek(1);
        auto found = symbols_.find(name.text);
        if (found != symbols_.end() && found->second.kind == Symbol::Kind::Speaker &&
            (after.Is(":") || after.Is("("))) {
            // Next consumes the speaker's name, whose token is passed so the speaker number and
            // face point at it.
            ParseMessage(&found->second, &Next());
            return;
        }
        if (found != symbols_.end() && found->second.kind == Symbol::Kind::TextConstant &&
            (after.kind == TokenKind::LineEnd || after.kind == TokenKind::End || after.Is("}"))) {
            ParseMessage(nullptr);
            return;
        }
        static const std::set<std::string, std::less<>> assignments = {
            "=", "+=", "-=", "*=", "/=", "%=", "++", "--"};
        // Any name may be assigned to here; LookUpVariable reports names that are not variables.
        if (after.kind == TokenKind::Symbol && assignments.contains(after.text)) {
            ParseAssignment();
            return;
        }
        if (after.Is("(") || after.Is("[")) {
            ExprPtr call = ParseExpression();
            if (!call) {
                Synchronize();
                return;
            }
            // Only a call may stand as a statement: f(1) + 2 parses as an expression but is
            // refused.
            if (call->kind != Expr::Kind::Call) {
                Error(name, "a statement cannot be just a value; assign it or call the engine");
                return;
            }
            // The two cases below emit a BlockStart before the call's own code.
            uint16_t number = call->call->number;
            if (number == kCallShowButtonMenu) {
                // The menu's callback returns the script to the start of the current block.
                EmitBlockStart();
            } else if (number == kCallCallScript || number == kCallCallEntry) {
                // A return resumes after the first engine call of the calling block, so the
                // call must open its own block and its arguments may not call the engine.
                for (const auto& argument : call->children) {
                    // Every argument is checked and each offending one reported; the call is still
                    // compiled.
                    if (argument->ContainsCall()) {
                        Error(*argument, std::string(call->call->name) +
                                             " arguments cannot call the engine; store the value "
                                             "in a variable first");
                    }
                }
                EmitBlockStart();
            }
            // A statement call's result, if any, goes unused.
            EmitExpr(*call);
            return;
        }
        // Consumes the name; the branches below only choose the message.
        Next();
        // Looks for the name among all engine calls in the catalogue.
        bool isCall =
            std::any_of(EngineCalls().begin(), EngineCalls().end(),
                        [&name](const EngineCallInfo& call) { return name.text == call.name; });
        if (isCall) {
            Error(name, name.text + " is an engine call: write its arguments in parentheses, " +
                            name.text + "(...)");
        } else if (found == symbols_.end()) {
            // Suggestions come from variables, speakers, the statement keywords and every engine
            // call name.
            std::vector<std::string_view> known =
                NamesOf({Symbol::Kind::Variable, Symbol::Kind::Speaker});
            for (std::string_view word :
                 {"click", "choice", "while", "break", "continue", "end", "var", "const"}) {
                known.push_back(word);
            }
            for (const EngineCallInfo& call : EngineCalls()) known.push_back(call.name);
            UnknownName(name, "unknown statement '" + name.text + "'" +
                                  Suggestion(script::NearestName(name.text, known)));
        } else {
            // A known constant or text constant followed by something other than an assignment.
            Error(name, "expected an assignment, a call or a message after '" + name.text + "'");
        }
        // The rest of the statement is skipped.
        Synchronize();
    }

    void ParseAssignment() {
        // name op [value]; ++ and -- take no value.
        const Token& name = Next();
        const Token& op = Next();
        int32_t variable = LookUpVariable(name);
        if (op.text == "++" || op.text == "--") {
            // An unknown or non-variable name still consumes the statement, emitting nothing.
            if (variable >= 0) Emit(op.text == "++" ? OpCode::IncVar : OpCode::DecVar, variable);
            return;
        }
        ExprPtr value = ParseValue();
        // The value is parsed even for an unknown variable, so errors in it are found.
        if (!value) Synchronize();
        if (!value || variable < 0) return;
        if (op.text != "=") {
            auto left = std::make_unique<Expr>();
            left->kind = Expr::Kind::Variable;
            left->value = variable;
            // x += e becomes x + e through the operator's first character ("*=" gives "*"); the
            // left side is a Variable node, so nothing folds.
            value = MakeBinary(op.text.substr(0, 1), std::move(left), std::move(value), op);
            if (!value) return;
        }
        EmitExpr(*value);
        Emit(OpCode::StoreVar, variable);
    }

    // -1 for a name that is not a variable; the caller then emits nothing.
    int32_t LookUpVariable(const Token& name) {
        auto found = symbols_.find(name.text);
        if (found != symbols_.end() && found->second.kind == Symbol::Kind::Variable)
            return found->second.value;
        if (found != symbols_.end()) {
            Error(name, "'" + name.text + "' is not a variable and cannot be assigned");
        } else {
            UnknownName(name, "undefined variable '" + name.text + "'" +
                                  Suggestion(script::NearestName(name.text, NamesOf({Symbol::Kind::Variable}))));
        }
        return -1;
    }

    /// [speaker ['(' face ')'] ':'] text: a message, which opens a new block. The speaker's
    /// number and usual face are placed at its name, so that checks of them point there.
    void ParseMessage(const Symbol* speaker, const Token* speakerName = nullptr) {
        const Token& start = Peek();
        const Token& named = speakerName != nullptr ? *speakerName : start;
        // The face defaults to the speaker's declared face, or kNoFace for narration, and is
        // placed at the speaker's name.
        ExprPtr face = Number(speaker != nullptr ? speaker->face : kNoFace, named);
        if (speaker != nullptr) {
            if (Accept("(")) {
                // A face in parentheses overrides it for this message and may be any value
                // computed at run time.
                face = ParseValue();
                if (!face || !Expect(")", "after the face")) {
                    Synchronize();
                    return;
                }
            }
            if (!Expect(":", "between the speaker and the text")) {
                Synchronize();
                return;
            }
        }
        const Token& textToken = Peek();
        std::string text;
        if (!ParseTextOperand(text)) {
            Synchronize();
            return;
        }
        std::vector<ExprPtr> arguments;
        // ShowMessage's four arguments in order: speaker number, face, shown name and text;
        // narration sends speaker 0, face -1 and an empty name.
        arguments.push_back(Number(speaker != nullptr ? speaker->value : kNarrationSpeaker, named));
        arguments.push_back(std::move(face));
        arguments.push_back(TextExpr(speaker != nullptr ? speaker->text : std::string(), start));
        arguments.push_back(TextExpr(text, textToken));
        const EngineCallInfo& show = *FindEngineCall(kCallShowMessage);
        // Both texts are checked against kTextLimits; a text that is too long is reported but
        // still emitted.
        CheckTextLength(show, 2, *arguments[2], "the speaker's name");
        CheckTextLength(show, 3, *arguments[3], "the message text");
        // Each message opens a new block right before its ShowMessage call.
        EmitBlockStart();
        EmitCall(show, arguments);
    }

    void ParseIf() {
        const Token& keyword = Next();
        // The chain number fills the upper 16 bits and branches count from 1 in the lower, with
        // 0xFFFF for the end: for chain 3 the first branch label is 0x00030001 and the end
        // 0x0003FFFF.
        uint32_t chain = NewChain(keyword) << 16;
        uint32_t branch = 0;
        bool sawElse = false;
        while (true) {
            ++branch;
            // Branch numbers reach kChainClose only after 0xFFFE branches.
            if (branch >= kChainClose) Error(keyword, "too many elif branches");
            if (!sawElse) {
                ExprPtr condition = ParseValue();
                if (!condition) {
                    Synchronize();
                    return;
                }
                EmitExpr(*condition);
                // A false condition jumps forward to this branch's label, placed right after its
                // block.
                Emit(OpCode::JumpFwdIfZero, static_cast<int32_t>(chain | branch));
            }
            // Stops at a block that could not be parsed to its end.
            if (!ParseBlock()) return;
            // else takes no condition and ends the chain.
            if (sawElse) break;
            // elif and else may stand on the line after the closing brace.
            size_t ahead = 0;
            while (Peek(ahead).kind == TokenKind::LineEnd) ++ahead;
            // Line ends are only looked past, not consumed, so an if with nothing after it leaves
            // them for the statement end.
            bool more = Peek(ahead).IsWord("elif") || Peek(ahead).IsWord("else");
            if (more) {
                // A branch that ran jumps over the rest of the chain to its closing label.
                Emit(OpCode::JumpFwd, static_cast<int32_t>(chain | kChainClose));
            }
            Emit(OpCode::LabelFwd, static_cast<int32_t>(chain | branch));
            if (!more) break;
            SkipLineEnds();
            const Token& word = Next();
            place_ = {word.line, word.column};
            // The word is elif or else; elif loops back for a condition.
            sawElse = word.text == "else";
        }
        // The chain's end label, reached by every branch that ran.
        Emit(OpCode::LabelFwd, static_cast<int32_t>(chain | kChainClose));
    }

    void ParseWhile() {
        Next();
        // Loop labels count from 0 in the order loops are met, across all files.
        uint32_t label = nextLoop_++;
        Emit(OpCode::LabelA, static_cast<int32_t>(label));
        ExprPtr condition = ParseValue();
        if (!condition) {
            Synchronize();
            return;
        }
        // A condition folded to a nonzero number gets no test, so while 1 loops until a break; a
        // folded 0 keeps the test, so the body never runs.
        if (!condition->IsNumber() || condition->value == 0) {
            EmitExpr(*condition);
            Emit(OpCode::JumpBIfZero, static_cast<int32_t>(label));
        }
        loops_.push_back({label});
        // The loop is on loops_ only while its body is parsed, so break and continue inside reach
        // the innermost loop.
        ParseBlock();
        loops_.pop_back();
        // The body's end jumps back to the condition; the LabelB after it is where a false
        // condition or a break lands.
        Emit(OpCode::JumpA, static_cast<int32_t>(label));
        Emit(OpCode::LabelB, static_cast<int32_t>(label));
    }

    /// choice { "text" { ... } ... }: shows the texts, then runs the block of the one taken.
    void ParseChoice() {
        const Token& keyword = Next();
        // Reported, and parsing goes on; the code then reads game variable 0.
        if (!choiceVariable_) {
            Error(keyword,
                  "a choice needs the game variable that receives it: declare 'choice variable = "
                  "N' first");
        }
        if (!Expect("{", "after 'choice'")) {
            Synchronize();
            return;
        }
        uint32_t chain = NewChain(keyword) << 16;
        // The choice's block number is taken before the bodies are parsed, so it is lower than the
        // blocks opened inside them.
        int32_t block = NewBlock();
        const Place keywordPlace{keyword.line, keyword.column};
        struct Option {
            std::string text;
            const Token* at;
            Code body;
        };
        std::vector<Option> options;
        // The code before the choice is set aside while each option's body is compiled into its
        // own Code; the bodies are spliced in after the choice header once the number of options
        // is known.
        Code outer = std::move(code_);
        while (true) {
            SkipLineEnds();
            // Each option is a text followed by its block; a bad text skips to the next line.
            if (Accept("}") || AtEnd()) break;
            Option option;
            option.at = &Peek();
            if (!ParseTextOperand(option.text)) {
                Synchronize();
                continue;
            }
            code_ = Code();
            ParseBlock();
            option.body = std::move(code_);
            options.push_back(std::move(option));
        }
        code_ = std::move(outer);
        place_ = keywordPlace;
        // With no options or too many, the whole choice emits nothing.
        if (options.empty() || options.size() > kMaxChoices) {
            Error(keyword,
                  "a choice offers from 1 to 16 texts, not " + std::to_string(options.size()));
            return;
        }
        // One hidden script variable holds the option taken for every choice in the compilation;
        // it is created at the first choice.
        if (choiceResult_ < 0)
            choiceResult_ = AddVariable(Token{TokenKind::Text, kChoiceVariableName});

        // The header is the block start, one SetChoiceText per option with its 0-based index,
        // ShowChoices, then the number read from the choice game variable into the hidden
        // variable.
        Emit(OpCode::BlockStart, block);
        const EngineCallInfo& setText = *FindEngineCall(kCallSetChoiceText);
        for (size_t i = 0; i < options.size(); ++i) {
            std::vector<ExprPtr> arguments;
            arguments.push_back(Number(static_cast<int32_t>(i), *options[i].at));
            arguments.push_back(TextExpr(options[i].text, *options[i].at));
            CheckTextLength(setText, 1, *arguments[1], "the choice text");
            EmitCall(setText, arguments);
        }
        EmitCall(*FindEngineCall(kCallShowChoices), {});
        std::vector<ExprPtr> variable;
        // value_or(0) matters only when the choice variable was never declared, which is already
        // reported.
        variable.push_back(Number(choiceVariable_.value_or(0), keyword));
        EmitCall(*FindEngineCall(kCallGetGameVariable), variable);
        Emit(OpCode::StoreVar, choiceResult_);
        // For each option the hidden variable is compared with its 0-based index, by the sequence
        // EmitExpr makes for ==; a mismatch jumps to the option's label (branch i + 1), a match
        // runs the body and jumps to the chain's end.
        for (size_t i = 0; i < options.size(); ++i) {
            auto branch = static_cast<int32_t>(chain | static_cast<uint32_t>(i + 1));
            Emit(OpCode::LoadImm, choiceResult_);
            Emit(OpCode::LoadVar, 0);
            Emit(OpCode::PushValue);
            Emit(OpCode::LoadImm, static_cast<int32_t>(i));
            Emit(OpCode::PopValue, 1);
            Emit(OpCode::CmpEq);
            Emit(OpCode::JumpFwdIfZero, branch);
            code_.Append(std::move(options[i].body));
            Emit(OpCode::JumpFwd, static_cast<int32_t>(chain | kChainClose));
            Emit(OpCode::LabelFwd, branch);
        }
        Emit(OpCode::LabelFwd, static_cast<int32_t>(chain | kChainClose));
    }

    // ---- expressions ----

    static ExprPtr Number(int32_t value, const Token& at) {
        // A Number leaf carrying the place that errors and origins should point at.
        auto expr = std::make_unique<Expr>();
        expr->value = value;
        expr->line = at.line;
        expr->column = at.column;
        return expr;
    }

    ExprPtr TextExpr(const std::string& text, const Token& at) {
        // A Text leaf's value is its string index, so texts are loaded with LoadImm like numbers.
        auto expr = Number(InternText(text, at.line, at.column), at);
        expr->kind = Expr::Kind::Text;
        return expr;
    }

    /// An expression whose value is used: an integer, never a text or a call without result.
    ExprPtr ParseValue() {
        ExprPtr expr = ParseExpression();
        if (expr && !RequireValue(*expr)) return nullptr;
        return expr;
    }

    // Refuses texts and calls without result where a number is needed; every other kind of
    // expression passes.
    bool RequireValue(const Expr& expr) {
        if (expr.kind == Expr::Kind::Text) {
            Error(expr, "a text cannot be used as a number");
            return false;
        }
        if (expr.kind == Expr::Kind::Call && !expr.call->hasResult) {
            Error(expr, std::string(expr.call->name) + " returns no result");
            return false;
        }
        return true;
    }

    // Precedence climbing: level 0 is '||', past the last level ParseUnary takes over, and the
    // loop makes each level left-associative, so 10 - 3 - 2 is (10 - 3) - 2, folded to 5.
    ExprPtr ParseExpression(size_t level = 0) {
        if (level == kPrecedence.size()) return ParseUnary();
        ExprPtr left = ParseExpression(level + 1);
        while (left) {
            const Token& op = Peek();
            const auto& ops = kPrecedence[level];
            if (op.kind != TokenKind::Symbol ||
                std::find(ops.begin(), ops.end(), op.text) == ops.end())
                break;
            Next();
            ExprPtr right = ParseExpression(level + 1);
            if (!right) return nullptr;
            // A text or a call without result cannot be an operand; the whole expression is
            // dropped with the error.
            if (!RequireValue(*left) || !RequireValue(*right)) return nullptr;
            left = MakeBinary(op.text, std::move(left), std::move(right), op);
        }
        return left;
    }

    ExprPtr MakeBinary(const std::string& op, ExprPtr left, ExprPtr right, const Token& at) {
        // Two numbers fold at once, e.g. 2 * 3 becomes the leaf 6; after a division by zero the
        // leaf is 0.
        if (left->IsNumber() && right->IsNumber()) {
            int32_t value = 0;
            if (!FoldBinary(op, left->value, right->value, value)) {
                Error(at, "division by zero");
            }
            return Number(value, at);
        }
        // Depth is checked here and not by recursion, since a long chain such as a + b + c + ...
        // grows the tree while the parser's loop stays at one level.
        int depth = std::max(left->depth, right->depth) + 1;
        if (depth > kMaxExpressionDepth) {
            Error(at, "the expression is too long");
            return nullptr;
        }
        auto expr = std::make_unique<Expr>();
        expr->kind = Expr::Kind::Binary;
        expr->depth = depth;
        expr->op = op;
        expr->line = at.line;
        expr->column = at.column;
        expr->children.push_back(std::move(left));
        expr->children.push_back(std::move(right));
        return expr;
    }

    /// Counts one level of nesting while it lives; false when the nesting is too deep.
    class NestingGuard {
    public:
        // Increments the shared counter when made and decrements it when destroyed, so early
        // returns are counted too.
        explicit NestingGuard(int& nesting) : nesting_(nesting) { ++nesting_; }
        ~NestingGuard() { --nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        // kMaxNesting levels pass; the next one is too deep.
        bool TooDeep() const { return nesting_ > kMaxNesting; }

    private:
        int& nesting_;
    };

    ExprPtr ParseUnary() {
        // Every unary operator and, through ParsePrimary, every parenthesis level passes here, so
        // the guard bounds both.
        NestingGuard guard(nesting_);
        const Token& op = Peek();
        if (guard.TooDeep()) {
            Error(op, "too deeply nested");
            return nullptr;
        }
        // A '-' right before a number is taken with the literal, so -2147483648 reads as INT_MIN
        // without the too-large error that 2147483648 alone gets.
        if (op.Is("-") && Peek(1).kind == TokenKind::Number) {
            Next();
            const Token& number = Next();
            // -2147483648 is the one number whose digits alone do not fit.
            return Number(static_cast<int32_t>(0u - static_cast<uint32_t>(number.number)), op);
        }
        if (op.Is("-") || op.Is("!")) {
            Next();
            ExprPtr operand = ParseUnary();
            if (!operand || !RequireValue(*operand)) return nullptr;
            // A constant operand folds: ! gives 1 for 0 and 0 otherwise, and - negates with
            // wrap-around.
            if (operand->IsNumber()) {
                int32_t value =
                    op.text == "!"
                        ? operand->value == 0
                        : static_cast<int32_t>(0u - static_cast<uint32_t>(operand->value));
                return Number(value, op);
            }
            auto expr = std::make_unique<Expr>();
            expr->kind = Expr::Kind::Unary;
            // Unary nodes are not checked against kMaxExpressionDepth; the nesting guard limits
            // them.
            expr->depth = operand->depth + 1;
            expr->op = op.text;
            expr->line = op.line;
            expr->column = op.column;
            expr->children.push_back(std::move(operand));
            return expr;
        }
        return ParsePrimary();
    }

    ExprPtr ParsePrimary() {
        const Token& token = Next();
        switch (token.kind) {
            case TokenKind::Number:
                // Reported, and the cast value is still returned so parsing goes on.
                if (token.number > std::numeric_limits<int32_t>::max()) {
                    Error(token, "the number " + token.text + " is too large");
                }
                return Number(static_cast<int32_t>(token.number), token);
            case TokenKind::Text:
                return TextExpr(token.text, token);
            case TokenKind::Name:
                // A name followed by '(' or '[' is an engine call; any other name is a value.
                if (Peek().Is("(") || Peek().Is("[")) return ParseCall(token);
                return NameValue(token);
            case TokenKind::Symbol:
                if (token.Is("(")) {
                    ExprPtr inner = ParseExpression();
                    // A missing ')' drops the expression; errors inside it are already reported.
                    if (inner && !Expect(")", "to close the parenthesis")) return nullptr;
                    return inner;
                }
                break;
            case TokenKind::Error:
                return nullptr;  // reported with the file's tokens
            default:
                break;
        }
        Error(token, "expected a value, found " + Describe(token));
        return nullptr;
    }

    ExprPtr NameValue(const Token& name) {
        auto found = symbols_.find(name.text);
        if (found == symbols_.end()) {
            UnknownName(name, "undefined variable '" + name.text + "'" +
                                  Suggestion(script::NearestName(
                                      name.text, NamesOf({Symbol::Kind::Variable, Symbol::Kind::Constant,
                                                          Symbol::Kind::TextConstant}))));
            return Number(0, name);  // keeps parsing, so later mistakes are found too
        }
        const Symbol& symbol = found->second;
        switch (symbol.kind) {
            case Symbol::Kind::Constant:
                return Number(symbol.value, name);
            case Symbol::Kind::TextConstant:
                return TextExpr(symbol.text, name);
            case Symbol::Kind::Variable: {
                ExprPtr expr = Number(symbol.value, name);
                expr->kind = Expr::Kind::Variable;
                return expr;
            }
            case Symbol::Kind::Speaker:
                break;
        }
        // A speaker used as a value gives 0 after the error, like an unknown name.
        Error(name, "the speaker '" + name.text + "' is not a value");
        return Number(0, name);
    }

    ExprPtr ParseCall(const Token& name) {
        std::optional<int32_t> member;
        // A member in brackets must fold to a constant number.
        if (Accept("[")) {
            int32_t value = 0;
            if (!ParseConstant(value, "a call's member") || !Expect("]", "after the member"))
                return nullptr;
            member = value;
        }
        // A missing '(' is reported and the arguments are read anyway.
        Expect("(", "before the call's arguments");
        std::vector<ExprPtr> arguments;
        if (!Accept(")")) {
            do {
                // Arguments are parsed as expressions, not values, so texts may pass; ResolveCall
                // checks each against the chosen call's argument kinds.
                ExprPtr argument = ParseExpression();
                if (!argument) return nullptr;
                arguments.push_back(std::move(argument));
            } while (Accept(","));
            if (!Expect(")", "after the call's arguments")) return nullptr;
        }
        const EngineCallInfo* call = ResolveCall(name, member, arguments);
        if (call == nullptr) return nullptr;
        auto expr = Number(0, name);
        expr->kind = Expr::Kind::Call;
        // A call's depth is one more than its deepest argument.
        for (const auto& argument : arguments)
            expr->depth = std::max(expr->depth, argument->depth + 1);
        if (expr->depth > kMaxExpressionDepth) {
            Error(name, "the expression is too long");
            return nullptr;
        }
        expr->call = call;
        expr->children = std::move(arguments);
        return expr;
    }

    const EngineCallInfo* ResolveCall(const Token& name, std::optional<int32_t> member,
                                      const std::vector<ExprPtr>& arguments) {
        // Collects every catalogue entry with this name, and for suggestions all names with
        // adjacent repeats dropped.
        std::vector<const EngineCallInfo*> named;
        std::vector<std::string_view> allNames;
        for (const EngineCallInfo& call : EngineCalls()) {
            if (name.text == call.name) named.push_back(&call);
            if (allNames.empty() || allNames.back() != call.name) allNames.push_back(call.name);
        }
        if (named.empty()) {
            Error(name, "unknown engine call '" + name.text + "'" +
                            Suggestion(script::NearestName(name.text, allNames)));
            return nullptr;
        }
        std::vector<std::string> members;
        // Members are listed once each; entries with a negative member have none, so a name whose
        // entries all lack members takes no brackets.
        for (const EngineCallInfo* call : named) {
            std::string text = std::to_string(call->member);
            if (call->member >= 0 &&
                std::find(members.begin(), members.end(), text) == members.end()) {
                members.push_back(text);
            }
        }
        if (!members.empty() && !member) {
            Error(name, name.text + " needs a member in brackets: " + name.text + "[" +
                            JoinedAlternatives(members) + "]");
            return nullptr;
        }
        if (members.empty() && member) {
            Error(name, name.text + " takes no member in brackets");
            return nullptr;
        }
        std::vector<const EngineCallInfo*> candidates;
        for (const EngineCallInfo* call : named) {
            if (!member || call->member == *member) candidates.push_back(call);
        }
        // The name as written, e.g. "Foo[2]", for messages.
        std::string callName = name.text + (member ? "[" + std::to_string(*member) + "]" : "");
        if (candidates.empty()) {
            Error(name, name.text + " has no member " + std::to_string(*member) +
                            "; its members are " + JoinedAlternatives(members));
            return nullptr;
        }
        const EngineCallInfo* chosen = nullptr;
        std::vector<std::string> counts;
        // Each candidate takes from RequiredCount to ArgumentCount arguments; when several fit,
        // the last in the catalogue wins. counts collects each range for the error, e.g. "Foo
        // takes 2 or 3 to 4 arguments, not 5".
        for (const EngineCallInfo* call : candidates) {
            size_t required = call->RequiredCount();
            size_t total = call->ArgumentCount();
            if (arguments.size() >= required && arguments.size() <= total) chosen = call;
            counts.push_back(required == total
                                 ? std::to_string(total)
                                 : std::to_string(required) + " to " + std::to_string(total));
        }
        if (chosen == nullptr) {
            Error(name, callName + " takes " + JoinedAlternatives(counts) + " argument" +
                            (counts.size() == 1 && counts[0] == "1" ? "" : "s") + ", not " +
                            std::to_string(arguments.size()));
            return nullptr;
        }
        bool good = true;
        // Every argument is checked so each mismatch is reported, and the call is refused if any
        // failed.
        for (size_t i = 0; i < arguments.size(); ++i) {
            const Expr& argument = *arguments[i];
            std::string place = "argument " + std::to_string(i + 1) + " of " + callName;
            if (chosen->Kind(i) == ArgumentKind::Text) {
                if (argument.kind != Expr::Kind::Text) {
                    Error(argument, place + " must be a text in quotes or a text constant");
                    good = false;
                    continue;
                }
                // A text argument must be a Text leaf, a quoted text or text constant, and fit the
                // limit for its position.
                good = CheckTextLength(*chosen, i, argument, place) && good;
            } else if (argument.kind == Expr::Kind::Text) {
                Error(argument, place + " must be a number, not a text");
                good = false;
            } else if (argument.kind == Expr::Kind::Call && !argument.call->hasResult) {
                Error(argument, place + ": " + argument.call->name + " returns no result");
                good = false;
            }
        }
        return good ? chosen : nullptr;
    }

    /// Texts the engine keeps in fixed records must fit them.
    bool CheckTextLength(const EngineCallInfo& call, size_t index, const Expr& argument,
                         const std::string& what) {
        // argument.value is the string index of a Text leaf; its stored Shift-JIS bytes are what
        // the limit counts.
        size_t bytes = result_.image.strings[argument.value].size();
        for (const TextLimit& limit : kTextLimits) {
            if (limit.call == call.number && limit.argument == index && bytes > limit.maxBytes) {
                Error(argument, what + " is " + std::to_string(bytes) +
                                    " bytes in Shift-JIS; it may be at most " +
                                    std::to_string(limit.maxBytes));
                return false;
            }
        }
        return true;
    }

    void EmitCall(const EngineCallInfo& call, const std::vector<ExprPtr>& arguments) {
        for (size_t i = 0; i < arguments.size(); ++i) {
            EmitExpr(*arguments[i]);
            // Each argument is computed, then pushed with a flag that marks text arguments.
            Emit(OpCode::PushArg, call.Kind(i) == ArgumentKind::Text ? kArgumentKindText : 0);
        }
        size_t count = arguments.size();
        // Left-out entry parameters are passed as "use the default"; other left-out
        // arguments are not passed, and the call receives 0 or an empty text for them.
        size_t last = count;
        // last ends after the final left-out argument with a nonzero OmittedValue; left-out ones
        // before it are filled in too, zero or not. With 5 arguments, 2 given and only
        // OmittedValue(3) nonzero, two are filled in and count becomes 4.
        for (size_t i = count; i < call.ArgumentCount(); ++i) {
            if (call.OmittedValue(i) != 0) last = i + 1;
        }
        for (; count < last; ++count) {
            Emit(OpCode::LoadImm, call.OmittedValue(count));
            Emit(OpCode::PushArg, 0);
        }
        // The operand packs the call number in the low 16 bits and the count of pushed arguments
        // above: ShowMessage with 4 arguments is 313 | 4 << 16 = 0x40139.
        Emit(OpCode::CallEngine, static_cast<int32_t>(call.number | (count << 16)));
    }

    void EmitExpr(const Expr& expr) {
        switch (expr.kind) {
            case Expr::Kind::Number:
            case Expr::Kind::Text:
                // Number and Text leaves load their value directly, and the origin also records
                // where the value itself was written, beside the statement's start.
                Emit(OpCode::LoadImm, expr.value);
                code_.origins.back().valueLine = expr.line;
                code_.origins.back().valueColumn = expr.column;
                break;
            case Expr::Kind::Variable:
                // A variable loads its index, then LoadVar reads that variable.
                Emit(OpCode::LoadImm, expr.value);
                Emit(OpCode::LoadVar, 0);
                break;
            case Expr::Kind::Call:
                EmitCall(*expr.call, expr.children);
                break;
            case Expr::Kind::Unary:
                if (expr.op == "!") {
                    EmitExpr(*expr.children[0]);
                    Emit(OpCode::Not);
                } else {
                    // Negation is computed as 0 - x with the same sequence as a binary operator.
                    Emit(OpCode::LoadImm, 0);
                    Emit(OpCode::PushValue);
                    EmitExpr(*expr.children[0]);
                    Emit(OpCode::PopValue, 1);
                    Emit(OpCode::Sub);
                }
                break;
            case Expr::Kind::Binary:
                // Left operand first, saved by PushValue, then the right, then PopValue 1 and the
                // operator; both sides are always computed, && and || included.
                EmitExpr(*expr.children[0]);
                Emit(OpCode::PushValue);
                EmitExpr(*expr.children[1]);
                Emit(OpCode::PopValue, 1);
                Emit(BinaryOpCode(expr.op));
                break;
        }
    }

    const ScriptCompiler::FileReader& reader_;
    // Tested before use, so it may be empty; when set, it adds text to the unreadable-include
    // error.
    const ScriptCompiler::IncludeAdvice& advice_;
    CompileResult result_;
    // Where Emit writes; ParseChoice swaps it out while compiling option bodies.
    Code code_;
    // The file being parsed, null outside CompileFile's parse of a file.
    FileState* file_ = nullptr;
    // Where the statement being compiled starts: its instructions come from there.
    struct Place {
        int line = 0, column = 0;
    };
    Place place_;
    // All names of the compilation in one table, never cleared: variables declared in one entry
    // stay visible in later entries and in included files.
    std::map<std::string, Symbol, std::less<>> symbols_;
    // Shift-JIS text to its index in image.strings.
    std::map<std::string, int32_t> stringIndex_;
    // Entry numbers to the place each was declared, for duplicate errors.
    std::map<int32_t, std::string> entries_;
    // Paths of every file read, the root included.
    std::set<std::string> included_;
    // The game variable number from 'choice variable = N', empty until declared.
    std::optional<int32_t> choiceVariable_;
    // Index of the hidden choice variable, -1 until the first choice.
    int32_t choiceResult_ = -1;
    // Current depth of blocks, parentheses and unary operators.
    int nesting_ = 0;
    // The blocks open now: where each '{' stands and the column its line starts at.
    struct OpenBlock {
        int line, column, indentColumn;
    };
    std::vector<OpenBlock> openBlocks_;
    struct MisplacedClose {
        OpenBlock block;
        int braceLine;
    };
    // The first '}' noted as misplaced since the current declaration began.
    std::optional<MisplacedClose> misplacedClose_;
    bool unwinding_ = false;  // a block was found never closed: leaving the blocks quietly
    // Set for the rest of the compilation by the first unreadable include.
    bool includeFailed_ = false;
    // Counters for blocks, if and choice chains, and loops, shared by every file of the
    // compilation.
    int32_t nextBlock_ = 0;
    uint32_t nextChain_ = 0;
    uint32_t nextLoop_ = 0;
    // Loops whose bodies are being parsed, innermost last.
    std::vector<Loop> loops_;
};

}  // namespace

CompileResult ScriptCompiler::Compile(const std::string& path) const {
    // A new Compilation for each call, so the same ScriptCompiler can compile again with no
    // leftover state.
    return Compilation(reader_, advice_).Run(path);
}

SourceMap MakeSourceMap(const CompileResult& result) {
    SourceMap map;
    // Files are added in source order, so their indices match InstructionOrigin::source; each
    // instruction index then maps to its statement's file, line and column.
    for (const CompiledSource& source : result.sources) map.AddFile(source.path);
    for (size_t i = 0; i < result.origins.size(); ++i) {
        const InstructionOrigin& origin = result.origins[i];
        // Instructions without a source are left out of the map.
        if (origin.source < 0) continue;
        map.Add(static_cast<uint32_t>(i),
                {static_cast<uint32_t>(origin.source), origin.line, origin.column});
    }
    return map;
}

}  // namespace kovra
