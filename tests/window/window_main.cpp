// One application object for the whole run, as in the program, always on
// Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/forms/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  TApplication application("pixblock");
  Application->Initialize();
  return RUN_ALL_TESTS();
}
