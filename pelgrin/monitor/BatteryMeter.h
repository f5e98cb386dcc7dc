#pragma once

#include "MeterFace.h"

#include <array>

class QLabel;

// Face of the battery check meter: three rings of red, yellow and green zones on the
// S-shaped scale from E (left) to G (right), with voltages marked along the outside.
class BatteryMeter : public MeterFace
{
    Q_OBJECT

public:
    explicit BatteryMeter(QWidget *parent = nullptr);

    // "E" at the left end, "G" at the right end; the scale name and the mode line under
    // the pivot.
    void attachLabels(QLabel *empty, QLabel *good, QLabel *scaleName, QLabel *modeLine);

protected:
    void paintFace(QPainter &painter, double side) const override;
    void placeLabels() override;

private:
    void paintRings(QPainter &painter, double side) const;
    void paintVoltages(QPainter &painter, double side) const;

    std::array<QLabel *, 4> m_labels{};
};
