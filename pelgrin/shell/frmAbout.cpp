#include "frmAbout.h"
#include "ui_frmAbout.h"

#include <QIcon>

frmAbout::frmAbout(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    ui->Image1->setPixmap(QIcon(QStringLiteral(":/pelgrin/pelgrin.svg")).pixmap(96, 96));
    ui->lblVersion->setText(QStringLiteral("Version 1.0"));
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmAbout::~frmAbout() = default;
