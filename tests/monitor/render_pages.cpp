// Renders the two meter tabs with sample readings to PNG files, for checking the faces
// and texts by eye:  monitor_render_pages <folder>   (QT_QPA_PLATFORM=offscreen works)
#include "BatteryCheckPage.h"
#include "ChargeDischargePage.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTextStream>

namespace {

// Feeds one set of readings the way a refresh would. The accumulated-capacity needle gets 520 as
// its second argument. 0x80 sets the POR bit without the PIO bit, so the POR button offers its
// clear action and the PIO button its set action.
void showReadings(ChargeDischargePage &page, double volts, double amps, float mAh, double temp)
{
    page.UpdateVoltNeedle(volts);
    page.UpdateAccNeedle(mAh, 520.0f);
    page.UpdateTempNeedle(temp);
    page.UpdateCurrentNeedle(amps);
    page.setRoundVoltageText(QString::number(volts, 'f', 2) + QStringLiteral(" ボルト"));
    // Amperes are shown as milliamperes with three decimals, so 0.75 A reads 750.000.
    page.setRoundCurrentText(QString::number(amps * 1000.0, 'f', 3) +
                             QStringLiteral(" ミリアンペア"));
    page.setICAText(QString::number(mAh, 'f', 2) + QStringLiteral(" ミリアンペア時"));
    page.setRoundTempText(QString::number(temp, 'f', 1) + QStringLiteral("  ℃"));
    page.showSpecialFeature(0x80);
}

void save(QWidget &widget, const QString &path)
{
    // Let layouts follow changed texts first, as they do between two refreshes.
    QCoreApplication::processEvents();
    widget.grab().save(path);
    QTextStream(stdout) << path << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    QTabWidget tabs;
    auto *battery = new BatteryCheckPage;
    auto *meters = new ChargeDischargePage;
    tabs.addTab(battery, QStringLiteral("電池チェック"));
    tabs.addTab(meters, QStringLiteral("充電・放電"));
    tabs.show();
    tabs.resize(tabs.sizeHint());
    // Runs the pending show and layout events so the first grab has its final geometry.
    QCoreApplication::processEvents();

    battery->BatteryModule(1.25);
    save(tabs, folder + QStringLiteral("/battery-1.25V.png"));
    battery->BatteryModule(1.05);
    save(*battery, folder + QStringLiteral("/battery-1.05V.png"));
    battery->BatteryModule(2.4);
    // 2.4 V is above 1.8 V, so the page shows its battery-check-only text instead of a needle
    // reading.
    save(*battery, folder + QStringLiteral("/battery-overload.png"));

    tabs.setCurrentIndex(1);
    showReadings(*meters, 1.28, 0.75, 310.0f, 23.5);
    save(tabs, folder + QStringLiteral("/meters-charging.png"));
    // Switches the voltmeter to its 5 V scale before 3.7 V is shown. The negative current then
    // flips the current meter to its discharge labels.
    meters->CommandLi_Click();
    showReadings(*meters, 3.7, -1.6, 120.0f, -20.0);
    meters->setCalibrationWaiting(true);
    save(*meters, folder + QStringLiteral("/meters-discharging-li.png"));
    // Every grab is written synchronously, so the program ends without entering an event loop.
    return 0;
}
