#pragma once

#include "NeedleGeometry.h"

#include <QObject>

// A meter needle as a straight line: (X1, Y1) is the free end, (X2, Y2) the pivot, all in
// twips of the meter frame. The meter that owns it draws from these values.
class Needle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float X1 READ X1 WRITE setX1 NOTIFY changed)
    Q_PROPERTY(float Y1 READ Y1 WRITE setY1 NOTIFY changed)
    Q_PROPERTY(float X2 READ X2 WRITE setX2 NOTIFY changed)
    Q_PROPERTY(float Y2 READ Y2 WRITE setY2 NOTIFY changed)

public:
    explicit Needle(QObject *parent = nullptr);

    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }

    void setX1(float value);
    void setY1(float value);
    void setX2(float value);
    void setY2(float value);
    // Moves the free end in one step, so the meter repaints once.
    void setEnd(NeedleEnd end);
    void setLine(float x1, float y1, float x2, float y2);

signals:
    void changed();

private:
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float m_x2 = 0.0f;
    float m_y2 = 0.0f;
};
