/*
 * Answers each prompt from the front of its queue and logs what was asked: messages and
 * confirmations go into messages, dialogs into dialogsShown by objectName. An empty queue gives
 * the cautious answer: false, an empty file name, or a rejected dialog.
 */
#include "ScriptedPrompts.h"

#include <QDialog>

void ScriptedPrompts::message(QWidget *, const QString &text, const QString &title, Icon icon)
{
    messages.append({text, title, icon});
    if (onMessage)
        onMessage(messages.last());
}

// Confirmations are logged with Icon::None among the messages, so messageTexts lists both in the
// order asked.
bool ScriptedPrompts::confirm(QWidget *, const QString &text, const QString &title)
{
    messages.append({text, title, Icon::None});
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Shares fileAnswers with openFileName, so open and save prompts take answers from one queue in
// call order.
QString ScriptedPrompts::saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    return openFileName(owner, caption, dir, filter);
}

int ScriptedPrompts::exec(QDialog &dialog)
{
    dialogsShown << dialog.objectName();
    if (dialogScripts.empty()) {
        dialog.reject();
        return QDialog::Rejected;
    }
    DialogScript script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    // The script may fill the dialog and accept it; the result read afterwards decides what exec
    // returns.
    script(dialog);
    // A dialog the script did not accept is closed as with its close box.
    if (dialog.result() != QDialog::Accepted)
        dialog.reject();
    return dialog.result();
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const auto &shown : messages)
        texts << shown.text;
    return texts;
}
