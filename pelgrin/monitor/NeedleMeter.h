#pragma once

#include "MeterFace.h"
#include "MeterScale.h"

#include <array>

class QLabel;

// Face of one of the four measurement meters: a half-circle scale with ticks and numbers.
// The scale labels (left end, middle, right end) are child labels placed where the face
// leaves room for their numbers; the unit and the readout sit under the pivot, like the
// name and the digital window of a panel meter.
class NeedleMeter : public MeterFace
{
    Q_OBJECT

public:
    explicit NeedleMeter(QWidget *parent = nullptr);

    void attachLabels(QLabel *low, QLabel *middle, QLabel *high, QLabel *unit, QLabel *readout);
    // Switches the face to another scale; the caller sets the label texts.
    void setScale(MeterScaleKind kind);
    MeterScaleKind scaleKind() const { return m_scale.kind(); }

protected:
    void paintFace(QPainter &painter, double side) const override;
    int faceKey() const override { return static_cast<int>(m_scale.kind()); }
    void placeLabels() override;

private:
    MeterScale m_scale;
    std::array<QLabel *, 5> m_labels{};
};
