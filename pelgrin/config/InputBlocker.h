#pragma once

#include <QObject>

// While it lives, no keyboard, mouse, wheel, touch or shortcut input reaches any window,
// although windows still repaint and timers still run. A message box opened meanwhile is
// modal and takes its input as usual: Qt's modality already keeps it from the other windows.
class InputBlocker : public QObject
{
public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
