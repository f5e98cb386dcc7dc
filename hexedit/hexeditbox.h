#pragma once

#include "propertystore.h"
#include "quillet_global.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLineEdit;

// One-line entry box for a hexadecimal number of DigitsToDisplay digits, optionally followed by
// a lower-case "h". What the user types is normalised when the box loses focus: letters are
// raised, invalid characters become "0" and set Error, the number is padded on the left to
// DigitsToDisplay digits and excess leading digits are dropped (which also sets Error).
// All text, colour and font properties are those of the inner box HexText.
class QUILLET_EXPORT HexEditBox : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("RegisteredName", "Quillet.HexEditBox")
    Q_CLASSINFO("help:HexNum", "Contains the Hexadecimal Value of the value displayed")
    Q_CLASSINFO("help:BackColor", "Returns/sets the background color used to display text and "
                                  "graphics in an object.")
    Q_CLASSINFO("help:ForeColor", "Returns/sets the foreground color used to display text and "
                                  "graphics in an object.")
    Q_CLASSINFO("help:ScaleLeft",
                "Returns/sets the horizontal coordinates for the left edges of an object.")
    Q_CLASSINFO("help:ScaleHeight", "Returns/sets the number of units for the vertical "
                                    "measurement of an object's interior.")
    Q_CLASSINFO("help:Font", "Returns a Font object.")
    Q_CLASSINFO("help:Error", "Returns a True if invalid Data is entered into the HexEditBox")
    Q_CLASSINFO("help:DigitsToDisplay",
                "Determines the Number of Hex Digits to Display (up to a max. of 8 digits)")
    Q_CLASSINFO("help:Displayh",
                "Determines whether an \"h\" is displayed at the end of the Hex Value.")

    // Form loaders set properties in this order; the digit count and the "h" come before Text
    // so that a loaded text is normalised with the box's own settings.
    Q_PROPERTY(int DigitsToDisplay READ DigitsToDisplay WRITE setDigitsToDisplay)
    Q_PROPERTY(bool Displayh READ Displayh WRITE setDisplayh)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int HexNum READ HexNum WRITE setHexNum)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(double ScaleLeft READ ScaleLeft WRITE setScaleLeft)
    Q_PROPERTY(double ScaleHeight READ ScaleHeight WRITE setScaleHeight)
    Q_PROPERTY(QFont Font READ Font WRITE setInnerFont)
    Q_PROPERTY(bool Error READ Error WRITE setError)

public:
    static constexpr int MinDigits = 1;
    static constexpr int MaxDigits = 8;
    static constexpr int DefaultDigits = 2;
    // ScaleHeight is in twips: 1440 to the inch, so 288 twips are 19 pixels at 96 dpi.
    static constexpr double TwipsPerInch = 1440.0;
    static constexpr double DefaultScaleHeight = 288.0;

    explicit HexEditBox(QWidget *parent = nullptr);

    // "Quillet.HexEditBox"
    static QString registeredName();
    // The help text of a member ("HexNum", "Font", ...); empty when it has none.
    static QString memberHelp(const QString &member);

    // Normalises the inner text.
    Q_INVOKABLE void ValidateHex();
    // Checks the first character of Char: hexadecimal digits pass (raised to upper case), an
    // "h" or "H" passes as "h" when Displayh is set and the inner box's selection starts at its
    // last character; anything else becomes "0" and sets Error.
    Q_INVOKABLE QString ValidateDigit(const QString &Char);
    // Kept for hosts that call it; it has no effect.
    Q_INVOKABLE void Scale_(const QVariant &X1 = QVariant(), const QVariant &Y1 = QVariant(),
                            const QVariant &X2 = QVariant(), const QVariant &Y2 = QVariant());

    // The leading hexadecimal digits among the first DigitsToDisplay characters of the text
    // (0 when there are none). Up to seven digits are never negative; eight digits are a
    // 32-bit two's complement number.
    qint32 HexNum() const;
    // The value given is not used: the stored number is taken from the text shown, so what is
    // saved always matches the display.
    void setHexNum(qint32 value);

    QString Text() const;
    // Puts the text into the inner box and normalises it at once.
    void setText(const QString &text);

    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);

    double ScaleLeft() const { return m_scaleLeft; }
    void setScaleLeft(double scaleLeft);
    double ScaleHeight() const { return m_scaleHeight; }
    // Height of the inner box in twips; non-finite values are ignored.
    void setScaleHeight(double scaleHeight);

    QFont Font() const;
    void setInnerFont(const QFont &font);

    bool Error() const { return m_error; }
    void setError(bool error);

    int DigitsToDisplay() const { return m_digitsToDisplay; }
    // Clamped to MinDigits..MaxDigits; the text is not normalised again until the next loss
    // of focus or text assignment.
    void setDigitsToDisplay(int digits);
    bool Displayh() const { return m_displayh; }
    // The text is not normalised again until the next loss of focus or text assignment.
    void setDisplayh(bool displayh);

    // Loads the saved properties: absent or unusable keys take their defaults, and the saved
    // text is shown exactly as saved (it is normalised at the next loss of focus).
    void ReadProperties(const PropertyStore &store);
    void WriteProperties(PropertyStore &store) const;

    QSize sizeHint() const override;

signals:
    // A property was assigned: the host must save the control's properties again.
    void propertyChanged(const QString &name);

    // Declared for hosts that expect these events; the box never emits them.
    void Change();
    void Click();
    void InitProperties();
    void ReadProperties(PropertyStore *store);
    void WriteProperties(PropertyStore *store);
    void Resize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void focusEntered(Qt::FocusReason reason);
    void focusLeft(Qt::FocusReason reason);
    void focusMoved(QWidget *now);
    QString validateCharacter(const QString &character, bool atLastCharacter);
    void flagError();
    void markChanged(const char *name);
    void layoutInnerBox();
    int scaleHeightPixels() const;
    void loadFont(const PropertyStore &store);

    QLineEdit *m_hexText;
    double m_scaleLeft = 0.0;
    double m_scaleHeight = DefaultScaleHeight;
    bool m_error = false;
    int m_digitsToDisplay = DefaultDigits;
    bool m_displayh = true;
    qint32 m_storedNumber = 0;
    // Focus went to a popup or left with the window: the user has not left the box yet.
    bool m_focusAway = false;
};
