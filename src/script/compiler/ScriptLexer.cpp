/*
 * Turns script source into tokens in one forward pass over its bytes: Run calls ScanOne until the
 * input is used up, and ScanOne picks a scanner by the first byte. Advance alone moves the
 * position, so every token's line and column come from the counters it keeps, taken by Start
 * before the token's first byte is consumed. The nesting count that ScanSymbol keeps decides
 * whether ScanOne emits a line end as a token.
 */
#include "script/compiler/ScriptLexer.h"

#include <array>

namespace kovra::script {
namespace {

/// Longest operators first, so "<=" is not read as "<" then "=".
constexpr std::array<std::string_view, 13> kTwoCharacterSymbols = {
    "==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=", "-=", "*=", "/=", "%="};
constexpr std::string_view kOneCharacterSymbols = "(){}[],:=+-*/%!<>&|";

/// The ideographic space that Japanese input methods type.
constexpr std::string_view kWideSpace = "\xE3\x80\x80";

// Every byte from 0x80 up counts, so any non-ASCII UTF-8 character may start or continue a name;
// only the wide space is kept out, by the checks in ScanOne.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}

    std::vector<Token> Run() {
        while (place_ < source_.size()) ScanOne();
        Token end = Start(TokenKind::End);
        tokens_.push_back(end);
        return std::move(tokens_);
    }

private:
    char Peek(size_t ahead = 0) const {
        return place_ + ahead < source_.size() ? source_[place_ + ahead] : '\0';
    }

    /// Moves over one byte, keeping the line and the character column.
    void Advance() {
        // Only the lead byte of a UTF-8 character moves the column: for the two bytes C3 A9 of 'é'
        // the column rises once, at C3.
        char c = source_[place_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column_;  // continuation bytes of a UTF-8 character take no column
        }
    }

    Token Start(TokenKind kind) const {
        Token token;
        token.kind = kind;
        token.line = line_;
        token.column = column_;
        return token;
    }

    void ScanOne() {
        char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r') {
            Advance();
        } else if (source_.substr(place_, kWideSpace.size()) == kWideSpace) {
            for (size_t i = 0; i < kWideSpace.size(); ++i) Advance();
        } else if (c == '#' || (c == '/' && Peek(1) == '/')) {
            while (place_ < source_.size() && Peek() != '\n') Advance();
        } else if (c == '\n' || c == ';') {
            // The comment branch stops before the newline, so a comment still ends its statement
            // here.
            Token token = Start(TokenKind::LineEnd);
            Advance();
            // Inside open parentheses or brackets the line end or ';' is consumed with no token,
            // so a call's arguments may span lines.
            if (nesting_ == 0) tokens_.push_back(token);
        } else if (c == '"') {
            ScanText();
        } else if (IsDigit(static_cast<unsigned char>(c))) {
            ScanNumber();
        } else if (IsNameStart(static_cast<unsigned char>(c))) {
            Token token = Start(TokenKind::Name);
            while (place_ < source_.size() && (IsNameStart(static_cast<unsigned char>(Peek())) ||
                                               IsDigit(static_cast<unsigned char>(Peek())))) {
                // A wide space right after a name ends it, though its bytes pass IsNameStart.
                if (source_.substr(place_, kWideSpace.size()) == kWideSpace) break;
                token.text += Peek();
                Advance();
            }
            tokens_.push_back(token);
        } else {
            ScanSymbol();
        }
    }

    void ScanSymbol() {
        Token token = Start(TokenKind::Symbol);
        std::string_view two = source_.substr(place_, 2);
        for (std::string_view symbol : kTwoCharacterSymbols) {
            if (two == symbol) token.text = symbol;
        }
        if (token.text.empty() && kOneCharacterSymbols.find(Peek()) != std::string_view::npos) {
            token.text = std::string(1, Peek());
        }
        // Reached only for ASCII bytes outside both symbol sets, such as '@'; one byte is skipped
        // and scanning goes on.
        if (token.text.empty()) {
            token.kind = TokenKind::Error;
            token.text = "unexpected character '" + std::string(1, Peek()) + "'";
            Advance();
            tokens_.push_back(token);
            return;
        }
        for (size_t i = 0; i < token.text.size(); ++i) Advance();
        // '(' and '[' share one count, which only decides whether line ends are kept and never
        // goes below 0.
        if (token.text == "(" || token.text == "[") ++nesting_;
        if ((token.text == ")" || token.text == "]") && nesting_ > 0) --nesting_;
        // A block opened or closed ends any unbalanced parentheses before it.
        if (token.text == "{" || token.text == "}") nesting_ = 0;
        tokens_.push_back(token);
    }

    void ScanNumber() {
        Token token = Start(TokenKind::Number);
        std::string digits;
        // Letters join the same token, so "12ab" is one Error token rather than a number and a
        // name.
        while (place_ < source_.size() && (IsNameStart(static_cast<unsigned char>(Peek())) ||
                                           IsDigit(static_cast<unsigned char>(Peek())))) {
            digits += Peek();
            Advance();
        }
        // "0x" with no digit after it is read as decimal and fails at the 'x'.
        bool hex = digits.size() > 2 && (digits[1] == 'x' || digits[1] == 'X') && digits[0] == '0';
        uint64_t value = 0;
        bool good = true;
        for (size_t i = hex ? 2 : 0; i < digits.size() && good; ++i) {
            char d = digits[i];
            int digit = IsDigit(static_cast<unsigned char>(d)) ? d - '0'
                        : hex && d >= 'a' && d <= 'f'          ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F'          ? d - 'A' + 10
                                                               : -1;
            good = digit >= 0;
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
            // Hexadecimal numbers may use all 32 bits; decimal ones the range of a negated
            // 32-bit value (the parser refuses 2147483648 without its minus sign).
            if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull)) good = false;
        }
        if (!good) {
            token.kind = TokenKind::Error;
            token.text = "'" + digits + "' is not a number a script can hold";
        } else {
            // 0xFFFFFFFF becomes -1 and 0x80000000 becomes -2147483648, while decimal 2147483648
            // reaches the parser unchanged.
            token.number = hex ? static_cast<int32_t>(static_cast<uint32_t>(value))
                               : static_cast<int64_t>(value);
            token.text = digits;
        }
        tokens_.push_back(token);
    }

    void ScanText() {
        Token token = Start(TokenKind::Text);
        Advance();  // the opening quote
        while (true) {
            // A raw line end or the end of input turns the whole token into an Error; the newline
            // is left for ScanOne, so a LineEnd still follows.
            if (place_ >= source_.size() || Peek() == '\n') {
                token.kind = TokenKind::Error;
                token.text = "unterminated text: a text ends with '\"' on its own line";
                break;
            }
            char c = Peek();
            Advance();
            if (c == '"') break;
            if (c == '\\') {
                char escaped = Peek();
                if (escaped == '"' || escaped == '\\') {
                    token.text += escaped;
                    Advance();
                    continue;
                }
                // The column minus one points at the backslash just passed. The backslash is
                // dropped, the next character is read as plain text, and this Error comes before
                // its Text token.
                Token error = Start(TokenKind::Error);
                error.column -= 1;
                error.text = "unknown escape in text: write \\\\ for a backslash, \\\" for a quote";
                tokens_.push_back(error);
                continue;
            }
            token.text += c;
        }
        tokens_.push_back(token);
    }

    std::string_view source_;
    size_t place_ = 0;
    int line_ = 1;
    int column_ = 1;
    int nesting_ = 0;  // open parentheses and brackets
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source) {
    return Lexer(source).Run();
}

}  // namespace kovra::script
