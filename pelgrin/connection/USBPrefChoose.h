#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class USBPrefChoose;
}
class USB;

// The port selection dialog: choose the adapter's port and type, or poll for one.
class USBPrefChoose : public QDialog
{
    Q_OBJECT

public:
    USBPrefChoose(USB &usb, QWidget *owner);
    ~USBPrefChoose() override;

    void done(int result) override;

    void cmdPoll_Click();
    void cmdOK_Click();
    // OK connected the adapter on the port chosen.
    bool connected() const { return m_connected; }

private:
    void showPort();

    std::unique_ptr<Ui::USBPrefChoose> ui;
    USB &m_usb;
    bool m_connected = false;
};
