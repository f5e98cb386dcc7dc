#include "Sample.h"

#include <stdexcept>

Sample SampleColumns::at(std::size_t index) const
{
    if (index >= seconds.size() || index >= voltage.size() || index >= currentMa.size() ||
        index >= temperatureC.size() || index >= chargeMah.size())
        throw std::out_of_range("SampleColumns: sample index out of range");
    return {seconds[index], voltage[index], currentMa[index], temperatureC[index],
            chargeMah[index]};
}
