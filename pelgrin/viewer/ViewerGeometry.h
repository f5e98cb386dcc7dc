#pragma once

class QSplitter;
class QWidget;

// The viewer window's size and place and its splitters' positions, kept between sessions.
// The first time, the window takes most of the screen it opens on rather than a fixed size
// that may not fit.
namespace ViewerGeometry {

void restore(QWidget &window, QSplitter &charts);
void save(const QWidget &window, const QSplitter &charts);

} // namespace ViewerGeometry
