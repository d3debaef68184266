// A test script's own reference against the player's EMF and WMF of it,
// pixel for pixel, for the tests that build a script of records beside a
// reference drawn without the player.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <string>

#include "metafile_fixtures.h"
#include "picture_compare.h"

namespace metafile_test {

// A blank or do-nothing playback differs from the reference in as many
// pixels as the reference differs from the ground, which must be more than
// atLeast.
template <class Script>
void ExpectPlaysAsItsReference(const Script& script, const std::string& name, long atLeast, QRgb ground, int side) {
  const Picture expected = script.Expected();
  EXPECT_GT(pixblock::test::CompareWithColour(expected, ground).count, atLeast)
      << name << ": the reference draws too little to tell anything";
  for (const bool wmf : {false, true}) {
    const Picture actual = wmf ? script.PlayedWmf() : script.PlayedEmf();
    ASSERT_EQ(actual.width, side) << name;
    ASSERT_EQ(actual.height, side) << name;
    EXPECT_TRUE(pixblock::test::SamePixels(actual, expected, {}, name + (wmf ? " wmf" : " emf")))
        << name << (wmf ? " as a WMF" : " as an EMF");
  }
}

}  // namespace metafile_test
