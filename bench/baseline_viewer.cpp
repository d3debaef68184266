// The start-up baselines. The target's: the least a Qt Widgets program does
// to show a picture, a window with one label holding the JPEG at (10, 10).
// With --controls, a peer: the same window plus pixblock's controls made
// directly with Qt (the menu bar, the captioned panel, its buttons and check
// boxes in their fonts, in the Fusion style), which tells what Qt itself
// needs to put those on the screen. Usage:
// pixblock_baseline_viewer [--controls] PICTURE.jpg
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

namespace {

QFont PanelFont() {
  QFont font("Arial");
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

void AddControls(QWidget& window, QWidget& client) {
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(&window);
  QMenu* file = bar->addMenu("&File");
  file->addAction("&Load");
  file->addSeparator();
  file->addAction("E&xit");
  layout->setMenuBar(bar);
  layout->addWidget(&client);

  auto* panel = new QGroupBox("Functions", &client);
  panel->setFont(PanelFont());
  panel->setGeometry(368, 64, 177, 241);
  const struct {
    const char* caption;
    int top;
  } buttons[] = {
      {"Copy To", 24}, {"Show Image", 53}, {"Form Refresh", 82}, {"Clear Rectangle", 112}, {"Pick Image Color", 173}};
  QFont plain("DejaVu Sans");
  plain.setPixelSize(11);
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b.caption, panel);
    button->setFont(plain);
    button->setGeometry(8, b.top, 161, 25);
  }
  const struct {
    const char* caption;
    int left, width;
  } boxes[] = {{"Red", 8, 49}, {"Green", 59, 57}, {"Blue", 121, 49}};
  for (const auto& c : boxes) {
    auto* box = new QCheckBox(c.caption, panel);
    box->setGeometry(c.left, 149, c.width, 17);
  }
  auto* test = new QPushButton("Test", panel);
  test->setFont(plain);
  test->setGeometry(88, 208, 81, 25);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool controls = argc > 2 && std::strcmp(argv[1], "--controls") == 0;
  if (argc < 2 + (controls ? 1 : 0)) return 2;
  const char* picture = argv[controls ? 2 : 1];
  if (controls) QApplication::setStyle(QStyleFactory::create("Fusion"));
  QWidget window;
  window.setWindowTitle("pixblock baseline");
  window.resize(675, 463);
  QWidget client;
  QLabel label(controls ? &client : &window);
  label.setPixmap(QPixmap(QString::fromLocal8Bit(picture)));
  label.move(10, 10);
  label.adjustSize();
  if (controls) AddControls(window, client);
  window.show();
  return application.exec();
}
