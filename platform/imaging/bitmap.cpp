#include "platform/imaging/bitmap.h"

#include "platform/imaging/bmp/bmp_decoder.h"

void TBitmap::LoadFromBytes(std::vector<std::uint8_t> data) {
  image_ = data.empty() ? pixblock::RasterImage{} : pixblock::DecodeBmp(data);
}
