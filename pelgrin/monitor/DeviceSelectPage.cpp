/*
 * Shows the found-ROM list, the selected-device label and the search button. clearFoundROMs,
 * addFoundROM and highlightFoundROM each run under a QSignalBlocker, so filling or highlighting
 * the list from code never emits foundROMChosen; only the user moving to a row of 0 or more does.
 * Fonts and minimum sizes are fixed once in the constructor.
 */
#include "DeviceSelectPage.h"

#include "ui_DeviceSelectPage.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QSignalBlocker>

DeviceSelectPage::DeviceSelectPage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::DeviceSelectPage>())
{
    m_ui->setupUi(this);
    // The form compiler wants an ASCII member name; the list keeps its own name.
    m_ui->lstFoundROM->setObjectName(QStringLiteral("発見したROM"));

    // Sixteen hexadecimal digits read best with equal-width digits.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_ui->lstFoundROM->setFont(fixed);
    m_ui->lblSelectedDevice->setFont(fixed);
    const QFontMetrics metrics(fixed);
    const int romWidth = metrics.horizontalAdvance(QStringLiteral("0000000000000000"));
    // Measures the heading translated under the same "DeviceDiscovery" context that
    // DeviceDiscovery uses, so the width fits the text actually shown.
    const int textWidth = metrics.horizontalAdvance(
        QCoreApplication::translate("DeviceDiscovery", "デバイスを選択してください"));
    // Four average character widths are added as margin around the wider text.
    const int listWidth = std::max(romWidth, textWidth) + 4 * metrics.averageCharWidth();
    m_ui->lstFoundROM->setMinimumWidth(listWidth);
    m_ui->lblSelectedDevice->setMinimumWidth(listWidth);
    // Room for the heading, eight devices and the unidentified entry without scrolling.
    m_ui->lstFoundROM->setMinimumHeight(11 * metrics.lineSpacing());

    // The button is forwarded as a signal; this page runs no search itself.
    connect(m_ui->cmdFindKIV, &QPushButton::clicked, this, &DeviceSelectPage::findRequested);
    connect(m_ui->lstFoundROM, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current row, so it is not passed on as a choice.
        if (row >= 0)
            emit foundROMChosen(row);
    });
}

DeviceSelectPage::~DeviceSelectPage() = default;

void DeviceSelectPage::clearFoundROMs()
{
    // Blocked so that clearing emits no row change.
    const QSignalBlocker blocker(m_ui->lstFoundROM);
    m_ui->lstFoundROM->clear();
}

void DeviceSelectPage::addFoundROM(const QString &text, bool choosable)
{
    const QSignalBlocker blocker(m_ui->lstFoundROM);
    auto *item = new QListWidgetItem(text, m_ui->lstFoundROM);
    // Enabled only, not selectable, so the user cannot choose the entry.
    if (!choosable)
        item->setFlags(Qt::ItemIsEnabled);
}

void DeviceSelectPage::highlightFoundROM(int row)
{
    const QSignalBlocker blocker(m_ui->lstFoundROM);
    // Row -1 clears the highlight.
    m_ui->lstFoundROM->setCurrentRow(row);
}

int DeviceSelectPage::foundROMCount() const
{
    return m_ui->lstFoundROM->count();
}

QString DeviceSelectPage::foundROMText(int row) const
{
    const QListWidgetItem *item = m_ui->lstFoundROM->item(row);
    // An out-of-range row gives an empty string instead of failing.
    return item ? item->text() : QString();
}

int DeviceSelectPage::highlightedFoundROM() const
{
    return m_ui->lstFoundROM->currentRow();
}

void DeviceSelectPage::setSelectedDeviceText(const QString &text)
{
    m_ui->lblSelectedDevice->setText(text);
}

QString DeviceSelectPage::selectedDeviceText() const
{
    return m_ui->lblSelectedDevice->text();
}

QListWidget *DeviceSelectPage::foundROMList() const
{
    return m_ui->lstFoundROM;
}

QPushButton *DeviceSelectPage::findButton() const
{
    return m_ui->cmdFindKIV;
}
