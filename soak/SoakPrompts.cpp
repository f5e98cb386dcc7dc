#include "SoakPrompts.h"

#include <QDialog>

#include <cstdio>

void SoakPrompts::count(const QString &text)
{
    ++m_total;
    int &times = m_shown[text.section(QLatin1Char('\n'), 0, 0).trimmed()];
    // The first time a text appears is worth seeing while the run goes on.
    if (times++ == 0)
        std::printf("soak: new message: %s\n",
                    qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

void SoakPrompts::message(QWidget *, const QString &text, const QString &, Icon)
{
    count(QStringLiteral("message: ") + text);
}

bool SoakPrompts::confirm(QWidget *, const QString &text, const QString &)
{
    count(QStringLiteral("confirm: ") + text);
    return false;
}

QString SoakPrompts::openFileName(QWidget *, const QString &caption, const QString &,
                                  const QString &)
{
    count(QStringLiteral("open file: ") + caption);
    return {};
}

QString SoakPrompts::saveFileName(QWidget *, const QString &caption, const QString &,
                                  const QString &)
{
    count(QStringLiteral("save file: ") + caption);
    return {};
}

int SoakPrompts::exec(QDialog &dialog)
{
    count(QStringLiteral("dialog: ") + dialog.objectName());
    return QDialog::Rejected;
}
