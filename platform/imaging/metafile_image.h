// TMetafile: a WMF (with placeable header) or EMF picture, validated on load
// and played onto the canvas at its natural size on every drawing.
#pragma once

#include <optional>

#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile/metafile.h"

class TMetafile : public TGraphic {
 public:
  int Width() const override { return file_ ? file_->width : 0; }
  int Height() const override { return file_ ? file_->height : 0; }
  void LoadFromBytes(std::vector<std::uint8_t> data) override;
  void DrawOn(TCanvas& canvas, int x, int y) override;
  // Played straight onto rect: the frame maps onto any rectangle, so this
  // costs what drawing at that size costs, not the natural size.
  void StretchDrawOn(TCanvas& canvas, const TRect& rect) override;

 private:
  std::optional<pixblock::Metafile> file_;
};
