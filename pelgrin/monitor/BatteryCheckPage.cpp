#include "BatteryCheckPage.h"

#include "Needle.h"
#include "NeedleGeometry.h"
#include "ui_BatteryCheckPage.h"

#include <QFontMetrics>

#include <algorithm>

BatteryCheckPage::BatteryCheckPage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::BatteryCheckPage>())
{
    m_ui->setupUi(this);
    m_ui->batteryMeter->needle()->setObjectName(QStringLiteral("BatteryNeedle"));
    m_ui->batteryMeter->attachLabels(m_ui->lblScaleE, m_ui->lblScaleG, m_ui->Label3,
                                     m_ui->txtOverload);
    fitLegendToNote();
}

// The second note carries a run of full-width spaces where its line is meant to break; a
// legend just wide enough for the text before them breaks it there, and the rest of the
// legend fits in that width.
void BatteryCheckPage::fitLegendToNote()
{
    const QString text = m_ui->lblNote2->text();
    const qsizetype padding = text.indexOf(QStringLiteral("\u3000\u3000"));
    if (padding < 0) {
        return;
    }
    const QFontMetrics metrics(m_ui->lblNote2->font());
    const int width = metrics.horizontalAdvance(text.left(padding)) +
                      metrics.horizontalAdvance(QChar(0x3000)) / 2;
    m_ui->legendPanel->setFixedWidth(std::max(width, m_ui->legendPanel->minimumSizeHint().width()));
}

BatteryCheckPage::~BatteryCheckPage() = default;

void BatteryCheckPage::BatteryModule(double measuredVoltage)
{
    const BatteryReading reading = NeedleGeometry::batteryReading(measuredVoltage);
    m_ui->txtOverload->setText(tr(NeedleGeometry::batteryModeLine(reading.overload)));
    m_ui->batteryMeter->needle()->setEnd(NeedleGeometry::batteryNeedleEnd(reading.fraction));
}
