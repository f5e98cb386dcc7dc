#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class DeviceSelectPage;
}
class QListWidget;
class QPushButton;

// The "デバイス選択" tab: the list of found ROM numbers, the selected device's ROM and the
// button that searches the bus again. Knows nothing of the bus; discovery fills it.
class DeviceSelectPage : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceSelectPage(QWidget *parent = nullptr);
    ~DeviceSelectPage() override;

    // List changes made here never count as the user choosing an entry.
    void clearFoundROMs();
    // An entry that cannot be chosen shows no highlight when clicked.
    void addFoundROM(const QString &text, bool choosable = true);
    void highlightFoundROM(int row);
    int foundROMCount() const;
    QString foundROMText(int row) const;
    // -1 when nothing is highlighted.
    int highlightedFoundROM() const;

    void setSelectedDeviceText(const QString &text);
    QString selectedDeviceText() const;

    QListWidget *foundROMList() const;
    QPushButton *findButton() const;

signals:
    // The user clicked "KR-7400のネット・アドレス探す".
    void findRequested();
    // The user highlighted this entry of the found-ROM list (by mouse or keyboard).
    void foundROMChosen(int row);

private:
    std::unique_ptr<Ui::DeviceSelectPage> m_ui;
};
