#include "StartMain.h"

#include <QApplication>
#include <QLabel>

int StartMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("ペルグリン KR-7400"));
    placeholder.show();
    return app.exec();
}
