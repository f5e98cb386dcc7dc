/*
 * Keeps each board's EEPROM image in a small text file named after its ROM. The folder is chosen
 * by the caller or derived from the XDG_DATA_HOME or HOME environment variables. The file holds a
 * header line, a lock line and one line per 16-byte block that starts with the block's address,
 * all in two-digit hex. load parses that format strictly and refuses anything unexpected. save
 * writes the same format through a temporary file and prints a warning to stderr only on the first
 * failure per store.
 */
#include "EepromStore.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace rvsim {

namespace {

constexpr const char *Header = "rvlink32-eeprom 1";
constexpr std::size_t BlockSize = 16;

std::filesystem::path absoluteFromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    // Unset, empty or relative values count as absent, so the folder never depends on the working
    // directory.
    if (value == nullptr || *value == '\0')
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

bool readHexByte(std::istream &in, std::uint8_t &byte)
{
    std::string token;
    // Accepts exactly two hex digits in either case; a token of one or three characters fails the
    // read.
    if (!(in >> token) || token.size() != 2)
        return false;
    unsigned value = 0;
    for (char c : token) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else
            return false;
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

bool readLabelled(std::istream &in, const std::string &label)
{
    std::string token;
    return static_cast<bool>(in >> token) && token == label;
}

std::string hexByte(std::uint8_t byte)
{
    // Two digits plus the terminating NUL fit in four bytes.
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

std::string serialize(const EepromImage &image)
{
    // The output is the header, then a line such as "lock 01", then a line starting "20" and a
    // line starting "30", each followed by sixteen bytes.
    std::string text = std::string(Header) + "\nlock " + hexByte(image.lockBits) + "\n";
    for (std::size_t block = 0; block < EepromImage::Size / BlockSize; ++block) {
        text += hexByte(static_cast<std::uint8_t>(EepromImage::FirstAddress + block * BlockSize));
        for (std::size_t i = 0; i < BlockSize; ++i) {
            text += ' ';
            text += hexByte(image.bytes.at(block * BlockSize + i));
        }
        text += '\n';
    }
    return text;
}

} // namespace

EepromStore::EepromStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path EepromStore::defaultFolder()
{
    std::filesystem::path base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = absoluteFromEnvironment("HOME");
        if (home.empty())
            return {};
        base = home / ".local" / "share";
    }
    return base / "rvlink32";
}

std::filesystem::path EepromStore::fileFor(const Rom &rom) const
{
    if (m_folder.empty())
        return {};
    return m_folder / (romText(rom) + ".eeprom");
}

std::optional<EepromImage> EepromStore::load(const Rom &rom) const
{
    const std::filesystem::path path = fileFor(rom);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path);
    std::string header;
    if (!in || !std::getline(in, header) || header != Header)
        return std::nullopt;
    EepromImage image;
    // Only the two lock bits may be set; a value of 04 or higher rejects the file.
    if (!readLabelled(in, "lock") || !readHexByte(in, image.lockBits) || image.lockBits > 0x03)
        return std::nullopt;
    for (std::size_t block = 0; block < EepromImage::Size / BlockSize; ++block) {
        std::uint8_t address = 0;
        if (!readHexByte(in, address) || address != EepromImage::FirstAddress + block * BlockSize)
            return std::nullopt;
        for (std::size_t i = 0; i < BlockSize; ++i) {
            if (!readHexByte(in, image.bytes.at(block * BlockSize + i)))
                return std::nullopt;
        }
    }
    std::string rest;
    // Any token after the last block marks the file as damaged.
    if (in >> rest)
        return std::nullopt;
    return image;
}

bool EepromStore::save(const Rom &rom, const EepromImage &image)
{
    const std::filesystem::path path = fileFor(rom);
    if (path.empty())
        return false;
    std::error_code error;
    // A failure here is not reported directly; it shows up as a failed write below.
    std::filesystem::create_directories(m_folder, error);
    const std::filesystem::path temporary =
        path.string() + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << serialize(image);
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        // Warns only once per store, so repeated failed saves do not flood stderr.
        if (!m_warned)
            std::fprintf(stderr, "rvlink32: EEPROM を保存できません: %s\n", path.string().c_str());
        m_warned = true;
        return false;
    }
    return true;
}

} // namespace rvsim
