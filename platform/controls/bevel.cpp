/*
 * Implements TBevel as a Qt widget that paints two-pixel lines in the button shadow and highlight
 * colours, chosen by the control's shape. The widget also swallows mouse presses. The shape
 * changes only through the form description's Shape property, which maps a word to the enum value
 * and asks for a repaint.
 */
#include "platform/controls/bevel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <array>
#include <utility>

#include "platform/controls/palette.h"

namespace {

// A lowered line: shadow on the outer side, highlight next to it.
class BevelWidget : public QWidget {
 public:
  // Keeps the owning TBevel so that each paint reads the current shape instead of a copy.
  explicit BevelWidget(const TBevel* bevel) : bevel_(bevel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    const QColor shadow = pixblock::ToQColor(clBtnShadow), light = pixblock::ToQColor(clBtnHighlight);
    switch (bevel_->Shape()) {
      // The comma operator runs both fills in order. For the top line, shadow fills row 0 and
      // highlight fills row 1 across the full width.
      case bsTopLine: Line(p, shadow, 0, 0, w, 1), Line(p, light, 0, 1, w, 1); break;
      // Bottom and right lines use the last two rows or columns. A height of 20 puts the shadow at
      // row 18 and the highlight at row 19.
      case bsBottomLine: Line(p, shadow, 0, h - 2, w, 1), Line(p, light, 0, h - 1, w, 1); break;
      case bsLeftLine: Line(p, shadow, 0, 0, 1, h), Line(p, light, 1, 0, 1, h); break;
      case bsRightLine: Line(p, shadow, w - 2, 0, 1, h), Line(p, light, w - 1, 0, 1, h); break;
      // Box and frame draw the same outline: shadow on the top and left edges, highlight on the
      // bottom and right edges.
      case bsBox:
      case bsFrame:
        Line(p, shadow, 0, 0, w, 1), Line(p, shadow, 0, 0, 1, h);
        Line(p, light, 0, h - 1, w, 1), Line(p, light, w - 1, 0, 1, h);
        break;
    }
  }
  // A press on the line belongs to the line, not to the panel behind it.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  // Release and double click are accepted as well, so no part of the click sequence reaches the
  // parent.
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  static void Line(QPainter& p, const QColor& c, int x, int y, int w, int h) { p.fillRect(x, y, w, h, c); }
  const TBevel* bevel_;
};

}  // namespace

TBevel::TBevel(TComponent* AOwner) : TWinControl(AOwner, new BevelWidget(this)) {}

bool TBevel::SetProperty(std::string_view name, const pixblock::PropertyValue& value, pixblock::BindContext& context) {
  if (name != "Shape") return TWinControl::SetProperty(name, value, context);
  static constexpr std::array<std::pair<std::string_view, TBevelShape>, 6> shapes{{
      {"bsBox", bsBox},
      {"bsFrame", bsFrame},
      {"bsTopLine", bsTopLine},
      {"bsBottomLine", bsBottomLine},
      {"bsLeftLine", bsLeftLine},
      {"bsRightLine", bsRightLine},
  }};
  const std::string word = pixblock::IdentifierValue(value);
  // The match is exact and case-sensitive against the six names. Shape is a known property, so an
  // unknown word throws instead of returning false.
  for (const auto& [known, shape] : shapes)
    if (known == word) {
      shape_ = shape;
      // Schedules a repaint so the new shape shows without waiting for another paint.
      Widget()->update();
      return true;
    }
  throw pixblock::BadPropertyValue("unknown bevel shape");
}
