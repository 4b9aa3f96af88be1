#pragma once
// Splits Kovra script source (UTF-8) into tokens. Line ends are tokens because statements
// end at them; inside parentheses and brackets they are only white space.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::script {

enum class TokenKind : uint8_t {
    Name,
    Number,
    Text,     // a quoted string; `text` holds it with the escapes resolved (UTF-8)
    Symbol,   // punctuation or an operator; `text` holds it
    LineEnd,  // a line end or ';'
    End,
    Error,  // `text` holds the message
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int64_t number = 0;
    int line = 1;
    int column = 1;  // in characters, from 1

    bool Is(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    bool IsWord(std::string_view word) const { return kind == TokenKind::Name && text == word; }
};

/// Every token of `source`, ending with one End token. Mistakes become Error tokens and the
/// scan goes on after them, so one run reports them all.
std::vector<Token> Tokenize(std::string_view source);

}  // namespace kovra::script
