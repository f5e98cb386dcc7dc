/*
 * Builds the battery data page from its designer form and hands out its fields, so other code can
 * read and fill them. The page owns the form through m_ui, so the returned widgets live as long as
 * the page.
 */
#include "BatteryDataPage.h"
#include "ui_BatteryDataPage.h"

BatteryDataPage::BatteryDataPage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::BatteryDataPage>())
{
    m_ui->setupUi(this);
}

BatteryDataPage::~BatteryDataPage() = default;

QComboBox *BatteryDataPage::manufacturer() const
{
    return m_ui->cmbManufacturer;
}

QComboBox *BatteryDataPage::chemistry() const
{
    return m_ui->cmbChemistry;
}

QLineEdit *BatteryDataPage::month() const
{
    return m_ui->txtMonth;
}

QLineEdit *BatteryDataPage::day() const
{
    return m_ui->txtDay;
}

QLineEdit *BatteryDataPage::year() const
{
    return m_ui->txtYear;
}

QLineEdit *BatteryDataPage::scaler() const
{
    return m_ui->txtScaler;
}

QLineEdit *BatteryDataPage::accumulatedDischarge() const
{
    return m_ui->txtAccumulatedDischarge;
}
