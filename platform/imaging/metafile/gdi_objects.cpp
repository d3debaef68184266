// Object records: the table of created objects, selection (a copy of the
// object goes into the device context, so deleting it later changes
// nothing drawn) and the stock objects.
#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {

constexpr std::uint32_t StockFlag = 0x80000000u;

GdiBrush SolidBrush(TColor color) { return GdiBrush{GdiBrush::Kind::Solid, color, 0, {}}; }
GdiPen SolidPen(TColor color) { return GdiPen{0, 0, false, color}; }

std::optional<GdiBrush> StockBrush(std::uint32_t stock) {
  switch (stock) {
    case 0: return SolidBrush(clWhite);                             // WHITE_BRUSH
    case 1: return SolidBrush(0xC0C0C0);                            // LTGRAY_BRUSH
    case 2: return SolidBrush(0x808080);                            // GRAY_BRUSH
    case 3: return SolidBrush(0x404040);                            // DKGRAY_BRUSH
    case 4: return SolidBrush(clBlack);                             // BLACK_BRUSH
    case 5: return GdiBrush{GdiBrush::Kind::Null, clWhite, 0, {}};  // NULL_BRUSH
    case 18: return SolidBrush(clWhite);                            // DC_BRUSH
    default: return std::nullopt;
  }
}

}  // namespace

GdiDevice::GdiDevice(QPainter& painter, const QTransform& deviceToTarget, const QRegion& baseClip, const QRect& visible,
                     std::uint32_t objectSlots)
    : painter_(painter),
      deviceToTarget_(deviceToTarget),
      baseClip_(baseClip),
      visible_(visible),
      objects_(objectSlots) {
  ApplyClip();
}

void GdiDevice::CreateObject(GdiObject object) {
  for (auto& slot : objects_) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(object);
      return;
    }
  }
  // A full table drops the object, as the system would fail to create it.
}

void GdiDevice::CreateObject(std::uint32_t index, GdiObject object) {
  if (index < objects_.size()) objects_[index] = std::move(object);
}

const GdiObject* GdiDevice::Object(std::uint32_t index) const {
  return index < objects_.size() ? &objects_[index] : nullptr;
}

void GdiDevice::SelectObject(std::uint32_t index) {
  if (index & StockFlag) return SelectStockObject(index & ~StockFlag);
  const GdiObject* chosen = Object(index);
  if (!chosen) return;
  if (auto* pen = std::get_if<GdiPen>(chosen)) dc_.pen = *pen;
  if (auto* brush = std::get_if<GdiBrush>(chosen)) dc_.brush = *brush;
  if (auto* font = std::get_if<GdiFont>(chosen)) dc_.font = *font;
  if (auto* region = std::get_if<GdiRegion>(chosen))
    SelectClipLogicalRegion(region->area);  // selecting a region clips to it
}

std::optional<GdiBrush> GdiDevice::BrushObject(std::uint32_t index) const {
  if (index & StockFlag) return StockBrush(index & ~StockFlag);
  const GdiObject* chosen = Object(index);
  auto* brush = chosen ? std::get_if<GdiBrush>(chosen) : nullptr;
  return brush ? std::optional<GdiBrush>(*brush) : std::nullopt;
}

void GdiDevice::SelectStockObject(std::uint32_t stock) {
  if (std::optional<GdiBrush> brush = StockBrush(stock)) {
    dc_.brush = *brush;
    return;
  }
  switch (stock) {
    case 6: dc_.pen = SolidPen(clWhite); return;  // WHITE_PEN
    case 7: dc_.pen = SolidPen(clBlack); return;  // BLACK_PEN
    case 8: dc_.pen.style = 5; return;            // NULL_PEN
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
      dc_.font = GdiFont{};  // the stock fonts: the default face at its default size
      return;
    case 19: dc_.pen = SolidPen(clBlack); return;  // DC_PEN
    default: return;                               // palettes and unknown entries change nothing drawn
  }
}

void GdiDevice::DeleteObject(std::uint32_t index) {
  if (index < objects_.size()) objects_[index] = std::monostate{};
}

}  // namespace pixblock::metafile
