// Validation and natural size: corpus files against sizes worked out by hand
// from their headers, and small hand-built files that must be refused.
#include <gtest/gtest.h>

#include <functional>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;

namespace {

const std::string Corpus = pixblock::corpus::Root().string();

// Returns the message of the EInvalidGraphic that ReadMetafile throws, or "accepted" when it
// returns; any other exception type is not caught here and escapes to fail the test.
std::string refusal(const Bytes& bytes) {
  try {
    pixblock::ReadMetafile(bytes);
  } catch (const EInvalidGraphic& e) {
    return e.Message();
  }
  return "accepted";
}

// A placeable WMF whose box is 960 x 480 units at 960 units per inch, so 1 x 0.5 in, holding one
// Rectangle record; the refusal cases below flip single bytes of it.
Bytes small_wmf() {
  return placeable_wmf(0, 0, 960, 480, 960, {{0x041B, {40, 80, 0, 0}}});  // Rectangle
}

// An EMF whose frame is 2540 x 1270 hundredths of a millimetre, i.e. 1 x 0.5 in, holding one
// record of type 43 between its header and end-of-file record.
Bytes small_emf() { return emf(0, 0, 2540, 1270, {{43, {0, 0, 50, 25}}}); }

}  // namespace

TEST(MetafileReader, NaturalSizeFromHeaders) {
  PIXBLOCK_NEED_CORPUS();
  struct Case {
    const char* file;
    double dpi;
    int width, height;
  };
  // Worked out by hand: round(extent * dpi / units per inch), units per inch
  // from the placeable header, or 2540 for rclFrame's 0.01 mm.
  const Case cases[] = {
      {"wmf/pillow_drawing.wmf", 96, 110, 110},     // 1369 units at 1200/in: 109.52
      {"wmf/pillow_drawing.wmf", 72, 82, 82},       // 82.14
      {"wmf/libwmf_fulltest.wmf", 96, 1056, 816},   // 27940 x 21590 at 2540/in: 11 x 8.5 in
      {"wmf/libwmf_arrow01.wmf", 96, 169, 158},     // (-1082,714)-(682,2361) at 1000/in
      {"wmf/poi_santa.wmf", 96, 181, 194},          // (-1821,-2387)-(64,-365) at 1000/in
      {"emf/wmf2svg_fulltest.emf", 96, 1056, 792},  // frame 27940 x 20955
      {"emf/pillow_drawing.emf", 96, 110, 110},     // frame 2899: 109.57
      {"emf/poi_wrench.emf", 96, 224, 136},         // frame (9375,-19250)-(15313,-15656)
  };
  // Each case reads the corpus file again at its own dpi, so one file can be checked at two
  // resolutions.
  for (const Case& c : cases) {
    pixblock::Metafile file = pixblock::ReadMetafile(pixblock::test::ReadFileBytes(Corpus + "/" + c.file), c.dpi);
    EXPECT_EQ(file.width, c.width) << c.file << " at " << c.dpi;
    EXPECT_EQ(file.height, c.height) << c.file << " at " << c.dpi;
  }
}

TEST(MetafileReader, RecordListEndsWithEof) {
  pixblock::Metafile wmf = pixblock::ReadMetafile(small_wmf());
  ASSERT_EQ(wmf.format, pixblock::MetafileFormat::Wmf);
  // Two records: the Rectangle and a closing entry of type 0, so the list ends with the
  // end-of-file record.
  ASSERT_EQ(wmf.records.size(), 2u);
  EXPECT_EQ(wmf.records[0].type, 0x041Bu);
  // 40 = the 22-byte placeable header plus the 18-byte standard header; size 14 is in bytes, i.e.
  // three header words plus four parameters.
  EXPECT_EQ(wmf.records[0].offset, 40u);
  EXPECT_EQ(wmf.records[0].size, 14u);
  EXPECT_EQ(wmf.records[1].type, 0u);
  pixblock::Metafile emf = pixblock::ReadMetafile(small_emf());
  ASSERT_EQ(emf.format, pixblock::MetafileFormat::Emf);
  // Three records: the header at index 0, the rectangle, and the end-of-file record of type 14.
  ASSERT_EQ(emf.records.size(), 3u);
  EXPECT_EQ(emf.records[1].type, 43u);
  EXPECT_EQ(emf.records[2].type, 14u);
  // At the default resolution, 2540 x 1270 hundredths of a millimetre at 2540 per inch gives 1 x
  // 0.5 in, i.e. 96 x 48 pixels when that default is 96 dpi.
  EXPECT_EQ(emf.width, 96);
  EXPECT_EQ(emf.height, 48);
}

TEST(MetafileReader, RefusesWhatDoesNotAddUp) {
  using Edit = std::function<void(Bytes&)>;
  struct Case {
    const char* name;
    std::function<Bytes()> make;
  };
  // Takes the bytes by value, so each case edits its own copy of a freshly built file.
  auto edited = [](Bytes b, Edit edit) {
    edit(b);
    return b;
  };
  const Case cases[] = {
      {"empty file", [] { return Bytes{}; }},
      {"text file",
       [] {
         std::string t = "This directory contains examples.\n";
         return Bytes(t.begin(), t.end());
       }},
      {"wmf header cut short",
       [&] {
         Bytes b = small_wmf();
         // Thirty bytes stop short of the 40 that the two WMF headers take.
         b.resize(30);
         return b;
       }},
      {"wmf bad placeable key", [&] { return edited(small_wmf(), [](Bytes& b) { b[0] ^= 1; }); }},
      {"wmf bad checksum", [&] { return edited(small_wmf(), [](Bytes& b) { b[20] ^= 1; }); }},
      {"wmf zero-width box", [] { return placeable_wmf(10, 0, 10, 480, 960, {}); }},
      {"wmf zero units per inch", [] { return placeable_wmf(0, 0, 960, 480, 0, {}); }},
      {"wmf header size not 9 words", [&] { return edited(small_wmf(), [](Bytes& b) { b[24] = 10; }); }},
      {"wmf unknown version", [&] { return edited(small_wmf(), [](Bytes& b) { b[27] = 0x02; }); }},
      {"wmf record past the end", [&] { return edited(small_wmf(), [](Bytes& b) { b[40] = 200; }); }},
      {"wmf record shorter than 3 words", [&] { return edited(small_wmf(), [](Bytes& b) { b[40] = 2; }); }},
      {"wmf without META_EOF",
       [&] {
         Bytes b = small_wmf();
         // Drops the last six bytes, the three-word end-of-file record.
         b.resize(b.size() - 6);
         return b;
       }},
      {"wmf without placeable header",
       [&] {
         Bytes b = small_wmf();
         // Skips the 22-byte placeable header, leaving a plain WMF, which the reader refuses.
         return Bytes(b.begin() + 22, b.end());
       }},
      {"emf zero-height frame", [] { return emf(0, 500, 2540, 500, {}); }},
      {"emf bad signature", [&] { return edited(small_emf(), [](Bytes& b) { b[40] = 'X'; }); }},
      {"emf nBytes beyond the file", [&] { return edited(small_emf(), [](Bytes& b) { b[49] = 0x10; }); }},
      {"emf record size not a multiple of 4", [&] { return edited(small_emf(), [](Bytes& b) { b[92] = 26; }); }},
      {"emf record past the end", [&] { return edited(small_emf(), [](Bytes& b) { b[93] = 0x7F; }); }},
      {"emf record count impossible", [&] { return edited(small_emf(), [](Bytes& b) { b[55] = 0x7F; }); }},
      {"emf without EMR_EOF", [&] { return edited(small_emf(), [](Bytes& b) { b[112] = 13; }); }},
      {"emf frame too large", [] { return emf(0, 0, 0x7FFFFFFF, 0x7FFFFFFF, {}); }},
  };
  // A case that is accepted yields "accepted" and fails with its name; any refusal must carry
  // exactly this message.
  for (const Case& c : cases) EXPECT_EQ(refusal(c.make()), "Metafile is not valid") << c.name;
}

TEST(MetafileReader, BrokenCorpusFilesAreRefusedOrPlayLeniently) {
  PIXBLOCK_NEED_CORPUS();
  for (const char* folder : {"wmf/broken", "emf/broken"}) {
    for (const std::string& path : files_in(folder, folder == std::string("wmf/broken") ? ".wmf" : ".emf")) {
      SCOPED_TRACE(path);
      // A broken file may either be refused with the usual message or be accepted and then played;
      // it must never be accepted in some other way.
      std::string verdict = refusal(pixblock::test::ReadFileBytes(path));
      if (verdict != "accepted") {
        EXPECT_EQ(verdict, "Metafile is not valid");
        continue;
      }
      pixblock::Metafile file = pixblock::ReadMetafile(pixblock::test::ReadFileBytes(path));
      // A 10-pixel margin on each side, with the picture placed at (10, 10), so any drawing
      // outside its rectangle lands on background pixels that can be checked.
      QImage target(file.width + 20, file.height + 20, QImage::Format_RGB32);
      target.fill(0xFF123456);
      pixblock::PlayMetafile(file, target, QPoint(10, 10), QRegion(target.rect()));
      // Nothing may be drawn outside the picture rectangle.
      EXPECT_TRUE(
          pixblock::test::AllPixels(ToPicture(target), 0xFF123456u, {.except = {10, 10, file.width, file.height}}));
    }
  }
  // Known-bad files the walk must refuse outright.
  for (const char* file : {"/wmf/broken/poi_61338.wmf", "/wmf/broken/libwmf_Readme.wmf", "/emf/broken/poi_61294.emf"})
    EXPECT_EQ(refusal(pixblock::test::ReadFileBytes(Corpus + file)), "Metafile is not valid") << file;
}
