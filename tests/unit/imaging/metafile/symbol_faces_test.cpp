// Text in the classic symbol faces this machine lacks (Wingdings, Wingdings
// 2 and 3, Webdings): their codes are recoded to the Unicode characters they
// stand for and drawn in Symbola, not as the Latin letters a substitute text
// face has at those codes. Each form a file gives the codes in is held to
// Qt's own drawing of the character in Symbola, over the inked boxes (so a
// Latin letter, a blank cell or a missing-glyph box fails), and to the
// cells the run's own spacing gives. Where the face is installed, or for
// Symbol a metric-compatible face with its encoding, nothing is recoded.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"
#include "platform/imaging/metafile/symbol_faces.h"

using namespace metafile_test;
using namespace pixblock::metafile;
using pixblock::test::Area;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr int Width = 96, Height = 48;                  // both fixtures' frames at 96 dpi; a logical unit is a pixel
constexpr int PixelHeight = 20;                         // the fonts' character height
constexpr const char16_t* Substitute = u"DejaVu Sans";  // what fontconfig gives for a missing face

// The forms a run of a symbol face's codes comes in.
enum class Form { WideCodes, WideMovedCodes, EmfBytes, WmfExtTextOut, WmfTextOut };
const char* Named(Form form) {
  switch (form) {
    case Form::WideCodes: return "EMR_EXTTEXTOUTW, plain codes";
    case Form::WideMovedCodes: return "EMR_EXTTEXTOUTW, codes at U+F0xx";
    case Form::EmfBytes: return "EMR_EXTTEXTOUTA";
    case Form::WmfExtTextOut: return "META_EXTTEXTOUT";
    case Form::WmfTextOut: return "META_TEXTOUT";
  }
  return "";
}
constexpr Form Forms[] = {Form::WideCodes, Form::WideMovedCodes, Form::EmfBytes, Form::WmfExtTextOut, Form::WmfTextOut};

struct TextRecord {
  std::string face = "Wingdings";
  std::uint8_t charSet = SYMBOL_CHARSET;
  std::string codes;
  std::vector<int> dx;  // the record's own advances; empty for none (META_TEXTOUT has none)
  std::uint16_t backgroundMode = TRANSPARENT;
};
constexpr std::uint32_t Background = 0x0000FFFF;  // COLORREF yellow, for the opaque cells

Bytes emf_run(Form form, const TextRecord& run) {
  // ihFont, then LOGFONTW: lfHeight, lfWidth, lfEscapement, lfOrientation,
  // lfWeight, lfItalic to lfCharSet (one byte each), the precisions, lfFaceName.
  std::vector<std::uint32_t> font = {1, std::uint32_t(-PixelHeight), 0, 0, 0, 400, std::uint32_t(run.charSet) << 24, 0};
  std::vector<std::uint32_t> name;
  put_utf16(name, std::u16string(run.face.begin(), run.face.end()));
  name.resize(16);  // 32 WCHARs
  font.insert(font.end(), name.begin(), name.end());
  // rclBounds, iGraphicsMode GM_COMPATIBLE, exScale and eyScale 1.0f, then
  // EMRTEXT: ptlReference (10, 10), nChars, offString, fOptions, rcl, offDx.
  constexpr std::uint32_t StringAt = 76;  // the record's 8 bytes, 28 above, the 40 of EMRTEXT
  const std::size_t count = run.codes.size();
  const bool wide = form != Form::EmfBytes;
  const std::uint32_t stringWords = std::uint32_t(wide ? (count + 1) / 2 : (count + 3) / 4);
  const std::uint32_t dxAt = run.dx.empty() ? 0 : StringAt + 4 * stringWords;
  std::vector<std::uint32_t> text = {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000};
  for (std::uint32_t v : {10u, 10u, std::uint32_t(count), StringAt, 0u, 0u, 0u, 0u, 0u, dxAt}) text.push_back(v);
  if (wide) {
    std::u16string codes;
    for (char c : run.codes) codes += char16_t(std::uint8_t(c) + (form == Form::WideMovedCodes ? 0xF000 : 0));
    put_utf16(text, codes);
  } else {
    for (std::size_t i = 0; i < count; i += 4) {  // four bytes a word
      std::uint32_t word = 0;
      for (std::size_t k = 0; k < 4 && i + k < count; ++k)
        word |= std::uint32_t(std::uint8_t(run.codes[i + k])) << (8 * k);
      text.push_back(word);
    }
  }
  for (int d : run.dx) text.push_back(std::uint32_t(d));
  return emf(0, 0, 2540, 1270,  // 96 x 48 pixels
             {{EMR_EXTCREATEFONTINDIRECTW, font},
              {EMR_SELECTOBJECT, {1}},
              {EMR_SETBKMODE, {run.backgroundMode}},
              {EMR_SETBKCOLOR, {Background}},
              {wide ? EMR_EXTTEXTOUTW : EMR_EXTTEXTOUTA, text}});
}

Bytes wmf_run(Form form, const TextRecord& run) {
  // LOGFONT16: height, width, escapement, orientation, weight, italic and
  // underline, strike-out and character set, precisions, quality and
  // pitch, the face name.
  std::vector<std::uint16_t> font = {std::uint16_t(-PixelHeight),     0, 0, 0, 400, 0,
                                     std::uint16_t(run.charSet << 8), 0, 0};
  for (std::uint16_t w : byte_words(run.face + '\0')) font.push_back(w);
  const auto count = std::uint16_t(run.codes.size());
  std::vector<std::uint16_t> text;
  if (form == Form::WmfExtTextOut) {
    text = {10, 10, count, 0};  // y, x, length, options
    for (std::uint16_t w : byte_words(run.codes)) text.push_back(w);
    for (int d : run.dx) text.push_back(std::uint16_t(d));
  } else {
    text = {count};  // length, string, y, x
    for (std::uint16_t w : byte_words(run.codes)) text.push_back(w);
    text.push_back(10), text.push_back(10);
  }
  return placeable_wmf(0, 0, Width, Height, 96,
                       {{META_CREATEFONTINDIRECT, font},
                        {META_SELECTOBJECT, {0}},
                        {META_SETBKMODE, {run.backgroundMode}},
                        {META_SETBKCOLOR, {std::uint16_t(Background & 0xFFFF), std::uint16_t(Background >> 16)}},
                        {form == Form::WmfExtTextOut ? META_EXTTEXTOUT : META_TEXTOUT, text}});
}

Picture played_run(Form form, const TextRecord& run) {
  const bool wmf = form == Form::WmfExtTextOut || form == Form::WmfTextOut;
  return played(wmf ? wmf_run(form, run) : emf_run(form, run));
}

// Characters drawn by Qt alone in a face, as the player sets a font up (no
// antialiasing, full hinting, the character height as the pixel size).
Picture drawn_by_qt(const QString& face, const QString& text, int pixelHeight = PixelHeight) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(White);
  QPainter painter(&image);
  QFont font(face);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setPixelSize(pixelHeight);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(10, 30), text);
  painter.end();
  return ToPicture(image);
}

QString Character(char32_t c) { return QString::fromUcs4(&c, 1); }

GdiFont font_named(const std::string& face, std::uint8_t charSet) {
  GdiFont font;
  font.faceName = face;
  font.charSet = charSet;
  return font;
}

// The smallest area holding every pixel of the given colour, or every pixel
// that is not white.
Area box_of(const Picture& image, std::optional<QRgb> colour = std::nullopt) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (colour ? image.At(x, y) == *colour : image.At(x, y) != White) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return right < 0 ? Area{} : Area{left, top, right - left + 1, bottom - top + 1};
}

bool same_glyphs(const Picture& one, const Picture& other) {
  const Area a = box_of(one), b = box_of(other);
  if (a.Empty() || b.Empty()) return a.Empty() && b.Empty();
  return pixblock::test::Compare(one.Crop(a), other.Crop(b)).Describe().empty();
}

int ink_count(const Picture& image) {
  int count = 0;
  for (std::uint32_t pixel : image.pixels) count += pixel != White;
  return count;
}

// Whether a window cut out of a picture shows a glyph as Qt drew it: the
// window, somewhere over the drawing, matches it pixel for pixel and holds
// most of its ink. A cell's grid lines cut its glyph's top and bottom off,
// so the window shows part of it; a blank window, another glyph or a box
// matches nowhere.
bool shows_glyph(const Picture& window, const Picture& drawing) {
  const int ink = ink_count(drawing), shown = ink_count(window);
  if (shown == 0 || shown * 10 < ink * 5) return false;
  for (int top = -window.height; top < drawing.height; ++top)
    for (int left = -window.width; left < drawing.width; ++left) {
      bool same = true;
      for (int y = 0; same && y < window.height; ++y)
        for (int x = 0; same && x < window.width; ++x) {
          const int dx = left + x, dy = top + y;
          const bool inside = dx >= 0 && dy >= 0 && dx < drawing.width && dy < drawing.height;
          same = window.At(x, y) == (inside ? drawing.At(dx, dy) : White);
        }
      if (same) return true;
    }
  return false;
}

struct Symbol {
  const char* name;
  char code;
  char32_t character;
};
constexpr Symbol Bullets[] = {
    {"black circle", '\x6C', 0x25CF},
    {"black square", '\x6E', 0x25A0},
    {"check mark", '\xFC', 0x2714},
    {"smiling face", '\x4A', 0x263A},
};

// The fixtures' own check: the expected glyph is ink, and neither the
// Latin letter nor the box a face draws for a character it lacks.
TEST(MetafileSymbolFaces, TheExpectedGlyphsAreNeitherLettersNorBoxes) {
  const Picture box = drawn_by_qt(QString::fromStdU16String(Substitute), Character(0x0378));  // unassigned
  for (const Symbol& symbol : Bullets) {
    SCOPED_TRACE(symbol.name);
    const Picture expected = drawn_by_qt(SymbolDrawingFamily, Character(symbol.character));
    EXPECT_FALSE(box_of(expected).Empty());
    EXPECT_FALSE(same_glyphs(expected, box));
    EXPECT_FALSE(same_glyphs(expected, drawn_by_qt(QString::fromStdU16String(Substitute), QChar(symbol.code))));
  }
}

// Every form files give the codes in, with both character sets they give
// the faces: a bullet, a square, a check mark and a smiling face.
TEST(MetafileSymbolFaces, EachFormOfTheCodesDrawsItsCharacter) {
  for (Form form : Forms)
    for (const Symbol& symbol : Bullets)
      for (std::uint8_t charSet : {SYMBOL_CHARSET, DEFAULT_CHARSET}) {
        SCOPED_TRACE(std::string(Named(form)) + ", " + symbol.name + ", lfCharSet " + std::to_string(charSet));
        TextRecord run;
        run.charSet = charSet;
        run.codes = std::string(1, symbol.code);
        if (form != Form::WmfTextOut) run.dx = {24};
        const Picture image = played_run(form, run);
        EXPECT_TRUE(same_glyphs(image, drawn_by_qt(SymbolDrawingFamily, Character(symbol.character))));
      }
}

// Each face recodes through its own table: one code, four faces.
TEST(MetafileSymbolFaces, EachFaceHasItsOwnCharacters) {
  struct Case {
    const char* face;
    char32_t character;  // what code 0x50 stands for in it
  };
  const Case cases[] = {
      {"Wingdings", 0x1F3F1}, {"Wingdings 2", 0x2713}, {"Wingdings 3", 0x2B6E}, {"Webdings", 0x1F3DE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    TextRecord run;
    run.face = c.face;
    run.codes = "\x50";
    EXPECT_TRUE(
        same_glyphs(played_run(Form::WideCodes, run), drawn_by_qt(SymbolDrawingFamily, Character(c.character))));
  }
}

// A code with no character draws nothing in its cell, as the face does, and
// never the Latin-1 letter of its code; the cells after it stay in place.
TEST(MetafileSymbolFaces, CodesWithoutCharactersLeaveTheirCellsBlank) {
  struct Case {
    const char* face;
    char code;
    char shape;  // a black shape of the face, on either side of the code
  };
  const Case cases[] = {{"Wingdings", '\xFF', '\x6C'},
                        {"Wingdings 2", '\xFA', '\x96'},
                        {"Wingdings 3", '\xF5', '\x70'},
                        {"Webdings", '\x7F', '\x67'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    TextRecord run;
    run.face = c.face;
    run.codes = std::string(1, c.code);
    EXPECT_TRUE(box_of(played_run(Form::EmfBytes, run)).Empty());
    run.codes = std::string(1, c.shape) + c.code + c.shape;
    run.dx = {20, 20, 20};
    const Picture image = played_run(Form::WideCodes, run);
    EXPECT_TRUE(box_of(image.Crop({30, 0, 20, Height})).Empty()) << "the middle cell is not blank";
    EXPECT_FALSE(box_of(image.Crop({50, 0, 20, Height})).Empty()) << "the last cell is blank";
  }
}

// The run's cells are those of the record: each symbol centred in its own
// advance, and without advances the substitute face's widths for the codes,
// which the opaque background shows.
TEST(MetafileSymbolFaces, SymbolsAreCentredInTheRunsCells) {
  for (int advance : {18, 30, 38}) {
    SCOPED_TRACE("advance " + std::to_string(advance));
    TextRecord run;
    run.codes = "\x6C\x6E";
    run.dx = {advance, advance};
    const Picture image = played_run(Form::WideCodes, run);
    for (int cell = 0; cell < 2; ++cell) {
      const int left = 10 + cell * advance;
      const Area ink = box_of(image.Crop({left, 0, advance, Height}));
      ASSERT_FALSE(ink.Empty()) << "cell " << cell << " is blank";
      const double middle = ink.x + ink.width / 2.0;
      EXPECT_NEAR(middle, advance / 2.0, 1.0) << "cell " << cell;
    }
  }
  for (Form form : {Form::WideCodes, Form::WmfTextOut}) {
    SCOPED_TRACE(Named(form));
    TextRecord symbols;
    symbols.codes = "\x6C\x6E\xFC";
    symbols.backgroundMode = OPAQUE;
    TextRecord letters = symbols;
    letters.face = "DejaVu Sans";
    letters.charSet = ANSI_CHARSET;
    letters.codes = "\x6C\x6E\xFC";  // l, n, ü
    const QRgb background = 0xFFFFFF00;
    const Area cells = box_of(played_run(form, symbols), background);
    EXPECT_FALSE(cells.Empty());
    const Area expected = box_of(played_run(form, letters), background);
    EXPECT_EQ(cells.x, expected.x);
    EXPECT_EQ(cells.y, expected.y);
    EXPECT_EQ(cells.width, expected.width);
    EXPECT_EQ(cells.height, expected.height);
  }
}

// Which fonts are recoded: the five faces by name in any case, with the
// character sets files give them, when no installed family is the face.
TEST(MetafileSymbolFaces, OnlyMissingSymbolFacesAreRecoded) {
  struct Case {
    const char* name;
    std::string face;
    std::uint8_t charSet;
    QStringList installed;
    std::optional<SymbolFace> recoded;
  };
  const QStringList here = {"DejaVu Sans", "Liberation Sans", "Symbola"};
  const Case cases[] = {
      {"Wingdings, missing", "Wingdings", SYMBOL_CHARSET, here, SymbolFace::Wingdings},
      {"any case, DEFAULT_CHARSET", "wINGDINGS 2", DEFAULT_CHARSET, here, SymbolFace::Wingdings2},
      {"Wingdings 3", "Wingdings 3", SYMBOL_CHARSET, here, SymbolFace::Wingdings3},
      {"Webdings", "WEBDINGS", DEFAULT_CHARSET, here, SymbolFace::Webdings},
      {"installed: drawn as it is", "Wingdings", SYMBOL_CHARSET, {"DejaVu Sans", "wingdings"}, std::nullopt},
      {"another face installed",
       "Wingdings 2",
       SYMBOL_CHARSET,
       {"Wingdings", "Wingdings 3 [Foundry]"},
       SymbolFace::Wingdings2},
      {"ANSI text in the face name", "Wingdings", ANSI_CHARSET, here, std::nullopt},
      {"Symbol, missing", "Symbol", SYMBOL_CHARSET, here, SymbolFace::Symbol},
      {"Symbol, URW's face for it", "Symbol", SYMBOL_CHARSET, {"Standard Symbols PS [URW ]"}, std::nullopt},
      {"Symbol, installed", "symbol", DEFAULT_CHARSET, {"Symbol"}, std::nullopt},
      {"a text face", "Arial", SYMBOL_CHARSET, here, std::nullopt},
      {"a name that only starts like one", "Wingdings 4", SYMBOL_CHARSET, here, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MissingSymbolFace(font_named(c.face, c.charSet), c.installed), c.recoded);
  }
}

// Where the face is installed (here: Symbol, through URW's Standard Symbols
// PS) its codes go to it unchanged, not to the drawing face.
TEST(MetafileSymbolFaces, AnInstalledFaceDrawsItsOwnCodes) {
  if (!MissingSymbolFace(font_named("Symbol", SYMBOL_CHARSET)).has_value()) {
    TextRecord run;
    run.face = "Symbol";
    run.codes = "\x61";  // α in the face
    run.dx = {24};
    const Picture image = played_run(Form::WideCodes, run);
    EXPECT_TRUE(same_glyphs(image, drawn_by_qt("Symbol", "a")));
  } else {
    GTEST_SKIP() << "no face stands for Symbol here";
  }
}

// Symbol without its face is recoded by the public Symbol-to-Unicode table
// (SYMBOL.TXT): a few of its entries, from the letters to the upper half's
// arrows, brackets' pieces and integral pieces, and the codes the face
// leaves empty.
TEST(MetafileSymbolFaces, SymbolCodesAreThoseOfThePublicTable) {
  struct Case {
    int code;
    char32_t character;
  };
  const Case cases[] = {{0x22, 0x2200}, {0x61, 0x03B1}, {0x57, 0x03A9}, {0x80, 0},      {0xA0, 0x20AC},
                        {0xAB, 0x2194}, {0xAE, 0x2192}, {0xBF, 0x21B5}, {0xD6, 0x221A}, {0xE1, 0x2329},
                        {0xE6, 0x239B}, {0xEF, 0x23AA}, {0xF0, 0},      {0xF2, 0x222B}, {0xF3, 0x2320},
                        {0xF4, 0x23AE}, {0xF5, 0x2321}, {0xFE, 0x23AD}, {0xFF, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(SymbolFaceCharacter(SymbolFace::Symbol, std::uint8_t(c.code)), c.character)
        << "code 0x" << std::hex << c.code;
}

// The drawing face has every character of the tables but one (the Om sign,
// which only Devanagari faces carry), so none is drawn as a box.
TEST(MetafileSymbolFaces, TheDrawingFaceHasTheTablesCharacters) {
  const QRawFont raw = QRawFont::fromFont(QFont(SymbolDrawingFamily));
  ASSERT_EQ(raw.familyName(), SymbolDrawingFamily) << "Symbola is not installed (Debian's fonts-symbola)";
  for (SymbolFace face : {SymbolFace::Symbol, SymbolFace::Wingdings, SymbolFace::Wingdings2, SymbolFace::Wingdings3,
                          SymbolFace::Webdings})
    for (int code = 0x20; code <= 0xFF; ++code) {
      const char32_t character = SymbolFaceCharacter(face, std::uint8_t(code));
      if (character == 0 || character == 0x0950) continue;
      EXPECT_TRUE(raw.supportsCharacter(character)) << "face " << int(face) << " code 0x" << std::hex << code;
    }
}

// The four panels of the corpus's symbol-font tables: 16 x 14 cells each,
// codes 0x20-0xFF, every code in its own TEXTOUT centred on its cell. Each
// cell whose code stands for a character the drawing face has draws that
// character, and none draws the Latin-1 letter of its code.
TEST(MetafileSymbolFaces, TheCorpusSymbolTablesDrawTheirCharacters) {
  PIXBLOCK_NEED_CORPUS();
  const std::vector<std::uint8_t> bytes =
      pixblock::test::ReadFileBytes(pixblock::corpus::Path("wmf/wmf2svg_symbol-font-tables.wmf").string());
  const pixblock::Metafile file = pixblock::ReadMetafile(bytes);
  const Picture image = played(file);
  ASSERT_EQ(image.width, 567);
  const double scale = image.width / 15000.0;  // pixels a logical unit: the placeable box is 15000 units wide
  const int pixelHeight = int(std::lround(260 * scale));  // the panels' lfHeight is -260
  struct Panel {
    SymbolFace face;
    const char* name;
    int x, y;                     // the reference of code 0x20's TEXTOUT
    std::vector<int> onTheLines;  // codes whose glyphs lie mostly under the grid lines, out of sight
  };
  const Panel panels[] = {{SymbolFace::Symbol, "Symbol", 1300, 1685, {0x5F, 0x60}},
                          {SymbolFace::Wingdings, "Wingdings", 8600, 1685, {}},
                          {SymbolFace::Wingdings2, "Wingdings 2", 1300, 8035, {0xAB}},
                          {SymbolFace::Wingdings3, "Wingdings 3", 8600, 8035, {0x56, 0xEB, 0xEF}}};
  constexpr int Pitch = 360;  // between cells, both ways; the grid lines lie half a pitch either side
  const QRawFont drawing = QRawFont::fromFont(QFont(SymbolDrawingFamily));
  for (const Panel& panel : panels) {
    // Symbol is installed here through URW's face; it draws the characters itself.
    const bool recoded = MissingSymbolFace(font_named(panel.name, SYMBOL_CHARSET)).has_value();
    // Drawn in the face as it is: the code itself.
    const auto expected = [&](int code, char32_t character) {
      return recoded ? drawn_by_qt(SymbolDrawingFamily, Character(character), pixelHeight)
                     : drawn_by_qt(panel.name, QChar(code), pixelHeight);
    };
    int compared = 0;
    for (int code = 0x20; code <= 0xFF; ++code) {
      const char32_t character = SymbolFaceCharacter(panel.face, std::uint8_t(code));
      const int column = code % 16, row = code / 16 - 2;
      const double left = (panel.x - Pitch / 2 + column * Pitch) * scale;
      const double top = (panel.y - 45 + row * Pitch) * scale;
      // Inside the cell's grid lines.
      const Area cell{int(std::floor(left)) + 2, int(std::floor(top)) + 2, int(Pitch * scale) - 3,
                      int(Pitch * scale) - 3};
      const Picture drawn = image.Crop(cell);
      SCOPED_TRACE(std::string(panel.name) + QString(" code 0x%1").arg(code, 2, 16).toStdString());
      const Picture latin = drawn_by_qt(QString::fromStdU16String(Substitute), QChar(code), pixelHeight);
      if (character != char32_t(code) && !box_of(latin).Empty()) {
        EXPECT_FALSE(shows_glyph(drawn, latin)) << "draws its Latin-1 letter";
      }
      if (character == 0 || character == 0x20 || (recoded && !drawing.supportsCharacter(character))) continue;
      if (std::find(panel.onTheLines.begin(), panel.onTheLines.end(), code) != panel.onTheLines.end()) continue;
      EXPECT_TRUE(shows_glyph(drawn, expected(code, character)));
      ++compared;
    }
    EXPECT_GT(compared, 180) << panel.name;
  }
}

}  // namespace
