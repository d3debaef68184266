/*
 * Parses the text of a form description into a tree of ObjectEntry records. Reader is a
 * recursive-descent parser over its own tokenizer: Advance produces one token of lookahead at a
 * time and has a single slot for putting a token back, and Object, Property and Set consume those
 * tokens. Each object is a name, a colon, a class name and a brace-enclosed list of name = value
 * properties and nested objects. ParseFormDescription reads exactly one such object and then
 * requires the end of the text, and every error throws an Exception naming the line and the
 * offending word.
 */
#include "platform/forms/form_description.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "platform/core/exception.h"
#include "platform/core/messages.h"

namespace pixblock {

void ThrowDescriptionError(int line, std::string_view what, std::string_view word) {
  std::string detail(what);
  detail += " '";
  detail += word;
  detail += "'";
  throw Exception(messages::FormatS(messages::FormatD(messages::FormDescriptionError, line), detail));
}

namespace {

enum class TokenKind { Word, Number, Text, Symbol, End };

// line is the line a token starts on; an End token carries the line on which the text ran out.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  int line = 0;
};

// Nesting deeper than any real form is refused, so a hostile text cannot
// exhaust the stack.
constexpr int MaxDepth = 32;

class Reader {
 public:
  // Reads the first token at once, so token_ is always the current token that has not yet been
  // consumed.
  explicit Reader(std::string_view text) : text_(text) { Advance(); }

  ObjectEntry Object(int depth) {
    // The root is depth 0, so objects nested 32 levels below it pass and a 33rd level fails.
    if (depth > MaxDepth) Fail("components nested too deeply at");
    ObjectEntry object;
    object.line = token_.line;
    object.name = Expect(TokenKind::Word, "a component name was expected, not");
    ExpectSymbol(":");
    object.className = Expect(TokenKind::Word, "a class name was expected, not");
    ExpectSymbol("{");
    // If the text runs out inside the braces, the End token fails the check below and is reported
    // as "end of text".
    while (!IsSymbol("}")) {
      if (token_.kind != TokenKind::Word) Fail("a property or component was expected, not");
      Token name = token_;
      Advance();
      // One token of lookahead decides the case: a name followed by ':' starts a child object, and
      // anything else must be '='.
      if (IsSymbol(":")) {
        // Puts the name back in front of the ':' so that the child's Object call reads its own
        // header from the start.
        Rewind(name);
        object.children.push_back(Object(depth + 1));
      } else {
        ExpectSymbol("=");
        object.properties.push_back(Property(name));
      }
    }
    Advance();
    return object;
  }

  void ExpectEnd() {
    if (token_.kind != TokenKind::End) Fail("text after the form's end:");
  }

 private:
  PropertyEntry Property(const Token& name) {
    PropertyEntry entry;
    entry.name = name.text;
    // The line and word are taken from the value, which may sit on a later line than the
    // property's name.
    entry.line = token_.line;
    entry.word = token_.text;
    switch (token_.kind) {
      case TokenKind::Number: {
        std::int64_t number = 0;
        const char* end = token_.text.data() + token_.text.size();
        // from_chars reports a number too large for 64 bits in ec alone.
        const auto [stop, error] = std::from_chars(token_.text.data(), end, number);
        // Also catches a lone '-', which the tokenizer makes a Number token; 99999999999999999999,
        // which exceeds 64 bits, fails here too.
        if (error != std::errc{} || stop != end) Fail("number out of range:");
        entry.value = number;
        Advance();
        break;
      }
      case TokenKind::Text:
        entry.value = token_.text;
        Advance();
        break;
      case TokenKind::Word:
        // embedded is a keyword only in value position. The next token must be quoted text, and
        // the recorded word becomes that token rather than "embedded".
        if (token_.text == "embedded") {
          Advance();
          entry.word = token_.text;
          entry.value = EmbeddedData{Expect(TokenKind::Text, "a resource name was expected, not")};
        } else {
          entry.value = Identifier{token_.text};
          Advance();
        }
        break;
      case TokenKind::Symbol:
        if (token_.text != "[") Fail("a value was expected, not");
        entry.value = Set();
        break;
      // Fail never returns, and the cases cover all five token kinds, so no path leaves the value
      // unset.
      case TokenKind::End: Fail("a value was expected, not");
    }
    return entry;
  }

  IdentifierSet Set() {
    IdentifierSet set;
    Advance();
    while (!IsSymbol("]")) {
      // Commas are required only between names: [] and [a, b] parse, while [a b], [,a] and [a,]
      // each fail.
      if (!set.names.empty()) ExpectSymbol(",");
      set.names.push_back(Expect(TokenKind::Word, "a name was expected in the set, not"));
    }
    Advance();
    return set;
  }

  std::string Expect(TokenKind kind, std::string_view what) {
    if (token_.kind != kind) Fail(what);
    std::string text = token_.text;
    Advance();
    return text;
  }

  void ExpectSymbol(std::string_view symbol) {
    if (!IsSymbol(symbol)) Fail(std::string("'") + std::string(symbol) + "' was expected, not");
    Advance();
  }

  bool IsSymbol(std::string_view symbol) const { return token_.kind == TokenKind::Symbol && token_.text == symbol; }

  [[noreturn]] void Fail(std::string_view what) const {
    ThrowDescriptionError(token_.line, what, token_.kind == TokenKind::End ? "end of text" : token_.text);
  }

  // Puts `token` back in front of the current one.
  void Rewind(const Token& token) {
    // Only one token can be held back. The next Advance returns the held token before reading any
    // further text.
    pushedBack_ = token_;
    hasPushedBack_ = true;
    token_ = token;
  }

  void Advance() {
    if (hasPushedBack_) {
      token_ = pushedBack_;
      hasPushedBack_ = false;
      return;
    }
    SkipBlanks();
    // The token defaults to End at the current line and is returned as it is when the text is used
    // up.
    token_ = Token{TokenKind::End, "", line_};
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    // Words may contain dots after their first character, so Font.Height is read as one word.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = pos_;
      while (end < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_' || text_[end] == '.'))
        ++end;
      token_ = Token{TokenKind::Word, std::string(text_.substr(pos_, end - pos_)), line_};
      pos_ = end;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      std::size_t end = pos_ + 1;
      while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
      token_ = Token{TokenKind::Number, std::string(text_.substr(pos_, end - pos_)), line_};
      pos_ = end;
    } else if (c == '"') {
      token_ = Token{TokenKind::Text, QuotedText(), line_};
    } else {
      // Any other byte becomes a one-character symbol; each byte of a multibyte character is a
      // separate symbol.
      token_ = Token{TokenKind::Symbol, std::string(1, c), line_};
      ++pos_;
    }
  }

  // A text in double quotes; \" and \\ stand for themselves.
  std::string QuotedText() {
    // Errors report the opening line. line_ never moves inside a text, because line breaks there
    // are refused.
    const int startLine = line_;
    std::string out;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      // A backslash takes the next character literally, so \n yields the letter n, not a line
      // break.
      if (c == '\\' && pos_ < text_.size()) c = text_[pos_++];
      // Checked after the escape, so "\" before a line break cannot carry
      // a text onto the next line (nor put the line count out).
      if (c == '\n') ThrowDescriptionError(startLine, "text not closed before the end of the line:", out);
      out += c;
    }
    // Also reached when the text ends right after a backslash; that backslash is then kept in out.
    if (pos_ >= text_.size()) ThrowDescriptionError(startLine, "text not closed:", out);
    ++pos_;
    return out;
  }

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // Newlines are counted here, including the one that ends a # comment, which the comment
      // branch leaves for the next pass.
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  // Byte offset of the next unread character; line_ below counts from 1.
  std::size_t pos_ = 0;
  int line_ = 1;
  Token token_;
  Token pushedBack_;
  bool hasPushedBack_ = false;
};

}  // namespace

ObjectEntry ParseFormDescription(std::string_view text) {
  Reader reader(text);
  ObjectEntry root = reader.Object(0);
  // Exactly one root object is allowed; anything after its closing brace is an error.
  reader.ExpectEnd();
  return root;
}

}  // namespace pixblock
