/*
 * Keeps the two program settings in the settings store and moves pack information between the page
 * and a file. Settings are read as text through the leading-number rule and written back as the
 * shorter of a plain and an exponent text with seven significant digits. Saving and loading ask
 * for a file name through Prompts and encode or decode the file through PackInfoFile. They report
 * every failure in a message before returning, so callers only get a result or nothing.
 */
#include "MenuKIV.h"

#include "NumericValue.h"
#include "PackInfoFile.h"
#include "Prompts.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

const QString kApplication = QStringLiteral("KIV");

QString text(const char *source)
{
    return QCoreApplication::translate("MenuKIV", source);
}
const QString kSection = QStringLiteral("Settings");
const QString kRatedCapacity = QStringLiteral("RatedCapacity");
const QString kStandardPower = QStringLiteral("StandardPower");

// A stored number beyond single precision is kept at the largest single value, never
// turned into infinity by the conversion.
float singleFrom(const QString &text)
{
    // Example: a stored value above about 3.4e38 is kept as the largest float instead of turning
    // into infinity.
    const double value = NumericValue(text.toStdString());
    const double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return std::numeric_limits<float>::lowest();
    return static_cast<float>(value);
}

// A value rounded to seven significant digits: digits d1 d2 ... (no trailing zeros) meaning
// d1.d2... times ten to the exponent.
struct RoundedDecimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

RoundedDecimal roundedToSevenDigits(double value)
{
    RoundedDecimal rounded;
    // Zero has no leading digit in scientific form, so it gets the single digit "0" with exponent
    // 0 directly.
    if (value == 0.0) {
        rounded.digits = "0";
        return rounded;
    }
    std::array<char, 32> text{};
    // Precision 6 in scientific form gives one digit before the point and six after, which is
    // seven significant digits, rounded. Example: 1.8f widens to 1.79999995… and is written
    // "1.800000e+00".
    const auto written = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                       std::chars_format::scientific, 6);
    const std::string_view scientific(text.data(),
                                      static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t e = scientific.find('e');
    rounded.negative = value < 0.0;
    for (char c : scientific.substr(0, e)) {
        if (c != '.')
            rounded.digits += c;
    }
    // Trailing zeros are dropped but at least one digit stays. Example: "1800000" becomes "18".
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0')
        rounded.digits.pop_back();
    // The text after 'e' carries its sign, so "+00" reads as 0 and "-05" as −5.
    rounded.exponent = std::stoi(std::string(scientific.substr(e + 1)));
    return rounded;
}

QString signText(const RoundedDecimal &rounded)
{
    return rounded.negative ? QStringLiteral("-") : QString();
}

QString plainText(const RoundedDecimal &rounded)
{
    const QString digits = QString::fromStdString(rounded.digits);
    const int count = static_cast<int>(digits.size());
    // A negative exponent gives "0." followed by exponent − 1 zeros and the digits. Example:
    // digits "1" with exponent −5 give "0.00001".
    if (rounded.exponent < 0)
        return signText(rounded) + QStringLiteral("0.") +
               QString(-rounded.exponent - 1, QLatin1Char('0')) + digits;
    // An exponent at or past the last digit appends zeros. Example: digits "52" with exponent 2
    // give "520".
    if (rounded.exponent >= count - 1)
        return signText(rounded) + digits +
               QString(rounded.exponent - (count - 1), QLatin1Char('0'));
    // Otherwise the point goes after exponent + 1 digits. Example: "18" with exponent 0 gives
    // "1.8".
    return signText(rounded) + digits.left(rounded.exponent + 1) + QLatin1Char('.') +
           digits.mid(rounded.exponent + 1);
}

// "3.4E+38", "1E-05": the form the leading-number rule reads back.
QString exponentText(const RoundedDecimal &rounded)
{
    const QString digits = QString::fromStdString(rounded.digits);
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += QLatin1Char('.') + digits.mid(1);
    // The exponent has at least two digits: 38 gives "+38" and −5 gives "-05".
    const QString power =
        QString::number(std::abs(rounded.exponent)).rightJustified(2, QLatin1Char('0'));
    return signText(rounded) + mantissa + QLatin1Char('E') +
           (rounded.exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + power;
}

} // namespace

namespace MenuKIV {

KivSettings LoadSettings()
{
    auto store = OpenSettingsStore(kApplication);
    store->beginGroup(kSection);
    KivSettings settings;
    settings.RatedCapacity =
        singleFrom(store->value(kRatedCapacity, QStringLiteral("520")).toString());
    settings.StandardPower =
        singleFrom(store->value(kStandardPower, QStringLiteral("1.8")).toString());
    return settings;
}

void SaveSettings(const KivSettings &settings)
{
    auto store = OpenSettingsStore(kApplication);
    store->beginGroup(kSection);
    store->setValue(kRatedCapacity, SettingText(settings.RatedCapacity));
    store->setValue(kStandardPower, SettingText(settings.StandardPower));
    store->endGroup();
    store->sync();
}

QString SettingText(float value)
{
    const double wide = static_cast<double>(value);
    // Infinities and NaN skip the digit rounding and take QString::number's text.
    if (!std::isfinite(wide))
        return QString::number(wide);
    const RoundedDecimal rounded = roundedToSevenDigits(wide);
    const QString plain = plainText(rounded);
    const QString exponent = exponentText(rounded);
    // The shorter form wins, and the plain form wins a tie. Examples: 520 gives "520" rather than
    // "5.2E+02"; 0.00001 gives "1E-05" rather than "0.00001"; 3.4e38 gives "3.4E+38" rather than a
    // 39-character plain text.
    return exponent.size() < plain.size() ? exponent : plain;
}

} // namespace MenuKIV

namespace {

const char *const kPackFilter = QT_TRANSLATE_NOOP("MenuKIV", "Text Files (*.txt)");

// Maps the file's error kind to a short reason. Every kind without a reason of its own, such as an
// open error, gets the general one. The system's error text is appended in brackets.
QString reasonText(const QFileDevice &file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        reason = QCoreApplication::translate("MenuKIV", "アクセスが許可されていません。");
        break;
    case QFileDevice::ResourceError:
        reason = QCoreApplication::translate("MenuKIV", "ディスクの空き領域が足りません。");
        break;
    case QFileDevice::WriteError:
        reason = QCoreApplication::translate("MenuKIV", "書き込みに失敗しました。");
        break;
    case QFileDevice::ReadError:
        reason = QCoreApplication::translate("MenuKIV", "読み込みに失敗しました。");
        break;
    default:
        reason = QCoreApplication::translate("MenuKIV",
                                             "フォルダーが無いか、ファイルにアクセスできません。");
        break;
    }
    // The system's own words help when the short reason is not enough.
    return reason + QCoreApplication::translate("MenuKIV", "（") + file.errorString() +
           QCoreApplication::translate("MenuKIV", "）");
}

void showFailure(Prompts &prompts, QWidget *owner, const QString &text)
{
    prompts.message(owner, text, {}, Prompts::Icon::Warning);
}

// Picks the message by what stopped the encoding. A missing converter is checked first, then a
// quote refusal; otherwise a character is not in Shift_JIS. The last two messages name the field
// by its caption and show the character.
void refuseUnwritable(Prompts &prompts, QWidget *owner, const PackInfoFile::Encoded &encoded)
{
    if (encoded.converterMissing) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "Shift_JIS の文字変換が使えません。"));
        return;
    }
    if (encoded.refusal == PackInfoFile::Encoded::Refusal::Quote) {
        showFailure(prompts, owner,
                    QCoreApplication::translate(
                        "MenuKIV", "「%1」の文字「%2」はパック情報のファイルに保存できません"
                                   "（項目の区切りに使われる文字です）。\n"
                                   "パック情報は保存されませんでした。")
                        .arg(PackInfo::caption(*encoded.unwritable), encoded.character));
        return;
    }
    showFailure(prompts, owner,
                QCoreApplication::translate("MenuKIV",
                                            "「%1」の文字「%2」は Shift_JIS で保存できません。\n"
                                            "パック情報は保存されませんでした。")
                    .arg(PackInfo::caption(*encoded.unwritable), encoded.character));
}

bool writeWhole(const QString &fileName, const QByteArray &bytes, Prompts &prompts, QWidget *owner)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "ファイル「%1」を作成できません。\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reasonText(file)));
        return false;
    }
    // A short write counts as a failure just as a failed commit does. cancelWriting then discards
    // what was written.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "ファイル「%1」に書き込めません。\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reasonText(file)));
        file.cancelWriting();
        return false;
    }
    return true;
}

// The whole file, or nothing when it cannot be read or is too large (already shown).
std::optional<QByteArray> readSmallFile(const QString &fileName, Prompts &prompts, QWidget *owner)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "ファイル「%1」を開けません。\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reasonText(file)));
        return std::nullopt;
    }
    // Reading one byte past the limit also catches files that do not know their size.
    const QByteArray bytes = file.read(PackInfoFile::kLargestFile + 1);
    // A read error is reported separately from a failed open, each with its own message.
    if (file.error() != QFileDevice::NoError) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "ファイル「%1」を読み込めません。\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reasonText(file)));
        return std::nullopt;
    }
    // A size above the limit means the file held at least one byte past kLargestFile.
    if (bytes.size() > PackInfoFile::kLargestFile) {
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV",
                                                "ファイル「%1」は大きすぎます（1 MB まで）。\n"
                                                "パック情報のファイルではありません。")
                        .arg(QDir::toNativeSeparators(fileName)));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

namespace MenuKIV {

bool SavePackInfo(const PackInfo &info, Prompts &prompts, QWidget *owner)
{
    const QString fileName = prompts.saveFileName(
        owner, QCoreApplication::translate("MenuKIV", "パック情報の保存"), {}, text(kPackFilter));
    // An empty name means the user cancelled the dialog, which gets no message.
    if (fileName.isEmpty())
        return false;
    const PackInfoFile::Encoded encoded = PackInfoFile::Encode(info);
    // Encode signals a refusal with empty bytes, so the chosen file is never opened in that case.
    if (encoded.bytes.isEmpty()) {
        refuseUnwritable(prompts, owner, encoded);
        return false;
    }
    return writeWhole(fileName, encoded.bytes, prompts, owner);
}

std::optional<PackInfo> LoadPackInfo(Prompts &prompts, QWidget *owner)
{
    const QString fileName = prompts.openFileName(
        owner, QCoreApplication::translate("MenuKIV", "パック情報のロード"), {}, text(kPackFilter));
    if (fileName.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = readSmallFile(fileName, prompts, owner);
    if (!bytes)
        return std::nullopt;
    const PackInfoFile::ReadResult result = PackInfoFile::Read(*bytes);
    switch (result.status) {
    case PackInfoFile::ReadResult::Status::Loaded:
        return result.info;
    case PackInfoFile::ReadResult::Status::ShortRecord:
        // A short record gets a plain message, without the warning icon the other failures use.
        prompts.message(owner,
                        QCoreApplication::translate(
                            "MenuKIV", "選択されたファイルは正しいフォーマットではありません。"));
        return std::nullopt;
    case PackInfoFile::ReadResult::Status::ConverterMissing:
        showFailure(prompts, owner,
                    QCoreApplication::translate("MenuKIV", "Shift_JIS の文字変換が使えません。"));
        return std::nullopt;
    }
    // Reached only by a status outside the three handled above.
    return std::nullopt;
}

} // namespace MenuKIV
