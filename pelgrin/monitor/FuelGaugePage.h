#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
struct GaugeReading;

// The "残量計" tab: state of charge against both empty levels, remaining charge and energy
// (remaining charge times the cell's voltage under its load, and beside it the library's own
// estimate),
// time to empty or full, the lifetime discharge and the temperature the levels were taken
// at. Shows what it is handed; one line above the values says when they are missing or
// stale, and why.
class FuelGaugePage : public QWidget
{
    Q_OBJECT

public:
    explicit FuelGaugePage(QWidget *parent = nullptr);

    void showReading(const GaugeReading &reading);

    // "2 時間 05 分"; "—" for nothing.
    static QString durationText(const std::optional<double> &hours);
    // "607 mWh", or "2.19 Wh" from 1000 mWh up.
    static QString energyText(double milliwattHours);

signals:
    void settingsRequested();

private:
    QLabel *valueLabel(const char *name);
    void showValues(const GaugeReading &reading);
    void clearValues();
    static QString statusText(const GaugeReading &reading);

    QLabel *m_status = nullptr;
    QProgressBar *m_percentB = nullptr;
    QProgressBar *m_percentC = nullptr;
    QLabel *m_remainingB = nullptr;
    QLabel *m_remainingC = nullptr;
    QLabel *m_energyB = nullptr;
    QLabel *m_energyC = nullptr;
    QLabel *m_libraryEnergyB = nullptr;
    QLabel *m_libraryEnergyC = nullptr;
    QLabel *m_timeCaption = nullptr;
    QLabel *m_timeB = nullptr;
    QLabel *m_timeC = nullptr;
    QLabel *m_levels = nullptr;
    QLabel *m_discharge = nullptr;
    QLabel *m_temperature = nullptr;
};
