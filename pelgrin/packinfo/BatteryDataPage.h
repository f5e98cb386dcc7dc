#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class BatteryDataPage;
}
class QComboBox;
class QLineEdit;

// The "電池データ" page: the descriptive fields of the battery pack in frame "Battery Data".
// Free text only; saving, loading and the defaults are handled by PackInfoControls.
class BatteryDataPage : public QWidget
{
    Q_OBJECT

public:
    explicit BatteryDataPage(QWidget *parent = nullptr);
    ~BatteryDataPage() override;

    QComboBox *manufacturer() const;
    QComboBox *chemistry() const;
    QLineEdit *month() const;
    QLineEdit *day() const;
    QLineEdit *year() const;
    QLineEdit *scaler() const;
    QLineEdit *accumulatedDischarge() const;

private:
    std::unique_ptr<Ui::BatteryDataPage> m_ui;
};
