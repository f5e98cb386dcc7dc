#include "hexeditbox.h"

#include "propertystore.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaClassInfo>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

const QString SavedTextDefault = QStringLiteral("00h");
const QString SavedFontNameDefault = QStringLiteral("MS Sans Serif");
constexpr double SavedFontSizeDefault = 8.0;
// Larger point sizes are taken as damage in the store rather than a wish.
constexpr double LargestFontSize = 1000.0;

QString zeros(qsizetype count)
{
    return count > 0 ? QString(count, QLatin1Char('0')) : QString();
}

bool isHexDigitOrUpperLetter(char16_t code)
{
    return (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'F');
}

int hexDigitValue(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    return -1;
}

// Focus that moves to a popup (the context menu) or leaves with the whole window has not moved
// to another control: the user may come straight back to the entry.
bool isInterruption(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

HexEditBox::HexEditBox(QWidget *parent) : QWidget(parent), m_hexText(new QLineEdit(this))
{
    m_hexText->setObjectName(QStringLiteral("HexText"));
    m_hexText->setText(SavedTextDefault);
    setBackColor(Qt::white);
    setForeColor(Qt::black);
    m_hexText->installEventFilter(this);
    setFocusProxy(m_hexText);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layoutInnerBox();
}

QString HexEditBox::registeredName()
{
    const QMetaObject &meta = staticMetaObject;
    return QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("RegisteredName")).value());
}

QString HexEditBox::memberHelp(const QString &member)
{
    const QMetaObject &meta = staticMetaObject;
    const int index = meta.indexOfClassInfo(("help:" + member).toLatin1().constData());
    return index < 0 ? QString() : QString::fromLatin1(meta.classInfo(index).value());
}

void HexEditBox::ValidateHex()
{
    const qsizetype digits = m_digitsToDisplay;
    if (m_hexText->text().isEmpty())
        m_hexText->setText(zeros(digits) + (m_displayh ? QStringLiteral("h") : QString()));

    const QString text = m_hexText->text();
    const qsizetype length = text.size();
    QString normalised;
    // A character passes as "h" only when it is the last one, so both padding rules apply on
    // the last pass at most and the walk always covers the whole text.
    for (qsizetype i = 1; i <= length; ++i) {
        const QString r = validateCharacter(text.mid(i - 1, 1), i == length);
        normalised += r;
        if (m_displayh) {
            if (r != QLatin1String("h") && i == length) {
                normalised += QLatin1Char('h');
                normalised.prepend(zeros(digits - i));
            }
            if (r == QLatin1String("h") && i < digits + 2)
                normalised.prepend(zeros(digits - i + 1));
        } else if (digits > length && i == length) {
            normalised.prepend(zeros(digits - i));
        }
    }

    const qsizetype longest = m_displayh ? digits + 1 : digits;
    if (normalised.size() > longest) {
        normalised = normalised.right(longest);
        flagError();
    }
    m_hexText->setText(normalised);
}

QString HexEditBox::ValidateDigit(const QString &Char)
{
    // Without a selection the selection starts at the caret.
    const qsizetype selectionStart =
        m_hexText->hasSelectedText() ? m_hexText->selectionStart() : m_hexText->cursorPosition();
    return validateCharacter(Char, selectionStart + 1 == m_hexText->text().size());
}

QString HexEditBox::validateCharacter(const QString &character, bool atLastCharacter)
{
    // An empty string has no character to accept, so it counts as an invalid one.
    const char16_t code = character.isEmpty() ? u'\0' : character.front().unicode();
    if (isHexDigitOrUpperLetter(code))
        return character;
    if (code >= u'a' && code <= u'f')
        return QString(QChar(static_cast<char16_t>(code - u'a' + u'A')));
    if (m_displayh && atLastCharacter && (code == u'h' || code == u'H'))
        return QStringLiteral("h");
    flagError();
    return QStringLiteral("0");
}

void HexEditBox::Scale_(const QVariant &, const QVariant &, const QVariant &, const QVariant &) {}

qint32 HexEditBox::HexNum() const
{
    quint32 value = 0;
    const QString head = m_hexText->text().left(m_digitsToDisplay);
    for (const QChar character : head) {
        const int digit = hexDigitValue(character);
        if (digit < 0)
            break;
        value = value * 16u + static_cast<quint32>(digit);
    }
    // At most eight digits fit 32 bits; only eight digits can reach the sign bit.
    return static_cast<qint32>(value);
}

void HexEditBox::setHexNum(qint32)
{
    m_storedNumber = HexNum();
    markChanged("HexNum");
}

QString HexEditBox::Text() const
{
    return m_hexText->text();
}

void HexEditBox::setText(const QString &text)
{
    m_hexText->setText(text);
    ValidateHex();
    markChanged("Text");
}

QColor HexEditBox::BackColor() const
{
    return m_hexText->palette().color(QPalette::Active, QPalette::Base);
}

void HexEditBox::setBackColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = m_hexText->palette();
    palette.setColor(QPalette::Base, color);
    m_hexText->setPalette(palette);
    markChanged("BackColor");
}

QColor HexEditBox::ForeColor() const
{
    return m_hexText->palette().color(QPalette::Active, QPalette::Text);
}

void HexEditBox::setForeColor(const QColor &color)
{
    if (!color.isValid())
        return;
    // The disabled group keeps its greyed text so a disabled box still looks disabled.
    QPalette palette = m_hexText->palette();
    palette.setColor(QPalette::Active, QPalette::Text, color);
    palette.setColor(QPalette::Inactive, QPalette::Text, color);
    m_hexText->setPalette(palette);
    markChanged("ForeColor");
}

void HexEditBox::setScaleLeft(double scaleLeft)
{
    if (!std::isfinite(scaleLeft))
        return;
    m_scaleLeft = scaleLeft;
    markChanged("ScaleLeft");
}

void HexEditBox::setScaleHeight(double scaleHeight)
{
    if (!std::isfinite(scaleHeight))
        return;
    m_scaleHeight = scaleHeight;
    layoutInnerBox();
    updateGeometry();
    markChanged("ScaleHeight");
}

QFont HexEditBox::Font() const
{
    return m_hexText->font();
}

void HexEditBox::setInnerFont(const QFont &font)
{
    m_hexText->setFont(font);
    updateGeometry();
    markChanged("Font");
}

void HexEditBox::setError(bool error)
{
    m_error = error;
    markChanged("Error");
}

void HexEditBox::setDigitsToDisplay(int digits)
{
    m_digitsToDisplay = std::clamp(digits, MinDigits, MaxDigits);
    updateGeometry();
    markChanged("DigitsToDisplay");
}

void HexEditBox::setDisplayh(bool displayh)
{
    m_displayh = displayh;
    markChanged("Displayh");
}

void HexEditBox::ReadProperties(const PropertyStore &store)
{
    // The setters run first so the text is normalised once with the loaded settings; every
    // saved value is then put back as it was saved.
    setDisplayh(store.readBool(QStringLiteral("Displayh"), true));
    setDigitsToDisplay(store.readInt(QStringLiteral("DigitsToDisplay"), DefaultDigits));
    const QString savedText = store.readString(QStringLiteral("Text"), SavedTextDefault);
    setText(savedText);

    setBackColor(store.readColor(QStringLiteral("BackColor"), Qt::white));
    setForeColor(store.readColor(QStringLiteral("ForeColor"), Qt::black));
    loadFont(store);
    m_hexText->setText(savedText);

    m_storedNumber = store.readInt(QStringLiteral("HexNum"), 0);
    m_scaleLeft = store.readNumber(QStringLiteral("ScaleLeft"), 0.0);
    m_scaleHeight = store.readNumber(QStringLiteral("ScaleHeight"), DefaultScaleHeight);
    m_error = store.readBool(QStringLiteral("Error"), false);
    m_digitsToDisplay = std::clamp(store.readInt(QStringLiteral("DigitsToDisplay"), DefaultDigits),
                                   MinDigits, MaxDigits);
    m_displayh = store.readBool(QStringLiteral("Displayh"), true);
    layoutInnerBox();
    updateGeometry();
}

void HexEditBox::loadFont(const PropertyStore &store)
{
    // Without a saved font the box takes its container's font.
    QFont font = store.readFont(QStringLiteral("Font"), this->font());
    font.setBold(store.readBool(QStringLiteral("FontBold"), false));
    font.setItalic(store.readBool(QStringLiteral("FontItalic"), false));
    font.setStrikeOut(store.readBool(QStringLiteral("FontStrikethru"), false));
    font.setUnderline(store.readBool(QStringLiteral("FontUnderline"), false));
    font.setFamily(store.readString(QStringLiteral("FontName"), SavedFontNameDefault));
    double size = store.readNumber(QStringLiteral("FontSize"), SavedFontSizeDefault);
    if (!(size > 0.0 && size <= LargestFontSize))
        size = SavedFontSizeDefault;
    font.setPointSizeF(size);
    setInnerFont(font);
}

void HexEditBox::WriteProperties(PropertyStore &store) const
{
    const QFont font = Font();
    // A font given in pixels has no point size of its own; save the size it is shown at.
    const double pointSize =
        font.pointSizeF() > 0.0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    store.writeProperty(QStringLiteral("Displayh"), m_displayh);
    store.writeProperty(QStringLiteral("DigitsToDisplay"), m_digitsToDisplay);
    store.writeProperty(QStringLiteral("Text"), Text());
    store.writeColor(QStringLiteral("BackColor"), BackColor());
    store.writeColor(QStringLiteral("ForeColor"), ForeColor());
    store.writeFont(QStringLiteral("Font"), font);
    store.writeProperty(QStringLiteral("FontBold"), font.bold());
    store.writeProperty(QStringLiteral("FontItalic"), font.italic());
    store.writeProperty(QStringLiteral("FontStrikethru"), font.strikeOut());
    store.writeProperty(QStringLiteral("FontUnderline"), font.underline());
    store.writeProperty(QStringLiteral("FontName"), font.family());
    store.writeProperty(QStringLiteral("FontSize"), pointSize);
    store.writeProperty(QStringLiteral("HexNum"), m_storedNumber);
    store.writeProperty(QStringLiteral("ScaleLeft"), m_scaleLeft);
    store.writeProperty(QStringLiteral("ScaleHeight"), m_scaleHeight);
    store.writeProperty(QStringLiteral("Error"), m_error);
}

QSize HexEditBox::sizeHint() const
{
    const QFontMetrics metrics(m_hexText->font());
    const QString widest = zeros(m_digitsToDisplay) + QStringLiteral("Wh");
    const int frameAndMargins = 12;
    return QSize(metrics.horizontalAdvance(widest) + frameAndMargins, scaleHeightPixels());
}

bool HexEditBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hexText && event->type() == QEvent::FocusIn)
        focusEntered(static_cast<QFocusEvent *>(event)->reason());
    else if (watched == m_hexText && event->type() == QEvent::FocusOut)
        focusLeft(static_cast<QFocusEvent *>(event)->reason());
    return QWidget::eventFilter(watched, event);
}

void HexEditBox::focusEntered(Qt::FocusReason reason)
{
    // Coming back from a popup or another window continues the entry where it was.
    const bool resumed = m_focusAway && isInterruption(reason);
    m_focusAway = false;
    if (!resumed)
        m_hexText->selectAll();
}

void HexEditBox::focusLeft(Qt::FocusReason reason)
{
    if (isInterruption(reason)) {
        m_focusAway = true;
        return;
    }
    m_focusAway = false;
    ValidateHex();
}

void HexEditBox::focusMoved(QWidget *now)
{
    // Focus that left with the window can come back to another control without this box
    // seeing it go; the entry is finished then all the same.
    if (!m_focusAway || now == nullptr || now == m_hexText ||
        now->window()->windowType() == Qt::Popup)
        return;
    m_focusAway = false;
    ValidateHex();
}

void HexEditBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutInnerBox();
}

void HexEditBox::flagError()
{
    if (m_error)
        return;
    m_error = true;
    markChanged("Error");
}

void HexEditBox::markChanged(const char *name)
{
    emit propertyChanged(QString::fromLatin1(name));
}

void HexEditBox::layoutInnerBox()
{
    m_hexText->setGeometry(0, 0, width(), scaleHeightPixels());
}

int HexEditBox::scaleHeightPixels() const
{
    const double pixels = m_scaleHeight * logicalDpiY() / TwipsPerInch;
    if (!std::isfinite(pixels) || pixels <= 0.0)
        return 0;
    return static_cast<int>(std::lround(std::min(pixels, double(QWIDGETSIZE_MAX))));
}
