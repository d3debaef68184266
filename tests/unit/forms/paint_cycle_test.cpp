// The paint cycle without a window: which pixels each change leaves to be
// painted (children, closed drop-downs and the surface's edges cut out),
// and that painting erases them before the paint handler runs held to them.
#include <gtest/gtest.h>

#include <QRegion>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/paint_cycle.h"
#include "platform/graphics/raster_ops.h"

namespace pixblock {
namespace {

constexpr int Width = 80, Height = 60;
// What the program drew before the change; painting replaces it with the
// form's colour wherever it paints.
constexpr std::uint32_t Drawn = 0xFF123456;
const TRect Child{10, 10, 40, 30};
// The window's top-left on the screen, and the client area's place in the
// window below a 19-pixel menu bar.
const QPoint WindowOnScreen(100, 200);
const QPoint ClientInWindow(0, 19);

std::string Describe(const QRegion& region) {
  std::ostringstream out;
  for (const QRect& r : region) out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ") ";
  return region.isEmpty() ? "nothing" : out.str();
}

// A cycle over an 80 x 60 client area with one child control, painted
// once and then drawn over, as a shown window is before anything happens.
struct Window {
  Window()
      : cycle(PaintCycle::Hooks{.present = nullptr,
                                .schedule = [this] { ++scheduled; },
                                .paint =
                                    [this] {
                                      ++paints;
                                      if (onPaint) onPaint();
                                    }}) {
    cycle.Resize(Width, Height, clBtnFace);
    cycle.SetChildren({Child});
    cycle.PaintPending(clBtnFace);
    Fill(Drawn);
    scheduled = paints = 0;
  }
  void Fill(std::uint32_t pixel) {
    PixelBuffer buffer = cycle.ClientSurface().Buffer();
    for (int y = 0; y < buffer.height; ++y) std::fill_n(buffer.Row(y), buffer.width, pixel);
  }
  // The pixels that now hold `pixel`.
  QRegion Holding(std::uint32_t pixel) {
    PixelBuffer buffer = cycle.ClientSurface().Buffer();
    QRegion region;
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x)
        if (buffer.Row(y)[x] == pixel) region += QRect(x, y, 1, 1);
    return region;
  }

  int scheduled = 0, paints = 0;
  std::function<void()> onPaint;
  PaintCycle cycle;
};

// Regions built pixel by pixel may be banded differently from the same
// area built from rectangles, so they are compared as sets.
::testing::AssertionResult SameArea(const QRegion& actual, const QRegion& expected) {
  if ((actual ^ expected).isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "painted " << Describe(actual) << "\nexpected " << Describe(expected);
}

QRegion InWindow(const QRect& client) { return QRegion(client.translated(ClientInWindow)); }

struct Case {
  const char* what;
  std::function<void(PaintCycle&)> change;
  QRegion painted;
};

TEST(PaintCycle, PaintsWhatEachChangeUncoversAndNothingElse) {
  const QRegion childArea(10, 10, 30, 20);
  const Case cases[] = {
      {"a child moved down and right uncovers an L-shape",
       [](PaintCycle& c) {
         c.SetChildren({{20, 20, 50, 40}});
         c.ChildMoved(Child, TRect{20, 20, 50, 40});
       },
       childArea - QRegion(20, 20, 30, 20)},
      {"a hidden child uncovers all it covered",
       [](PaintCycle& c) {
         c.SetChildren({});
         c.ChildMoved(Child, std::nullopt);
       },
       childArea},
      {"a child given unordered corners uncovers the same",
       [](PaintCycle& c) {
         c.SetChildren({});
         c.ChildMoved(TRect{40, 30, 10, 10}, std::nullopt);
       },
       childArea},
      {"an exposure across a child paints only around it",
       [](PaintCycle& c) { c.WindowExposed(InWindow(QRect(30, 20, 20, 20)), WindowOnScreen, ClientInWindow); },
       QRegion(30, 20, 20, 20) - childArea},
      {"an exposure inside a child paints nothing",
       [](PaintCycle& c) { c.WindowExposed(InWindow(QRect(15, 15, 10, 10)), WindowOnScreen, ClientInWindow); },
       QRegion()},
      {"an exposure of the menu bar alone paints nothing",
       [](PaintCycle& c) { c.WindowExposed(QRegion(0, 0, Width, 19), WindowOnScreen, ClientInWindow); }, QRegion()},
      {"a closed drop-down's part of an exposure paints nothing, the rest does",
       [](PaintCycle& c) {
         c.DropDownClosed(QRect(WindowOnScreen + QPoint(45, 19), QSize(30, 30)));
         c.WindowExposed(InWindow(QRect(45, 0, 30, 30)) + InWindow(QRect(60, 40, 10, 10)), WindowOnScreen,
                         ClientInWindow);
       },
       QRegion(60, 40, 10, 10)},
      {"after the user's next press a drop-down's exposure paints again",
       [](PaintCycle& c) {
         c.DropDownClosed(QRect(WindowOnScreen + QPoint(45, 19), QSize(30, 30)));
         c.ForgetDropDowns();
         c.WindowExposed(InWindow(QRect(45, 0, 30, 30)), WindowOnScreen, ClientInWindow);
       },
       QRegion(45, 0, 30, 30)},
      {"a resize that grows the width paints only the new strip",
       [](PaintCycle& c) { c.Resize(Width + 20, Height, clBtnFace); }, QRegion(Width, 0, 20, Height)},
      {"a resize that grows both sides paints the uncovered L-shape",
       [](PaintCycle& c) { c.Resize(Width + 5, Height + 3, clBtnFace); },
       QRegion(0, 0, Width + 5, Height + 3) - QRegion(0, 0, Width, Height)},
      {"a resize that shrinks paints nothing", [](PaintCycle& c) { c.Resize(Width - 10, Height - 10, clBtnFace); },
       QRegion()},
      {"what lies past the surface's edge is dropped",
       [](PaintCycle& c) { c.Invalidate(QRegion(Width - 10, Height - 10, 50, 50)); },
       QRegion(Width - 10, Height - 10, 10, 10)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Window window;
    // Pixels a resize adds start as the form's colour already: mark them
    // drawn too, so only painting can make them the form's colour.
    test.change(window.cycle);
    window.Fill(Drawn);
    window.cycle.PaintPending(clBtnFace);
    EXPECT_TRUE(SameArea(window.Holding(ColorToPixel(clBtnFace)), test.painted));
  }
}

TEST(PaintCycle, AChangeAsksForOnePaintLaterAndNothingDoesNot) {
  Window window;
  window.cycle.ChildMoved(Child, TRect{10, 10, 40, 30});  // moved onto itself: nothing uncovered
  EXPECT_EQ(window.scheduled, 0);
  window.cycle.Invalidate(QRegion(0, 0, 5, 5));
  EXPECT_EQ(window.scheduled, 1);
  EXPECT_EQ(window.paints, 0) << "invalidating must not paint before the paint is due";
  EXPECT_TRUE(SameArea(window.cycle.Pending(), QRegion(0, 0, 5, 5)));
}

TEST(PaintCycle, TheHandlerRunsAfterTheEraseHeldToThePaintedRegion) {
  Window window;
  TCanvas& canvas = window.cycle.Canvas();
  std::optional<TColor> seenInside;
  window.onPaint = [&] {
    seenInside = canvas.Pixels[2][2];
    canvas.Brush->Color = clRed;
    canvas.FillRect(TRect{0, 0, Width, Height});
  };
  const QRegion pending = QRegion(0, 0, 50, 20) + QRegion(60, 50, 10, 10);
  window.cycle.Invalidate(pending);
  window.cycle.PaintPending(clBtnFace);

  ASSERT_EQ(window.paints, 1);
  EXPECT_EQ(seenInside, std::optional<TColor>(clBtnFace)) << "the region is erased before the handler runs";
  const QRegion red = window.Holding(ColorToPixel(clRed));
  EXPECT_TRUE(SameArea(red, pending - QRegion(10, 10, 30, 20))) << "where the handler drew";
  EXPECT_TRUE(window.cycle.Pending().isEmpty());

  // Once the paint is over the canvas writes anywhere but the children.
  canvas.FillRect(TRect{0, 0, Width, Height});
  EXPECT_TRUE(SameArea(window.Holding(ColorToPixel(clRed)), QRegion(0, 0, Width, Height) - QRegion(10, 10, 30, 20)));
}

TEST(PaintCycle, AHandlerThatThrowsStillEndsThePaint) {
  Window window;
  window.onPaint = [] { throw std::runtime_error("handler failed"); };
  window.cycle.Invalidate(QRegion(0, 0, 5, 5));
  EXPECT_THROW(window.cycle.PaintPending(clBtnFace), std::runtime_error);
  TCanvas& canvas = window.cycle.Canvas();
  canvas.Brush->Color = clRed;
  canvas.FillRect(TRect{0, 0, Width, Height});
  EXPECT_TRUE(SameArea(window.Holding(ColorToPixel(clRed)), QRegion(0, 0, Width, Height) - QRegion(10, 10, 30, 20)));
}

}  // namespace
}  // namespace pixblock
