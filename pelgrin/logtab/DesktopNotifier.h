#pragma once

#include <QString>

// Where a desktop notification goes. The program sends it over D-Bus; tests read it.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // Shows the notification if the desktop can; never blocks and never reports a failure,
    // since the notice in the main window is always there.
    virtual void notify(const QString &summary, const QString &body) = 0;
};
