#pragma once

#include "Prompts.h"

class StderrConsole;

// The prompts of a program without windows: messages of the adapter object go to standard
// error; there is nobody to confirm or to pick a file, so every question is answered no.
class ConsolePrompts : public Prompts
{
public:
    explicit ConsolePrompts(StderrConsole &console) : m_console(console) {}

    void message(QWidget *owner, const QString &text, const QString &title, Icon icon) override;
    bool confirm(QWidget *owner, const QString &text, const QString &title) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    int exec(QDialog &dialog) override;

private:
    StderrConsole &m_console;
};
