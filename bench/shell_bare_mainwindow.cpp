// The yardstick for the configurator's start-up figures: a Qt program that shows an empty QMainWindow.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare-mainwindow"));
    window.showMaximized();
    return app.exec();
}
