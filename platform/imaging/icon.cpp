/*
 * Decodes a whole icon file into the held raster image.
 */
#include "platform/imaging/icon.h"

#include "platform/imaging/ico/ico_decoder.h"

void TIcon::LoadFromBytes(std::vector<std::uint8_t> data) { image_ = pixblock::DecodeIco(data); }
