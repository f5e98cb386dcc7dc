#include "ConsolePrompts.h"

#include "StderrConsole.h"

void ConsolePrompts::message(QWidget *, const QString &text, const QString &, Icon)
{
    m_console.error(text);
}

bool ConsolePrompts::confirm(QWidget *, const QString &text, const QString &)
{
    m_console.error(text);
    return false;
}

QString ConsolePrompts::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return {};
}

QString ConsolePrompts::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return {};
}

int ConsolePrompts::exec(QDialog &)
{
    return 0; // QDialog::Rejected, without naming a widget class here
}
