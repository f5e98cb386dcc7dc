#pragma once

#include "ColumnMapping.h"

#include <QByteArray>
#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// "列の割り当て": which column of a table is which quantity, with a preview of the table's
// first lines, for a file no instrument layout fits. Mappings are kept as named profiles.
// The reading itself is the data folder's; this is only the choosing.
class ColumnMappingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PreviewRows = 12;

    // `head`: the file's first bytes.
    ColumnMappingDialog(const QByteArray &head, const QString &fileName, const ColumnMapping &start,
                        QWidget *parent = nullptr);

    ColumnMapping mapping() const;
    // Fills the controls from a mapping (a chosen profile).
    void setMapping(const ColumnMapping &mapping);
    // Keeps the current mapping under the profile name entered.
    void cmdSaveProfile_Click();
    QTableWidget *preview() const { return m_tblPreview; }

private:
    void buildUi();
    void refreshColumns();
    void refreshPreview();
    QString column(const QComboBox *box) const;
    void setColumn(QComboBox *box, const QString &name);

    QByteArray m_head;
    std::vector<ColumnMapping> m_profiles;
    QStringList m_header;
    QComboBox *m_cboProfile = nullptr;
    QLineEdit *m_txtProfileName = nullptr;
    QSpinBox *m_spnHeaderLine = nullptr;
    QComboBox *m_cboDelimiter = nullptr;
    QComboBox *m_cboDecimal = nullptr;
    QComboBox *m_cboTime = nullptr;
    QComboBox *m_cboTimeForm = nullptr;
    QComboBox *m_cboClock = nullptr;
    QComboBox *m_cboVoltage = nullptr;
    QComboBox *m_cboVoltageUnit = nullptr;
    QComboBox *m_cboCurrent = nullptr;
    QComboBox *m_cboCurrentUnit = nullptr;
    QCheckBox *m_chkCurrentInverted = nullptr;
    QComboBox *m_cboTemperature = nullptr;
    QComboBox *m_cboCharge = nullptr;
    QComboBox *m_cboChargeUnit = nullptr;
    QComboBox *m_cboChargeForm = nullptr;
    QComboBox *m_cboStep = nullptr;
    QTableWidget *m_tblPreview = nullptr;
    QLabel *m_lblPreview = nullptr;
};
