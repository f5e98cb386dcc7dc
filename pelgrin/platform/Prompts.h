#pragma once

#include <QCoreApplication>
#include <QString>

class QDialog;
class QWidget;

// The title of message boxes that pass none.
inline QString ApplicationTitle()
{
    return QCoreApplication::translate("Prompts", "ペルグリン KR-7400");
}

// Every message box, confirmation, file dialog and modal dialog of the program goes
// through this interface: the program shows real ones, tests script the answers.
class Prompts
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical
    };

    virtual ~Prompts() = default;

    // A message with an OK button. An empty title means the application title.
    virtual void message(QWidget *owner, const QString &text, const QString &title = {},
                         Icon icon = Icon::None) = 0;
    // OK and Cancel; true for OK.
    virtual bool confirm(QWidget *owner, const QString &text, const QString &title = {}) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(QWidget *owner, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int exec(QDialog &dialog) = 0;
};
