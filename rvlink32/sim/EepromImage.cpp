/*
 * Builds the first-run EEPROM image: all zero except the status copy at 0x31.
 */
#include "EepromImage.h"

namespace rvsim {

EepromImage EepromImage::defaults()
{
    EepromImage image;
    image.bytes.at(0x31 - FirstAddress) = 0x28;
    return image;
}

} // namespace rvsim
