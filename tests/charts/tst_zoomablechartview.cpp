#include "ScriptedPrompts.h"
#include "ZoomableChartView.h"

#include <QChart>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <memory>

// The chart tools as a user meets them: wheel, rubber band, pan, double-click, and saving
// the picture through the context menu.
class tst_zoomablechartview : public QObject
{
    Q_OBJECT

private:
    struct World
    {
        World()
        {
            auto *chart = new QChart;
            chart->setAnimationOptions(QChart::NoAnimation);
            chart->legend()->hide();
            axis = new QValueAxis;
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickInterval(100);
            auto *values = new QValueAxis;
            values->setRange(-1, 1);
            chart->addAxis(axis, Qt::AlignBottom);
            chart->addAxis(values, Qt::AlignLeft);
            auto *line = new QLineSeries;
            for (int x = 1; x <= 500; ++x)
                line->append(x, x % 2 ? 0.5 : -0.5);
            chart->addSeries(line);
            line->attachAxis(axis);
            line->attachAxis(values);
            view.installChart(chart);
            view.setObjectName(QStringLiteral("chtTest"));
            view.setTimeAxis(axis, 1, 500, 5);
            view.resize(600, 400);
            view.show();
            QCoreApplication::processEvents();
        }

        // Viewport x of a time-axis value in the whole view.
        int xOf(double value) const
        {
            const QRectF plot = view.chart()->plotArea();
            const double share =
                (value - view.range().min()) / (view.range().max() - view.range().min());
            return view.mapFromScene(QPointF(plot.left() + share * plot.width(), plot.center().y()))
                .x();
        }
        int middleY() const { return view.mapFromScene(view.chart()->plotArea().center()).y(); }
        QPoint at(double value) const { return QPoint(xOf(value), middleY()); }

        void wheel(QPoint pos, int angle)
        {
            QWheelEvent event(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view.viewport(), &event);
        }

        void drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint from, QPoint to)
        {
            QTest::mousePress(view.viewport(), button, modifiers, from);
            QTest::mouseMove(view.viewport(), (from + to) / 2);
            QTest::mouseMove(view.viewport(), to);
            QTest::mouseRelease(view.viewport(), button, modifiers, to);
        }

        double span() const { return view.range().max() - view.range().min(); }

        ScriptedPrompts prompts;
        ZoomableChartView view{prompts};
        QValueAxis *axis = nullptr;
    };

private slots:
    void initTestCase()
    {
        World w;
        QVERIFY(w.view.chart()->plotArea().width() > 100);
    }

    void wheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<double>("pointer");
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("span");

        QTest::newRow("one notch in") << 250.0 << 120 << 499 * 0.8;
        QTest::newRow("two notches in, near the left") << 50.0 << 240 << 499 * 0.64;
        QTest::newRow("out at the whole view") << 250.0 << -120 << 499.0;
    }

    void wheelZoomsAboutThePointer()
    {
        QFETCH(double, pointer);
        QFETCH(int, angle);
        QFETCH(double, span);

        World w;
        const QPoint pos = w.at(pointer);
        const double under = w.view.valueAtViewX(pos.x());
        w.wheel(pos, angle);
        QVERIFY2(qAbs(w.span() - span) < 1e-6, qPrintable(QString::number(w.span())));
        // The sample under the pointer stays under it.
        QVERIFY(qAbs(w.view.valueAtViewX(pos.x()) - under) < 1.0);
        QCOMPARE(w.axis->min(), w.view.range().min());
        QCOMPARE(w.axis->max(), w.view.range().max());
    }

    void rubberBandZoomsToTheDraggedSpan()
    {
        World w;
        const QPoint from = w.at(300);
        const QPoint to = w.at(100);
        const double low = w.view.valueAtViewX(to.x());
        const double high = w.view.valueAtViewX(from.x());
        w.drag(Qt::LeftButton, Qt::NoModifier, from, to);
        QVERIFY(w.view.isZoomed());
        QCOMPARE(w.axis->min(), low);
        QCOMPARE(w.axis->max(), high);
        // Ticks follow the narrower view.
        QCOMPARE(w.axis->tickInterval(), 50.0);
    }

    void clickWithoutDragKeepsTheView()
    {
        World w;
        w.drag(Qt::LeftButton, Qt::NoModifier, w.at(200), w.at(200) + QPoint(2, 0));
        QVERIFY(!w.view.isZoomed());
        QCOMPARE(w.axis->min(), 1.0);
        QCOMPARE(w.axis->max(), 500.0);
    }

    void dragPans_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("middle button") << int(Qt::MiddleButton) << int(Qt::NoModifier);
        QTest::newRow("shift and left button") << int(Qt::LeftButton) << int(Qt::ShiftModifier);
    }

    void dragPans()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);

        World w;
        w.view.zoomTo(200, 300);
        // Dragging the picture to the left brings later samples in from the right.
        w.drag(Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), w.at(280), w.at(230));
        QVERIFY(w.view.isZoomed());
        QVERIFY2(qAbs(w.axis->min() - 250) < 1.0, qPrintable(QString::number(w.axis->min())));
        QVERIFY(qAbs(w.span() - 100) < 1e-9);
    }

    void doubleClickShowsTheWhole()
    {
        World w;
        w.view.zoomTo(200, 300);
        QTest::mouseDClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.at(250));
        QVERIFY(!w.view.isZoomed());
        QCOMPARE(w.axis->min(), 1.0);
        QCOMPARE(w.axis->max(), 500.0);
        QCOMPARE(w.axis->tickInterval(), 100.0);
    }

    void zoomedViewFollowsNewData()
    {
        World w;
        w.view.followData(-1);
        QCOMPARE(w.axis->min(), 1.0);
        w.view.zoomTo(200, 300);
        w.view.followData(-1);
        w.view.followData(-1);
        QCOMPARE(w.axis->min(), 198.0);
        QCOMPARE(w.axis->max(), 298.0);
    }

    void contextMenuSavesAPicture()
    {
        World w;
        std::unique_ptr<QMenu> menu(w.view.createContextMenu(nullptr));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.first()->text(), QStringLiteral("画像として保存..."));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.png"));
        w.prompts.fileAnswers.push_back(file);
        actions.first()->trigger();
        QVERIFY(w.prompts.messages.isEmpty());
        QImage image(file);
        QCOMPARE(image.size(), w.view.viewport()->size());
    }

    // A right click offers the way back to the whole range, once there is one.
    void contextMenuZoomsOut()
    {
        World w;
        std::unique_ptr<QMenu> menu(w.view.createContextMenu(nullptr));
        QAction *whole = menu->findChild<QAction *>(QStringLiteral("actZoomReset"));
        QVERIFY(whole != nullptr);
        QCOMPARE(whole->text(), QStringLiteral("全体を表示"));
        QVERIFY(!whole->isEnabled());

        w.view.zoomTo(200, 300);
        menu.reset(w.view.createContextMenu(nullptr));
        whole = menu->findChild<QAction *>(QStringLiteral("actZoomReset"));
        QVERIFY(whole->isEnabled());
        whole->trigger();
        QVERIFY(!w.view.isZoomed());
        QCOMPARE(w.axis->min(), w.view.range().fullMin());
        QCOMPARE(w.axis->max(), w.view.range().fullMax());
    }

    void savesPngOrSvg_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("svg");

        QTest::newRow("png") << "a.png"
                             << "a.png" << false;
        QTest::newRow("PNG in capitals") << "b.PNG"
                                         << "b.PNG" << false;
        QTest::newRow("svg") << "c.svg"
                             << "c.svg" << true;
        QTest::newRow("no extension becomes png") << "d"
                                                  << "d.png" << false;
    }

    void savesPngOrSvg()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(bool, svg);

        World w;
        QTemporaryDir dir;
        w.prompts.fileAnswers.push_back(dir.filePath(answer));
        QVERIFY(w.view.saveImage());
        QVERIFY(w.prompts.messages.isEmpty());
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (svg) {
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.contains("</svg>"));
        } else {
            QImage image = QImage::fromData(bytes, "PNG");
            QCOMPARE(image.size(), w.view.viewport()->size());
            // Not a blank picture: the chart was drawn into it.
            QVERIFY(image.pixel(0, 0) != image.pixel(w.at(250)) ||
                    image.pixel(0, 0) != image.pixel(w.at(251)));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void failedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing folder") << "missing/e.png"
                                        << "";
        QTest::newRow("other format") << "f.bmp"
                                      << "PNG (.png) か SVG (.svg)";
        QTest::newRow("svg in a missing folder") << "missing/g.svg"
                                                 << "";
    }

    void failedSaveSaysWhy()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);

        World w;
        QTemporaryDir dir;
        w.prompts.fileAnswers.push_back(dir.filePath(answer));
        QVERIFY(!w.view.saveImage());
        QCOMPARE(w.prompts.messages.size(), 1);
        const QString text = w.prompts.messages.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("グラフの画像を「")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("保存できませんでした")));
        QVERIFY(text.contains(reason));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void cancelledSaveWritesNothing()
    {
        World w;
        QVERIFY(!w.view.saveImage()); // no answer scripted: the dialog is cancelled
        QVERIFY(w.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(tst_zoomablechartview)
#include "tst_zoomablechartview.moc"
