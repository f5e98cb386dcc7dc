#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// What a Battery Data Format table's side file says about the board and the pack beside the
// samples: the device ROM, the sense resistor, the rated capacity and the pack's texts, where
// the writer of the table knew them ("board" and "pack" objects). Nothing for other files.
class SideFacts
{
public:
    using Facts = std::vector<std::pair<QString, QString>>;
    static Facts read(const QStringList &files);
};
