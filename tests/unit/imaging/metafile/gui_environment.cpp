// Fonts and QPainter text need a QGuiApplication; one lives for the whole run.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <memory>

namespace {

class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "metafile_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

const auto* const registered = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
