#include "platform/imaging/metafile/symbol_faces.h"

#include <QFontDatabase>
#include <array>
#include <initializer_list>

#include "platform/imaging/metafile/format_constants.h"

namespace pixblock::metafile {

namespace {

constexpr char16_t FirstMovedCode = 0xF020, LastMovedCode = 0xF0FF;
constexpr char16_t MovedBy = 0xF000;

struct KnownFace {
  SymbolFace face;
  const char* name;
  // Installed families that are the face: its own name, and for Symbol
  // URW's metric-compatible faces with the Symbol encoding, which
  // fontconfig hands out for it.
  std::initializer_list<const char*> families;
};

const std::array<KnownFace, 5>& KnownFaces() {
  static const std::array<KnownFace, 5> faces = {{
      {SymbolFace::Symbol, "Symbol", {"Symbol", "Standard Symbols PS", "Standard Symbols L"}},
      {SymbolFace::Wingdings, "Wingdings", {"Wingdings"}},
      {SymbolFace::Wingdings2, "Wingdings 2", {"Wingdings 2"}},
      {SymbolFace::Wingdings3, "Wingdings 3", {"Wingdings 3"}},
      {SymbolFace::Webdings, "Webdings", {"Webdings"}},
  }};
  return faces;
}

const KnownFace* Named(const GdiFont& font) {
  if (font.charSet != SYMBOL_CHARSET && font.charSet != DEFAULT_CHARSET) return nullptr;
  const QString name = QString::fromStdString(font.faceName);
  for (const KnownFace& known : KnownFaces())
    if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) return &known;
  return nullptr;
}

// The family list holds the families fonts on this machine really carry,
// never fontconfig's substitutes for a name asked for. A family several
// foundries make is listed once for each, as "Family [Foundry]".
bool Installed(const KnownFace& known, const QStringList& installedFamilies) {
  for (const QString& installed : installedFamilies) {
    const QStringView family = QStringView(installed).left(installed.indexOf(QLatin1String(" [")));
    for (const char* name : known.families)
      if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<SymbolFace> MissingSymbolFace(const GdiFont& font, const QStringList& installedFamilies) {
  const KnownFace* known = Named(font);
  if (known == nullptr || Installed(*known, installedFamilies)) return std::nullopt;
  return known->face;
}

std::optional<SymbolFace> MissingSymbolFace(const GdiFont& font) {
  if (Named(font) == nullptr) return std::nullopt;  // most fonts: no need to ask the font database
  return MissingSymbolFace(font, QFontDatabase::families());
}

QString SymbolFaceCodes(const QString& text) {
  QString codes = text;  // shared, not copied, unless a character moves
  for (qsizetype i = 0; i < codes.size(); ++i) {
    const char16_t c = codes.at(i).unicode();
    if (c >= FirstMovedCode && c <= LastMovedCode) codes[i] = QChar(char16_t(c - MovedBy));
  }
  return codes;
}

QString SymbolFaceText(SymbolFace face, char16_t code) {
  if (code > 0xFF) return QString(QChar(code));
  const char32_t character = SymbolFaceCharacter(face, std::uint8_t(code));
  if (character == 0) return {};
  return QString::fromUcs4(&character, 1);
}

}  // namespace pixblock::metafile
