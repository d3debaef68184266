// Object records: the table of created objects, selection (a copy of the
// object goes into the device context, so deleting it later changes
// nothing drawn) and the stock objects.
#include "platform/imaging/metafile/gdi_device.h"

namespace pixblock::metafile {

namespace {

GdiBrush SolidBrush(TColor color) { return GdiBrush{GdiBrush::Kind::Solid, color, 0, {}}; }
GdiPen SolidPen(TColor color) { return GdiPen{PS_SOLID, 0, false, color}; }

std::optional<GdiBrush> StockBrush(std::uint32_t stock) {
  switch (stock) {
    case WHITE_BRUSH: return SolidBrush(clWhite);
    case LTGRAY_BRUSH: return SolidBrush(0xC0C0C0);
    case GRAY_BRUSH: return SolidBrush(0x808080);
    case DKGRAY_BRUSH: return SolidBrush(0x404040);
    case BLACK_BRUSH: return SolidBrush(clBlack);
    case NULL_BRUSH: return GdiBrush{GdiBrush::Kind::Null, clWhite, 0, {}};
    case DC_BRUSH: return SolidBrush(clWhite);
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
  if (index & ENHMETA_STOCK_OBJECT) return SelectStockObject(index & ~ENHMETA_STOCK_OBJECT);
  const GdiObject* chosen = Object(index);
  if (!chosen) return;
  if (auto* pen = std::get_if<GdiPen>(chosen)) dc_.pen = *pen;
  if (auto* brush = std::get_if<GdiBrush>(chosen)) dc_.brush = *brush;
  if (auto* font = std::get_if<GdiFont>(chosen)) dc_.font = *font;
  if (auto* region = std::get_if<GdiRegion>(chosen))
    SelectClipLogicalRegion(region->area);  // selecting a region clips to it
}

std::optional<GdiBrush> GdiDevice::BrushObject(std::uint32_t index) const {
  if (index & ENHMETA_STOCK_OBJECT) return StockBrush(index & ~ENHMETA_STOCK_OBJECT);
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
    case WHITE_PEN: dc_.pen = SolidPen(clWhite); return;
    case BLACK_PEN: dc_.pen = SolidPen(clBlack); return;
    case NULL_PEN: dc_.pen.style = PS_NULL; return;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
      dc_.font = GdiFont{};  // the stock fonts: the default face at its default size
      return;
    case DC_PEN: dc_.pen = SolidPen(clBlack); return;
    default: return;  // palettes and unknown entries change nothing drawn
  }
}

void GdiDevice::DeleteObject(std::uint32_t index) {
  if (index < objects_.size()) objects_[index] = std::monostate{};
}

}  // namespace pixblock::metafile
