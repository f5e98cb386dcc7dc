/*
 * Keeps alarm lines, newest first, in a list beside a title and a close button inside a pale
 * yellow frame. The bar starts hidden and shows itself whenever a line is added. The close button
 * empties the list and hides the bar again. notices() reads the lines back in the order shown,
 * from top to bottom.
 */
#include "AlarmNoticeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AlarmNoticeBar::AlarmNoticeBar(QWidget *parent)
    : QFrame(parent), m_list(new QListWidget(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("framAlarmNotice"));
    setFrameShape(QFrame::StyledPanel);
    // The selector names the frame's object name, so only the frame gets the background and the
    // child widgets keep their own.
    setStyleSheet(QStringLiteral("QFrame#framAlarmNotice { background-color: #fff4c2; }"));
    auto *title = new QLabel(tr("アラーム"), this);
    title->setObjectName(QStringLiteral("lblAlarmNotice"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_list->setObjectName(QStringLiteral("lstAlarmNotice"));
    m_list->setFocusPolicy(Qt::NoFocus);
    // Leaves room for about four lines of text plus 8 pixels for the frame; longer lists scroll.
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 4 + 8);
    m_close->setObjectName(QStringLiteral("cmdAlarmNoticeClose"));
    m_close->setText(tr("閉じる"));
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QPushButton::clicked, this, &AlarmNoticeBar::dismiss);

    auto *side = new QVBoxLayout;
    side->addWidget(title);
    side->addStretch();
    side->addWidget(m_close);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(side);
    layout->addWidget(m_list, 1);
    hide();
}

void AlarmNoticeBar::addNotice(const QString &text)
{
    // Row 0 is the newest. Trimming takes rows from the bottom, so the oldest go first: the 201st
    // notice drops the line at row 200. takeItem hands the item over, so it is deleted here.
    m_list->insertItem(0, text);
    while (m_list->count() > MaxLines)
        delete m_list->takeItem(m_list->count() - 1);
    show();
}

QStringList AlarmNoticeBar::notices() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines.append(m_list->item(i)->text());
    return lines;
}

void AlarmNoticeBar::dismiss()
{
    m_list->clear();
    hide();
}
