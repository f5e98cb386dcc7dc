#include "OffsetCalibration.h"

#include "CalibrationEvidence.h"
#include "Clock.h"
#include "CopyBytestoEEPROM.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "InputBlocker.h"
#include "OffsetMath.h"
#include "PeriodicTimer.h"
#include "Prompts.h"
#include "Read_Write.h"
#include "WaitCursor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

// Functions, not constants: a text is translated when it is shown, after the translators
// are installed.
QString Title()
{
    return QCoreApplication::translate("OffsetCalibration", "オフセットの校正");
}
QString Confirmation()
{
    return QCoreApplication::translate(
        "OffsetCalibration",
        "オフセットを実行する前にセンス抵抗に電流が流れていないことを確認してください。");
}
QString ZeroWriteError()
{
    return QCoreApplication::translate("OffsetCalibration", "オフセット校正のエラー");
}
QString StoreError()
{
    return QCoreApplication::translate("OffsetCalibration", "オフセット校正エラー");
}
QString GaveUpMessage()
{
    return QCoreApplication::translate(
        "OffsetCalibration",
        "KR-7400から電流を読み取れません。校正を中止しました（オフセットは0になっています）。");
}

} // namespace

// Step 2 on the way in, step 9 on every way out.
class OffsetCalibration::RunScope
{
public:
    explicit RunScope(OffsetCalibration &owner) : m_owner(owner)
    {
        const Links &links = m_owner.m_links;
        m_owner.m_running = true;
        m_blocker = std::make_unique<InputBlocker>();
        m_cursor = std::make_unique<WaitCursor>();
        m_owner.m_waitingCaption = links.lblWaiting.text();
        links.framWaiting.show();
        m_owner.m_clock.processEvents();
        links.ReadTimer.stop();
        m_samplingWasOn = links.LogTimer != nullptr && links.LogTimer->isActive();
        if (m_samplingWasOn)
            links.LogTimer->stop();
        links.MainTab.setEnabled(false);
    }
    ~RunScope()
    {
        const Links &links = m_owner.m_links;
        m_cursor.reset();
        links.framWaiting.hide();
        links.lblWaiting.setText(m_owner.m_waitingCaption);
        links.MainTab.setEnabled(true);
        // The refresh first: the first sample after the run then holds a fresh reading.
        links.ReadTimer.start();
        if (m_samplingWasOn)
            links.LogTimer->start();
        m_blocker.reset();
        m_owner.m_running = false;
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    OffsetCalibration &m_owner;
    bool m_samplingWasOn = false;
    std::unique_ptr<InputBlocker> m_blocker;
    std::unique_ptr<WaitCursor> m_cursor;
};

OffsetCalibration::OffsetCalibration(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                                     Clock &clock, Links links)
    : m_state(state), m_bus(bus), m_prompts(prompts), m_clock(clock), m_links(links)
{
}

void OffsetCalibration::cmdCalibrateOffset_Click()
{
    if (m_running)
        return;
    if (!m_prompts.confirm(m_links.owner, Confirmation(), Title()))
        return;
    Run run;
    {
        const RunScope scope(*this);
        try {
            calibrate(run);
        } catch (const std::exception &error) {
            // An internal error of the bus layer ends the run; the finish step still runs.
            run.outcome = Outcome::InternalError;
            run.error = QString::fromUtf8(error.what());
        }
    }
    report(run);
}

bool OffsetCalibration::CopyOffsettoEEPROM()
{
    return CopyBytestoEEPROM(m_state, m_bus, DeviceMap::EEPROMBlock1Address,
                             {DeviceMap::CurrentOffsetAddress},
                             CopyPolicy::ReportAndStop(m_prompts, m_links.owner, StoreError()));
}

void OffsetCalibration::calibrate(Run &run)
{
    using namespace Read_Write;
    constexpr int Offset = DeviceMap::CurrentOffsetAddress;

    // Kept for the message at the end, which compares the old offset with the new one.
    run.oldOffset = readOldOffset();

    // The readings must see the raw offset, so the register is cleared first.
    m_state.WriteBuffer(Offset) = 0;
    if (!WriteMemory(m_state, m_bus, Offset, 1)) {
        m_prompts.message(m_links.owner, ZeroWriteError());
        run.outcome = Outcome::ZeroWriteFailed;
        return;
    }
    CopyOffsettoEEPROM();
    showProgress(0);
    Delay(m_clock, SettleSeconds);

    if (!takeSamples(run)) {
        run.outcome = Outcome::GaveUp;
        return;
    }
    run.newOffset = OffsetMath::RoundOffset(run.mean);
    m_state.WriteBuffer(Offset) = OffsetMath::OffsetByte(run.newOffset);
    const bool written = WriteMemory(m_state, m_bus, Offset, 1);
    const bool copied = CopyOffsettoEEPROM();
    run.stored = written && copied;
    run.outcome = Outcome::Stored;
}

std::optional<int> OffsetCalibration::readOldOffset()
{
    if (!Read_Write::ReadMemory(m_state, m_bus, DeviceMap::CurrentOffsetAddress, 1))
        return std::nullopt;
    return OffsetMath::OffsetCounts(m_state.ReadBuffer(DeviceMap::CurrentOffsetAddress));
}

bool OffsetCalibration::takeSamples(Run &run)
{
    constexpr int Current = DeviceMap::CurrentAddress;
    float sum = 0.0f; // single precision, as the stored value has always been worked out
    int failedInARow = 0;
    while (static_cast<int>(run.samples.size()) < OffsetMath::SampleCount) {
        if (!Read_Write::ReadMemory(m_state, m_bus, Current, 2)) {
            // A failed reading is no sample: it is tried again at once, without the wait.
            if (++failedInARow >= MaxFailedReads)
                return false;
            continue;
        }
        failedInARow = 0;
        m_state.RegCurrentMSB = m_state.ReadBuffer(Current);
        m_state.RegCurrentLSB = m_state.ReadBuffer(Current + 1);
        const int sample = OffsetMath::OffsetSample(m_state.RegCurrentMSB, m_state.RegCurrentLSB);
        run.samples.push_back(sample);
        sum += static_cast<float>(sample) / static_cast<float>(OffsetMath::SampleCount);
        showProgress(static_cast<int>(run.samples.size()));
        Delay(m_clock, SampleSpacingSeconds);
    }
    run.mean = sum;
    return true;
}

void OffsetCalibration::showProgress(int taken)
{
    m_links.lblWaiting.setText(
        QStringLiteral("%1 (%2/%3)").arg(m_waitingCaption).arg(taken).arg(OffsetMath::SampleCount));
}

void OffsetCalibration::report(const Run &run)
{
    switch (run.outcome) {
    case Outcome::Stored: {
        // A failed store has said so already; what it found would not be what the device holds.
        if (!run.stored)
            return;
        const auto statistics = OffsetMath::Statistics(run.samples);
        if (!statistics)
            return;
        CalibrationEvidence evidence;
        evidence.oldOffset = run.oldOffset;
        evidence.newOffset = run.newOffset;
        evidence.samples = *statistics;
        evidence.samples.mean = run.mean;
        evidence.senseResistance = m_state.SenseResistance;
        m_prompts.message(m_links.owner, evidence.text(), Title(),
                          evidence.spreadTooLarge() ? Prompts::Icon::Warning
                                                    : Prompts::Icon::Information);
        return;
    }
    case Outcome::GaveUp:
        m_prompts.message(m_links.owner, GaveUpMessage(), {}, Prompts::Icon::Warning);
        return;
    case Outcome::InternalError:
        m_prompts.message(m_links.owner, run.error, {}, Prompts::Icon::Critical);
        return;
    case Outcome::ZeroWriteFailed:
        return; // said before the finish step
    }
}
