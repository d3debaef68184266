// Pictures made for tests. A seeded random one, every pixel different, for
// raster operations checked pixel by pixel. And the ones the writers' table
// hands to each writer: small, of odd and even sizes, each with only as many
// colours as the depth it is written at holds, so that a lossless writer
// gives back exactly the source.
#pragma once

#include <random>

#include "picture.h"

namespace pixblock::test {

// Every pixel a seeded random colour, opaque.
Picture RandomPicture(int width, int height, std::mt19937& random);

// Red across, green down, blue in a checked pattern: thousands of colours.
Picture TrueColour(int width, int height);
// Horizontal runs of 1 to 5 pixels in colours from a table of `colours`
// (at most 256, all different), rows shifted against each other, so that
// run-length writers have runs to encode and rows end in runs of any length.
Picture Palette(int width, int height, int colours);
// Black and white shapes.
Picture BlackAndWhite(int width, int height);
// TrueColour under alpha that runs through every level from 0 to 255.
Picture Translucent(int width, int height);
// Palette(15) where a ring of pixels is fully transparent, the rest opaque:
// what an icon with an AND mask and no alpha channel can hold. icotool
// counts transparency as a colour, so this still fits 4 bits.
Picture Masked(int width, int height);

}  // namespace pixblock::test
