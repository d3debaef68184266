// Which characters a text record's codes are.
//
// Symbol-font text: a wide string in a SYMBOL_CHARSET font may carry the
// font's codes moved up into U+F020–U+F0FF, as charts write a Symbol χ
// (U+F063); each draws exactly as its plain code does ('c', which the
// Symbol face draws as χ). In any other font such characters are
// private-use code points and draw as themselves.
//
// 8-bit text (EXTTEXTOUTA, and all WMF text) is in the code page of its
// font's character set: Windows-1252 for ANSI, where Latin-1 would turn
// curly quotes and dashes into control codes; Windows-1251 for Cyrillic;
// double-byte pages for Japanese, Chinese and Korean, whose characters
// take two bytes and the advances of both.
//
// Each rendering is also held to Qt's own drawing of the expected codes in
// the same face, compared over their inked boxes so that only the glyphs'
// shapes and spacing count, not where the player puts the run: a blank
// rendering has no inked box and fails, and so do the missing-glyph boxes a
// text face draws for codes it lacks.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/code_pages.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;
using pixblock::test::Area;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr int Width = 96, Height = 48;  // the frame below at 96 dpi; a logical unit is a pixel
constexpr int PixelHeight = 20;         // the font's character height

// EMR_EXTCREATEFONTINDIRECTW as object 1, then its selection.
std::vector<EmfRecord> font_records(const std::u16string& face, std::uint8_t charSet) {
  // ihFont, then LOGFONTW: lfHeight, lfWidth, lfEscapement, lfOrientation,
  // lfWeight, lfItalic to lfCharSet (one byte each), the precisions, lfFaceName.
  std::vector<std::uint32_t> font = {1, std::uint32_t(-PixelHeight), 0, 0, 0, 400, std::uint32_t(charSet) << 24, 0};
  std::vector<std::uint32_t> name;
  put_utf16(name, face);
  name.resize(16);  // 32 WCHARs
  font.insert(font.end(), name.begin(), name.end());
  return {{EMR_EXTCREATEFONTINDIRECTW, font}, {EMR_SELECTOBJECT, {1}}};
}

// EMR_EXTTEXTOUTW at (10, 10), top-aligned, with its own advances when dx is
// not empty (then each character is drawn on its own).
EmfRecord ext_text_out(const std::u16string& text, const std::vector<int>& dx) {
  // rclBounds, iGraphicsMode GM_COMPATIBLE, exScale and eyScale 1.0f.
  std::vector<std::uint32_t> params = {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000};
  constexpr std::uint32_t StringAt = 76;  // the record's 8 bytes, 28 above, the 40 of EMRTEXT
  std::uint32_t dxAt = dx.empty() ? 0 : StringAt + 4 * std::uint32_t((text.size() + 1) / 2);
  // EMRTEXT: ptlReference, nChars, offString, fOptions, rcl, offDx.
  for (std::uint32_t v : {10u, 10u, std::uint32_t(text.size()), StringAt, 0u, 0u, 0u, 0u, 0u, dxAt})
    params.push_back(v);
  put_utf16(params, text);
  for (int d : dx) params.push_back(std::uint32_t(d));
  return {EMR_EXTTEXTOUTW, params};
}

// EMR_EXTTEXTOUTA: the same with an 8-bit string and an advance a byte.
EmfRecord ext_text_out_a(const std::string& bytes, const std::vector<int>& dx) {
  std::vector<std::uint32_t> params = {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000};
  constexpr std::uint32_t StringAt = 76;
  std::uint32_t dxAt = dx.empty() ? 0 : StringAt + 4 * std::uint32_t((bytes.size() + 3) / 4);
  for (std::uint32_t v : {10u, 10u, std::uint32_t(bytes.size()), StringAt, 0u, 0u, 0u, 0u, 0u, dxAt})
    params.push_back(v);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
      word |= std::uint32_t(std::uint8_t(bytes[i + k])) << (8 * k);
    params.push_back(word);
  }
  for (int d : dx) params.push_back(std::uint32_t(d));
  return {EMR_EXTTEXTOUTA, params};
}

// The same run as a placeable WMF's META_EXTTEXTOUT at (10, 10) in a
// DejaVu Sans of the given character set; an advance a byte when dx is
// not empty.
Bytes wmf_text(std::uint8_t charSet, const std::string& bytes, const std::vector<int>& dx) {
  // LOGFONT16: height, width, escapement, orientation, weight, italic and
  // underline, strike-out and character set, precisions, quality and
  // pitch, the face name.
  std::vector<std::uint16_t> font = {std::uint16_t(-PixelHeight), 0, 0, 0, 400, 0, std::uint16_t(charSet << 8), 0, 0};
  for (std::uint16_t w : byte_words(std::string("DejaVu Sans\0", 12))) font.push_back(w);
  std::vector<std::uint16_t> text = {10, 10, std::uint16_t(bytes.size()), 0};  // y, x, length, options
  for (std::uint16_t w : byte_words(bytes)) text.push_back(w);
  for (int d : dx) text.push_back(std::uint16_t(d));
  return placeable_wmf(
      0, 0, Width, Height, 96,
      {{META_CREATEFONTINDIRECT, font}, {META_SELECTOBJECT, {0}}, {META_SETBKMODE, {1}}, {META_EXTTEXTOUT, text}});
}

Picture played_text(const std::u16string& face, std::uint8_t charSet, const std::u16string& text,
                    const std::vector<int>& dx = {}) {
  std::vector<EmfRecord> records = font_records(face, charSet);
  records.push_back(ext_text_out(text, dx));
  return played(emf(0, 0, 2540, 1270, records));  // 96 x 48 pixels
}

// The codes drawn by Qt alone in the face, as the player sets a font up
// (no antialiasing, full hinting, the character height as the pixel size);
// with an advance, each character that many pixels after the one before.
Picture drawn_by_qt(const std::u16string& face, const std::u16string& text, int advance = 0) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(White);
  QPainter painter(&image);
  QFont font(QString::fromStdU16String(face));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setPixelSize(PixelHeight);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString codes = QString::fromStdU16String(text);
  if (advance == 0) painter.drawText(QPointF(10, 30), codes);
  for (qsizetype i = 0; advance != 0 && i < codes.size(); ++i)
    painter.drawText(QPointF(10 + double(advance * i), 30), QString(codes[i]));
  painter.end();
  return ToPicture(image);
}

// The smallest area holding every pixel that is not the white ground.
Area inked_box(const Picture& image) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) != White) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return right < 0 ? Area{} : Area{left, top, right - left + 1, bottom - top + 1};
}

::testing::AssertionResult same_glyphs(const Picture& actual, const Picture& expected) {
  return pixblock::test::SamePixels(actual.Crop(inked_box(actual)), expected.Crop(inked_box(expected)));
}

bool glyphs_differ(const Picture& one, const Picture& other) {
  return !pixblock::test::Compare(one.Crop(inked_box(one)), other.Crop(inked_box(other))).Describe().empty();
}

TEST(MetafileSymbolText, PrivateUseCodesDrawAsTheSymbolCodes) {
  struct Case {
    const char* name;
    std::u16string plain, privateUse;
    int advance;  // the record's own advance for every character; 0: none
  };
  const Case cases[] = {
      {"αβχ", u"abc", u"\uF061\uF062\uF063", 0},
      {"∀∃ from the bottom of the range", u"\"$", u"\uF022\uF024", 0},
      {"∞√ from above 0x7F", u"\u00A5\u00D6", u"\uF0A5\uF0D6", 0},
      {"mixed with plain codes", u"abc", u"a\uF062c", 0},
      {"each character at its own advance", u"abc", u"\uF061\uF062\uF063", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> dx(c.advance ? c.plain.size() : 0, c.advance);
    Picture privateUse = played_text(u"Symbol", SYMBOL_CHARSET, c.privateUse, dx);
    Picture plain = played_text(u"Symbol", SYMBOL_CHARSET, c.plain, dx);
    EXPECT_TRUE(pixblock::test::SamePixels(privateUse, plain, pixblock::test::EveryBit, "private-use against plain"));
    Picture expected = drawn_by_qt(u"Symbol", c.plain, c.advance);
    ASSERT_FALSE(inked_box(expected).Empty()) << "Qt drew nothing for the plain codes";
    EXPECT_TRUE(same_glyphs(privateUse, expected));
  }
}

// Outside a symbol font the codes are not moved: U+F061 is not 'a' there.
TEST(MetafileSymbolText, OtherFontsKeepPrivateUseCodes) {
  const std::u16string privateUse = u"\uF061\uF062\uF063";
  Picture image = played_text(u"Arial", ANSI_CHARSET, privateUse);
  EXPECT_TRUE(same_glyphs(image, drawn_by_qt(u"Arial", privateUse)));
  EXPECT_TRUE(glyphs_differ(image, drawn_by_qt(u"Arial", u"abc")));
}

// Pages as their public tables give them; a symbol font's bytes and a set
// with no page keep their codes.
TEST(MetafileCodePages, EachCharacterSetReadsItsPage) {
  struct Case {
    const char* name;
    std::uint8_t charSet;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"ANSI quotes, dashes, euro", 0, "\x93l\x94 \x96\x97 \x80 \x85", u"\u201Cl\u201D \u2013\u2014 \u20AC \u2026"},
      {"ANSI letters above 0xA0", 0, "\xE9\xFC\xDF", u"\u00E9\u00FC\u00DF"},
      {"DEFAULT_CHARSET keeps codes, as symbol faces need", 1, "\x92\xE9", u"\u0092\u00E9"},
      {"SYMBOL_CHARSET keeps codes", SYMBOL_CHARSET, "a\x93\xE9", u"a\u0093\u00E9"},
      {"Cyrillic", RUSSIAN_CHARSET, "\xC0\xE1\xE2\xA8", u"\u0410\u0431\u0432\u0401"},
      {"Greek", 161, "\xE1\xE2\xD3", u"\u03B1\u03B2\u03A3"},
      {"Central European", 238, "\x8A\xB9\xE8", u"\u0160\u0105\u010D"},
      {"Turkish", 162, "\xD0\xFD\xDE", u"\u011E\u0131\u015E"},
      {"Hebrew", 177, "\xE0\xE1", u"\u05D0\u05D1"},
      {"OEM", 255, "\xB0\xC9\x81", u"\u2591\u2554\u00FC"},
      {"Shift-JIS", SHIFTJIS_CHARSET, "\x82Q\x82O\x94N\x93x A", u"\uFF12\uFF10\u5E74\u5EA6 A"},
      {"Shift-JIS half-width katakana", SHIFTJIS_CHARSET, "\xB1\xB2", u"\uFF71\uFF72"},
      {"GB2312", 134, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
      {"Big5", 136, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
      {"Hangul", 129, "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
      {"a lead byte cut off at the end", SHIFTJIS_CHARSET, "A\x82", u"A"},
      {"a set with no page", 99, "\x93", u"\u0093"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(DecodeCodePage({bytes, c.bytes.size()}, c.charSet).text, QString::fromStdU16String(c.text));
  }
}

// A double-byte character advances by its lead byte's advance plus its
// trail byte's (0 as written): "２００５年度" is 12 bytes and 6 characters.
TEST(MetafileCodePages, ADoubleByteCharacterTakesBothBytesAdvances) {
  const std::string bytes = "\x82Q\x82O\x82O\x82T\x94N\x93x";
  const std::vector<double> perByte = {13, 0, 13, 0, 13, 0, 13, 0, 19, 0, 19, 1};
  CodePageText decoded =
      DecodeCodePage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, SHIFTJIS_CHARSET, perByte);
  EXPECT_EQ(decoded.text, QString::fromStdU16String(u"\uFF12\uFF10\uFF10\uFF15\u5E74\u5EA6"));
  EXPECT_EQ(decoded.advances, (std::vector<double>{13, 13, 13, 13, 19, 20}));
  // Single-byte pages keep one advance a byte.
  CodePageText ansi = DecodeCodePage({reinterpret_cast<const std::uint8_t*>("\x93l\x94"), 3}, ANSI_CHARSET,
                                     std::vector<double>{5, 6, 7});
  EXPECT_EQ(ansi.advances, (std::vector<double>{5, 6, 7}));
}

// The run drawn: 8-bit Cyrillic and ANSI quotes as Qt draws their
// characters; a Latin-1 reading would draw accented letters for the
// Cyrillic and nothing or boxes for the quotes.
TEST(MetafileCodePages, EightBitTextDrawsTheCharactersOfItsPage) {
  struct Case {
    const char* name;
    std::uint8_t charSet;
    std::string bytes;
    std::u16string text;
    int advance;  // each character's own advance; 0: none
  };
  const Case cases[] = {
      {"Cyrillic", RUSSIAN_CHARSET, "\xC0\xC1\xC2", u"\u0410\u0411\u0412", 0},
      {"Cyrillic at its own advances", RUSSIAN_CHARSET, "\xC0\xC1\xC2", u"\u0410\u0411\u0412", 16},
      {"ANSI quotes", ANSI_CHARSET, "\x93H\x94", u"\u201CH\u201D", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> dx(c.advance ? c.bytes.size() : 0, c.advance);
    std::vector<EmfRecord> records = font_records(u"DejaVu Sans", c.charSet);
    records.push_back(ext_text_out_a(c.bytes, dx));
    Picture expected = drawn_by_qt(u"DejaVu Sans", c.text, c.advance);
    ASSERT_FALSE(inked_box(expected).Empty()) << "Qt drew nothing for the characters";
    const std::u16string latin1(c.bytes.begin(), c.bytes.end());
    const Picture readAsLatin1 = drawn_by_qt(u"DejaVu Sans", latin1, c.advance);
    for (const auto& [format, image] : {std::pair{"EMF", played(emf(0, 0, 2540, 1270, records))},
                                        std::pair{"WMF", played(wmf_text(c.charSet, c.bytes, dx))}}) {
      SCOPED_TRACE(format);
      EXPECT_TRUE(same_glyphs(image, expected));
      EXPECT_TRUE(glyphs_differ(image, readAsLatin1));
    }
  }
}

}  // namespace
