#include "PortDialogLauncher.h"

#include "Prompts.h"
#include "USB.h"
#include "USBPrefChoose.h"

PortDialogLauncher::PortDialogLauncher(USB &usb) : m_usb(usb)
{
    m_usb.setPortDialog(this);
}

PortDialogLauncher::~PortDialogLauncher()
{
    m_usb.setPortDialog(nullptr);
}

bool PortDialogLauncher::run(QWidget *owner)
{
    USBPrefChoose dialog(m_usb, owner);
    m_dialog = &dialog;
    m_usb.prompts().exec(dialog);
    return dialog.connected();
}

void PortDialogLauncher::close()
{
    if (m_dialog)
        m_dialog->reject();
}
