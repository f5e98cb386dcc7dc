#pragma once

#include "FaceFrame.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

class Needle;
class QLabel;
class QPen;

// Common ground of the meters: a square face painted once into a cached pixmap at the
// screen's pixel ratio, and a needle drawn over it. A needle move repaints only the
// strip the needle left and the strip it now covers.
class MeterFace : public QWidget
{
    Q_OBJECT

public:
    Needle *needle() const { return m_needle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The face is square; a wider or taller widget only adds margin.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    // How often the face picture was painted; a needle move must not add to it.
    int facePaintCount() const { return m_facePaintCount; }
    // Widget rectangle the needle occupies now (pen and pivot cap included).
    QRect needleRect() const;

protected:
    MeterFace(const FaceFrame &frame, QWidget *parent);

    // Paints the static face into a square of `side` pixels with its origin at (0, 0).
    virtual void paintFace(QPainter &painter, double side) const = 0;
    // Faces that come in several versions (ranges) say which one is showing.
    virtual int faceKey() const { return 0; }
    // Puts the child labels that belong on the face where the face leaves room.
    virtual void placeLabels() {}
    // Makes the given labels children of the face, centred; null entries are skipped.
    void adoptLabels(std::initializer_list<QLabel *> labels);

    const FaceFrame &frame() const { return m_frame; }
    double side() const;
    QPointF toWidget(FacePoint facePoint) const;
    // Shows another version of the face (the new faceKey) and moves the labels.
    void faceChanged();
    // Centres a child label on a face point, in a box `widthPart` of the face wide.
    void placeLabel(QLabel *label, FacePoint centre, double widthPart) const;
    // Puts a child label just outside the scale at `fraction`.
    void placeLabelOutside(QLabel *label, double fraction, double radiusFactor) const;
    // Draws the half-circle scale line the needle tip sweeps, in the given pen.
    void drawScaleArc(QPainter &painter, double side, const QPen &pen) const;
    // Draws a number just outside the scale at `fraction`.
    void drawOutside(QPainter &painter, double side, double fraction, double radiusFactor,
                     const QString &text) const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const QPixmap &facePixmap();
    void paintBezel(QPainter &painter, double side) const;
    void onNeedleChanged();
    double scaleFactor() const;

    FaceFrame m_frame;
    Needle *m_needle;
    QRect m_lastNeedleRect;
    QHash<int, QPixmap> m_faces;
    int m_facePaintCount = 0;
};
