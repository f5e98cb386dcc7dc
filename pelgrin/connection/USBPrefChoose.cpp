/*
 * Runs the port selection dialog over a USB adapter object. The boxes show the stored port. Poll
 * asks the object to find the adapter and store it. OK checks the typed number, locks the port,
 * stores it and connects. The object's PrefDisplayed flag is set while the dialog exists and is
 * cleared by both done() and the destructor.
 */
#include "USBPrefChoose.h"
#include "ui_USBPrefChoose.h"

#include "PortLock.h"
#include "Prompts.h"
#include "USB.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QLocale>

#include <cmath>

namespace {

// The type box offers these two texts; OK maps RS-232 to type 5 and anything else to 6, and
// showPort maps 5 back to RS-232 and any other stored type to USB.
const QString kSerialText = QStringLiteral("RS-232");
const QString kUsbText = QStringLiteral("USB");

// A port entry is a number from 0 to 15, rounded half to even as typed numbers are.
std::optional<std::int16_t> portNumberFrom(const QString &text)
{
    bool ok = false;
    // The C locale makes '.' the decimal point whatever the user's locale; '2.5' rounds to 2, '
    // 15.4 ' to 15, and '15.5' to 16, which is refused.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < 0.0 || rounded > 15.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

} // namespace

USBPrefChoose::USBPrefChoose(USB &usb, QWidget *owner)
    : QDialog(owner), ui(std::make_unique<Ui::USBPrefChoose>()), m_usb(usb)
{
    ui->setupUi(this);
    m_usb.PrefDisplayed = true;
    for (int n = 1; n <= 15; ++n)
        ui->txtPortNum->addItem(QString::number(n));
    ui->txtPortNum->setCurrentText(QStringLiteral("1"));
    ui->txtPortType->addItem(kSerialText);
    ui->txtPortType->addItem(kUsbText);
    ui->txtPortType->setCurrentText(QStringLiteral("Serial"));
    showPort();
    connect(ui->cmdPoll, &QPushButton::clicked, this, &USBPrefChoose::cmdPoll_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &USBPrefChoose::cmdOK_Click);
}

USBPrefChoose::~USBPrefChoose()
{
    m_usb.PrefDisplayed = false;
}

void USBPrefChoose::done(int result)
{
    m_usb.PrefDisplayed = false;
    QDialog::done(result);
}

void USBPrefChoose::showPort()
{
    // Zero means nothing is stored, so the boxes keep what they already show.
    if (m_usb.Ruvo.PortNum != 0)
        ui->txtPortNum->setCurrentText(QString::number(m_usb.Ruvo.PortNum));
    if (m_usb.Ruvo.PortType != 0)
        ui->txtPortType->setCurrentText(m_usb.Ruvo.PortType == 5 ? kSerialText : kUsbText);
}

void USBPrefChoose::cmdPoll_Click()
{
    bool found = false;
    {
        // The wait pointer ends with this block, before any message box opens.
        WaitCursor wait;
        found = m_usb.PollPorts();
        if (found) {
            m_usb.SavePref();
            showPort();
        }
    }
    // Ports held by other programs are reported even when the poll found the adapter.
    if (!m_usb.heldPorts().isEmpty())
        m_usb.prompts().message(this,
                                tr("他のプログラムが使っているポートは調べませんでした:\r\n%1")
                                    .arg(m_usb.heldPorts().join(QStringLiteral("\r\n"))));
    if (!found)
        m_usb.prompts().message(this, tr("接続を確立できません。\r\n"
                                         "コネクタの接続を確認して再接続してください。"));
}

void USBPrefChoose::cmdOK_Click()
{
    const auto portNum = portNumberFrom(ui->txtPortNum->currentText());
    if (!portNum) {
        m_usb.prompts().message(this, tr("ポート番号は 0 から 15 までの数字で入力してください。"));
        ui->txtPortNum->setFocus();
        return;
    }
    const std::int16_t portType = ui->txtPortType->currentText() == kSerialText ? 5 : 6;
    // The port in use stays as it is until the chosen one is free.
    if (!m_usb.lockPort(portType, *portNum)) {
        m_usb.prompts().message(
            this, tr("ポート %1 は %2 が使っています。\r\n"
                     "別のポートを選ぶか、そのプログラムを終えてください。")
                      .arg(PortLock::portName(portType, *portNum), m_usb.portHolder()));
        return;
    }
    {
        WaitCursor wait;
        m_usb.Ruvo.PortNum = *portNum;
        m_usb.Ruvo.PortType = portType;
        m_usb.SavePref();
        // The dialog is accepted whether or not Initialize succeeds; connected() tells the caller
        // which.
        m_connected = m_usb.Initialize();
    }
    accept();
}
