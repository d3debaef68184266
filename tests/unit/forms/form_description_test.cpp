// The form description reader: what good texts parse to, and the line and
// word that each bad text's error names.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/exception.h"
#include "platform/forms/form_description.h"

namespace pixblock {
namespace {

// One line of text for a parsed tree, so a table can state what a text
// parses to: name:Class{Property=value;Child:Class{}}.
std::string Describe(const PropertyValue& value) {
  // The branch is chosen at compile time from the held alternative; any type not named above falls
  // to the last branch, which prints its resource.
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "\"" + v + "\"";
        } else if constexpr (std::is_same_v<T, Identifier>) {
          return v.name;
        } else if constexpr (std::is_same_v<T, IdentifierSet>) {
          std::string out = "[";
          // A comma goes before each name but the first, since out is longer than "[" once a name
          // is in: names a and b give [a,b].
          for (const std::string& name : v.names) out += (out.size() > 1 ? "," : "") + name;
          return out + "]";
        } else {
          return "embedded(" + v.resource + ")";
        }
      },
      value);
}

std::string Describe(const ObjectEntry& object) {
  std::string out = object.name + ":" + object.className + "{";
  // Properties are written before children whatever their order in the text, so B=1 C:U{...} E=2
  // describes as B=1;E=2;C:U{...}.
  for (const PropertyEntry& p : object.properties) out += p.name + "=" + Describe(p.value) + ";";
  for (const ObjectEntry& child : object.children) out += Describe(child);
  return out + "}";
}

struct GoodCase {
  const char* text;
  // What Describe prints for the parsed tree.
  const char* parsed;
};

TEST(FormDescription, ReadsEveryKindOfValue) {
  const GoodCase cases[] = {
      {"Form1: TForm1 {}", "Form1:TForm1{}"},
      {"Form1: TForm1 {\n"
       "  Caption = \"Selecting block part of image\"  # text\n"
       "  Left = 192\n"
       "  Color = clBtnFace\n"
       "  Font.Style = [fsBold]\n"
       "  OnPaint = FormPaint\n"
       "  Image1: TImage {\n"
       "    Picture.Data = embedded \"picture.bin\"\n"
       "  }\n"
       "}\n",
       "Form1:TForm1{Caption=\"Selecting block part of image\";Left=192;Color=clBtnFace;"
       "Font.Style=[fsBold];OnPaint=FormPaint;Image1:TImage{Picture.Data=embedded(picture.bin);}}"},
      {"# leading comment\n\nA: T { # after the brace\n}\n# trailing\n", "A:T{}"},
      {"A:T{B=1 C:U{D=x}E=2}", "A:T{B=1;E=2;C:U{D=x;}}"},
      {"A: T {\r\n  Left = -5\r\n}\r\n", "A:T{Left=-5;}"},
      {"A: T { N = 9223372036854775807 M = -9223372036854775808 }",
       "A:T{N=9223372036854775807;M=-9223372036854775808;}"},
      {"A: T { S = [] R = [ fsBold , fsItalic ] }", "A:T{S=[];R=[fsBold,fsItalic];}"},
      {"A: T { Caption = \"a # not a comment\" }", "A:T{Caption=\"a # not a comment\";}"},
      {"A: T { Caption = \"say \\\"hi\\\" \\\\ ok\" }", "A:T{Caption=\"say \"hi\" \\ ok\";}"},
      {"A: T { Caption = \"\" }", "A:T{Caption=\"\";}"},
      {"_a1: T_2 { x_y.z = v_1 }", "_a1:T_2{x_y.z=v_1;}"},
  };
  for (const GoodCase& c : cases) {
    // Names the failing text in the report, since one test runs the whole table.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Describe(ParseFormDescription(c.text)), c.parsed);
  }
}

TEST(FormDescription, KeepsLinesAndWordsForTheBinder) {
  const ObjectEntry form = ParseFormDescription(
      "Form1: TForm1 {\n"
      "  Left =\n"
      "    192\n"
      "  Image1: TImage {\n"
      "    Picture.Data = embedded \"picture.bin\"\n"
      "  }\n"
      "}\n");
  // An object's line is the line where its header stands, counting from 1.
  EXPECT_EQ(form.line, 1);
  ASSERT_EQ(form.properties.size(), 1u);
  EXPECT_EQ(form.properties[0].line, 3);  // where the value stands
  EXPECT_EQ(form.properties[0].word, "192");
  ASSERT_EQ(form.children.size(), 1u);
  EXPECT_EQ(form.children[0].line, 4);
  // For an embedded value the word is the resource name, without its quotes.
  EXPECT_EQ(form.children[0].properties[0].word, "picture.bin");
}

struct BadCase {
  const char* text;
  // The line the error must name, counting from 1.
  int line;
  // The word the error must quote, or "end of text" when the text runs out.
  const char* word;
};

// Splits "Form description, line N: what 'word'" into N and word.
void ExpectNames(const std::string& message, int line, const std::string& word) {
  // Only the start and the end are checked; the description between them may say anything.
  const std::string prefix = "Form description, line " + std::to_string(line) + ": ";
  EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
  const std::string quoted = "'" + word + "'";
  // Without this guard, a message shorter than the quoted word would make the unsigned start
  // position wrap, and substr would throw instead of the check failing.
  ASSERT_GE(message.size(), quoted.size()) << message;
  EXPECT_EQ(message.substr(message.size() - quoted.size()), quoted) << message;
}

std::string Failure(const std::string& text) {
  try {
    // Only the library's Exception is caught, so any other exception fails the test as an error; a
    // text that parses returns "parsed", which matches no prefix.
    ParseFormDescription(text);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "parsed";
}

TEST(FormDescription, ErrorsNameTheLineAndTheWord) {
  const BadCase cases[] = {
      {"", 1, "end of text"},
      {"\n\n", 3, "end of text"},
      {"A T {}", 1, "T"},
      {"A: {}", 1, "{"},
      {"A: T }", 1, "}"},
      {"A: T {\n  Left 5\n}", 2, "5"},
      {"A: T {\n  Left = = 1\n}", 2, "="},
      {"A: T {\n  Left =\n}", 3, "}"},
      {"A: T {\n  Left = 1\n  ]\n}", 3, "]"},
      {"A: T {\n  5 = 1\n}", 2, "5"},
      {"A: T {\n  Left = 1", 2, "end of text"},
      {"A: T {\n  Left = -\n}", 2, "-"},
      {"A: T {\n  Left = 9223372036854775808\n}", 2, "9223372036854775808"},
      {"A: T {\n  Left = 99999999999999999999\n}", 2, "99999999999999999999"},
      {"A: T {\n  Style = [a b]\n}", 2, "b"},
      {"A: T {\n  Style = [a,]\n}", 2, "]"},
      {"A: T {\n  Style = [a,\n", 3, "end of text"},
      {"A: T {\n  Data = embedded 5\n}", 2, "5"},
      {"A: T {\n  Caption = \"open\n}", 2, "open"},
      {"A: T {\n  Caption = \"open", 2, "open"},
      // An escaped line break does not carry a text onto the next line.
      {"A: T {\n  Caption = \"a\\\nb\"\n}", 2, "a"},
      {"A: T {\n}\nB: T {}", 3, "B"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectNames(Failure(c.text), c.line, c.word);
  }
}

// Components nested n deep, one a line: C0 holds C1 ... holds C(n-1).
std::string Nested(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "C" + std::to_string(i) + ": T {\n";
  for (int i = 0; i < n; ++i) text += "}\n";
  return text;
}

TEST(FormDescription, NestingIsBounded) {
  // 32 levels below the form are read; the 33rd is refused where it starts,
  // and a hostile depth is refused the same way instead of using up the stack.
  EXPECT_EQ(Failure(Nested(33)), "parsed");
  ExpectNames(Failure(Nested(34)), 34, "C33");
  // Depth 100000 gives the same line and word as Nested(34): the first level past the bound is
  // refused, however deep the text goes.
  ExpectNames(Failure(Nested(100000)), 34, "C33");
}

}  // namespace
}  // namespace pixblock
