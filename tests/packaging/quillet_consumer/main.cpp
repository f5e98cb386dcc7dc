// Places a HexEditBox from the installed library and reads back what it made of the entry.
#include <hexeditbox.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    HexEditBox box;
    box.setDigitsToDisplay(4);
    box.setText(QStringLiteral("beef"));
    const bool ok = box.Text() == QStringLiteral("BEEFh") && box.HexNum() == 0xBEEF;
    std::printf("%s %d\n", qPrintable(box.Text()), box.HexNum());
    return ok ? 0 : 1;
}
