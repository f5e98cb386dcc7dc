#pragma once

#include "Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>

// Records every message and answers every question from a script; never shows anything.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon;
    };
    using DialogScript = std::function<void(QDialog &)>;

    QList<Shown> messages;
    QStringList dialogsShown; // objectName of every dialog run
    std::deque<bool> confirmAnswers;
    std::deque<QString> fileAnswers;
    std::deque<DialogScript> dialogScripts;
    // Runs while a message is "open", to look at the program's state at that moment.
    std::function<void(const Shown &)> onMessage;

    void message(QWidget *owner, const QString &text, const QString &title = {},
                 Icon icon = Icon::None) override;
    bool confirm(QWidget *owner, const QString &text, const QString &title = {}) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    // Runs the next scripted answer; with none left the dialog is cancelled unseen.
    int exec(QDialog &dialog) override;

    QStringList messageTexts() const;
};
