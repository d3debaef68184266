// Text in a symbol face this machine lacks (symbol_faces.h): each code is
// drawn as the character it stands for, in the drawing face at the run's
// own size, centred in the cell the run gives the code (the record's own
// advance, or the substitute face's width for the code, as other text is
// spaced), so a bullet list keeps its columns. A code the face draws
// nothing for leaves its cell blank, as it stays in the face.
#include <QFontMetricsF>
#include <cmath>

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/symbol_faces.h"

namespace pixblock::metafile {

void GdiDevice::DrawSymbols(const QString& codes, const std::vector<double>& offsets, double width, QPointF origin) {
  const TextFace& face = *face_;
  QFont drawing = face.face;  // size, weight, slant and lines as the run's font
  drawing.setFamily(QLatin1String(SymbolDrawingFamily));
  painter_.setFont(drawing);
  const QFontMetricsF metrics(drawing);
  for (qsizetype i = 0; i < codes.size(); ++i) {
    const QString character = SymbolFaceText(*face.symbols, codes[i].unicode());
    if (character.isEmpty()) continue;
    const double left = offsets[std::size_t(i)];
    const double right = i + 1 < codes.size() ? offsets[std::size_t(i) + 1] : width;
    // On a whole pixel, where GDI puts each glyph.
    const double x = std::round(origin.x() + (left + right - metrics.horizontalAdvance(character)) / 2);
    painter_.drawText(QPointF(x, origin.y()), character);
  }
}

}  // namespace pixblock::metafile
