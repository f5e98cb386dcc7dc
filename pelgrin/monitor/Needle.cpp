/*
 * Holds the two endpoints of a needle and emits changed only when a setter actually moves one.
 * Every setter goes through setLine, so a move of both free-end coordinates, as setEnd does,
 * repaints once.
 */
#include "Needle.h"

Needle::Needle(QObject *parent) : QObject(parent) {}

void Needle::setX1(float value)
{
    setLine(value, m_y1, m_x2, m_y2);
}

void Needle::setY1(float value)
{
    setLine(m_x1, value, m_x2, m_y2);
}

void Needle::setX2(float value)
{
    setLine(m_x1, m_y1, value, m_y2);
}

void Needle::setY2(float value)
{
    setLine(m_x1, m_y1, m_x2, value);
}

void Needle::setEnd(NeedleEnd end)
{
    setLine(end.X1, end.Y1, m_x2, m_y2);
}

void Needle::setLine(float x1, float y1, float x2, float y2)
{
    // An unchanged needle costs no repaint.
    if (x1 == m_x1 && y1 == m_y1 && x2 == m_x2 && y2 == m_y2) {
        return;
    }
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    emit changed();
}
