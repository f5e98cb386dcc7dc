#pragma once

#include "PortDialog.h"

#include <QPointer>

class USB;
class USBPrefChoose;

// Gives the adapter object its port selection dialog for as long as this object lives.
class PortDialogLauncher : public PortDialog
{
public:
    explicit PortDialogLauncher(USB &usb);
    ~PortDialogLauncher() override;
    PortDialogLauncher(const PortDialogLauncher &) = delete;
    PortDialogLauncher &operator=(const PortDialogLauncher &) = delete;

    bool run(QWidget *owner) override;
    void close() override;

private:
    USB &m_usb;
    QPointer<USBPrefChoose> m_dialog;
};
