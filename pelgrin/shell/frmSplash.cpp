/*
 * Fills the frameless start-up banner with the icon at 128 by 128 pixels, a version line, and a
 * status line the caller can read back.
 */
#include "frmSplash.h"
#include "ui_frmSplash.h"

#include <QIcon>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    ui->Image1->setPixmap(QIcon(QStringLiteral(":/pelgrin/pelgrin.svg")).pixmap(128, 128));
}

frmSplash::~frmSplash() = default;

void frmSplash::setStatus(const QString &text)
{
    ui->lblStatus->setText(text);
    // repaint() paints at once rather than on a later pass of the event loop, so the new status
    // shows straight away.
    ui->lblStatus->repaint();
}

void frmSplash::setVersion(const QString &text)
{
    ui->lblVersion->setText(text);
}

QString frmSplash::status() const
{
    return ui->lblStatus->text();
}
