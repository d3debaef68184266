// The least a Qt program does to make a PNG: start Qt on its offscreen
// platform, draw one line on an 800 x 600 picture and save it. The start-up
// cost every Qt process pays before it draws, which pixblock-render's run of
// one file is measured against.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawLine(0, 0, 799, 599);
  painter.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
