/*
 * Turns scenario text into a ScenarioSpec one line at a time. Each line is tokenized, and its
 * first word picks a handler. Options go into a map, from which each handler takes the keys it
 * knows; any key left over is an error. Device lines add to the last port read and away lines to
 * the last device, so the spec, the set of used ROMs and two flags carry state between lines.
 * Every error is thrown and caught in parse, which adds the name and line number.
 */
#include "ScenarioParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace rvsim {

namespace {

// Thrown by fail and caught only in parse, so any helper can end the whole parse from deep inside
// a line.
struct ParseError
{
    std::string message;
};

[[noreturn]] void fail(std::string message)
{
    throw ParseError{std::move(message)};
}

std::string quoted(std::string_view text)
{
    return "「" + std::string(text) + "」";
}

// Lowers ASCII letters only; bytes of 0x80 and above pass through, so UTF-8 text is left intact.
std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return result;
}

// A # ends the line wherever it stands, even inside a token. The rest splits on blanks, so "port
// usb 3 # x" gives port, usb and 3, and a trailing carriage return disappears.
std::vector<std::string> tokenize(std::string_view line)
{
    const std::size_t comment = line.find('#');
    if (comment != std::string_view::npos)
        line = line.substr(0, comment);
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r\v\f", pos);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t\r\v\f", start), line.size());
        tokens.emplace_back(line.substr(start, end - start));
        pos = end;
    }
    return tokens;
}

std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The whole token must be a number: from_chars stops at the first bad character, so "12x" leaves
// end short of the text and fails.
double realValue(std::string_view text, double low, double high, std::string_view what)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts inf and nan, which isfinite then rejects.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(std::string(what) + "の値" + quoted(text) + "は数値ではありません。");
    if (value < low || value > high)
        fail(std::string(what) + "は " + shortNumber(low) + " から " + shortNumber(high) +
             " までにしてください（" + quoted(text) + "）。");
    return value;
}

// A value too large for int comes back as a from_chars error and gets the same range message as a
// malformed or out-of-range number.
int integerValue(std::string_view text, int low, int high, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        fail(std::string(what) + "は " + std::to_string(low) + " から " + std::to_string(high) +
             " までの整数で書いてください（" + quoted(text) + "）。");
    return value;
}

// Accepts an optional 0x prefix and ignores - and : anywhere, then reads digit pairs. "0x12-3A"
// gives the bytes 12 and 3A; an odd digit count or a non-hex pair fails.
std::vector<std::uint8_t> hexBytes(std::string_view text, std::string_view what)
{
    std::string digits;
    std::string_view body = text;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        body.remove_prefix(2);
    for (char c : body) {
        if (c != '-' && c != ':')
            digits.push_back(c);
    }
    if (digits.empty() || digits.size() % 2 != 0)
        fail(std::string(what) + quoted(text) + "は16進数で書いてください。");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        if (error != std::errc() || end != digits.data() + i + 2)
            fail(std::string(what) + quoted(text) + "は16進数で書いてください。");
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Exactly one byte is allowed, so "a5" passes and "00a5" fails.
std::uint8_t familyValue(std::string_view text)
{
    const std::vector<std::uint8_t> bytes = hexBytes(text, "ファミリー・コード");
    if (bytes.size() != 1)
        fail("ファミリー・コード" + quoted(text) + "は16進2桁で書いてください。");
    return bytes.front();
}

// Case-insensitive. A bare key such as noise, written with no =, arrives as an empty value and
// fails.
bool switchValue(std::string_view text, std::string_view key)
{
    const std::string value = lowered(text);
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    fail(quoted(key) + "は on か off です（" + quoted(text) + "）。");
}

// Removing the key is what lets noOptionsLeft spot unknown options later. A key written without =
// is still found, with an empty value.
std::optional<std::string> take(std::map<std::string, std::string> &options, const std::string &key)
{
    const auto it = options.find(key);
    if (it == options.end())
        return std::nullopt;
    std::string value = it->second;
    options.erase(it);
    return value;
}

// Keys are lowered but values keep their case, so Charge=1 and charge=2 on one line count as the
// same key twice.
std::map<std::string, std::string> optionsOf(const std::vector<std::string> &tokens,
                                             std::size_t first)
{
    std::map<std::string, std::string> options;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        const std::size_t equals = tokens[i].find('=');
        const std::string key = lowered(tokens[i].substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : tokens[i].substr(equals + 1);
        if (!options.emplace(key, value).second)
            fail("オプション" + quoted(key) + "が二度書かれています。");
    }
    return options;
}

void noOptionsLeft(const std::map<std::string, std::string> &options, std::string_view keyword)
{
    if (!options.empty())
        fail("オプション" + quoted(options.begin()->first) + "は" + quoted(keyword) +
             "の行では使えません。");
}

CellMode cellMode(std::string_view text)
{
    const std::string value = lowered(text);
    if (value == "cycle")
        return CellMode::Cycle;
    if (value == "charge")
        return CellMode::Charge;
    if (value == "discharge")
        return CellMode::Discharge;
    if (value == "rest")
        return CellMode::Rest;
    if (value == "test")
        return CellMode::Test;
    fail("電池の動作" + quoted(text) + "は cycle、charge、discharge、rest、test のいずれかです。");
}

PortState portState(std::string_view text)
{
    const std::string value = lowered(text);
    if (value == "ready")
        return PortState::Ready;
    if (value == "shorted")
        return PortState::Shorted;
    if (value == "absent")
        return PortState::Absent;
    fail("ポートの状態" + quoted(text) + "は ready、shorted、absent のいずれかです。");
}

int portType(std::string_view text)
{
    const std::string value = lowered(text);
    if (value == "serial" || value == "5")
        return 5;
    if (value == "usb" || value == "6")
        return 6;
    fail("ポートの種類" + quoted(text) + "は serial か usb です。");
}

} // namespace

// A fresh parser per call keeps state from earlier texts out. lineNumber is the 1-based number of
// the line being parsed, so an error names the line that threw.
ScenarioParser::Result ScenarioParser::parse(std::string_view text, const std::string &name)
{
    ScenarioParser parser;
    Result result;
    std::size_t lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            // The last line may lack a newline; min clamps npos to the end of the text.
            const std::size_t end = std::min(text.find('\n'), text.size());
            parser.parseLine(text.substr(0, end));
            // min keeps the step inside the text, and a final newline leaves nothing behind, so it
            // adds no empty line.
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        parser.finish();
    } catch (const ParseError &error) {
        result.error = name + ":" + std::to_string(lineNumber) + ": " + error.message;
        return result;
    }
    result.ok = true;
    result.spec = std::move(parser.m_spec);
    return result;
}

void ScenarioParser::parseLine(std::string_view line)
{
    const Tokens tokens = tokenize(line);
    if (tokens.empty())
        return;
    const std::string keyword = lowered(tokens.front());
    if (keyword == "speed")
        speedLine(tokens);
    else if (keyword == "port")
        portLine(tokens);
    else if (keyword == "monitor")
        deviceLine(DeviceKind::Monitor, tokens);
    else if (keyword == "foreign")
        deviceLine(DeviceKind::Foreign, tokens);
    else if (keyword == "bridge")
        deviceLine(DeviceKind::Bridge, tokens);
    else if (keyword == "away")
        awayLine(tokens);
    else
        fail("不明なキーワード" + quoted(tokens.front()) +
             "です（speed、port、monitor、foreign、bridge、away が使えます）。");
}

void ScenarioParser::speedLine(const Tokens &tokens)
{
    if (m_speedSeen)
        fail("「speed」は一度だけ書けます。");
    if (tokens.size() != 2)
        fail("「speed」には倍率を一つだけ書いてください。");
    m_spec.speed = realValue(tokens[1], 0.001, 100000.0, "速度の倍率");
    m_speedSeen = true;
    // Clearing the flag makes an away line directly after this one an error.
    m_lastIsDevice = false;
}

void ScenarioParser::portLine(const Tokens &tokens)
{
    if (tokens.size() < 3)
        fail("「port」には種類（serial か usb）とポート番号を書いてください。");
    PortSpec port;
    port.type = portType(tokens[1]);
    port.number = integerValue(tokens[2], 0, 15, "ポート番号");
    std::size_t next = 3;
    // A third word without = is the port state, as in port serial 2 shorted presence=off;
    // otherwise the state stays Ready.
    if (next < tokens.size() && tokens[next].find('=') == std::string::npos)
        port.state = portState(tokens[next++]);
    Options options = optionsOf(tokens, next);
    if (const auto presence = take(options, "presence"))
        port.presence = switchValue(*presence, "presence");
    noOptionsLeft(options, "port");
    // Type and number must be new together: serial 5 and usb 5 are different ports.
    for (const PortSpec &earlier : m_spec.ports) {
        if (earlier.type == port.type && earlier.number == port.number)
            fail("ポート" +
                 quoted((port.type == 5 ? "serial " : "usb ") + std::to_string(port.number)) +
                 "はすでに書かれています。");
    }
    m_spec.ports.push_back(std::move(port));
    m_lastIsDevice = false;
}

void ScenarioParser::deviceLine(DeviceKind kind, const Tokens &tokens)
{
    if (m_spec.ports.empty())
        fail("装置の行の前に「port」の行が必要です。");
    PortSpec &port = m_spec.ports.back();
    if (port.devices.size() >= MaxDevicesPerPort)
        fail("一つのポートに置ける装置は " + std::to_string(MaxDevicesPerPort) + " 個までです。");
    Options options = optionsOf(tokens, 1);
    DeviceSpec device;
    device.kind = kind;
    // The flag depends only on whether an alarm key is present, not on its value.
    if (take(options, "alarm"))
        device.alarm = true;
    // Monitors start from MonitorFamily, bridges read the family that bridgeOptions stored in
    // rom[0], and foreign devices must name one.
    std::uint8_t family = ScenarioSpec::MonitorFamily;
    if (kind == DeviceKind::Monitor) {
        monitorOptions(options, device);
    } else if (kind == DeviceKind::Bridge) {
        bridgeOptions(options, device);
        family = device.rom[0];
    } else {
        const auto familyText = take(options, "family");
        if (!familyText)
            fail("「foreign」には family=<16進2桁> が必要です。");
        family = familyValue(*familyText);
    }
    // Only monitors can still hold family= here. Bridge and foreign lines consumed theirs above,
    // so this lookup cannot see it again.
    if (kind == DeviceKind::Monitor) {
        if (const auto familyText = take(options, "family"))
            family = familyValue(*familyText);
    }
    // assignRom runs before noOptionsLeft so that rom= is consumed and not reported as unknown.
    assignRom(options, device, family);
    noOptionsLeft(options, tokens.front());
    port.devices.push_back(std::move(device));
    m_lastIsDevice = true;
}

void ScenarioParser::monitorOptions(Options &options, DeviceSpec &device) const
{
    MonitorSettings &settings = device.monitor;
    // A trailing % is dropped, so charge=80% and charge=80 both give 80.
    if (auto charge = take(options, "charge")) {
        if (!charge->empty() && charge->back() == '%')
            charge->pop_back();
        settings.cell.chargePercent = realValue(*charge, 0.0, 100.0, "充電状態（%）");
    }
    const auto mode = take(options, "cell");
    const auto current = take(options, "current");
    // current= sets the Fixed mode itself, so it cannot share a line with cell=.
    if (mode && current)
        fail("「cell」と「current」は一緒に書けません。");
    if (mode)
        settings.cell.mode = cellMode(*mode);
    if (current) {
        settings.cell.mode = CellMode::Fixed;
        settings.cell.fixedCurrentMa = realValue(*current, -2500.0, 2500.0, "電流（mA）");
    }
    if (const auto offset = take(options, "offset"))
        settings.rawOffsetCounts = integerValue(*offset, -32, 31, "電流のオフセット");
    if (const auto temperature = take(options, "temp"))
        settings.cell.baseTemperatureC = realValue(*temperature, -40.0, 85.0, "温度（℃）");
    if (const auto noise = take(options, "noise"))
        settings.noise = switchValue(*noise, "noise");
    // Runs after cell= is applied, because each test key is refused unless the mode is Test. The
    // order of options on the line does not matter.
    testCellOptions(options, settings.cell);
}

void ScenarioParser::testCellOptions(Options &options, CellSettings &cell) const
{
    TestCellSettings &test = cell.test;
    // Each row ties a key to its field, range and message name, so a new test parameter needs only
    // one more row.
    const struct
    {
        const char *key;
        double *value;
        double low;
        double high;
        const char *what;
    } numbers[] = {
        {"capacity", &test.capacityMah, 1.0, 100000.0, "容量（mAh）"},
        {"charge-current", &test.chargeCurrentMa, 1.0, 2500.0, "充電電流（mA）"},
        {"discharge-current", &test.dischargeCurrentMa, 1.0, 2500.0, "放電電流（mA）"},
        {"cutoff", &test.cutoffVolts, 0.5, 1.4, "放電終止電圧（V）"},
        {"rest", &test.restSeconds, 0.0, 86400.0, "休止時間（秒）"},
        {"fade", &test.fadePercent, 0.0, 50.0, "1 サイクルごとの容量の減り（%）"},
        {"resistance", &test.resistanceMilliohm, 0.0, 1000.0, "内部抵抗（mΩ）"},
    };
    for (const auto &number : numbers) {
        const auto text = take(options, number.key);
        if (!text)
            continue;
        if (cell.mode != CellMode::Test)
            fail(quoted(number.key) + "は cell=test の電池にだけ書けます。");
        *number.value = realValue(*text, number.low, number.high, number.what);
    }
}

void ScenarioParser::bridgeOptions(Options &options, DeviceSpec &device) const
{
    if (const auto wires = take(options, "wires")) {
        if (*wires == "2")
            device.wires = BridgeWires::Two;
        else if (*wires == "3")
            device.wires = BridgeWires::Three;
        else
            fail("「wires」は 2 か 3 です（" + quoted(*wires) + "）。");
    }
    std::uint8_t family = 0x12;
    if (const auto familyText = take(options, "family")) {
        family = familyValue(*familyText);
        if (family != 0x12 && family != 0x92)
            fail("ブリッジのファミリー・コードは 12 か 92 です（" + quoted(*familyText) + "）。");
    }
    // rom[0] carries the family back to deviceLine, which passes it on to assignRom.
    device.rom[0] = family;
}

// An explicit rom= of 7 bytes gets its CRC computed into byte 7; with 8 bytes, the last must
// already equal crc8 of the first 7. Without rom=, the ROM is generated from the port and the
// device's index.
void ScenarioParser::assignRom(Options &options, DeviceSpec &device, std::uint8_t family)
{
    const PortSpec &port = m_spec.ports.back();
    if (const auto text = take(options, "rom")) {
        const std::vector<std::uint8_t> bytes = hexBytes(*text, "ROM");
        if (bytes.size() != 7 && bytes.size() != 8)
            fail("ROM" + quoted(*text) +
                 "は16進14桁か16桁（ファミリー・コードが先頭）で書いてください。");
        std::copy(bytes.begin(), bytes.end(), device.rom.begin());
        const std::uint8_t crc = crc8(device.rom.data(), 7);
        if (bytes.size() == 8 && device.rom[7] != crc)
            fail("ROM" + quoted(*text) + "の CRC が合いません。");
        device.rom[7] = crc;
    } else {
        // Counted before this device is pushed, so a port's first device gets index 0 and the next
        // one 1.
        const int index = static_cast<int>(port.devices.size());
        device.rom = ScenarioSpec::generatedRom(family, port.type, port.number, index);
    }
    // m_roms covers every port of the scenario, so an explicit ROM may also clash with a generated
    // one.
    if (!m_roms.insert(device.rom).second)
        fail("ROM " + romText(device.rom) + " は二つの装置に使われています。");
}

void ScenarioParser::awayLine(const Tokens &tokens)
{
    // Blank and comment lines leave the flag alone, and awayLine does not clear it, so several
    // away lines may follow one device.
    if (!m_lastIsDevice)
        fail("「away」の行は装置の行のすぐ後に書いてください。");
    if (tokens.size() != 2 && tokens.size() != 3)
        fail("「away」には離れる秒と、戻るなら戻る秒を書いてください。");
    DeviceSpec &device = m_spec.ports.back().devices.back();
    if (device.away.size() >= MaxAwayWindows)
        fail("「away」は一つの装置に " + std::to_string(MaxAwayWindows) + " 行までです。");
    AwayWindow window;
    window.leave = realValue(tokens[1], 0.0, 1.0e9, "離れる時刻（秒）");
    // With no return time given, infinity keeps the device away for good.
    window.back = std::numeric_limits<double>::infinity();
    if (tokens.size() == 3) {
        window.back = realValue(tokens[2], 0.0, 1.0e9, "戻る時刻（秒）");
        // Equal times are refused too: away 10 10 fails, while away 10 11 passes.
        if (window.back <= window.leave)
            fail("戻る時刻（" + tokens[2] + " 秒）は離れる時刻（" + tokens[1] +
                 " 秒）より後にしてください。");
    }
    device.away.push_back(window);
}

// A scenario with lines but no port line, such as only speed 2, still gets the default port.
void ScenarioParser::finish()
{
    if (m_spec.ports.empty())
        m_spec.ports.push_back(ScenarioSpec::defaultPort());
}

} // namespace rvsim
