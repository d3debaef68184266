#include "platform/imaging/metafile/code_pages.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <array>
#include <map>

namespace pixblock::metafile {

namespace {

struct CodePage {
  const char* name;
  bool doubleByte;
};

// lfCharSet to its Windows code page. DEFAULT_CHARSET (1) names no page:
// the face decides, and files give it with symbol faces (Symbol, Euclid
// Symbol) whose bytes are their codes, so it keeps its bytes, as does
// JOHAB_CHARSET (130), which has no decoder here.
const CodePage* PageOf(std::uint8_t charSet) {
  static const std::map<std::uint8_t, CodePage> pages = {
      {0, {"windows-1252", false}},    // ANSI_CHARSET
      {77, {"macintosh", false}},      // MAC_CHARSET
      {128, {"windows-932", true}},    // SHIFTJIS_CHARSET
      {129, {"windows-949", true}},    // HANGUL_CHARSET
      {134, {"windows-936", true}},    // GB2312_CHARSET
      {136, {"windows-950", true}},    // CHINESEBIG5_CHARSET
      {161, {"windows-1253", false}},  // GREEK_CHARSET
      {162, {"windows-1254", false}},  // TURKISH_CHARSET
      {163, {"windows-1258", false}},  // VIETNAMESE_CHARSET
      {177, {"windows-1255", false}},  // HEBREW_CHARSET
      {178, {"windows-1256", false}},  // ARABIC_CHARSET
      {186, {"windows-1257", false}},  // BALTIC_CHARSET
      {204, {"windows-1251", false}},  // RUSSIAN_CHARSET
      {222, {"windows-874", false}},   // THAI_CHARSET
      {238, {"windows-1250", false}},  // EASTEUROPE_CHARSET
      {255, {"IBM437", false}},        // OEM_CHARSET
  };
  auto found = pages.find(charSet);
  return found == pages.end() ? nullptr : &found->second;
}

using ByteTable = std::array<char16_t, 256>;

// A single-byte page as a table, made once: text records are many and
// short, and a decoder is costly to open.
const ByteTable* TableOf(std::uint8_t charSet) {
  static const std::map<std::uint8_t, ByteTable> tables = [] {
    std::map<std::uint8_t, ByteTable> made;
    for (int set = 0; set < 256; ++set) {
      const CodePage* page = PageOf(std::uint8_t(set));
      if (page == nullptr || page->doubleByte) continue;
      QStringDecoder decoder(page->name);
      if (!decoder.isValid()) continue;
      ByteTable table;
      for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString one = decoder(QByteArrayView(&byte, 1));
        table[std::size_t(b)] = one.size() == 1 ? one[0].unicode() : char16_t(0xFFFD);
      }
      made.emplace(std::uint8_t(set), table);
    }
    return made;
  }();
  auto found = tables.find(charSet);
  return found == tables.end() ? nullptr : &found->second;
}

double AdvanceOf(std::span<const double> advances, std::size_t byte) {
  return byte < advances.size() ? advances[byte] : 0;
}

CodePageText Bytes(std::span<const std::uint8_t> bytes, std::span<const double> advances) {
  CodePageText out;
  out.text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  out.advances.assign(advances.begin(), advances.end());
  return out;
}

}  // namespace

CodePageText DecodeCodePage(std::span<const std::uint8_t> bytes, std::uint8_t charSet,
                            std::span<const double> advances) {
  if (!advances.empty())
    advances = advances.size() < bytes.size() ? std::span<const double>{} : advances.first(bytes.size());
  const CodePage* page = PageOf(charSet);
  if (page == nullptr) return Bytes(bytes, advances);
  CodePageText out;
  if (!page->doubleByte) {
    const ByteTable* table = TableOf(charSet);
    if (table == nullptr) return Bytes(bytes, advances);
    out.text.resize(qsizetype(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) out.text[qsizetype(i)] = QChar((*table)[bytes[i]]);
    out.advances.assign(advances.begin(), advances.end());
    return out;
  }
  QStringDecoder decoder(page->name);
  if (!decoder.isValid()) return Bytes(bytes, advances);
  // Byte by byte: the decoder gives a character once its last byte is in,
  // which is where its bytes' advances are summed up.
  double advance = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    advance += AdvanceOf(advances, i);
    const char byte = char(bytes[i]);
    const QString characters = decoder(QByteArrayView(&byte, 1));
    for (qsizetype k = 0; k < characters.size(); ++k) {
      out.text.append(characters[k]);
      if (!advances.empty()) out.advances.push_back(k == 0 ? advance : 0);
    }
    if (!characters.isEmpty()) advance = 0;
  }
  return out;
}

}  // namespace pixblock::metafile
