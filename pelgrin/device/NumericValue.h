#pragma once

#include <string_view>

// The numeric value of a text field. Blanks, tabs and line feeds are ignored wherever they
// stand; then the longest leading number is taken:
//   [+|-] digits with at most one '.' [E|D [+|-] digits]    e.g. "-1.5e3", ".5", "2D-1"
//   &H hexadecimal digits or &O octal digits, unsigned      e.g. "&HFFFF" = 65535
// Text that does not start with a number counts as 0, and so does a sign or radix prefix
// without digits. Parsing is independent of the locale ('.' is the decimal point).
// The result is always finite: a magnitude beyond the largest double gives the largest
// finite double with the sign of the text, one too small for a double gives 0.
double NumericValue(std::string_view text);
