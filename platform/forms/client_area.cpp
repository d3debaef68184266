#include "platform/forms/client_area.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace pixblock {

namespace {
const QEvent::Type PaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
}

ClientArea::ClientArea(TWinControl* form, const Surface* surface) : PointerWidget(form), surface_(surface) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ClientArea::RequestPaint() {
  if (paintRequested_) return;
  paintRequested_ = true;
  QCoreApplication::postEvent(this, new QEvent(PaintRequest), Qt::LowEventPriority);
}

bool ClientArea::event(QEvent* event) {
  if (event->type() == PaintRequest) {
    paintRequested_ = false;
    if (OnPaintRequest) OnPaintRequest();
    return true;
  }
  return PointerWidget::event(event);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  // Only copies the pixels: program code never runs from Qt's paint.
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : event->region()) painter.drawImage(r, surface_->Image(), r);
}

void ClientArea::resizeEvent(QResizeEvent*) {
  if (OnResized) OnResized(width(), height());
}

}  // namespace pixblock
