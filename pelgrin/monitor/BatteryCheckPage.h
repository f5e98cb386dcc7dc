#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class BatteryCheckPage;
}

// The "電池チェック" tab: the battery check meter with its mode line and the legend of
// its coloured zones.
class BatteryCheckPage : public QWidget
{
    Q_OBJECT

public:
    explicit BatteryCheckPage(QWidget *parent = nullptr);
    ~BatteryCheckPage() override;

    // Moves the needle for the measured cell voltage and sets the mode line; above 1.8 V
    // the needle returns to E and the mode line says the meter is for batteries only.
    void BatteryModule(double measuredVoltage);

private:
    void fitLegendToNote();

    std::unique_ptr<Ui::BatteryCheckPage> m_ui;
};
