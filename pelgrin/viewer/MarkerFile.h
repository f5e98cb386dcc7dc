#pragma once

#include <QString>

#include <optional>
#include <vector>

// The markers of a recording, kept beside it in "<file>.markers.json" (UTF-8): the pair in
// use and the pairs the user named, in seconds as the recording counts them. A small file of
// its own, so the recording itself is never written to.
class MarkerFile
{
public:
    struct Pair
    {
        QString name; // empty for the pair in use
        double from = 0.0;
        double to = 0.0;
        bool operator==(const Pair &) const = default;
    };
    struct Content
    {
        std::optional<Pair> current;
        std::vector<Pair> named;
        bool operator==(const Content &) const = default;
    };

    // Where the markers of the recording whose first file is `recording` are kept.
    static QString pathFor(const QString &recording);
    // No file is no markers; a file that cannot be read or understood gives nothing and the
    // reason.
    static std::optional<Content> load(const QString &path, QString *reason);
    // Written whole or not at all; an empty content removes the file.
    static bool save(const QString &path, const Content &content, QString *reason);
};
