#include "ViewerGeometry.h"

#include "SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kGroup = QStringLiteral("LogViewer");
const QString kGeometry = QStringLiteral("Geometry");
const QString kSplitter = QStringLiteral("Splitter");
// Share of the screen the window takes the first time, and the size it need not exceed.
constexpr double kScreenShare = 0.85;
constexpr int kLargestWidth = 1600;
constexpr int kLargestHeight = 1100;

void fitScreen(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QSize size(std::min(kLargestWidth, int(room.width() * kScreenShare)),
                     std::min(kLargestHeight, int(room.height() * kScreenShare)));
    window.resize(size.expandedTo(window.minimumSizeHint()).boundedTo(room.size()));
    window.move(room.center() - window.rect().center());
}

} // namespace

namespace ViewerGeometry {

void restore(QWidget &window, QSplitter &charts)
{
    const auto settings = OpenSettingsStore(kApplication);
    settings->beginGroup(kGroup);
    const QByteArray geometry = settings->value(kGeometry).toByteArray();
    const QByteArray splitter = settings->value(kSplitter).toByteArray();
    settings->endGroup();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        fitScreen(window);
    if (!splitter.isEmpty())
        charts.restoreState(splitter);
}

void save(const QWidget &window, const QSplitter &charts)
{
    const auto settings = OpenSettingsStore(kApplication);
    settings->beginGroup(kGroup);
    settings->setValue(kGeometry, window.saveGeometry());
    settings->setValue(kSplitter, charts.saveState());
    settings->endGroup();
}

} // namespace ViewerGeometry
