/*
 * Drives the adapter test window. Every button runs one USB operation through guarded(), so a
 * thrown std::exception becomes a warning box, and hexadecimal and number boxes supply and show
 * the bytes. The window follows the USB object's signals for reset answers and searches, whoever
 * starts them. Form_Load connects with input blocked, and closeEvent holds back a close asked for
 * meanwhile until the connection has finished. Otherwise closing only reports closed().
 */
#include "USBTestPanel.h"
#include "ui_USBTestPanel.h"

#include "InputBlocker.h"
#include "NumericValue.h"
#include "Prompts.h"
#include "Rounding.h"
#include "USB.h"
#include "WaitCursor.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QStatusBar>

#include <exception>
#include <utility>

namespace {

// The number a text box holds, as a 16-bit whole number; ConversionError beyond 16 bits.
std::int16_t wholeNumberIn(const QLineEdit &box)
{
    // Every caller runs inside guarded(), so a std::exception thrown while reading the number ends
    // the click with a warning.
    return RoundToInt16(NumericValue(box.text().toStdString()));
}

QString hexWithoutLeadingZero(std::uint8_t byte)
{
    // No padding: 0x0A gives "A", 0x3F gives "3F".
    return QString::number(byte, 16).toUpper();
}

} // namespace

USBTestPanel::USBTestPanel(USB &usb, QWidget *owner)
    : QMainWindow(owner), ui(std::make_unique<Ui::USBTestPanel>()), m_usb(usb)
{
    ui->setupUi(this);
    reserveTextWidths();
    connectControls();
    connect(&m_usb, &USB::resetAnswerChanged, this, &USBTestPanel::showResetAnswer);
    connect(&m_usb, &USB::searchStarted, this, &USBTestPanel::clearFoundRoms);
    connect(&m_usb, &USB::searchListed, this, &USBTestPanel::showFoundRoms);
    // Shows the state the USB object already holds; the list only if a search has already been
    // listed.
    showResetAnswer();
    if (m_usb.lastSearchListed())
        showFoundRoms();
}

USBTestPanel::~USBTestPanel() = default;

void USBTestPanel::connectControls()
{
    const auto onClick = [this](QPushButton *button, void (USBTestPanel::*handler)()) {
        // Each button calls its handler through guarded(); the lambda keeps the member pointer by
        // value.
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded(handler); });
    };
    onClick(ui->cmdVLR, &USBTestPanel::cmdVLR_Click);
    onClick(ui->cmdSearch, &USBTestPanel::cmdSearch_Click);
    onClick(ui->cmdReadRom, &USBTestPanel::cmdReadRom_Click);
    onClick(ui->cmdReadRom39h, &USBTestPanel::cmdReadRom39h_Click);
    onClick(ui->cmdSkipROM, &USBTestPanel::cmdSkipROM_Click);
    onClick(ui->cmdMatchROM, &USBTestPanel::cmdMatchROM_Click);
    onClick(ui->cmdVLR_Skip_Command, &USBTestPanel::cmdVLR_Skip_Command_Click);
    onClick(ui->cmdVLRMatchCommand, &USBTestPanel::cmdVLRMatchCommand_Click);
    onClick(ui->cmdSend1, &USBTestPanel::cmdSend1_Click);
    onClick(ui->cmdSend2, &USBTestPanel::cmdSend2_Click);
    onClick(ui->cmdRead1, &USBTestPanel::cmdRead1_Click);
    onClick(ui->cmdRead2, &USBTestPanel::cmdRead2_Click);
    onClick(ui->cmdSetSpeed, &USBTestPanel::cmdSetSpeed_Click);
    onClick(ui->cmdReadSpeed, &USBTestPanel::cmdReadSpeed_Click);
    onClick(ui->cmdStrongPullUp, &USBTestPanel::cmdStrongPullUp_Click);
    onClick(ui->Command1, &USBTestPanel::Command1_Click);
    connect(ui->FoundROM, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { FoundROM_Click(ui->FoundROM->row(item)); });
    connect(ui->mnuChangePort, &QAction::triggered, this, &USBTestPanel::mnuChangePort_Click);
}

// The result labels start empty; give them room for the longest text they can get, so a
// result never appears cut off in a window that is already shown.
void USBTestPanel::reserveTextWidths()
{
    const auto reserve = [](QWidget *widget, const QString &longest) {
        // Room for the text plus two average characters and four pixels of frame.
        const int margins = 2 * widget->fontMetrics().averageCharWidth() + 4;
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(longest) + margins);
    };
    // Code 3's text is taken as the longest reset result; ROM numbers are sixteen hexadecimal
    // digits, and -32768 is the widest 16-bit number.
    reserve(ui->lblVLR, resetText(3));
    reserve(ui->lblReadRom, QStringLiteral("0000000000000000"));
    reserve(ui->lblReadROM39, QStringLiteral("0000000000000000"));
    reserve(ui->lblSpeed, tr("オーバードライブ速度"));
    reserve(ui->FoundROM, QStringLiteral("0000000000000000 ROM2Wire"));
    reserve(ui->txtDeviceNumber, QStringLiteral("-32768"));
    reserve(ui->txtDeviceNumber2, QStringLiteral("-32768"));
    reserve(ui->txtSetSpeed, QStringLiteral("-32768"));
}

template <typename Handler> void USBTestPanel::guarded(Handler handler)
{
    // Only std::exception is caught; anything else still leaves the handler.
    try {
        (this->*handler)();
    } catch (const std::exception &error) {
        m_usb.prompts().message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Warning);
    }
}

QString USBTestPanel::resetText(std::int16_t answer)
{
    // Before any reset the label stays empty rather than showing a code.
    if (answer == USB::NoResetYet)
        return {};
    // Codes 1 and 2 share one text; any code outside 0 to 3 shows Error.
    switch (answer) {
    case 0:
        return tr("No Device");
    case 1:
    case 2:
        return tr("存在を検出");
    case 3:
        return tr("Vemlinkはショートしています。");
    default:
        break;
    }
    return tr("Error");
}

QStringList USBTestPanel::foundRomRows(const USB &usb)
{
    QStringList rows{tr("選択デバイス")};
    const RomList &found = usb.FoundROMs;
    // Index 0 of FoundROMs gets no row: the heading takes row 0, so each ROM's row number equals
    // its index, which FoundROM_Click writes into the device boxes. Nothing is listed unless
    // FoundAnything holds.
    for (std::size_t i = 1; FoundAnything(found) && i < found.size(); ++i) {
        QString row = RomText(found.at(i));
        // An index that is both ROMGPIO and ROM2Wire is marked ROMGPIO only.
        if (i == usb.ROMGPIO)
            row += QStringLiteral(" ROMGPIO");
        else if (i == usb.ROM2Wire)
            row += QStringLiteral(" ROM2Wire");
        rows << row;
    }
    return rows;
}

void USBTestPanel::showResetAnswer()
{
    ui->lblVLR->setText(resetText(m_usb.lastResetAnswer()));
}

void USBTestPanel::clearFoundRoms()
{
    ui->FoundROM->clear();
}

void USBTestPanel::showFoundRoms()
{
    ui->FoundROM->clear();
    ui->FoundROM->addItems(foundRomRows(m_usb));
}

void USBTestPanel::Form_Load()
{
    {
        // A click now would put its bytes into the connection's sequence, and a close would
        // start a search of the program's inside it.
        const InputBlocker blocker;
        const WaitCursor wait;
        m_loading = true;
        // The guard clears the busy flag and status text even if Initialize throws, and it runs
        // before the wait pointer and blocker are released, since locals are destroyed in reverse
        // order.
        const auto done = qScopeGuard([this] {
            m_loading = false;
            statusBar()->clearMessage();
        });
        statusBar()->showMessage(tr("アダプタに接続しています．．．"));
        m_usb.PrefDisplayed = false;
        m_usb.Initialize();
    }
    // A close asked for during the connection is carried out now that m_loading is false; exchange
    // clears the request so it is not repeated.
    if (std::exchange(m_closeAfterLoad, false))
        close();
}

void USBTestPanel::closeEvent(QCloseEvent *event)
{
    if (m_loading) {
        m_closeAfterLoad = true;
        // An ignored close is remembered, not lost; Form_Load closes the window afterwards.
        event->ignore();
        return;
    }
    // Closing hides the window; the adapter connection belongs to the program.
    event->accept();
    // Sent only for a close that is accepted.
    emit closed();
}

void USBTestPanel::cmdVLR_Click()
{
    m_usb.VemlinkReset();
}

void USBTestPanel::cmdSearch_Click()
{
    WaitCursor wait;
    m_usb.cmdSearch_Click();
}

void USBTestPanel::FoundROM_Click(int row)
{
    const QString index = QString::number(row);
    // Both device boxes get the row, so Match ROM and reset-then-match address the ROM just
    // clicked.
    ui->txtDeviceNumber->setText(index);
    ui->txtDeviceNumber2->setText(index);
}

void USBTestPanel::cmdReadRom_Click()
{
    const auto block = m_usb.ReadROM();
    // Nothing answered: the reset result says so, and no stale number stays beside it.
    ui->lblReadRom->setText(block ? ByteBlockText(*block) : QString());
}

void USBTestPanel::cmdReadRom39h_Click()
{
    const auto block = m_usb.ReadROM39h();
    // As with Read ROM, the label is emptied when nothing answered.
    ui->lblReadROM39->setText(block ? ByteBlockText(*block) : QString());
}

void USBTestPanel::cmdSkipROM_Click()
{
    m_usb.SkipROM();
}

void USBTestPanel::cmdMatchROM_Click()
{
    m_usb.MatchROM(wholeNumberIn(*ui->txtDeviceNumber));
}

void USBTestPanel::cmdVLR_Skip_Command_Click()
{
    WaitCursor wait;
    // A failed reset stops here, so no skip or command byte is sent.
    if (!m_usb.VemlinkReset())
        return;
    m_usb.SkipROM();
    m_usb.SendData(static_cast<std::uint8_t>(ui->hxSendCommand->HexNum()));
}

void USBTestPanel::cmdVLRMatchCommand_Click()
{
    WaitCursor wait;
    // Read before any bus traffic, so a bad number fails with nothing sent.
    const std::int16_t device = wholeNumberIn(*ui->txtDeviceNumber2);
    // A number nobody can address is refused before the reset: nothing goes on the bus.
    m_usb.CheckROMNumber(device);
    if (!m_usb.VemlinkReset())
        return;
    m_usb.MatchROM(device);
    m_usb.SendData(static_cast<std::uint8_t>(ui->hxSendCommand2->HexNum()));
}

void USBTestPanel::cmdSend1_Click()
{
    m_usb.SendData(static_cast<std::uint8_t>(ui->hxSend1->HexNum()));
}

void USBTestPanel::cmdSend2_Click()
{
    m_usb.SendData(static_cast<std::uint8_t>(ui->hxSend2->HexNum()));
}

void USBTestPanel::cmdRead1_Click()
{
    ui->hxRead1->setText(hexWithoutLeadingZero(m_usb.ReadData()));
}

void USBTestPanel::cmdRead2_Click()
{
    ui->hxRead2->setText(hexWithoutLeadingZero(m_usb.ReadData()));
}

void USBTestPanel::cmdSetSpeed_Click()
{
    m_usb.SetSpeed(wholeNumberIn(*ui->txtSetSpeed));
}

void USBTestPanel::cmdReadSpeed_Click()
{
    // Codes 0, 1 and 2 name the three speeds; any other code leaves the previous text in place.
    switch (m_usb.ReadSpeed()) {
    case 0:
        ui->lblSpeed->setText(tr("レギュラー速度"));
        break;
    case 1:
        ui->lblSpeed->setText(tr("オーバードライブ速度"));
        break;
    case 2:
        ui->lblSpeed->setText(tr("低速"));
        break;
    default:
        break;
    }
}

void USBTestPanel::cmdStrongPullUp_Click()
{
    m_usb.StrongPullUp();
}

void USBTestPanel::Command1_Click()
{
    WaitCursor wait;
    m_usb.AccessGP1();
}

void USBTestPanel::mnuChangePort_Click()
{
    // Opens the port dialog with the panel as its owner.
    m_usb.ShowPrefChoose(this);
}
