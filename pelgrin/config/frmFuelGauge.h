#pragma once

#include "GaugeSettings.h"

#include <QDialog>

#include <array>

class GaugeSession;
class PeriodicTimer;
class Prompts;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The fuel gauge's settings as the device keeps them in EEPROM: full and empty levels at
// five temperatures, scale, curve points and threshold; and the three actions on the
// accumulated-current register (set full, set empty, learn the scale). Every write is
// confirmed first, saying what it writes, and read back from the device before it shows.
class frmFuelGauge : public QDialog
{
    Q_OBJECT

public:
    // ratedCapacity (mAh) is what "既定値" fills in.
    frmFuelGauge(GaugeSession &session, Prompts &prompts, float ratedCapacity,
                 QWidget *parent = nullptr);

    void cmdDefaults_Click();
    void cmdReload_Click();
    void cmdWrite_Click();
    void cmdSetFull_Click();
    void cmdSetEmpty_Click();
    void cmdLearn_Click();

    GaugeSettings::Settings settingsShown() const;
    void showSettings(const GaugeSettings::Settings &settings);

    // "空レベル C の 40 ℃ の値 300 mAh は ... 0〜255 mAh です" and why.
    static QString encodeErrorText(const GaugeSettings::EncodeError &error, double scale);

private:
    using Row = std::array<QSpinBox *, 5>;

    void buildForm();
    QWidget *buildLevels();
    QWidget *buildCurves();
    QWidget *buildActions();
    QPushButton *addButton(const char *name, const QString &text, void (frmFuelGauge::*slot)());
    void showDevice();
    void report(bool ok, const QString &failure, const QString &success);

    GaugeSession &m_session;
    Prompts &m_prompts;
    float m_ratedCapacity;
    Row m_full{};
    Row m_emptyB{};
    Row m_emptyC{};
    std::array<QSpinBox *, 3> m_curveG{};
    std::array<QSpinBox *, 3> m_curveH{};
    QSpinBox *m_thresholdJ = nullptr;
    QDoubleSpinBox *m_scale = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_write = nullptr;
    QPushButton *m_setFull = nullptr;
    QPushButton *m_setEmpty = nullptr;
    QPushButton *m_learn = nullptr;
};

// Opens the dialog with the measurement refresh stopped while it is open.
void ShowFuelGaugeDialog(GaugeSession &session, Prompts &prompts, PeriodicTimer &readTimer,
                         float ratedCapacity, QWidget *owner);
