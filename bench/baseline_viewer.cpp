// The start-up baseline: the least a Qt Widgets program does to show a
// picture, a window with one label holding the JPEG at (10, 10). Usage:
// pixblock_baseline_viewer PICTURE.jpg
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  QWidget window;
  window.setWindowTitle("pixblock baseline");
  window.resize(675, 463);
  QLabel label(&window);
  label.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
  label.move(10, 10);
  label.adjustSize();
  window.show();
  return application.exec();
}
