/*
 * Keeps one process-wide translator pointer for every device-layer text, falling back to the
 * source text when none is set, and fills numbered markers into a text.
 */
#include "DeviceText.h"

#include <atomic>

namespace {

// Set once before the first window; read from the timers' thread only.
std::atomic<DeviceText::Translator> g_translator{nullptr};

} // namespace

namespace DeviceText {

void setTranslator(Translator translator)
{
    g_translator.store(translator);
}

std::string translate(const char *context, const char *source)
{
    const Translator translator = g_translator.load();
    return translator != nullptr ? translator(context, source) : std::string(source);
}

std::string arg(std::string text, std::initializer_list<std::string> values)
{
    // Markers are replaced in order in the already changed text, first occurrence only; a missing
    // marker skips its value but still advances the number.
    int number = 1;
    for (const std::string &value : values) {
        const std::string marker = "%" + std::to_string(number++);
        const std::size_t at = text.find(marker);
        if (at != std::string::npos)
            text.replace(at, marker.size(), value);
    }
    return text;
}

} // namespace DeviceText
