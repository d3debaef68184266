// Symbol-font text. A wide string in a SYMBOL_CHARSET font may carry the
// font's codes moved up into U+F020–U+F0FF, as charts write a Symbol χ
// (U+F063); each draws exactly as its plain code does ('c', which the
// Symbol face draws as χ). In any other font such characters are
// private-use code points and draw as themselves.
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
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;
using pixblock::test::Area;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr int Width = 96, Height = 48;  // the frame below at 96 dpi; a logical unit is a pixel
constexpr int PixelHeight = 20;         // the font's character height
constexpr std::uint8_t AnsiCharset = 0, SymbolCharset = 2;

void put_utf16(std::vector<std::uint32_t>& params, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); i += 2)
    params.push_back(text[i] | (i + 1 < text.size() ? std::uint32_t(text[i + 1]) << 16 : 0));
}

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
    Picture privateUse = played_text(u"Symbol", SymbolCharset, c.privateUse, dx);
    Picture plain = played_text(u"Symbol", SymbolCharset, c.plain, dx);
    EXPECT_TRUE(pixblock::test::SamePixels(privateUse, plain, pixblock::test::EveryBit, "private-use against plain"));
    Picture expected = drawn_by_qt(u"Symbol", c.plain, c.advance);
    ASSERT_FALSE(inked_box(expected).Empty()) << "Qt drew nothing for the plain codes";
    EXPECT_TRUE(same_glyphs(privateUse, expected));
  }
}

// Outside a symbol font the codes are not moved: U+F061 is not 'a' there.
TEST(MetafileSymbolText, OtherFontsKeepPrivateUseCodes) {
  const std::u16string privateUse = u"\uF061\uF062\uF063";
  Picture image = played_text(u"Arial", AnsiCharset, privateUse);
  EXPECT_TRUE(same_glyphs(image, drawn_by_qt(u"Arial", privateUse)));
  EXPECT_TRUE(glyphs_differ(image, drawn_by_qt(u"Arial", u"abc")));
}

}  // namespace
