// The shared body of the WMF and EMF fuzz targets: read the file, then play
// it onto a small buffer (the clip keeps large pictures cheap while every
// record still runs). A QGuiApplication on the offscreen platform gives
// text records their fonts; fontconfig's caches, filled by the first text
// record and kept for the process's life, are not leaks of ours.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

namespace pixblock::fuzz {

inline void start_gui() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "fuzz_metafile";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

inline void read_and_play(const std::uint8_t* data, std::size_t size) {
  Metafile file;
  try {
    file = read_metafile(std::vector<std::uint8_t>(data, data + size));
  } catch (const Exception&) {
    return;
  }
  QImage target(64, 64, QImage::Format_RGB32);
  target.fill(0xFFFFFFFFu);
  play_metafile(file, target, QPoint(0, 0), QRegion(target.rect()));
}

}  // namespace pixblock::fuzz
