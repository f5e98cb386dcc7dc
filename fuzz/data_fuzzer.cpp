// Bytes as the body of one importer's file: the importer's own header is put before them
// (so detection chooses that importer and the fuzzer spends its time in the sample lines),
// then the file is detected and read into the recording model. A file may be refused with a
// message, never crash, and a recording read must hold together. Built once per importer
// (PELGRIN_FUZZ_LAYOUT), e.g.
//   build/fuzz/bin/arbin_fuzzer -max_len=4096 <corpus folder>
#include "BatteryAnalysis.h"
#include "BdfWriter.h"
#include "FileFormat.h"
#include "Gzip.h"
#include "LogColumns.h"
#include "TableReader.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace {

enum Layout
{
    Bdf,
    Arbin,
    Neware,
    BioLogic,
    Maccor,
    Mapped,
    GzipStream
};

const char *header(int layout)
{
    switch (layout) {
    case Bdf:
        return "Test Time / s,Unix Time / s,Voltage / V,Current / A,Cycle Count / 1,"
               "Step Count / 1,Charging Capacity / Ah,Discharging Capacity / Ah\r\n";
    case Arbin:
        return "Data_Point,Test_Time(s),Date_Time,Step_Index,Cycle_Index,Current(A),Voltage(V),"
               "Charge_Capacity(Ah),Discharge_Capacity(Ah)\r\n";
    case Neware:
        return "Cycle ID,Cap_Chg(mAh)\r\n,Step ID,Step Name\r\n"
               ",,Record ID,Time(h:min:s.ms),Voltage(V),Current(mA),Capacity(mAh),Realtime\r\n";
    case BioLogic:
        // The fuzzer writes the header line count and the column names itself.
        return "EC-Lab ASCII FILE\r\nNb header lines : ";
    case Maccor:
        return "Today's Date\t03/02/2026\r\n"
               "Rec#\tCyc#\tStep\tTest (Sec)\tAmp-hr\tAmps\tVolts\tState\tDPt Time\r\n";
    default:
        return "";
    }
}

ColumnMapping mapped()
{
    ColumnMapping m;
    m.delimiter = ';';
    m.decimal = ',';
    m.headerLine = 1;
    m.time = QStringLiteral("t");
    m.timeForm = ColumnMapping::TimeForm::StepDuration;
    m.clock = QStringLiteral("c");
    m.voltage = QStringLiteral("u");
    m.current = QStringLiteral("i");
    m.currentInverted = true;
    m.step = QStringLiteral("s");
    m.charge = QStringLiteral("q");
    m.chargeForm = ColumnMapping::ChargeForm::PerStep;
    return m;
}

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void check(const RecordedLog &log)
{
    const auto &times = log.times();
    for (std::size_t i = 1; i < times.size(); ++i)
        require(times[i] >= times[i - 1]);
    require(log.instrumentCycles().empty() || log.instrumentCycles().size() == log.size());
    require(log.instrumentSteps().empty() || log.instrumentSteps().size() == log.size());
    // The writer takes whatever was read.
    (void)BdfWriter::table(log, BatteryAnalysis::analyse(LogColumns::of(log)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char *>(data), size);
    if (PELGRIN_FUZZ_LAYOUT == GzipStream) {
        QByteArray out;
        QString reason;
        Gzip::decompress(QByteArray(body.data(), qsizetype(body.size())), &out, &reason);
        return 0;
    }
    const std::string bytes = std::string(header(PELGRIN_FUZZ_LAYOUT)) + body;
    ColumnMapping mapping;
    std::optional<double> start;
    if (PELGRIN_FUZZ_LAYOUT == Mapped) {
        mapping = mapped();
    } else {
        const FileFormat::Detected detected = FileFormat::detect(bytes, QStringLiteral("fuzz"));
        if (!detected.error.isEmpty() || detected.kind == FileFormat::Kind::Table ||
            detected.kind == FileFormat::Kind::Unknown ||
            detected.kind == FileFormat::Kind::PelgrinLog)
            return 0;
        mapping = detected.mapping;
        start = detected.startClock;
    }
    const auto result = TableReader::read(bytes, mapping, QStringLiteral("fuzz"), {}, start);
    require(result.error.isEmpty() == !result.log.empty());
    check(result.log);
    return 0;
}
