#pragma once

#include "DesktopNotifier.h"

// Desktop notifications by the freedesktop interface on the session bus. Where no session
// bus or no notification service answers, nothing happens: the call is sent without waiting
// and its error reply is dropped.
class DBusDesktopNotifier : public DesktopNotifier
{
public:
    void notify(const QString &summary, const QString &body) override;
};
