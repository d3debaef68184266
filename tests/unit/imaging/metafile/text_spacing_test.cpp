// Where text records put their characters: a record's own advances (lpDx)
// land each glyph exactly there; SetTextCharacterExtra widens a run of n
// characters by exactly n times the extra; SetTextJustification spreads its
// extra over the break characters, the first ones taking what does not
// divide. Each case is measured against the same text played without the
// spacing record, so the font's own shapes cancel out: every glyph is an
// 'l', and a glyph's place is its leftmost inked column. SmallTextOut, the
// compact form, draws as ExtTextOut does; text snaps to whole pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF000000;         // the default text colour
constexpr QRgb BoxColour = 0xFF00FF00;   // the opaque background behind the run
constexpr int Width = 192, Height = 48;  // one logical unit is one pixel
constexpr int X = 20, Y = 10;            // the text's reference point (top left)

// Each glyph's leftmost inked column; glyphs are told apart by the blank
// columns between them.
std::vector<int> glyph_starts(const Picture& image) {
  std::vector<int> starts;
  bool previousInked = false;
  for (int x = 0; x < image.width; ++x) {
    bool inked = false;
    for (int y = 0; y < image.height && !inked; ++y) inked = image.At(x, y) == Ink;
    if (inked && !previousInked) starts.push_back(x);
    previousInked = inked;
  }
  return starts;
}

// Columns the opaque box covers (the run's advance), or 0 without one.
int box_width(const Picture& image) {
  int left = -1, right = -1;
  for (int x = 0; x < image.width; ++x)
    for (int y = 0; y < image.height; ++y)
      if (image.At(x, y) == BoxColour) {
        if (left < 0) left = x;
        right = x;
      }
  return left < 0 ? 0 : right - left + 1;
}

// ---- WMF --------------------------------------------------------------

// Arial with a 20-pixel character height, and a green opaque background.
std::vector<WmfRecord> wmf_text_setup(double unitsPerPixel) {
  std::vector<std::uint16_t> font = {std::uint16_t(std::int16_t(-20 * unitsPerPixel)), 0, 0, 0, 400, 0, 0, 0, 0};
  for (std::uint16_t word : byte_words(std::string("Arial\0", 6))) font.push_back(word);
  return {{META_CREATEFONTINDIRECT, font},
          {META_SELECTOBJECT, {0}},
          {META_SETBKMODE, {2}},
          {META_SETBKCOLOR, {0xFF00, 0x0000}}};
}

WmfRecord wmf_text_out(const std::string& text, int x = X, int y = Y) {
  std::vector<std::uint16_t> params = {std::uint16_t(text.size())};
  for (std::uint16_t word : byte_words(text)) params.push_back(word);
  params.push_back(std::uint16_t(y));
  params.push_back(std::uint16_t(x));
  return {META_TEXTOUT, params};
}

WmfRecord wmf_ext_text_out(const std::string& text, const std::vector<int>& dx) {
  std::vector<std::uint16_t> params = {Y, X, std::uint16_t(text.size()), 0};
  for (std::uint16_t word : byte_words(text)) params.push_back(word);
  for (int d : dx) params.push_back(std::uint16_t(d));
  return {META_EXTTEXTOUT, params};
}

// unitsPerPixel: logical units a pixel; the text's place is in logical units.
Bytes wmf_with(const std::vector<WmfRecord>& spacing, const WmfRecord& text, double unitsPerPixel = 1) {
  std::vector<WmfRecord> records = wmf_text_setup(unitsPerPixel);
  records.insert(records.end(), spacing.begin(), spacing.end());
  records.push_back(text);
  return placeable_wmf(0, 0, int(Width * unitsPerPixel), int(Height * unitsPerPixel), int(96 * unitsPerPixel), records);
}

// ---- EMF --------------------------------------------------------------

std::vector<EmfRecord> emf_text_setup() {
  std::vector<std::uint32_t> font = {1, std::uint32_t(-20), 0, 0, 0, 400, 0, 0};  // ihFont, LOGFONTW
  std::vector<std::uint32_t> face;
  put_utf16(face, u"Arial");
  face.resize(16);  // 32 WCHARs
  font.insert(font.end(), face.begin(), face.end());
  return {{EMR_EXTCREATEFONTINDIRECTW, font},
          {EMR_SELECTOBJECT, {1}},
          {EMR_SETBKMODE, {2}},
          {EMR_SETBKCOLOR, {0x0000FF00}}};
}

struct EmfText {
  std::int32_t x, y;
  std::u16string text;
  std::vector<int> dx;  // empty: none
};

// EMRTEXTs of `texts` from byte `at` of a record, their strings and
// advances after them; returns the parameters from `at` on.
std::vector<std::uint32_t> emr_texts(std::size_t at, const std::vector<EmfText>& texts) {
  std::size_t data = at + 40 * texts.size();
  std::vector<std::uint32_t> headers, payload;
  for (const EmfText& t : texts) {
    std::size_t string = data + 4 * payload.size();
    put_utf16(payload, t.text);
    std::size_t dx = t.dx.empty() ? 0 : data + 4 * payload.size();
    for (int d : t.dx) payload.push_back(std::uint32_t(d));
    std::vector<std::uint32_t> header = {
        std::uint32_t(t.x), std::uint32_t(t.y), std::uint32_t(t.text.size()), std::uint32_t(string), 0, 0, 0, 0, 0,
        std::uint32_t(dx)};
    headers.insert(headers.end(), header.begin(), header.end());
  }
  headers.insert(headers.end(), payload.begin(), payload.end());
  return headers;
}

// bounds, iGraphicsMode GM_COMPATIBLE, exScale and eyScale 1.0f.
std::vector<std::uint32_t> emr_text_prefix() { return {0, 0, 0, 0, 1, 0x3F800000, 0x3F800000}; }

EmfRecord emf_ext_text_out(const EmfText& text) {
  std::vector<std::uint32_t> params = emr_text_prefix();
  std::vector<std::uint32_t> body = emr_texts(36, {text});
  params.insert(params.end(), body.begin(), body.end());
  return {EMR_EXTTEXTOUTW, params};
}

EmfRecord emf_poly_text_out(const std::vector<EmfText>& texts) {
  std::vector<std::uint32_t> params = emr_text_prefix();
  params.push_back(std::uint32_t(texts.size()));
  std::vector<std::uint32_t> body = emr_texts(40, texts);
  params.insert(params.end(), body.begin(), body.end());
  return {EMR_POLYTEXTOUTW, params};
}

Bytes emf_with(const std::vector<EmfRecord>& spacing, const EmfRecord& text) {
  std::vector<EmfRecord> records = emf_text_setup();
  records.insert(records.end(), spacing.begin(), spacing.end());
  records.push_back(text);
  // 5080 x 1270 hundredths of a millimetre: 192 x 48 pixels at 96 dpi.
  return emf(0, 0, 5080, 1270, records);
}

// ---- the cases --------------------------------------------------------

struct Case {
  const char* name;
  Bytes plain;              // the text alone
  Bytes spaced;             // the same text after the spacing record
  std::vector<int> shifts;  // of each glyph, spaced against plain
  int widening;             // of the opaque box
};

// Glyph i of `spaced` lies shifts[i] pixels right of glyph i of `plain`, and
// the run's box is `widening` pixels wider.
void expect_spacing(const Case& c) {
  SCOPED_TRACE(c.name);
  Picture plain = played(c.plain), spaced = played(c.spaced);
  std::vector<int> before = glyph_starts(plain), after = glyph_starts(spaced);
  ASSERT_EQ(before.size(), c.shifts.size()) << "glyphs apart in the plain rendering";
  ASSERT_EQ(after.size(), c.shifts.size()) << "glyphs apart in the spaced rendering";
  for (std::size_t i = 0; i < c.shifts.size(); ++i) EXPECT_EQ(after[i] - before[i], c.shifts[i]) << "glyph " << i;
  EXPECT_GT(box_width(plain), 0);
  EXPECT_EQ(box_width(spaced) - box_width(plain), c.widening);
}

TEST(MetafileText, OwnAdvancesPlaceEachGlyph) {
  // Glyph i starts at the reference plus the advances before it: the
  // plain run is set in the font's advances, so glyph 0 stays and the
  // others move to 13, 13 + 21 and 13 + 21 + 9 pixels from it.
  const std::vector<int> dx = {13, 21, 9, 17};
  Picture image = played(wmf_with({}, wmf_ext_text_out("llll", dx)));
  std::vector<int> starts = glyph_starts(image);
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_GE(starts[0], X);  // the glyph's left bearing is small and positive
  EXPECT_LE(starts[0], X + 3);
  EXPECT_EQ(starts[1] - starts[0], 13);
  EXPECT_EQ(starts[2] - starts[0], 34);
  EXPECT_EQ(starts[3] - starts[0], 43);
  EXPECT_EQ(box_width(image), 13 + 21 + 9 + 17);

  // The same advances through EMF's ExtTextOutW, and through PolyTextOutW,
  // whose second string carries them while the first has none.
  Picture emfImage = played(emf_with({}, emf_ext_text_out({X, Y, u"llll", dx})));
  EXPECT_EQ(glyph_starts(emfImage), starts);
  Picture poly = played(emf_with({}, emf_poly_text_out({{X, 30, u"l", {}}, {X, Y, u"llll", dx}})));
  EXPECT_EQ(glyph_starts(poly), starts);  // both strings start at X: the lone 'l' lies under glyph 0
  Picture lone = played(emf_with({}, emf_poly_text_out({{X + 100, Y, u"l", {}}})));
  EXPECT_EQ(glyph_starts(lone), std::vector<int>{starts[0] + 100});
}

// SMALLTEXTOUT: reference, cChars, fuOptions, iGraphicsMode, exScale,
// eyScale, a rectangle unless ETO_NO_RECT, then 8-bit characters with
// ETO_SMALL_CHARS, 16-bit ones without.
EmfRecord emf_small_text_out(const std::string& text, bool smallChars) {
  constexpr std::uint32_t NoRect = 0x0100, SmallChars = 0x0200;
  std::vector<std::uint32_t> params = {
      X, Y, std::uint32_t(text.size()), smallChars ? NoRect | SmallChars : 0u, 1, 0x3F800000, 0x3F800000};
  if (smallChars) {
    for (std::size_t i = 0; i < text.size(); i += 4) {
      std::uint32_t word = 0;
      for (std::size_t k = 0; k < 4 && i + k < text.size(); ++k)
        word |= std::uint32_t(std::uint8_t(text[i + k])) << (8 * k);
      params.push_back(word);
    }
  } else {
    params.insert(params.end(), {0, 0, 0, 0});  // the rectangle, unused without ETO_OPAQUE or ETO_CLIPPED
    put_utf16(params, std::u16string(text.begin(), text.end()));
  }
  return {EMR_SMALLTEXTOUT, params};
}

TEST(MetafileText, SmallTextOutDrawsAsExtTextOut) {
  Picture expected = played(emf_with({}, emf_ext_text_out({X, Y, u"l ll", {}})));
  ASSERT_EQ(glyph_starts(expected).size(), 3u);
  for (bool smallChars : {true, false}) {
    SCOPED_TRACE(smallChars ? "8-bit characters" : "16-bit characters");
    Picture image = played(emf_with({}, emf_small_text_out("l ll", smallChars)));
    EXPECT_EQ(glyph_starts(image), glyph_starts(expected));
    EXPECT_EQ(box_width(image), box_width(expected));
  }
}

// The reference point is taken at its device pixel and the cell is whole
// pixels high, so text lands the same wherever within a pixel the mapping
// puts it, and a bottom-aligned run one cell lower covers the same pixels.
TEST(MetafileText, TextSnapsToWholePixels) {
  Picture top = played(wmf_with({}, wmf_text_out("lXl")));
  int cell = 0;  // rows of the opaque box
  for (int y = 0; y < top.height; ++y) cell += top.At(X + 1, y) == BoxColour || top.At(X + 1, y) == Ink;
  ASSERT_GT(cell, 10);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      // 2.5 units a pixel: (51, 26) is (20.4, 10.4), and (49, 24) is (19.6, 9.6).
      {"a little past the pixel", wmf_with({}, wmf_text_out("lXl", 51, 26), 2.5)},
      {"a little short of it", wmf_with({}, wmf_text_out("lXl", 49, 24), 2.5)},
      {"bottom aligned", wmf_with({{META_SETTEXTALIGN, {TA_BOTTOM}}}, wmf_text_out("lXl", X, Y + cell))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(pixblock::test::SamePixels(played(c.bytes), top));
  }
}

TEST(MetafileText, CharacterExtraAndJustificationSpaceTheRun) {
  const std::vector<int> dx = {12, 12, 12, 12};
  const Case cases[] = {
      // n = 4 characters, extra e: glyph i moves by i * e, the run by 4 * e.
      {"character extra 3",
       wmf_with({}, wmf_text_out("llll")),
       wmf_with({{META_SETTEXTCHAREXTRA, {3}}}, wmf_text_out("llll")),
       {0, 3, 6, 9},
       12},
      {"character extra 7",
       wmf_with({}, wmf_text_out("llll")),
       wmf_with({{META_SETTEXTCHAREXTRA, {7}}}, wmf_text_out("llll")),
       {0, 7, 14, 21},
       28},
      {"negative character extra",
       wmf_with({}, wmf_text_out("l  l")),
       wmf_with({{META_SETTEXTCHAREXTRA, {std::uint16_t(-1)}}}, wmf_text_out("l  l")),
       {0, -3},
       -4},
      // 2.5 logical units a pixel: an extra of 4 units, 1.6 pixels, is 2 whole
      // pixels on every character, not 1.6 summed and rounded.
      {"scaled character extra",
       wmf_with({}, wmf_text_out("llll"), 2.5),
       wmf_with({{META_SETTEXTCHAREXTRA, {4}}}, wmf_text_out("llll"), 2.5),
       {0, 2, 4, 6},
       8},
      // The record's own advances hold the spacing already: the extra is not added.
      {"character extra with advances",
       wmf_with({}, wmf_ext_text_out("llll", dx)),
       wmf_with({{META_SETTEXTCHAREXTRA, {7}}}, wmf_ext_text_out("llll", dx)),
       {0, 0, 0, 0},
       0},
      // Justification (count, extra): 10 over 2 breaks is 5 each.
      {"justification even",
       wmf_with({}, wmf_text_out("l l l")),
       wmf_with({{META_SETTEXTJUSTIFICATION, {2, 10}}}, wmf_text_out("l l l")),
       {0, 5, 10},
       10},
      // 11 over 2: the first break takes the pixel that does not divide.
      {"justification remainder",
       wmf_with({}, wmf_text_out("l l l")),
       wmf_with({{META_SETTEXTJUSTIFICATION, {2, 11}}}, wmf_text_out("l l l")),
       {0, 6, 11},
       11},
      // Two breaks declared, one in the text: it takes its half only.
      {"justification fewer breaks",
       wmf_with({}, wmf_text_out("l l")),
       wmf_with({{META_SETTEXTJUSTIFICATION, {2, 18}}}, wmf_text_out("l l")),
       {0, 9},
       9},
      {"justification with advances",
       wmf_with({}, wmf_ext_text_out("l l", {12, 12, 12})),
       wmf_with({{META_SETTEXTJUSTIFICATION, {1, 20}}}, wmf_ext_text_out("l l", {12, 12, 12})),
       {0, 0},
       0},
      // Both at once: extra on every character, justification on the break.
      {"extra and justification",
       wmf_with({}, wmf_text_out("ll l")),
       wmf_with({{META_SETTEXTCHAREXTRA, {2}}, {META_SETTEXTJUSTIFICATION, {1, 8}}}, wmf_text_out("ll l")),
       {0, 2, 2 + 2 + 2 + 8},
       8 + 8},
      // EMF's own record, extra before count; no advances in the text record.
      {"EMF justification",
       emf_with({}, emf_ext_text_out({X, Y, u"l l l", {}})),
       emf_with({{EMR_SETTEXTJUSTIFICATION, {13, 2}}}, emf_ext_text_out({X, Y, u"l l l", {}})),
       {0, 7, 13},
       13},
      // Justification 0 over 0 breaks ends it.
      {"EMF justification reset",
       emf_with({}, emf_ext_text_out({X, Y, u"l l", {}})),
       emf_with({{EMR_SETTEXTJUSTIFICATION, {13, 2}}, {EMR_SETTEXTJUSTIFICATION, {0, 0}}},
                emf_ext_text_out({X, Y, u"l l", {}})),
       {0, 0},
       0},
  };
  for (const Case& c : cases) expect_spacing(c);
}

// Text is drawn in the background mode and colour set when it is drawn, not
// in those a shape drawn before it left behind: after an opaque green
// rectangle, a transparent run has no box, and an opaque run after the
// colour changed to red has a red box with no green in it. The painter kept
// the rectangle's background and filled each character's cell with it.
TEST(MetafileText, TextTakesTheBackgroundSetWhenItIsDrawn) {
  constexpr QRgb Red = 0xFFFF0000;
  const WmfRecord wmfRectangle = {META_RECTANGLE, {44, 180, 30, 150}};  // bottom, right, top, left
  const EmfRecord emfRectangle = {EMR_RECTANGLE, {150, 30, 180, 44}};
  const std::vector<int> dx = {12, 12, 12};
  struct Case {
    const char* name;
    Bytes bytes;
    QRgb box;  // the run's background, or White for none
  };
  const Case cases[] = {
      {"WMF transparent", wmf_with({wmfRectangle, {META_SETBKMODE, {1}}}, wmf_text_out("lll")), White},
      {"WMF transparent, own advances", wmf_with({wmfRectangle, {META_SETBKMODE, {1}}}, wmf_ext_text_out("lll", dx)),
       White},
      {"WMF new colour", wmf_with({wmfRectangle, {META_SETBKCOLOR, {0x00FF, 0x0000}}}, wmf_text_out("lll")), Red},
      {"EMF transparent", emf_with({emfRectangle, {EMR_SETBKMODE, {1}}}, emf_ext_text_out({X, Y, u"lll", {}})), White},
      {"EMF transparent, own advances",
       emf_with({emfRectangle, {EMR_SETBKMODE, {1}}}, emf_ext_text_out({X, Y, u"lll", dx})), White},
      {"EMF new colour, own advances",
       emf_with({emfRectangle, {EMR_SETBKCOLOR, {0x000000FF}}}, emf_ext_text_out({X, Y, u"lll", dx})), Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture image = played(c.bytes);
    std::vector<int> starts = glyph_starts(image);
    std::erase_if(starts, [](int x) { return x >= 150; });  // the rectangle's outline
    ASSERT_EQ(starts.size(), 3u) << "the run is drawn";
    EXPECT_EQ(image.At(165, 37), White) << "the rectangle is drawn";
    EXPECT_EQ(box_width(image), 0) << "no cell is filled with the rectangle's background";
    // The run's cell: left of its first glyph, inside the box when there is one.
    EXPECT_EQ(image.At(X, Y + 1), c.box);
  }
}

// TA_UPDATECP: a run starts at the current position and moves it past its
// last character, so two runs land as the one run of both, in transparent
// mode as in opaque.
TEST(MetafileText, RunsUpdatingTheCurrentPositionFollowOneAnother) {
  for (std::uint16_t mode : {TRANSPARENT, OPAQUE}) {
    SCOPED_TRACE(mode == TRANSPARENT ? "transparent" : "opaque");
    const WmfRecord background{META_SETBKMODE, {mode}};
    const std::vector<int> whole = glyph_starts(played(wmf_with({background}, wmf_text_out("llll"))));
    ASSERT_EQ(whole.size(), 4u);
    const Bytes runs =
        wmf_with({background, {META_SETTEXTALIGN, {TA_UPDATECP}}, {META_MOVETO, {Y, X}}, wmf_text_out("ll", 0, 0)},
                 wmf_text_out("ll", 0, 0));
    EXPECT_EQ(glyph_starts(played(runs)), whole);
  }
}

}  // namespace
