#pragma once

#include <initializer_list>
#include <string>

// The device layer's texts (units of the readouts, errors) in the program's language. The
// layer has no Qt: the program installs Qt's translation here at start; without one (the
// tests of this layer) the Japanese source texts are returned. Qt's lupdate finds the texts
// by the name translate, as it finds QCoreApplication::translate.
namespace DeviceText {

using Translator = std::string (*)(const char *context, const char *source);

void setTranslator(Translator translator);
// UTF-8 in, UTF-8 out.
std::string translate(const char *context, const char *source);
// The text with %1, %2, ... replaced by the values in order (each marker once).
std::string arg(std::string text, std::initializer_list<std::string> values);

} // namespace DeviceText
