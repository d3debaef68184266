#include "platform/imaging/metafile/code_pages.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <array>
#include <map>

#include "platform/imaging/metafile/format_constants.h"

namespace pixblock::metafile {

namespace {

struct CodePage {
  const char* name;
  bool doubleByte;
};

// lfCharSet to its Windows code page. DEFAULT_CHARSET names no page:
// the face decides, and files give it with symbol faces (Symbol, Euclid
// Symbol) whose bytes are their codes, so it keeps its bytes, as does
// JOHAB_CHARSET, which has no decoder here.
const CodePage* PageOf(std::uint8_t charSet) {
  static const std::map<std::uint8_t, CodePage> pages = {
      {ANSI_CHARSET, {"windows-1252", false}},       {MAC_CHARSET, {"macintosh", false}},
      {SHIFTJIS_CHARSET, {"windows-932", true}},     {HANGUL_CHARSET, {"windows-949", true}},
      {GB2312_CHARSET, {"windows-936", true}},       {CHINESEBIG5_CHARSET, {"windows-950", true}},
      {GREEK_CHARSET, {"windows-1253", false}},      {TURKISH_CHARSET, {"windows-1254", false}},
      {VIETNAMESE_CHARSET, {"windows-1258", false}}, {HEBREW_CHARSET, {"windows-1255", false}},
      {ARABIC_CHARSET, {"windows-1256", false}},     {BALTIC_CHARSET, {"windows-1257", false}},
      {RUSSIAN_CHARSET, {"windows-1251", false}},    {THAI_CHARSET, {"windows-874", false}},
      {EASTEUROPE_CHARSET, {"windows-1250", false}}, {OEM_CHARSET, {"IBM437", false}},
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
