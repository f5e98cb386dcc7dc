/*
 * Builds the charge and discharge tab from its form. The constructor names the four needles, hands
 * each meter its labels and scale kind, handles the two range buttons itself and re-emits the
 * other four buttons as signals. The Update methods turn a measured value into a needle fraction
 * through NeedleGeometry and move the needle. The voltage range lives only in txtHigh's text: the
 * range buttons rewrite it and call applyVoltageRange for the face, and UpdateVoltNeedle reads it
 * again on every update.
 */
#include "ChargeDischargePage.h"

#include "Needle.h"
#include "NeedleGeometry.h"
#include "ui_ChargeDischargePage.h"

ChargeDischargePage::ChargeDischargePage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ChargeDischargePage>())
{
    m_ui->setupUi(this);
    // Each needle gets its own object name, so the four can be told apart by name.
    m_ui->voltMeter->needle()->setObjectName(QStringLiteral("VoltNeedle"));
    m_ui->currentMeter->needle()->setObjectName(QStringLiteral("CurrentNeedle"));
    m_ui->accMeter->needle()->setObjectName(QStringLiteral("AccNeedle"));
    m_ui->tempMeter->needle()->setObjectName(QStringLiteral("TempNeedle"));

    // Each meter gets five labels in a fixed order; the voltage meter's middle and high labels are
    // the ones the range buttons rewrite.
    m_ui->voltMeter->attachLabels(m_ui->lblVoltLow, m_ui->txtMiddle, m_ui->txtHigh,
                                  m_ui->lblVoltUnit, m_ui->txtRoundVoltage);
    m_ui->currentMeter->attachLabels(m_ui->lblCurrentLow, m_ui->lblHalfCurrent,
                                     m_ui->lblFullCurrent, m_ui->lblCurrentUnit,
                                     m_ui->txtRoundCurrent);
    m_ui->accMeter->attachLabels(m_ui->lblAccEmpty, m_ui->lblAccHalf, m_ui->lblAccFull,
                                 m_ui->lblAccUnit, m_ui->txtICA);
    m_ui->tempMeter->attachLabels(m_ui->lblTempLow, m_ui->lblTempMiddle, m_ui->lblTempHigh,
                                  m_ui->lblTempUnit, m_ui->txtRoundTemp);
    // The current meter starts on the positive scale and UpdateCurrentNeedle switches it by sign.
    // The voltage scale comes from the form's txtHigh text through applyVoltageRange.
    m_ui->currentMeter->setScale(MeterScaleKind::CurrentPositive);
    m_ui->accMeter->setScale(MeterScaleKind::Charge);
    m_ui->tempMeter->setScale(MeterScaleKind::Temperature);
    applyVoltageRange();

    // The notice keeps its room while hidden, so the meters do not jump when it shows.
    QSizePolicy waitingPolicy = m_ui->framWaiting->sizePolicy();
    waitingPolicy.setRetainSizeWhenHidden(true);
    m_ui->framWaiting->setSizePolicy(waitingPolicy);
    m_ui->framWaiting->hide();

    // Only the two range buttons are handled here. The other four are connected signal to signal,
    // so their work is done by whoever listens.
    connect(m_ui->CommandLi, &QPushButton::clicked, this, &ChargeDischargePage::CommandLi_Click);
    connect(m_ui->CommandNiMH, &QPushButton::clicked, this,
            &ChargeDischargePage::CommandNiMH_Click);
    connect(m_ui->cmdTogglePIO, &QPushButton::clicked, this,
            &ChargeDischargePage::cmdTogglePIOClicked);
    connect(m_ui->cmdTogglePOR, &QPushButton::clicked, this,
            &ChargeDischargePage::cmdTogglePORClicked);
    connect(m_ui->cmdCalibrateOffset, &QPushButton::clicked, this,
            &ChargeDischargePage::cmdCalibrateOffsetClicked);
    connect(m_ui->cmdSetICA, &QPushButton::clicked, this, &ChargeDischargePage::cmdSetICAClicked);
}

ChargeDischargePage::~ChargeDischargePage() = default;

void ChargeDischargePage::UpdateVoltNeedle(double measuredVoltage)
{
    // Full scale is parsed from txtHigh each time, so the needle follows a range change without
    // any stored field.
    const float fullScale = NeedleGeometry::voltageFullScale(m_ui->txtHigh->text().toStdString());
    const float f = NeedleGeometry::voltFraction(measuredVoltage, fullScale);
    m_ui->voltMeter->needle()->setEnd(NeedleGeometry::meterNeedleEnd(f));
}

void ChargeDischargePage::UpdateCurrentNeedle(double measuredCurrent)
{
    // Zero counts as positive. A negative current relabels the scale -1 and -2 and switches the
    // face to the negative kind.
    const bool negative = measuredCurrent < 0.0;
    m_ui->lblHalfCurrent->setText(negative ? QStringLiteral("-1") : QStringLiteral("1"));
    m_ui->lblFullCurrent->setText(negative ? QStringLiteral("-2") : QStringLiteral("2"));
    m_ui->currentMeter->setScale(negative ? MeterScaleKind::CurrentNegative
                                          : MeterScaleKind::CurrentPositive);
    // currentFraction gets the signed current; the labels above change only what is printed.
    const float f = NeedleGeometry::currentFraction(measuredCurrent);
    m_ui->currentMeter->needle()->setEnd(NeedleGeometry::meterNeedleEnd(f));
}

void ChargeDischargePage::UpdateAccNeedle(float accumulatedCharge, float ratedCapacity)
{
    // The fraction comes from the charge relative to the rated capacity.
    const float f = NeedleGeometry::chargeFraction(accumulatedCharge, ratedCapacity);
    m_ui->accMeter->needle()->setEnd(NeedleGeometry::meterNeedleEnd(f));
}

void ChargeDischargePage::UpdateTempNeedle(double measuredTemperature)
{
    const float f = NeedleGeometry::tempFraction(measuredTemperature);
    m_ui->tempMeter->needle()->setEnd(NeedleGeometry::meterNeedleEnd(f));
}

void ChargeDischargePage::setRoundVoltageText(const QString &text)
{
    m_ui->txtRoundVoltage->setText(text);
}

void ChargeDischargePage::setRoundCurrentText(const QString &text)
{
    m_ui->txtRoundCurrent->setText(text);
}

void ChargeDischargePage::setICAText(const QString &text)
{
    m_ui->txtICA->setText(text);
}

void ChargeDischargePage::setRoundTempText(const QString &text)
{
    m_ui->txtRoundTemp->setText(text);
}

void ChargeDischargePage::setTogglePIOText(const QString &text)
{
    m_ui->cmdTogglePIO->setText(text);
}

void ChargeDischargePage::setTogglePORText(const QString &text)
{
    m_ui->cmdTogglePOR->setText(text);
}

void ChargeDischargePage::showSpecialFeature(quint8 regSpecialFeature)
{
    // Bit 6 (0x40) is PIO and bit 7 (0x80) is POR. For example, 0xC0 sets both captions to クリア and
    // 0x00 sets both to 設定.
    const bool pio = (regSpecialFeature & 0x40) != 0;
    const bool por = (regSpecialFeature & 0x80) != 0;
    setTogglePIOText(pio ? tr("PIOビットのクリア") : tr("PIOビットの設定"));
    setTogglePORText(por ? tr("PORビットのクリア") : tr("PORビットの設定"));
}

QWidget &ChargeDischargePage::framWaiting()
{
    // The form owns the frame, so the reference stays valid as long as the page exists.
    return *m_ui->framWaiting;
}

QLabel &ChargeDischargePage::lblWaiting()
{
    return *m_ui->lblWaiting;
}

void ChargeDischargePage::setCalibrationWaiting(bool shown)
{
    // Only visibility changes; the size policy set in the constructor keeps the layout still.
    m_ui->framWaiting->setVisible(shown);
}

void ChargeDischargePage::CommandLi_Click()
{
    // With high at "5", applyVoltageRange picks the Volt5 face.
    m_ui->txtMiddle->setText(QStringLiteral("2.5"));
    m_ui->txtHigh->setText(QStringLiteral("5"));
    m_ui->txtSelection->setText(tr("3.0V/3.6V充電式電池"));
    applyVoltageRange();
}

void ChargeDischargePage::CommandNiMH_Click()
{
    m_ui->txtMiddle->setText(QStringLiteral("1.0"));
    // With high at "2", the full scale is not 5, so the face is Volt2.
    m_ui->txtHigh->setText(QStringLiteral("2"));
    m_ui->txtSelection->setText(tr("1.2V充電式電池"));
    applyVoltageRange();
}

// The face follows the same label text that scales the needle, so the two always agree.
void ChargeDischargePage::applyVoltageRange()
{
    const float fullScale = NeedleGeometry::voltageFullScale(m_ui->txtHigh->text().toStdString());
    // Exactly 5 selects Volt5; any other full scale, such as 2, selects Volt2.
    m_ui->voltMeter->setScale(fullScale == 5.0f ? MeterScaleKind::Volt5 : MeterScaleKind::Volt2);
}
