// Text records: the selected font matched through Qt's font matching
// (fontconfig picks the nearest face), sized from the logical height
// (negative: character height, positive: cell height), placed by the text
// alignment, rotated by the escapement. Characters advance by the record's
// own advances when it has them, so layout follows the file, not our font;
// otherwise by the font's advances plus the DC's character extra and, on
// break characters, its justification, as GDI spaces TextOut. In a
// symbol font, characters U+F000–U+F0FF are the font's own codes; a
// symbol face this machine lacks draws them as the characters they stand
// for (symbol_faces.h).
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/symbol_faces.h"

namespace pixblock::metafile {

namespace {

constexpr double DefaultPixelHeight = 16;  // the stock font's character height
constexpr int MaxPixelSize = 2048;         // larger text than a screen is pointless to shape
constexpr double MaxSpacing = 1e6;         // pixels; keeps hostile spacing finite and exact
constexpr QChar BreakCharacter = u' ';     // the break character of every font but symbol fonts

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont BaseFont(const GdiFont& f) {
  QFont font(f.faceName.empty() ? QStringLiteral("Arial") : QString::fromStdString(f.faceName));
  if (f.weight > 0) font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Wide strings in a symbol font may carry its codes moved up by 0xF000, out
// of the way of Unicode text (a chart's Symbol χ comes as U+F063). GDI draws
// them as the plain codes, so they become the plain codes here and take
// their path, the one 8-bit text takes (the symbol faces fontconfig offers
// lay their glyphs out on the plain codes). Other fonts keep such
// characters: there they are private-use code points.
QString FontCodes(const QString& text, const GdiFont& font) {
  QString codes = text;  // shared, not copied, unless a character moves
  if (font.charSet != SYMBOL_CHARSET) return codes;
  for (qsizetype i = 0; i < codes.size(); ++i) {
    char16_t c = codes.at(i).unicode();
    if (c >= 0xF000 && c <= 0xF0FF) codes[i] = QChar(char16_t(c - 0xF000));
  }
  return codes;
}

// Pixel size (the em) for a logical height at this vertical scale.
int PixelSize(const QFont& font, std::int32_t height, double scale) {
  double em = DefaultPixelHeight;
  if (height < 0) em = -double(height) * scale;
  if (height > 0) {
    // Cell height is ascent + descent; find the em that gives it.
    QFont probe = font;
    probe.setPixelSize(100);
    QFontMetricsF metrics(probe);
    double cell = metrics.ascent() + metrics.descent();
    em = double(height) * scale * (cell > 0 ? 100 / cell : 1);
  }
  if (!std::isfinite(em)) return 1;
  return static_cast<int>(std::clamp(std::round(em), 1.0, double(MaxPixelSize)));
}

// Logical units along the baseline in whole target pixels: GDI spaces text
// in device units, so an extra of 1.3 pixels adds 1 to every character.
double WholePixels(double logical, double scale) {
  double pixels = logical * scale;
  if (!std::isfinite(pixels)) return 0;
  return std::round(std::clamp(pixels, -MaxSpacing, MaxSpacing));
}

// SetTextJustification's extra, shared out over the break characters: each
// takes the whole-pixel quotient and the first ones one pixel each of what
// is left.
class Justification {
 public:
  Justification(std::uint32_t breaks, double extra, double scale) : breaks_(breaks) {
    if (breaks_ == 0) return;
    double total = WholePixels(extra, scale);
    each_ = std::trunc(total / breaks_);
    left_ = total - each_ * breaks_;
  }
  bool Spreads() const { return each_ != 0 || left_ != 0; }
  double NextBreak() {
    if (breaks_ == 0) return 0;
    double step = left_ > 0 ? 1 : left_ < 0 ? -1 : 0;
    left_ -= step;
    return each_ + step;
  }

 private:
  std::uint32_t breaks_;
  double each_ = 0;
  double left_ = 0;
};

struct Layout {
  std::vector<double> offsets;  // x of each character from the reference, target pixels
  double width = 0;
  bool ownSpacing = false;  // false: the run is drawn as one string, Qt's own spacing
};

// widthNeeded: the run's width is used even where it is drawn as one string
// (to align it, fill its background or move the current position); where
// it is not, such a run is not measured at all.
Layout LayOut(const QString& text, const TextRun& run, const DeviceContext& dc, const QFontMetricsF& metrics,
              double scale, bool widthNeeded) {
  Layout layout;
  bool ownAdvances = run.advances.size() == std::size_t(text.size());
  // A record's own advances already hold any extra spacing; GDI takes them as they are.
  double extra = ownAdvances ? 0 : WholePixels(dc.textCharacterExtra, scale);
  Justification justification(ownAdvances ? 0 : dc.textBreakCount, dc.textBreakExtra, scale);
  layout.ownSpacing = ownAdvances || extra != 0 || justification.Spreads();
  if (!layout.ownSpacing && !widthNeeded) return layout;
  double logical = 0;  // the record's advances summed before rounding, so rounding never drifts
  for (qsizetype i = 0; i < text.size(); ++i) {
    layout.offsets.push_back(layout.width);
    if (ownAdvances) {
      logical += run.advances[std::size_t(i)];
      layout.width = WholePixels(logical, scale);
      continue;
    }
    layout.width += metrics.horizontalAdvance(text[i]) + extra;
    if (text[i] == BreakCharacter) layout.width += justification.NextBreak();
  }
  return layout;
}

bool SameFont(const GdiFont& a, const GdiFont& b) {
  return a.height == b.height && a.width == b.width && a.escapement == b.escapement && a.weight == b.weight &&
         a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
         a.faceName == b.faceName;
}

}  // namespace

const GdiDevice::TextFace& GdiDevice::Face(double scale) {
  if (face_ && SameFont(face_->font, dc_.font) && face_->scale == scale) return *face_;
  QFont font = BaseFont(dc_.font);
  font.setPixelSize(PixelSize(font, dc_.font.height, scale));
  face_.emplace(TextFace{dc_.font, scale, font, QFontMetricsF(font), QRawFont::fromFont(QFont(font, painter_.device())),
                         MissingSymbolFace(dc_.font)});
  return *face_;
}

// A run of characters each placed by its own advance, drawn as one glyph
// run in the face's primary font, at the places per-character drawText
// puts them. Only where that draws the same: no underline or strike-out
// (drawText draws those, a glyph run only when asked), every character one
// the shaper draws as the font's glyph for it (not a control, format or
// combining character, a soft hyphen or half a surrogate pair, which it
// hides, joins or puts beside a dotted circle) and found in the primary
// font (drawText takes the missing ones from a fallback font), and an
// unrotated run (its places are given in target pixels, so the painter's
// transform is left at identity: a glyph run drawn through a translated
// painter landed untranslated). Otherwise false, and nothing is drawn.
bool GdiDevice::DrawGlyphs(const QString& text, const std::vector<double>& offsets, QPointF origin) {
  const TextFace& face = *face_;
  if (face.face.underline() || face.face.strikeOut() || !face.raw.isValid()) return false;
  for (QChar c : text) {
    switch (c.category()) {
      case QChar::Mark_NonSpacing:
      case QChar::Mark_SpacingCombining:
      case QChar::Mark_Enclosing:
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return false;
      default: break;
    }
  }
  glyphIndexes_ = face.raw.glyphIndexesForString(text);
  if (glyphIndexes_.size() != text.size()) return false;
  for (quint32 glyph : glyphIndexes_)
    if (glyph == 0) return false;
  glyphPositions_.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) glyphPositions_[i] = QPointF(offsets[std::size_t(i)], 0);
  QGlyphRun run;
  run.setRawFont(face.raw);
  run.setGlyphIndexes(glyphIndexes_);
  run.setPositions(glyphPositions_);
  painter_.drawGlyphRun(origin, run);
  return true;
}

void GdiDevice::DrawCharacters(const QString& text, const std::vector<double>& offsets, QPointF origin) {
  QString one(1, QChar());  // one string for every character, not one each
  for (qsizetype i = 0; i < text.size(); ++i) {
    one[0] = text[i];
    painter_.drawText(origin + QPointF(offsets[std::size_t(i)], 0), one);
  }
}

void GdiDevice::TextOut(const TextRun& run) {
  if (run.text.isEmpty() && !(run.options & ETO_OPAQUE)) return;
  QTransform t = LogicalToTarget();
  double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
  bool updateCp = dc_.textAlign & TA_UPDATECP;
  QPointF reference = t.map(updateCp ? dc_.currentPosition : run.reference);
  if (!std::isfinite(reference.x()) || !std::isfinite(reference.y()) || std::abs(reference.x()) > 1e7 ||
      std::abs(reference.y()) > 1e7)
    return;

  reference = QPointF(std::round(reference.x()), std::round(reference.y()));  // a device pixel, as GDI takes it
  const TextFace& face = Face(sy);
  const QFont& font = face.face;
  const QFontMetricsF& metrics = face.metrics;
  const QString text = face.symbols ? SymbolFaceCodes(run.text) : FontCodes(run.text, dc_.font);
  std::uint32_t horizontal = dc_.textAlign & TA_CENTER, vertical = dc_.textAlign & TA_BASELINE;
  // Recoded symbols are drawn one a cell, so their cells are always laid out.
  const bool widthNeeded = horizontal != 0 || dc_.opaqueBackground || updateCp || face.symbols;
  Layout layout = LayOut(text, run, dc_, metrics, sx, widthNeeded);
  double width = layout.width;

  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The cell is filled below from the text's own background mode and
  // colour; in the painter's opaque mode drawText would fill each
  // character's cell again with whatever background the last shape left.
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (run.rectangle) {
    QRectF box = TargetBox(*run.rectangle);
    if (run.options & ETO_OPAQUE) painter_.fillRect(box, ToQColor(dc_.backgroundColor));
    if (run.options & ETO_CLIPPED) painter_.setClipRect(box, Qt::IntersectClip);
  }
  double angle = std::atan2(t.m12(), t.m11()) * 180 / std::numbers::pi - dc_.font.escapement / 10.0;
  painter_.translate(reference);
  painter_.rotate(angle);
  double x = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
  // GDI's cell is whole pixels: the ascent and descent rounded up.
  double ascent = std::ceil(metrics.ascent()), descent = std::ceil(metrics.descent());
  double baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -descent : ascent;
  if (dc_.opaqueBackground)
    painter_.fillRect(QRectF(x, baseline - ascent, width, ascent + descent), ToQColor(dc_.backgroundColor));
  painter_.setFont(font);
  painter_.setPen(ToQColor(dc_.textColor));
  if (face.symbols) {
    DrawSymbols(text, layout.offsets, width, QPointF(x, baseline));
  } else if (layout.ownSpacing && angle == 0) {
    painter_.resetTransform();
    if (!DrawGlyphs(text, layout.offsets, reference + QPointF(x, baseline))) {
      painter_.translate(reference);
      DrawCharacters(text, layout.offsets, QPointF(x, baseline));
    }
  } else if (layout.ownSpacing) {
    DrawCharacters(text, layout.offsets, QPointF(x, baseline));
  } else {
    painter_.drawText(QPointF(x, baseline), text);
  }
  painter_.restore();
  if (updateCp && sx > 0) dc_.currentPosition.rx() += width / sx;
}

}  // namespace pixblock::metafile
