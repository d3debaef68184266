// "Form Refresh" of the real main window (built from its form description
// on Qt's offscreen platform) with a 24-megapixel picture, for client areas
// from the designed 675 x 442 to 3840 x 2160: TForm::Refresh, which fills the client area and runs
// the paint handler that draws the picture, against a fill of the same
// client-sized surface plus a copy of the picture's visible rows into it,
// both outside the panel, as the window's writes are.
// Target: 1.5 x. Qt's later copy to the screen is not part of either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "bench/contest.h"
#include "bench/test_pictures.h"
#include "mainwindow/main_window.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image.h"
#include "platform/forms/application.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "platform/imaging/picture.h"

namespace pixblock::bench {

namespace {

void FormRefresh(benchmark::State& state) {
  const int clientWidth = static_cast<int>(state.range(0)), clientHeight = static_cast<int>(state.range(1));
  Application->CreateForm(Form1);
  Form1->Show();
  testing::ResizeClient(*Form1, clientWidth, clientHeight);
  Form1->Image1->Picture->LoadFromClassData("TJPEGImage", LargeProgressiveJpeg());
  Form1->Refresh();  // decodes the picture once, as the first paint does
  testing::ProcessEvents();
  if (Form1->ClientWidth != clientWidth || Form1->ClientHeight != clientHeight) {
    state.SkipWithError("the offscreen window did not take the client size");
    Form1->Free();
    Form1 = nullptr;
    return;
  }

  RasterImage picture;
  DecodeJpeg(LargeProgressiveJpeg(), picture);
  // A surface of the client's size with the panel cut out, so the floor
  // writes the pixels the window's own writes, into memory laid out and
  // mapped as the window's (row padding, alignment, pages).
  Surface floorSurface([](const TRect&) {});
  floorSurface.Resize(clientWidth, clientHeight, clBtnFace);
  const TGroupBox& panel = *Form1->GroupBox1;
  floorSurface.SetCutouts({TRect{panel.Left, panel.Top, panel.Left + panel.Width, panel.Top + panel.Height}});
  const PixelBuffer buffer = floorSurface.Buffer();
  const ClipRects clip = floorSurface.Clip();
  const TRect pictureArea{10, 10, std::min(10 + picture.width, clientWidth),
                          std::min(10 + picture.height, clientHeight)};
  auto fillAndCopy = [&] {
    for (const TRect& c : clip) {
      for (int y = c.Top; y < c.Bottom; ++y) std::fill_n(buffer.Row(y) + c.Left, c.Right - c.Left, 0xFFF0F0F0u);
      const TRect part = Intersection(c, pictureArea);
      for (int y = part.Top; y < part.Bottom; ++y)
        std::memcpy(buffer.Row(y) + part.Left,
                    picture.pixels.data() + std::size_t(y - 10) * picture.width + (part.Left - 10),
                    sizeof(std::uint32_t) * static_cast<std::size_t>(part.Right - part.Left));
    }
    benchmark::ClobberMemory();
  };
  auto refresh = [] {
    Form1->Refresh();
    benchmark::ClobberMemory();
  };
  Contest(fillAndCopy, refresh, 1.5).Measure(state);

  Form1->Free();
  Form1 = nullptr;
  testing::ProcessEvents();
}

}  // namespace

BENCHMARK(FormRefresh)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread)
    ->Args({675, 442})
    ->Args({1920, 1080})
    ->Args({3840, 2160});

}  // namespace pixblock::bench
