#include "TwoWireMemory.h"

namespace rvsim {

TwoWireMemory::TwoWireMemory()
{
    // An erased memory reads all ones.
    m_bytes.fill(0xFF);
}

bool TwoWireMemory::sample(bool data, bool clock)
{
    const bool line = data && m_drive;
    if (m_lastClock && clock && m_lastData != line) {
        // The data line moved while the clock was high: start (falling) or stop (rising).
        m_drive = true;
        m_phase = line ? Phase::Idle : Phase::Receiving;
        m_expect = Expect::DeviceAddress;
        m_bits = 0;
        m_shift = 0;
    } else if (!m_lastClock && clock) {
        risingEdge(line);
    } else if (m_lastClock && !clock) {
        fallingEdge();
    }
    m_lastClock = clock;
    m_lastData = data && m_drive;
    return m_lastData;
}

void TwoWireMemory::risingEdge(bool data)
{
    switch (m_phase) {
    case Phase::Receiving:
        m_shift = static_cast<std::uint8_t>((m_shift << 1) | (data ? 1 : 0));
        ++m_bits;
        break;
    case Phase::Sending:
        ++m_bits;
        break;
    case Phase::AwaitingMasterAck:
        m_masterAcked = !data;
        break;
    case Phase::Idle:
    case Phase::Acknowledging:
        break;
    }
}

void TwoWireMemory::fallingEdge()
{
    switch (m_phase) {
    case Phase::Receiving:
        if (m_bits == 8)
            byteReceived();
        break;
    case Phase::Acknowledging:
        m_drive = true;
        if (m_reading) {
            startSending();
        } else {
            m_phase = Phase::Receiving;
            m_bits = 0;
            m_shift = 0;
        }
        break;
    case Phase::Sending:
        if (m_bits == 8) {
            m_drive = true;
            ++m_address;
            m_phase = Phase::AwaitingMasterAck;
        } else {
            m_drive = ((m_shift >> (7 - m_bits)) & 1) != 0;
        }
        break;
    case Phase::AwaitingMasterAck:
        if (m_masterAcked)
            startSending();
        else
            m_phase = Phase::Idle;
        break;
    case Phase::Idle:
        break;
    }
}

void TwoWireMemory::byteReceived()
{
    switch (m_expect) {
    case Expect::DeviceAddress:
        if ((m_shift >> 1) != DeviceAddress) {
            // Another device's address: stay off the line until the next start.
            m_phase = Phase::Idle;
            return;
        }
        m_reading = (m_shift & 1) != 0;
        m_expect = Expect::WordAddress;
        break;
    case Expect::WordAddress:
        m_address = m_shift;
        m_expect = Expect::Data;
        break;
    case Expect::Data:
        m_bytes[m_address++] = m_shift;
        break;
    }
    m_drive = false;
    m_phase = Phase::Acknowledging;
}

void TwoWireMemory::startSending()
{
    m_phase = Phase::Sending;
    m_shift = m_bytes[m_address];
    m_bits = 0;
    m_drive = (m_shift & 0x80) != 0;
}

} // namespace rvsim
