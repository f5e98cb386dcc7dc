/*
 * Declares the banner widget; its generated form is only forward-declared and owned by pointer, so
 * the destructor is defined in the source file.
 */
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmSplash;
}

// The start-up banner with its status line.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    void setStatus(const QString &text);
    void setVersion(const QString &text);
    QString status() const;

private:
    std::unique_ptr<Ui::frmSplash> ui;
};
