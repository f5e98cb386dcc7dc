#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmAbout;
}

// The about box.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *owner);
    ~frmAbout() override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
};
