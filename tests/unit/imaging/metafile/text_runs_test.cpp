// Text runs with their own advances draw exactly what Qt draws for each
// character on its own, placed by the advances: a drawText of one
// character at each offset, in the face as the player sets a font up (no
// antialiasing, full hinting, the character height as the pixel size),
// through a painter moved to the reference point and turned by the
// escapement. The player takes a quicker route for most runs; this holds
// every kind of run to the same pixels, at the same places, whichever
// route it takes: faces and sizes (one beyond the size Qt caches glyphs
// for), bold, turned text, advances that step back, characters the face
// lacks (drawn from a fallback face), characters the shaper hides or joins
// (a soft hyphen, a combining accent), underline and strike-out.
//
// Each expected picture must hold ink (a blank one fails), so a player
// that drew nothing would fail every case, and one that drew a glyph too
// far, in the wrong face or without a fallback face's glyph would differ.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr int Width = 288, Height = 144;  // the frame below at 96 dpi; a logical unit is a pixel

struct TextRunCase {
  const char* name;
  std::u16string face;
  int pixelHeight;
  std::u16string text;
  std::vector<int> dx;  // the record's own advances, one a character
  int weight = 400;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  bool underline = false, strikeOut = false;
  QPoint reference = QPoint(20, 20);
  bool clipped = false;  // ETO_CLIPPED to a box that holds the whole run
};

constexpr QRect ClipBox(4, 4, Width - 8, Height - 8);

// The run's font as object 1, selected, a transparent background, then the
// run as EMR_EXTTEXTOUTW, top-aligned at its reference point.
Bytes run_file(const TextRunCase& run) {
  // ihFont, then LOGFONTW: lfHeight, lfWidth, lfEscapement, lfOrientation,
  // lfWeight, lfItalic to lfCharSet (one byte each), the precisions, lfFaceName.
  std::uint32_t styles = (run.underline ? 1u << 8 : 0) | (run.strikeOut ? 1u << 16 : 0);
  std::vector<std::uint32_t> font = {1,
                                     std::uint32_t(-run.pixelHeight),
                                     0,
                                     std::uint32_t(run.escapement),
                                     std::uint32_t(run.escapement),
                                     std::uint32_t(run.weight),
                                     styles,
                                     0};
  std::vector<std::uint32_t> name;
  put_utf16(name, run.face);
  name.resize(16);  // 32 WCHARs
  font.insert(font.end(), name.begin(), name.end());

  // rclBounds, iGraphicsMode GM_COMPATIBLE, exScale and eyScale 1.0f.
  std::vector<std::uint32_t> text = {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000};
  constexpr std::uint32_t StringAt = 76;  // the record's 8 bytes, 28 above, the 40 of EMRTEXT
  std::uint32_t dxAt = StringAt + 4 * std::uint32_t((run.text.size() + 1) / 2);
  // EMRTEXT: ptlReference, nChars, offString, fOptions, rcl, offDx.
  std::uint32_t options = run.clipped ? 4 : 0;
  QRect box = run.clipped ? ClipBox : QRect();
  for (std::uint32_t v :
       {std::uint32_t(run.reference.x()), std::uint32_t(run.reference.y()), std::uint32_t(run.text.size()), StringAt,
        options, std::uint32_t(box.left()), std::uint32_t(box.top()), std::uint32_t(box.left() + box.width()),
        std::uint32_t(box.top() + box.height()), dxAt})
    text.push_back(v);
  put_utf16(text, run.text);
  for (int d : run.dx) text.push_back(std::uint32_t(d));

  return emf(0, 0, 7620, 3810,
             {{EMR_EXTCREATEFONTINDIRECTW, font},
              {EMR_SELECTOBJECT, {1}},
              {EMR_SETBKMODE, {TRANSPARENT}},
              {EMR_EXTTEXTOUTW, text}});
}

// Qt's own drawing of the run, one drawText a character.
Picture drawn_a_character_at_a_time(const TextRunCase& run) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(White);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  QFont font(QString::fromStdU16String(run.face));
  font.setWeight(QFont::Weight(run.weight));
  font.setUnderline(run.underline);
  font.setStrikeOut(run.strikeOut);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setPixelSize(run.pixelHeight);
  painter.setFont(font);
  painter.setPen(Qt::black);
  if (run.clipped) painter.setClipRect(ClipBox);
  painter.translate(run.reference);
  painter.rotate(-run.escapement / 10.0);
  double ascent = std::ceil(QFontMetricsF(font).ascent());  // the top of the cell on the reference point
  const QString text = QString::fromStdU16String(run.text);
  int offset = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    painter.drawText(QPointF(offset, ascent), QString(text[i]));
    offset += run.dx[std::size_t(i)];
  }
  painter.end();
  return ToPicture(image);
}

bool inked(const Picture& picture) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) != White) return true;
  return false;
}

TEST(MetafileTextRuns, DrawAsEachCharacterDrawnOnItsOwnAtItsAdvance) {
  const TextRunCase runs[] = {
      {"a sans face, small, uneven advances", u"Arial", 13, u"Tracé 1D", {8, 7, 9, 7, 8, 4, 9, 10}},
      {"a serif face, bold", u"DejaVu Serif", 20, u"Wage", {19, 13, 12, 12}, 700},
      {"a fixed-pitch face", u"Liberation Mono", 11, u"x=0;y", {7, 7, 7, 7, 7}},
      {"a large face, beyond Qt's glyph cache", u"Liberation Serif", 90, u"Ag", {66, 50}},
      {"advances that step back and overlap", u"Arial", 16, u"lIlW", {6, -4, 9, 12}},
      {"a face that is not installed", u"No Such Face", 14, u"abc", {9, 9, 9}},
      {"a character the face lacks, from a fallback face", u"Liberation Mono", 16, u"a\u2295b\u2200", {11, 14, 11, 11}},
      {"a soft hyphen, which the shaper hides", u"Arial", 16, u"ab\u00ADcd", {9, 9, 6, 9, 9}},
      {"a combining accent, drawn on its own", u"Arial", 16, u"e\u0301xo", {9, 9, 9, 9}},
      {"underlined", u"Arial", 16, u"Under", {11, 9, 9, 9, 7}, 400, 0, true},
      {"struck out", u"Arial", 16, u"Strike", {10, 6, 6, 4, 8, 9}, 400, 0, false, true},
      {"turned a quarter, reading upwards", u"Arial", 16, u"Up", {12, 10}, 400, 900, false, false, {20, 120}},
      {"turned 30 degrees", u"DejaVu Sans", 18, u"Tilt", {11, 6, 6, 7}, 400, 300, false, false, {20, 100}},
      {"clipped to its box", u"Arial", 11, u"PARI", {7, 7, 7, 4}, 400, 0, false, false, {186, 90}, true},
      {"a large face clipped to its box",
       u"Liberation Serif",
       80,
       u"Qy",
       {60, 40},
       400,
       0,
       false,
       false,
       {30, 10},
       true},
  };
  for (const TextRunCase& run : runs) {
    SCOPED_TRACE(run.name);
    ASSERT_EQ(run.dx.size(), run.text.size());
    Picture expected = drawn_a_character_at_a_time(run);
    ASSERT_TRUE(inked(expected)) << "Qt drew nothing for the run";
    EXPECT_TRUE(pixblock::test::SamePixels(played(run_file(run)), expected));
  }
}

}  // namespace
