#include "SoakPrompts.h"

#include <QDialog>

void SoakPrompts::count(const QString &text)
{
    ++m_total;
    ++m_shown[text.section(QLatin1Char('\n'), 0, 0).trimmed()];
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
