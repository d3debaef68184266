// Pictures as the tools that Debian ships write them. Each row writes one
// small picture with one writer and one set of options, loads the file as
// "Load" does (the extension picks the picture class) and draws it twice on
// a window-coloured surface, once in the repaint and once more after it,
// then compares the pixels with an independent decode: the writer family's
// own reader, or the source picture where the format is lossless.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "file_layout.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/core/color.h"
#include "platform/core/exception.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/picture.h"
#include "program_pictures.h"
#include "test_pictures.h"
#include "writer_tools.h"

namespace pixblock {
namespace {

namespace fs = std::filesystem;
using test::BlackAndWhite;
using test::Masked;
using test::Palette;
using test::Picture;
using test::Translucent;
using test::TrueColour;

// What a writer is given: one picture, or several sizes of one (an icon's
// entries, largest first). {in} names them all; the first is the reference.
struct Source {
  const char* label;      // size and kind, for the test's name
  const char* extension;  // ".ppm" (opaque) or ".png"
  std::function<std::vector<Picture>()> make;
};

const Source Colour37{"37x23", ".ppm", [] { return std::vector{TrueColour(37, 23)}; }};
const Source Colour36{"36x24", ".ppm", [] { return std::vector{TrueColour(36, 24)}; }};
const Source Colours16{"16_colours_37x23", ".ppm", [] { return std::vector{Palette(37, 23, 16)}; }};
const Source Colours200{"200_colours_37x23", ".ppm", [] { return std::vector{Palette(37, 23, 200)}; }};
const Source Colours200Even{"200_colours_36x24", ".ppm", [] { return std::vector{Palette(36, 24, 200)}; }};
const Source Mono{"black_white_37x23", ".ppm", [] { return std::vector{BlackAndWhite(37, 23)}; }};
const Source Alpha37{"alpha_37x23", ".png", [] { return std::vector{Translucent(37, 23)}; }};
const Source Alpha48{"alpha_48", ".png", [] { return std::vector{Translucent(48, 48)}; }};
const Source AlphaSizes{"alpha_48_32_16", ".png", [] {
                          return std::vector{Translucent(48, 48), Translucent(32, 32), Translucent(16, 16)};
                        }};
const Source Mask32{"mask_15_colours_32", ".png", [] { return std::vector{Masked(32, 32)}; }};
const Source MaskOdd{"mask_15_colours_37x23", ".png", [] { return std::vector{Masked(37, 23)}; }};

enum class Reference {
  Source,    // the first source picture: the format is lossless here
  ReadBack,  // what readBack writes to {ref}, a PPM, PGM or PNG
};

// Bits a bitmap stores each colour with, where fewer than 8.
struct Fields {
  int red = 8, green = 8, blue = 8;
};
constexpr Fields Rgb565{5, 6, 5}, Rgb555{5, 5, 5}, Argb4444{4, 4, 4};

struct Row {
  const char* writer;
  const char* options;    // in words, for the listing
  const char* extension;  // of the written file, which picks the class
  const Source* source;
  const char* command;  // writes {out} from {in}
  const char* written;  // what the file holds, as DescribeFile puts it
  Reference reference;
  const char* readBack = "";  // writes {ref} from {out}
  Fields fields = {};
};

// The writer family's own readers. djpeg decodes as the program does
// (floating-point transform, block smoothing, fancy upsampling), greyscale
// files quantised to 236 levels as the program draws them.
constexpr const char* ImageMagickReads = "convert {out} -alpha off -depth 8 ppm:{ref}";
constexpr const char* GraphicsMagickReads = "gm convert {out} -depth 8 ppm:{ref}";
constexpr const char* DjpegReads = "djpeg -dct float -outfile {ref} {out}";
constexpr const char* DjpegReadsGrey = "djpeg -dct float -colors 236 -outfile {ref} {out}";
// The largest entry, translucency kept: IM lists an icon's entries
// in the order it wrote them, largest first here.
constexpr const char* ImageMagickReadsIcon = "convert {out}[0] png:{ref}";

// Every option here gives a file the program draws, odd-width RLE8 from
// ImageMagick and GraphicsMagick included. ImageMagick 6 ignores bmp:top-down and writes
// bottom-up rows, so no row here is top-down.
const Row Rows[] = {
    // BMP: ImageMagick
    {"ImageMagick", "BMP2 (OS/2 header), 24 bits", ".bmp", &Colour37, "convert {in} BMP2:{out}",
     "12-byte header, 24 bits", Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "BMP3, 24 bits", ".bmp", &Colour37, "convert {in} BMP3:{out}", "40-byte header, 24 bits",
     Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "BMP3, 24 bits", ".bmp", &Colour36, "convert {in} BMP3:{out}", "40-byte header, 24 bits",
     Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "V5 RGB565", ".bmp", &Colour37, "convert {in} -define bmp:subtype=RGB565 BMP:{out}",
     "124-byte header, 16 bits, bit fields", Reference::ReadBack, ImageMagickReads, Rgb565},
    {"ImageMagick", "V5 RGB555", ".bmp", &Colour37, "convert {in} -define bmp:subtype=RGB555 BMP:{out}",
     "124-byte header, 16 bits, bit fields", Reference::ReadBack, ImageMagickReads, Rgb555},
    // A bitmap is drawn opaque: its alpha bits are not shown, so the
    // reference is the colour as stored (read back with -alpha off).
    {"ImageMagick", "V5 ARGB4444", ".bmp", &Alpha37, "convert {in} -define bmp:subtype=ARGB4444 BMP:{out}",
     "124-byte header, 16 bits, bit fields", Reference::ReadBack, ImageMagickReads, Argb4444},
    {"ImageMagick", "V5 ARGB1555", ".bmp", &Alpha37, "convert {in} -define bmp:subtype=ARGB1555 BMP:{out}",
     "124-byte header, 16 bits, bit fields", Reference::ReadBack, ImageMagickReads, Rgb555},
    {"ImageMagick", "V5, 32 bits with alpha", ".bmp", &Alpha37, "convert {in} BMP:{out}",
     "124-byte header, 32 bits, bit fields", Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "BMP3, 4-bit palette", ".bmp", &Colours16, "convert {in} -type palette -compress none BMP3:{out}",
     "40-byte header, 4 bits", Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "BMP3, 8-bit palette", ".bmp", &Colours200, "convert {in} -type palette -compress none BMP3:{out}",
     "40-byte header, 8 bits", Reference::ReadBack, ImageMagickReads},
    // At an odd width every row ends in a run one pixel past the edge.
    {"ImageMagick", "BMP3, RLE8", ".bmp", &Colours200, "convert {in} -type palette -compress rle BMP3:{out}",
     "40-byte header, 8 bits, RLE8", Reference::ReadBack, ImageMagickReads},
    {"ImageMagick", "BMP3, RLE8", ".bmp", &Colours200Even, "convert {in} -type palette -compress rle BMP3:{out}",
     "40-byte header, 8 bits, RLE8", Reference::ReadBack, ImageMagickReads},
    // BMP: GraphicsMagick
    {"GraphicsMagick", "BMP3, 24 bits", ".bmp", &Colour37, "gm convert {in} BMP3:{out}", "40-byte header, 24 bits",
     Reference::ReadBack, GraphicsMagickReads},
    {"GraphicsMagick", "BMP3, 8-bit palette", ".bmp", &Colours200,
     "gm convert {in} -type palette -compress none BMP3:{out}", "40-byte header, 8 bits", Reference::ReadBack,
     GraphicsMagickReads},
    {"GraphicsMagick", "BMP3, RLE8", ".bmp", &Colours200, "gm convert {in} -type palette -compress rle BMP3:{out}",
     "40-byte header, 8 bits, RLE8", Reference::ReadBack, GraphicsMagickReads},
    {"GraphicsMagick", "BMP3, RLE8", ".bmp", &Colours200Even, "gm convert {in} -type palette -compress rle BMP3:{out}",
     "40-byte header, 8 bits, RLE8", Reference::ReadBack, GraphicsMagickReads},
    // BMP: netpbm, lossless at each depth for a source with that many colours
    {"netpbm", "ppmtobmp, 1 bit, Windows", ".bmp", &Mono, "ppmtobmp -quiet -windows -bpp 1 {in} >{out}",
     "40-byte header, 1 bit", Reference::Source},
    {"netpbm", "ppmtobmp, 1 bit, OS/2", ".bmp", &Mono, "ppmtobmp -quiet -os2 -bpp 1 {in} >{out}",
     "12-byte header, 1 bit", Reference::Source},
    {"netpbm", "ppmtobmp, 4 bits, Windows", ".bmp", &Colours16, "ppmtobmp -quiet -windows -bpp 4 {in} >{out}",
     "40-byte header, 4 bits", Reference::Source},
    {"netpbm", "ppmtobmp, 4 bits, OS/2", ".bmp", &Colours16, "ppmtobmp -quiet -os2 -bpp 4 {in} >{out}",
     "12-byte header, 4 bits", Reference::Source},
    {"netpbm", "ppmtobmp, 8 bits, Windows", ".bmp", &Colours200, "ppmtobmp -quiet -windows -bpp 8 {in} >{out}",
     "40-byte header, 8 bits", Reference::Source},
    {"netpbm", "ppmtobmp, 8 bits, OS/2", ".bmp", &Colours200, "ppmtobmp -quiet -os2 -bpp 8 {in} >{out}",
     "12-byte header, 8 bits", Reference::Source},
    {"netpbm", "ppmtobmp, 24 bits, Windows", ".bmp", &Colour37, "ppmtobmp -quiet -windows -bpp 24 {in} >{out}",
     "40-byte header, 24 bits", Reference::Source},
    {"netpbm", "ppmtobmp, 24 bits, OS/2", ".bmp", &Colour37, "ppmtobmp -quiet -os2 -bpp 24 {in} >{out}",
     "12-byte header, 24 bits", Reference::Source},
    // ICO: icotool keeps its sources' pixels; below 32 bits only the AND
    // mask carries transparency, so those sources have no partial alpha.
    // The program shows the largest entry.
    {"icotool", "BMP entries, 32 bits, three sizes", ".ico", &AlphaSizes, "icotool -c -b 32 -o {out} {in}",
     "48x48 32 bits; 32x32 32 bits; 16x16 32 bits", Reference::Source},
    {"icotool", "BMP entry, 8 bits", ".ico", &Mask32, "icotool -c -b 8 -o {out} {in}", "32x32 8 bits",
     Reference::Source},
    {"icotool", "BMP entry, 8 bits", ".ico", &MaskOdd, "icotool -c -b 8 -o {out} {in}", "37x23 8 bits",
     Reference::Source},
    {"icotool", "BMP entry, 24 bits", ".ico", &Mask32, "icotool -c -b 24 -o {out} {in}", "32x32 24 bits",
     Reference::Source},
    {"icotool", "BMP entry, 4 bits", ".ico", &Mask32, "icotool -c -b 4 -o {out} {in}", "32x32 4 bits",
     Reference::Source},
    {"icotool", "PNG entry (-r)", ".ico", &Alpha48, "icotool -c -o {out} -r {in}", "48x48 PNG", Reference::Source},
    {"ImageMagick", "icon auto-resize 48, 32, 16", ".ico", &Alpha48,
     "convert {in} -define icon:auto-resize=48,32,16 {out}", "48x48 32 bits; 32x32 32 bits; 16x16 32 bits",
     Reference::ReadBack, ImageMagickReadsIcon},
    // JPEG: cjpeg
    {"cjpeg", "baseline", ".jpg", &Colour37, "cjpeg -outfile {out} {in}", "baseline, 3 components 2x2 1x1 1x1",
     Reference::ReadBack, DjpegReads},
    {"cjpeg", "arithmetic coding", ".jpg", &Colour37, "cjpeg -arithmetic -outfile {out} {in}",
     "extended arithmetic, 3 components 2x2 1x1 1x1", Reference::ReadBack, DjpegReads},
    {"cjpeg", "4:4:4", ".jpg", &Colour37, "cjpeg -sample 1x1 -outfile {out} {in}", "baseline, 3 components 1x1 1x1 1x1",
     Reference::ReadBack, DjpegReads},
    {"cjpeg", "4:2:2", ".jpg", &Colour37, "cjpeg -sample 2x1 -outfile {out} {in}", "baseline, 3 components 2x1 1x1 1x1",
     Reference::ReadBack, DjpegReads},
    {"cjpeg", "4:1:1", ".jpg", &Colour37, "cjpeg -sample 4x1 -outfile {out} {in}", "baseline, 3 components 4x1 1x1 1x1",
     Reference::ReadBack, DjpegReads},
    {"cjpeg", "optimised tables", ".jpg", &Colour37, "cjpeg -optimize -outfile {out} {in}",
     "baseline, 3 components 2x2 1x1 1x1", Reference::ReadBack, DjpegReads},
    {"cjpeg", "progressive, restart every row", ".jpg", &Colour37, "cjpeg -progressive -restart 1 -outfile {out} {in}",
     "progressive, 3 components 2x2 1x1 1x1, restart markers", Reference::ReadBack, DjpegReads},
    {"cjpeg", "greyscale", ".jpg", &Colour37, "cjpeg -grayscale -outfile {out} {in}", "baseline, 1 component 1x1",
     Reference::ReadBack, DjpegReadsGrey},
    // JPEG: ImageMagick and GraphicsMagick
    {"ImageMagick", "CMYK", ".jpg", &Colour37, "convert {in} -colorspace CMYK {out}",
     "baseline, 4 components 1x1 1x1 1x1 1x1, Adobe", Reference::ReadBack, DjpegReads},
    {"ImageMagick", "greyscale", ".jpg", &Colour37, "convert {in} -colorspace Gray {out}", "baseline, 1 component 1x1",
     Reference::ReadBack, DjpegReadsGrey},
    {"ImageMagick", "4:4:0", ".jpg", &Colour37, "convert {in} -sampling-factor 1x2 {out}",
     "baseline, 3 components 1x2 1x1 1x1", Reference::ReadBack, DjpegReads},
    {"ImageMagick", "interlaced", ".jpg", &Colour37, "convert {in} -interlace Plane {out}",
     "progressive, 3 components 1x1 1x1 1x1", Reference::ReadBack, DjpegReads},
    // ImageMagick sets the tag in the Exif block a camera's file brings (one
    // made here with orientation 1). Neither the program nor djpeg turns
    // the picture by it: both show the pixels as stored.
    {"ImageMagick", "Exif orientation right-top", ".jpg", &Colour37,
     "convert {in} -profile APP1:{exif} {out}.jpg && convert {out}.jpg -orient RightTop {out}",
     "baseline, 3 components 1x1 1x1 1x1, Exif orientation 6", Reference::ReadBack, DjpegReads},
    {"GraphicsMagick", "default", ".jpg", &Colour37, "gm convert {in} {out}", "baseline, 3 components 2x2 1x1 1x1",
     Reference::ReadBack, DjpegReads},
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.writer << ", " << row.options << ", " << row.source->label;
}

// An Exif block as a camera writes it: "Exif", a little-endian TIFF
// header and one directory holding Orientation (0x0112, SHORT) = 1.
std::vector<std::uint8_t> ExifWithOrientation() {
  return {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,  // header, directory at 8
          1,    0,                                                  // one entry
          0x12, 0x01, 3,   0,   1, 0, 0,   0,   1,  0, 0, 0,        // Orientation, 1 SHORT, 1
          0,    0,    0,   0};                                      // no next directory
}

std::string TestName(const ::testing::TestParamInfo<Row>& info) {
  const Row& row = info.param;
  const std::string name = std::string(row.writer) + "_" + row.options + "_" + row.source->label + "_draws";
  std::string clean;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) clean += c;
    else if (!clean.empty() && clean.back() != '_') clean += '_';
  }
  return clean;
}

// The program's own path: the extension picks the class, then the picture
// is drawn on a window-coloured surface as "Load" draws it, twice.
Picture LoadAndDraw(const std::string& file) {
  TPicture picture;
  picture.LoadFromFile(file);
  Surface surface([](const TRect&) {});
  surface.Resize(picture.Width, picture.Height, clBtnFace);
  TCanvas canvas(&surface);
  canvas.Draw(0, 0, picture.Graphic);
  canvas.Draw(0, 0, picture.Graphic);
  Picture shown = test::ToPicture(surface.Buffer());
  for (std::uint32_t& pixel : shown.pixels) pixel |= 0xFF000000u;
  return shown;
}

// How the platform draws a pixel of alpha a over what is there: each
// channel c * a + under * (255 - a), divided by 255 and rounded.
std::uint32_t Over(std::uint32_t colour, std::uint32_t under, unsigned alpha) {
  std::uint32_t result = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned c = (colour >> shift) & 0xFF, u = (under >> shift) & 0xFF;
    result |= ((c * alpha + u * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

// A field of n bits is shown as c * 255 / (2^n - 1), rounded. ImageMagick's
// reading of one is a step lower here and there (4-bit 13 as 0xD0, where the
// program shows 0xDD; 5-bit 3 as 24, not 25), but keeps it in the top bits.
std::uint32_t Widened(std::uint32_t pixel, const Fields& fields) {
  std::uint32_t result = 0xFF000000u;
  for (const auto& [bits, shift] : {std::pair{fields.red, 16}, {fields.green, 8}, {fields.blue, 0}}) {
    const std::uint32_t max = (1u << bits) - 1, field = ((pixel >> shift) & 0xFF) >> (8 - bits);
    result |= ((field * 255 + max / 2) / max) << shift;
  }
  return result;
}

// The reference as the program shows it: a bitmap or JPEG opaque (a
// bitmap's fields widened as the program widens them), an icon over the
// window colour, drawn twice, so translucent pixels are blended twice and
// come out stronger. An opaque icon pixel blends to itself.
Picture AsDrawn(Picture reference, const std::string& extension, const Fields& fields) {
  const std::uint32_t face = ColorToPixel(clBtnFace) | 0xFF000000u;
  for (std::uint32_t& pixel : reference.pixels) {
    const unsigned alpha = pixel >> 24;
    const std::uint32_t colour = Widened(pixel, fields);
    pixel = extension == ".ico" ? Over(colour, Over(colour, face, alpha), alpha) : colour;
  }
  return reference;
}

std::optional<Picture> ReadReference(const fs::path& file) {
  return file.extension() == ".png" ? test::ReadPng(file.string()) : test::ReadNetpbm(file.string());
}

class Writers : public ::testing::TestWithParam<Row> {};

TEST_P(Writers, DrawsAsItsWriterReadsIt) {
  const Row& row = GetParam();
  const std::string name = TestName({row, 0});
  const fs::path folder = fs::path(::testing::TempDir()) / "pixblock_writers" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);

  for (const char* command : {row.command, row.readBack})
    if (const auto missing = writers::MissingProgram(command)) FAIL() << *missing;

  const std::vector<Picture> sources = row.source->make();
  std::string inputs;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const fs::path file = folder / ("source" + std::to_string(i) + row.source->extension);
    if (file.extension() == ".png") test::WritePng(file.string(), sources[i]);
    else ASSERT_TRUE(test::WritePpm(file.string(), sources[i]));
    inputs += (inputs.empty() ? "'" : " '") + file.string() + "'";
  }
  const fs::path exif = folder / "exif.app1";
  if (std::string(row.command).find("{exif}") != std::string::npos) {
    const std::vector<std::uint8_t> bytes = ExifWithOrientation();
    std::ofstream(exif, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const fs::path out = folder / (std::string("written") + row.extension);
  const bool pngReference = std::string(row.readBack).find("png:") != std::string::npos;
  const fs::path ref = folder / (pngReference ? "reference.png" : "reference.ppm");
  const std::map<std::string, std::string> files = {
      {"in", inputs}, {"out", out.string()}, {"ref", ref.string()}, {"exif", exif.string()}};

  const std::string command = writers::FillIn(row.command, files);
  if (const auto failed = writers::RunCommand(command)) FAIL() << *failed;

  EXPECT_EQ(writers::DescribeFile(out.string()), row.written) << "the writer did not write what its options promise";

  std::string outcome;
  std::optional<Picture> shown;
  try {
    shown = LoadAndDraw(out.string());
    outcome = "drawn, " + std::to_string(shown->width) + " x " + std::to_string(shown->height);
  } catch (const Exception& e) {
    outcome = "refused: \"" + e.Message() + "\"";
  }
  std::printf("%s | %s | %s | %s | %s\n", row.writer, row.options, row.written, command.c_str(), outcome.c_str());

  ASSERT_TRUE(shown) << outcome;

  std::optional<Picture> expected;
  if (row.reference == Reference::Source) {
    expected = sources.front();
  } else {
    if (const auto failed = writers::RunCommand(writers::FillIn(row.readBack, files))) FAIL() << *failed;
    expected = ReadReference(ref);
    ASSERT_TRUE(expected) << "the reader wrote no readable reference at " << ref;
  }
  // Every row is compared exactly: the lossless formats against their
  // source or their writer's reading, JPEG against the same libjpeg with
  // the same settings.
  EXPECT_TRUE(test::SamePixels(*shown, AsDrawn(*expected, row.extension, row.fields), test::EveryBit, name));
}

INSTANTIATE_TEST_SUITE_P(Table, Writers, ::testing::ValuesIn(Rows), TestName);

}  // namespace
}  // namespace pixblock
