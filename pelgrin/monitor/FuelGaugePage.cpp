/*
 * Builds the fuel-gauge tab in code and fills it from a GaugeReading. The constructor lays out a
 * status line, a grid with one column per empty level (B and C), a pack group and a settings
 * button whose click is forwarded as settingsRequested, then blanks every value. showReading is
 * the single entry point. It sets or hides the status line from the reading's status, then either
 * writes the values through showValues (greyed when stale) or resets them to dashes through
 * clearValues. durationText and energyText are static, so they format without a page.
 */
#include "FuelGaugePage.h"

#include "GaugeReading.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shown in every value slot when there is nothing to show, and as the progress-bar text then.
const QString Dash = QStringLiteral("—");

QProgressBar *percentBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    // A placeholder format: showValues replaces it with the unclamped percentage and clearValues
    // with the dash.
    bar->setFormat(QStringLiteral("%v %"));
    bar->setMinimumHeight(28);
    return bar;
}

} // namespace

FuelGaugePage::FuelGaugePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FuelGaugePage"));
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblGaugeNote"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto *group = new QGroupBox(tr("残量"), this);
    auto *grid = new QGridLayout(group);
    // Row 0 holds the column headings, so value rows start at 1, with their captions in column 0.
    grid->addWidget(new QLabel(tr("空レベル B まで"), group), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(tr("空レベル C まで"), group), 0, 2, Qt::AlignCenter);
    int row = 1;
    // Returns the caption label so a row can get a tooltip or, for the time row, be kept and
    // renamed later.
    auto addRow = [&](const QString &caption, QWidget *b, QWidget *c) {
        auto *label = new QLabel(caption, group);
        grid->addWidget(label, row, 0);
        grid->addWidget(b, row, 1);
        grid->addWidget(c, row, 2);
        ++row;
        return label;
    };
    m_percentB = percentBar(QStringLiteral("barPercentB"), group);
    m_percentC = percentBar(QStringLiteral("barPercentC"), group);
    addRow(tr("残量率"), m_percentB, m_percentC);
    // Value labels are created with the page as parent; adding them to the grid moves them under
    // the group box.
    m_remainingB = valueLabel("lblRemainingB");
    m_remainingC = valueLabel("lblRemainingC");
    addRow(tr("残り容量"), m_remainingB, m_remainingC);
    m_energyB = valueLabel("lblEnergyB");
    m_energyC = valueLabel("lblEnergyC");
    addRow(tr("残りエネルギー"), m_energyB, m_energyC);
    m_libraryEnergyB = valueLabel("lblLibraryEnergyB");
    m_libraryEnergyC = valueLabel("lblLibraryEnergyC");
    addRow(tr("残量計ライブラリの推定"), m_libraryEnergyB, m_libraryEnergyC)
        ->setToolTip(tr("残量計ライブラリが (V + 3) ÷ 2 × 残り容量 × 3.6 で出す値です"
                        "（V は電圧の整数部分）。"));
    m_timeB = valueLabel("lblTimeB");
    m_timeC = valueLabel("lblTimeC");
    m_timeCaption = addRow(tr("空までの時間"), m_timeB, m_timeC);
    m_timeCaption->setObjectName(QStringLiteral("lblTimeCaption"));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(group);

    auto *pack = new QGroupBox(tr("電池"), this);
    auto *packGrid = new QGridLayout(pack);
    m_levels = valueLabel("lblLevels");
    m_discharge = valueLabel("lblLifetimeDischarge");
    m_temperature = valueLabel("lblLevelTemperature");
    packGrid->addWidget(new QLabel(tr("満充電レベル / 空レベル C"), pack), 0, 0);
    packGrid->addWidget(m_levels, 0, 1);
    packGrid->addWidget(new QLabel(tr("累積放電量"), pack), 1, 0);
    packGrid->addWidget(m_discharge, 1, 1);
    packGrid->addWidget(new QLabel(tr("レベルの温度"), pack), 2, 0);
    packGrid->addWidget(m_temperature, 2, 1);
    layout->addWidget(pack);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *settings = new QPushButton(tr("残量計の設定..."), this);
    settings->setObjectName(QStringLiteral("cmdGaugeSettings"));
    connect(settings, &QPushButton::clicked, this, &FuelGaugePage::settingsRequested);
    buttons->addWidget(settings);
    layout->addLayout(buttons);
    layout->addStretch();
    // Starts from dashes so the page never shows blank labels before the first reading.
    clearValues();
}

QLabel *FuelGaugePage::valueLabel(const char *name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString FuelGaugePage::durationText(const std::optional<double> &hours)
{
    if (!hours || !std::isfinite(*hours))
        return Dash;
    // Rounds to whole minutes before splitting: 2.08 h is 124.8 min, rounded to 125, and shown as
    // 2 時間 05 分.
    const long long minutes = std::llround(*hours * 60.0);
    return tr("%1 時間 %2 分").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString FuelGaugePage::energyText(double milliwattHours)
{
    // The magnitude picks the unit: 607 gives 607 mWh, and 2190 gives 2.19 Wh.
    if (std::fabs(milliwattHours) < 1000.0)
        return tr("%1 mWh").arg(std::lround(milliwattHours));
    return tr("%1 Wh").arg(milliwattHours / 1000.0, 0, 'f', 2);
}

QString FuelGaugePage::statusText(const GaugeReading &reading)
{
    using Status = GaugeReading::Status;
    switch (reading.status) {
    case Status::NoLibrary:
        return tr("残量計ライブラリ tarnell2_1 を読み込めないため、残量は表示されません。");
    case Status::NoDevice:
        return tr("KR-7400の EEPROM を読めていないため、残量は表示されません。");
    case Status::NotConfigured:
        return tr("残量計が設定されていません。「残量計の設定...」で満充電レベルと空レベルを"
                  "書き込んでください。");
    case Status::Live:
        // Live is the only status with no message; showReading then hides the line.
        return {};
    case Status::NoVoltage:
        return tr("電圧が範囲外です。表示は前回の値です。");
    case Status::Refused:
        return tr("残量計ライブラリが計算を断りました。表示は前回の値です。");
    case Status::NotRefreshed:
        return tr("「最高速」では残量を計算しません。表示は前回の値です。");
    }
    // Reached only for a status value outside the enumerators.
    return {};
}

void FuelGaugePage::showReading(const GaugeReading &reading)
{
    m_status->setText(statusText(reading));
    // The library's error text, if any, goes into the tooltip whatever the status.
    m_status->setToolTip(QString::fromStdString(reading.libraryError));
    m_status->setVisible(!m_status->text().isEmpty());
    if (reading.hasValues)
        showValues(reading);
    else
        clearValues();
}

void FuelGaugePage::showValues(const GaugeReading &reading)
{
    // Stale values stay readable but grey, so nobody takes them for the present.
    const QString colour = reading.stale ? QStringLiteral("color: gray;") : QString();
    // Greys every label and bar on the page, captions included, except the status line. An empty
    // style sheet restores the normal colour once values are fresh again.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget != m_status && (qobject_cast<QLabel *>(widget) != nullptr ||
                                   qobject_cast<QProgressBar *>(widget) != nullptr))
            widget->setStyleSheet(colour);
    }
    // The bar value is clamped to its 0–100 range, but the text shows the real number: 104 shows a
    // full bar reading 104 %.
    m_percentB->setValue(std::clamp(reading.percentB, 0, 100));
    m_percentB->setFormat(QStringLiteral("%1 %").arg(reading.percentB));
    m_percentC->setValue(std::clamp(reading.percentC, 0, 100));
    m_percentC->setFormat(QStringLiteral("%1 %").arg(reading.percentC));
    m_remainingB->setText(tr("%1 mAh").arg(reading.remainingB));
    m_remainingC->setText(tr("%1 mAh").arg(reading.remainingC));
    m_energyB->setText(energyText(reading.energyMwh(reading.remainingB)));
    m_energyC->setText(energyText(reading.energyMwh(reading.remainingC)));
    m_libraryEnergyB->setText(tr("%1 J").arg(reading.energyB));
    m_libraryEnergyC->setText(tr("%1 J").arg(reading.energyC));
    // Charging is taken from hoursToFull having a value. Both columns then show the same time to
    // full, which does not depend on the empty level.
    const bool charging = reading.hoursToFull().has_value();
    m_timeCaption->setText(charging ? tr("満充電までの時間") : tr("空までの時間"));
    // levelA is the full level, the first number on the levels row, so reaching it while charging
    // leaves no time to show.
    if (charging && reading.charge >= reading.levelA) {
        // Charging on past the full level: nothing left to wait for.
        m_timeB->setText(tr("満充電"));
        m_timeC->setText(tr("満充電"));
    } else {
        m_timeB->setText(durationText(charging ? reading.hoursToFull()
                                               : reading.hoursToEmpty(reading.remainingB)));
        m_timeC->setText(durationText(charging ? reading.hoursToFull()
                                               : reading.hoursToEmpty(reading.remainingC)));
    }
    m_levels->setText(tr("%1 mAh / %2 mAh").arg(reading.levelA).arg(reading.levelC));
    m_discharge->setText(tr("%1 mAh").arg(reading.accumulatedDischarge));
    m_temperature->setText(tr("%1 ℃").arg(reading.temperature));
}

void FuelGaugePage::clearValues()
{
    for (QProgressBar *bar : {m_percentB, m_percentC}) {
        bar->setValue(0);
        bar->setFormat(Dash);
    }
    for (QLabel *label : {m_remainingB, m_remainingC, m_energyB, m_energyC, m_libraryEnergyB,
                          m_libraryEnergyC, m_timeB, m_timeC, m_levels, m_discharge, m_temperature})
        label->setText(Dash);
    // showValues may have switched the caption to time-to-full; cleared values go back to the
    // time-to-empty caption.
    m_timeCaption->setText(tr("空までの時間"));
}
