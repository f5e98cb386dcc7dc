/*
 * Prompts backed by real Qt message boxes and dialogs.
 */
#pragma once

#include "Prompts.h"

// Real message boxes and dialogs.
class QtPrompts : public Prompts
{
public:
    // Default arguments go by the static type, so a call through a Prompts reference uses the
    // defaults declared there, not these.
    void message(QWidget *owner, const QString &text, const QString &title = {},
                 Icon icon = Icon::None) override;
    bool confirm(QWidget *owner, const QString &text, const QString &title = {}) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    int exec(QDialog &dialog) override;
};
