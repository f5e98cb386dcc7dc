/*
 * Japanese systems keep the source messages. Otherwise an English translator owned by the
 * application is installed, or deleted when loading fails.
 */
#include "ConsoleTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void InstallConsoleTranslation(QCoreApplication &app)
{
    if (QLocale::system().language() == QLocale::Japanese)
        return;
    auto *english = new QTranslator(&app);
    if (english->load(QStringLiteral(":/i18n/pelgrin_en")))
        QCoreApplication::installTranslator(english);
    else
        delete english;
}
