#pragma once

#include <QString>

#include <optional>
#include <vector>

// Lists of cycle numbers as the user types them: "1,3,5-8".
class CycleList
{
public:
    // Ascending cycle numbers from 1, each once; none when the text is no such list.
    static std::optional<std::vector<int>> parse(const QString &text);
    // Up to `count` of `cycles` spread evenly from the first to the last, as "1,12,23".
    static QString spread(const std::vector<int> &cycles, std::size_t count);
};
