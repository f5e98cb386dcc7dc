#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>

namespace Ui {
class USBTestPanel;
}
class USB;

// The adapter test panel: one button per bus operation, hexadecimal boxes for the bytes
// sent and read, and the adapter object's reset result and found-ROM list. A diagnostic
// window: closing it only hides it.
class USBTestPanel : public QMainWindow
{
    Q_OBJECT

public:
    // What the panel shows for a reset's answer (RvTouchReset's code; USB::NoResetYet before the
    // first).
    static QString resetText(std::int16_t answer);
    // The search's rows as the panel lists them: a heading, then each ROM found, the bridge
    // boards marked.
    static QStringList foundRomRows(const USB &usb);

    explicit USBTestPanel(USB &usb, QWidget *owner = nullptr);
    ~USBTestPanel() override;

    // Connects afresh on the stored port and searches; run once, when the window is made.
    // The connection waits with events running: meanwhile no input reaches any window, the
    // panel shows that it is connecting, and a close is carried out once it has finished.
    void Form_Load();
    bool loading() const { return m_loading; }

    void cmdVLR_Click();
    void cmdSearch_Click();
    void FoundROM_Click(int row);
    void cmdReadRom_Click();
    void cmdReadRom39h_Click();
    void cmdSkipROM_Click();
    void cmdMatchROM_Click();
    void cmdVLR_Skip_Command_Click();
    void cmdVLRMatchCommand_Click();
    void cmdSend1_Click();
    void cmdSend2_Click();
    void cmdRead1_Click();
    void cmdRead2_Click();
    void cmdSetSpeed_Click();
    void cmdReadSpeed_Click();
    void cmdStrongPullUp_Click();
    void Command1_Click();
    void mnuChangePort_Click();

signals:
    // The user closed the window (it is hidden, not destroyed).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    void reserveTextWidths();
    void showResetAnswer();
    void clearFoundRoms();
    void showFoundRoms();
    // Runs a handler; a failure the user can meet is shown, never fatal.
    template <typename Handler> void guarded(Handler handler);

    std::unique_ptr<Ui::USBTestPanel> ui;
    USB &m_usb;
    bool m_loading = false;
    bool m_closeAfterLoad = false;
};
