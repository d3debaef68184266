// RowUnion builds a region from one-row rectangles without merging
// regions, handing Qt its list of rectangles as they are: the list must be
// one QRegion can hold (bands sorted top to bottom, a band's rectangles
// equally high, sorted left to right and apart), cover the pixels Qt's own
// union of the same rectangles covers, and need no more rectangles than it.
#include <gtest/gtest.h>

#include <QRegion>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/imaging/metafile/region_data.h"

using pixblock::metafile::RowUnion;

namespace {

// Qt's union, one rectangle at a time: the reference.
QRegion QtUnion(const std::vector<QRect>& rects) {
  QRegion region;
  for (const QRect& r : rects) region += r;
  return region;
}

std::string Listed(const QRegion& region) {
  std::ostringstream out;
  for (const QRect& r : region) out << " (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return out.str();
}

// What QRegion assumes of its list; setRects does not check it.
bool Banded(const QRegion& region) {
  const QRect* previous = nullptr;
  for (const QRect& r : region) {
    if (r.isEmpty()) return false;
    if (previous) {
      const bool sameBand = r.top() == previous->top();
      if (sameBand && (r.bottom() != previous->bottom() || r.left() <= previous->right() + 1)) return false;
      if (!sameBand && r.top() <= previous->bottom()) return false;
    }
    previous = &r;
  }
  return true;
}

void ExpectQtsUnion(const std::vector<QRect>& rows, const std::string& name) {
  const QRegion expected = QtUnion(rows), actual = RowUnion(rows);
  const auto shown = [&] { return name + "\n  Qt's   " + Listed(expected) + "\n  actual " + Listed(actual); };
  EXPECT_TRUE(Banded(actual)) << shown();
  // Compared as pixel sets: Qt's list for the same pixels depends on the
  // order its union was made in, so == on the lists would not do.
  EXPECT_TRUE(actual.xored(expected).isEmpty()) << shown();
  EXPECT_EQ(actual.boundingRect(), expected.boundingRect()) << shown();
  EXPECT_LE(actual.rectCount(), expected.rectCount()) << shown();
}

QRect Cell(int x, int y) { return QRect(x, y, 1, 1); }

// A ring's outline pixels as the thin ellipse outline collects them: two
// a column and two a row, many of them the same pixel twice.
std::vector<QRect> RingCells(int cx, int cy, int r) {
  std::vector<QRect> cells;
  for (int i = -r; i <= r; ++i) {
    const int d = int(std::lround(std::sqrt(double(r * r - i * i))));
    cells.push_back(Cell(cx + i, cy - d));
    cells.push_back(Cell(cx + i, cy + d));
    cells.push_back(Cell(cx - d, cy + i));
    cells.push_back(Cell(cx + d, cy + i));
  }
  return cells;
}

TEST(RowUnion, GivesQtsUnionOfTheSameRows) {
  struct Case {
    const char* name;
    std::vector<QRect> rows;
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"one pixel", {Cell(3, 4)}},
      {"empty rectangles only", {QRect(1, 1, 0, 1), QRect(5, 5, 3, 0)}},
      {"touching pixels of a row join", {Cell(2, 0), Cell(3, 0), Cell(4, 0), Cell(6, 0)}},
      {"overlapping and nested spans", {QRect(0, 2, 5, 1), QRect(3, 2, 4, 1), QRect(1, 2, 2, 1), QRect(9, 2, 1, 1)}},
      {"rows with the same spans make one band",
       {Cell(1, 1), Cell(5, 1), Cell(1, 2), Cell(5, 2), Cell(1, 3), Cell(5, 3)}},
      {"a skipped row splits the band", {Cell(1, 1), Cell(1, 2), Cell(1, 4), Cell(1, 5)}},
      {"a band ends where a row differs", {Cell(1, 1), Cell(1, 2), Cell(1, 3), Cell(2, 3), Cell(1, 4), Cell(1, 5)}},
      {"out of order, duplicated", {Cell(4, 2), Cell(0, 0), Cell(4, 2), Cell(2, 1), Cell(0, 0), Cell(3, 1)}},
      {"negative coordinates", {Cell(-5, -3), Cell(-4, -3), Cell(-5, -2), Cell(-4, -2), Cell(2, -2)}},
      {"a ring's outline", RingCells(40, 30, 17)},
      {"a small ring's outline", RingCells(0, 0, 2)},
  };
  for (const Case& c : cases) ExpectQtsUnion(c.rows, c.name);
}

// Seeded random rows (spans of 1 to 6 pixels on 12 rows, crowded enough
// that many touch, overlap and repeat the row above).
TEST(RowUnion, GivesQtsUnionOfRandomRows) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<QRect> rows(std::size_t(random() % 40));
    for (QRect& r : rows) r = QRect(int(random() % 24) - 4, int(random() % 12), int(random() % 6) + 1, 1);
    ExpectQtsUnion(rows, "round " + std::to_string(round));
  }
}

}  // namespace
