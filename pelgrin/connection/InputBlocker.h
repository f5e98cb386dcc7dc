#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, no keyboard, mouse, wheel, touch or shortcut input reaches any window,
// although windows still repaint and timers still run. A message box or dialog opened
// meanwhile is modal and takes its input as usual: Qt's modality already keeps it from the
// other windows. A modal window that was already open when the blocking began (a modal
// panel doing its own long work) is blocked like the rest.
class InputBlocker : public QObject
{
public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_modalAtStart;
};
