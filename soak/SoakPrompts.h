#pragma once

#include "Prompts.h"

#include <QMap>
#include <QString>

// Answers every message box and dialog at once, as an operator who clicks OK or Cancel
// without reading, and counts what was shown.
class SoakPrompts : public Prompts
{
public:
    void message(QWidget *owner, const QString &text, const QString &title = {},
                 Icon icon = Icon::None) override;
    // Cancel: an unattended run changes nothing the user would have to agree to.
    bool confirm(QWidget *owner, const QString &text, const QString &title = {}) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                         const QString &filter) override;
    // Dialogs are cancelled unseen.
    int exec(QDialog &dialog) override;

    // Shown text (first line only, so varying details do not split a count) -> times.
    const QMap<QString, int> &shown() const { return m_shown; }
    int total() const { return m_total; }

private:
    void count(const QString &text);

    QMap<QString, int> m_shown;
    int m_total = 0;
};
