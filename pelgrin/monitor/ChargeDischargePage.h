#pragma once

#include <QWidget>

class QLabel;

#include <memory>

namespace Ui {
class ChargeDischargePage;
}

// The "充電・放電" tab: the voltage, current, accumulated charge and temperature meters
// with their readouts, the voltage range buttons, and the buttons whose actions live in
// the configuration layer (they are reported as signals). Knows nothing of the bus: the
// refresh tick hands it measured values and formatted texts.
class ChargeDischargePage : public QWidget
{
    Q_OBJECT

public:
    explicit ChargeDischargePage(QWidget *parent = nullptr);
    ~ChargeDischargePage() override;

    void UpdateVoltNeedle(double measuredVoltage);
    // Also sets the current scale labels for the sign of the current.
    void UpdateCurrentNeedle(double measuredCurrent);
    void UpdateAccNeedle(float accumulatedCharge, float ratedCapacity);
    void UpdateTempNeedle(double measuredTemperature);

    void setRoundVoltageText(const QString &text);
    void setRoundCurrentText(const QString &text);
    void setICAText(const QString &text);
    void setRoundTempText(const QString &text);

    void setTogglePIOText(const QString &text);
    void setTogglePORText(const QString &text);
    // Captions of the PIO and POR buttons from the special feature register copy
    // (PIO in bit 6, POR in bit 7): each names what a press will do.
    void showSpecialFeature(quint8 regSpecialFeature);

    // The notice inside the current meter while the offset calibration runs.
    void setCalibrationWaiting(bool shown);
    // The notice's frame and its label, for the calibration that shows its progress there.
    QWidget &framWaiting();
    QLabel &lblWaiting();

public slots:
    void CommandLi_Click();
    void CommandNiMH_Click();

signals:
    void cmdTogglePIOClicked();
    void cmdTogglePORClicked();
    void cmdCalibrateOffsetClicked();
    void cmdSetICAClicked();

private:
    void applyVoltageRange();

    std::unique_ptr<Ui::ChargeDischargePage> m_ui;
};
