#pragma once

#include "EepromImage.h"
#include "RomCode.h"

#include <filesystem>
#include <optional>

namespace rvsim {

// Keeps each board's EEPROM between runs: one small text file per ROM in a folder.
class EepromStore
{
public:
    // An empty folder keeps nothing.
    explicit EepromStore(std::filesystem::path folder);

    // $XDG_DATA_HOME/rvlink32, else $HOME/.local/share/rvlink32, else empty.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path &folder() const { return m_folder; }
    std::filesystem::path fileFor(const Rom &rom) const;

    // Nothing for a missing or damaged file.
    std::optional<EepromImage> load(const Rom &rom) const;
    // Writes a temporary file and renames it over the old one.
    bool save(const Rom &rom, const EepromImage &image);

private:
    std::filesystem::path m_folder;
    bool m_warned = false;
};

} // namespace rvsim
