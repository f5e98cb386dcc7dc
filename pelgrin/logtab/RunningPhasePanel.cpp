/*
 * Builds the "現在の状態" group as a grid. The current and previous phases sit in the middle column,
 * which takes the spare width, and the alarm summary sits at the right above the button that opens
 * the alarm dialog. The labels change only through showPhases and showAlarmSummary. The three
 * getters read the labels back exactly as shown.
 */
#include "RunningPhasePanel.h"

#include "PhaseText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The value text can be selected with the mouse for copying but cannot be edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

RunningPhasePanel::RunningPhasePanel(QWidget *parent)
    : QGroupBox(tr("現在の状態"), parent), m_phase(valueLabel(QStringLiteral("lblPhase"), this)),
      m_previous(valueLabel(QStringLiteral("lblPreviousPhase"), this)),
      m_alarms(valueLabel(QStringLiteral("lblAlarmSummary"), this))
{
    setObjectName(QStringLiteral("fraRunningPhase"));
    auto *alarmsButton = new QPushButton(tr("アラーム..."), this);
    alarmsButton->setObjectName(QStringLiteral("cmdAlarms"));
    connect(alarmsButton, &QPushButton::clicked, this, &RunningPhasePanel::alarmsClicked);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("現在:"), this), 0, 0);
    layout->addWidget(m_phase, 0, 1);
    layout->addWidget(new QLabel(tr("前の状態:"), this), 1, 0);
    layout->addWidget(m_previous, 1, 1);
    layout->addWidget(m_alarms, 0, 2, Qt::AlignRight);
    layout->addWidget(alarmsButton, 1, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    // Sets the waiting texts, so the labels are never blank before the first measurement.
    showPhases(std::nullopt, std::nullopt);
    showAlarmSummary(false, 0);
}

void RunningPhasePanel::showPhases(const std::optional<Phase> &current,
                                   const std::optional<Phase> &previous)
{
    if (!current) {
        m_phase->setText(tr("測定値を待っています"));
    } else {
        // The first arg call fills %1 to %3 with the name, start and duration; each later call
        // fills the lowest placeholder left. The sign is dropped: a charge of -1234.567 mAh shows
        // as 1234.57.
        m_phase->setText(tr("%1　%2 から %3　%4 mAh　%5 mWh")
                             .arg(PhaseText::name(current->state),
                                  PhaseText::timeOfDay(current->start()),
                                  PhaseText::duration(current->duration()))
                             .arg(std::fabs(current->chargeMah()), 0, 'f', 2)
                             .arg(std::fabs(current->energyMwh()), 0, 'f', 1));
    }
    if (!previous) {
        m_previous->setText(tr("なし"));
    } else {
        // The previous phase shows no start time, only its name, length and totals.
        m_previous->setText(
            tr("%1　%2　%3 mAh　%4 mWh")
                .arg(PhaseText::name(previous->state), PhaseText::duration(previous->duration()))
                .arg(std::fabs(previous->chargeMah()), 0, 'f', 2)
                .arg(std::fabs(previous->energyMwh()), 0, 'f', 1));
    }
}

void RunningPhasePanel::showAlarmSummary(bool enabled, int count)
{
    // A count of zero shows "なし" whatever enabled says; the on/off mark appears only when there
    // are alarms.
    if (count == 0)
        m_alarms->setText(tr("アラーム: なし"));
    else if (!enabled)
        m_alarms->setText(tr("アラーム: %1 件（オフ）").arg(count));
    else
        m_alarms->setText(tr("アラーム: %1 件（オン）").arg(count));
}

QString RunningPhasePanel::phaseText() const
{
    return m_phase->text();
}

QString RunningPhasePanel::previousText() const
{
    return m_previous->text();
}

QString RunningPhasePanel::alarmText() const
{
    return m_alarms->text();
}
