/*
 * Qt implementation of Prompts: message boxes, an OK/Cancel question, file name dialogs and a
 * modal run of any dialog. The message box, the question and any dialog run through exec() push an
 * arrow pointer over whatever override cursor is active. They keep it for the length of the modal
 * loop and pop it afterwards, so the cursor stack is left as it was found.
 */
#include "QtPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

static QString titleOrApplication(const QString &title)
{
    // An empty title falls back to ApplicationTitle().
    return title.isEmpty() ? ApplicationTitle() : title;
}

static QMessageBox::Icon toQtIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    case Prompts::Icon::None:
        break;
    }
    // None, and any value outside the listed cases, gives a box without an icon.
    return QMessageBox::NoIcon;
}

void QtPrompts::message(QWidget *owner, const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQtIcon(icon), titleOrApplication(title), text, QMessageBox::Ok, owner);
    // A wait pointer left by a busy handler must not hide the OK button's pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
}

bool QtPrompts::confirm(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOrApplication(title), text,
                    QMessageBox::Ok | QMessageBox::Cancel, owner);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    QApplication::restoreOverrideCursor();
    // Only OK counts as yes; Cancel, or Escape on this box, gives false.
    return answer == QMessageBox::Ok;
}

QString QtPrompts::openFileName(QWidget *owner, const QString &caption, const QString &dir,
                                const QString &filter)
{
    // Empty when the user cancels, as QFileDialog returns.
    return QFileDialog::getOpenFileName(owner, caption, dir, filter);
}

QString QtPrompts::saveFileName(QWidget *owner, const QString &caption, const QString &dir,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(owner, caption, dir, filter);
}

int QtPrompts::exec(QDialog &dialog)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    QApplication::restoreOverrideCursor();
    return result;
}
