// "Form Refresh" of the real main window (built from its form description
// on Qt's offscreen platform) with a 3840 x 2160 client area and a
// 24-megapixel picture: TForm::Refresh, which fills the client area and runs
// the paint handler that draws the picture, against a fill of the same
// client-sized buffer plus a copy of the picture's visible rows into it.
// Target: 1.5 x. Qt's later copy to the screen is not part of either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/contest.h"
#include "bench/test_pictures.h"
#include "mainwindow/main_window.h"
#include "platform/controls/image.h"
#include "platform/forms/application.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "platform/imaging/picture.h"

namespace pixblock::bench {

namespace {

constexpr int ClientWidth = 3840;
constexpr int ClientHeight = 2160;

void FormRefresh(benchmark::State& state) {
  Application->CreateForm(Form1);
  Form1->Show();
  testing::ResizeClient(*Form1, ClientWidth, ClientHeight);
  Form1->Image1->Picture->LoadFromClassData("TJPEGImage", LargeProgressiveJpeg());
  Form1->Refresh();  // decodes the picture once, as the first paint does
  testing::ProcessEvents();
  if (Form1->ClientWidth != ClientWidth || Form1->ClientHeight != ClientHeight) {
    state.SkipWithError("the offscreen window did not take the client size");
    return;
  }

  RasterImage picture;
  DecodeJpeg(LargeProgressiveJpeg(), picture);
  std::vector<std::uint32_t> buffer(std::size_t{ClientWidth} * ClientHeight);
  const int visibleWidth = std::min(picture.width, ClientWidth - 10);
  const int visibleRows = std::min(picture.height, ClientHeight - 10);
  auto fillAndCopy = [&] {
    std::fill(buffer.begin(), buffer.end(), 0xFFF0F0F0u);
    for (int y = 0; y < visibleRows; ++y)
      std::memcpy(buffer.data() + std::size_t(y + 10) * ClientWidth + 10,
                  picture.pixels.data() + std::size_t(y) * picture.width, sizeof(std::uint32_t) * visibleWidth);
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

BENCHMARK(FormRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(WithSpread);

}  // namespace pixblock::bench
