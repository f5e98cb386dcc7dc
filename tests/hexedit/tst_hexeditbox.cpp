// HexEditBox driven as a user drives it: focus in, typing, focus out.
#include "hexeditbox.h"
#include "memorypropertystore.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <climits>
#include <memory>

// The fixture is a shown, active window holding a HexEditBox and a plain QLineEdit. init rebuilds
// it for every test and cleanup deletes it, so focus moves between exactly two controls and each
// test starts with a fresh box.
class TestHexEditBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newBoxHasItsDefaults();
    void typedEntryIsNormalisedOnLeaving_data();
    void typedEntryIsNormalisedOnLeaving();
    void everyWayOfLeavingNormalises_data();
    void everyWayOfLeavingNormalises();
    void firstFocusOfANewWindowSelectsAll();
    void contextMenuKeepsTheEntryGoing();
    void switchingWindowsKeepsTheEntryGoing();
    void focusSettlingElsewhereWhileAwayNormalises();
    void errorStaysUntilCleared();
    void validateDigit_data();
    void validateDigit();
    void hexNumReadsTheText_data();
    void hexNumReadsTheText();
    void assigningHexNumStoresTheShownValue();
    void assignmentsMarkTheirPropertyChanged_data();
    void assignmentsMarkTheirPropertyChanged();
    void digitSettingsApplyAtNextNormalisation();
    void digitsToDisplayIsClamped_data();
    void digitsToDisplayIsClamped();
    void innerBoxFollowsSizeAndScaleHeight_data();
    void innerBoxFollowsSizeAndScaleHeight();
    void interfaceCarriesEveryMember();
    void declaredEventsAreNeverRaised();

private:
    // Tests reach the inner editor by its object name HexText, so the box must keep a QLineEdit
    // child under that name.
    QLineEdit *hexText() const { return m_box->findChild<QLineEdit *>(QStringLiteral("HexText")); }
    bool enterBox();
    void switchWindowTo(QWidget *window);
    void typeInto(const QString &typed);

    // The window owns the box and the other edit through the layout, so resetting it destroys all
    // three.
    std::unique_ptr<QWidget> m_window;
    HexEditBox *m_box = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestHexEditBox::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new HexEditBox;
    m_box->setObjectName(QStringLiteral("hxSend1"));
    layout->addWidget(m_box);
    m_other = new QLineEdit;
    layout->addWidget(m_other);
    m_window->show();
    // QApplication::focusWidget only reports widgets of the active window, so the window is
    // activated and awaited before any focus check.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The user starts on the other control, so entering the box is a real focus change.
    m_other->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_other);
}

void TestHexEditBox::cleanup()
{
    // Deleting the window between tests keeps focus, selection and Error state from carrying into
    // the next test.
    m_window.reset();
}

bool TestHexEditBox::enterBox()
{
    // Focus given to the box itself must be forwarded to its inner editor. The comparison is
    // returned so callers can QVERIFY it.
    m_box->setFocus();
    return QApplication::focusWidget() == hexText();
}

void TestHexEditBox::switchWindowTo(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestHexEditBox::typeInto(const QString &typed)
{
    // An empty entry is made by pressing Delete. This clears the text only because entering the
    // box selected all of it.
    if (typed.isEmpty())
        QTest::keyClick(hexText(), Qt::Key_Delete);
    else
        QTest::keyClicks(hexText(), typed);
}

void TestHexEditBox::newBoxHasItsDefaults()
{
    // A stand-alone box, never shown, reports the defaults. The second half uses the fixture's box
    // to show that leaving without typing keeps 00h and no Error.
    HexEditBox box;
    QVERIFY(box.findChild<QLineEdit *>(QStringLiteral("HexText")));
    QCOMPARE(box.Text(), QStringLiteral("00h"));
    QCOMPARE(box.HexNum(), 0);
    QCOMPARE(box.DigitsToDisplay(), 2);
    QCOMPARE(box.Displayh(), true);
    QCOMPARE(box.Error(), false);
    QCOMPARE(box.ScaleLeft(), 0.0);
    QCOMPARE(box.ScaleHeight(), 288.0);
    QCOMPARE(box.BackColor(), QColor(Qt::white));
    QCOMPARE(box.ForeColor(), QColor(Qt::black));

    // Passing through a fresh box without typing leaves it clean.
    QVERIFY(enterBox());
    m_other->setFocus();
    QCOMPARE(m_box->Text(), QStringLiteral("00h"));
    QCOMPARE(m_box->Error(), false);
}

// On leaving, the typed text is normalised. Letters are upper-cased, and an h or H counts only as
// the last character and only with Displayh. Any other non-hex character becomes 0 and sets Error.
// Extra digits keep the rightmost DigitsToDisplay and set Error, and short entries are zero-padded
// on the left before the h is added.
void TestHexEditBox::typedEntryIsNormalisedOnLeaving_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("displayh");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("error");

    QTest::newRow("h: empty") << 2 << true << ""
                              << "00h" << false;
    QTest::newRow("h: lower letter") << 2 << true << "a"
                                     << "0Ah" << false;
    QTest::newRow("h: upper H kept as h") << 2 << true << "5H"
                                          << "05h" << false;
    QTest::newRow("h: h kept") << 2 << true << "5h"
                               << "05h" << false;
    QTest::newRow("h: h alone") << 2 << true << "h"
                                << "00h" << false;
    QTest::newRow("h: full entry kept") << 2 << true << "FFh"
                                        << "FFh" << false;
    QTest::newRow("h: h added") << 2 << true << "ff"
                                << "FFh" << false;
    QTest::newRow("h: too many digits") << 2 << true << "123"
                                        << "23h" << true;
    QTest::newRow("h: invalid letter") << 2 << true << "G"
                                       << "00h" << true;
    // 12h34 becomes 12034, and only its last two digits, 34, are kept.
    QTest::newRow("h: h not last") << 2 << true << "12h34"
                                   << "34h" << true;
    // In 5hh the first h is not last, so it becomes 0, and the final h is the suffix, giving 50h
    // with Error.
    QTest::newRow("h: two h") << 2 << true << "5hh"
                              << "50h" << true;
    QTest::newRow("h: blank") << 2 << true << " 7"
                              << "07h" << true;
    QTest::newRow("h: too many digits before h") << 4 << true << "12345h"
                                                 << "2345h" << true;
    QTest::newRow("h: four digits padded") << 4 << true << "7"
                                           << "0007h" << false;
    QTest::newRow("h: eight digits") << 8 << true << "deadBEEF"
                                     << "DEADBEEFh" << false;
    QTest::newRow("h: one digit") << 1 << true << "Fh"
                                  << "Fh" << false;

    QTest::newRow("no h: empty") << 2 << false << ""
                                 << "00" << false;
    QTest::newRow("no h: lower letter") << 2 << false << "a"
                                        << "0A" << false;
    QTest::newRow("no h: two letters") << 2 << false << "ab"
                                       << "AB" << false;
    QTest::newRow("no h: too many") << 2 << false << "abc"
                                    << "BC" << true;
    QTest::newRow("no h: h invalid") << 2 << false << "5h"
                                     << "50" << true;
    QTest::newRow("no h: nine of eight") << 8 << false << "123456789"
                                         << "23456789" << true;
    QTest::newRow("no h: one digit empty") << 1 << false << ""
                                           << "0" << false;
}

void TestHexEditBox::typedEntryIsNormalisedOnLeaving()
{
    QFETCH(int, digits);
    QFETCH(bool, displayh);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, error);
    m_box->setDigitsToDisplay(digits);
    m_box->setDisplayh(displayh);

    QVERIFY(enterBox());
    // Entering selects the whole text, so typing replaces it.
    QCOMPARE(hexText()->selectedText(), hexText()->text());
    typeInto(typed);
    // Until focus leaves, Text returns the raw typing and Error stays false, so normalisation is
    // tied to leaving, not to key presses.
    QCOMPARE(m_box->Text(), typed);
    QCOMPARE(m_box->Error(), false);

    QTest::keyClick(hexText(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_other);
    QCOMPARE(m_box->Text(), shown);
    QCOMPARE(m_box->Error(), error);
}

void TestHexEditBox::everyWayOfLeavingNormalises_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << "tab";
    // Shift+Tab also lands on m_other, because the window has only two focus targets.
    QTest::newRow("shift tab") << "backtab";
    QTest::newRow("click on another control") << "click";
    QTest::newRow("focus set by the program") << "setFocus";
}

void TestHexEditBox::everyWayOfLeavingNormalises()
{
    QFETCH(QString, how);
    QVERIFY(enterBox());
    typeInto(QStringLiteral("c"));
    if (how == QLatin1String("tab"))
        QTest::keyClick(hexText(), Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(hexText(), Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == QLatin1String("click"))
        QTest::mouseClick(m_other, Qt::LeftButton);
    else
        m_other->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_other);
    QCOMPARE(m_box->Text(), QStringLiteral("0Ch"));
}

// Activating a new window gives first focus to the box, which was added first, and that focus
// selects its whole text.
void TestHexEditBox::firstFocusOfANewWindowSelectsAll()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new HexEditBox;
    layout->addWidget(box);
    layout->addWidget(new QLineEdit);
    switchWindowTo(&window);
    auto *inner = box->findChild<QLineEdit *>(QStringLiteral("HexText"));
    QCOMPARE(QApplication::focusWidget(), inner);
    QCOMPARE(inner->selectedText(), QStringLiteral("00h"));
}

void TestHexEditBox::contextMenuKeepsTheEntryGoing()
{
    QVERIFY(enterBox());
    typeInto(QStringLiteral("1a"));
    // A focus-out with PopupFocusReason, as a context menu causes, must leave the typed 1a
    // untouched.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(hexText(), &toMenu);
    QCOMPARE(m_box->Text(), QStringLiteral("1a"));

    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(hexText(), &back);
    // Returning from a popup must not select all, or the next keystroke would replace the entry
    // instead of continuing it.
    QCOMPARE(hexText()->selectedText(), QString());
    QTest::keyClick(hexText(), Qt::Key_Tab);
    QCOMPARE(m_box->Text(), QStringLiteral("1Ah"));
}

void TestHexEditBox::switchingWindowsKeepsTheEntryGoing()
{
    QVERIFY(enterBox());
    typeInto(QStringLiteral("1"));
    QWidget elsewhere;
    switchWindowTo(&elsewhere);
    // Deactivating the window keeps the entry as typed. On return, focus goes back to the inner
    // editor without a select-all, so 2 is appended and Tab yields 12h.
    QCOMPARE(m_box->Text(), QStringLiteral("1"));

    switchWindowTo(m_window.get());
    QCOMPARE(QApplication::focusWidget(), hexText());
    QCOMPARE(hexText()->selectedText(), QString());
    typeInto(QStringLiteral("2"));
    QTest::keyClick(hexText(), Qt::Key_Tab);
    QCOMPARE(m_box->Text(), QStringLiteral("12h"));
}

void TestHexEditBox::focusSettlingElsewhereWhileAwayNormalises()
{
    QVERIFY(enterBox());
    typeInto(QStringLiteral("1"));
    QWidget elsewhere;
    switchWindowTo(&elsewhere);
    // While its window is inactive, setFocus on m_other only moves the window's remembered focus.
    // By the time the window is active again, the box must have normalised 1 to 01h.
    m_other->setFocus();
    switchWindowTo(m_window.get());
    QCOMPARE(QApplication::focusWidget(), m_other);
    QCOMPARE(m_box->Text(), QStringLiteral("01h"));
}

// Error is sticky: a later valid entry, which still becomes 05h, leaves it set, and only
// setError(false) clears it.
void TestHexEditBox::errorStaysUntilCleared()
{
    QVERIFY(enterBox());
    typeInto(QStringLiteral("G"));
    m_other->setFocus();
    QCOMPARE(m_box->Error(), true);

    QVERIFY(enterBox());
    typeInto(QStringLiteral("5"));
    m_other->setFocus();
    QCOMPARE(m_box->Text(), QStringLiteral("05h"));
    QCOMPARE(m_box->Error(), true);

    m_box->setError(false);
    QVERIFY(enterBox());
    typeInto(QStringLiteral("7"));
    m_other->setFocus();
    QCOMPARE(m_box->Error(), false);
}

// ValidateDigit checks one typed character against the current text and selection. It returns hex
// characters upper-cased, returns h for an accepted h or H, and otherwise returns 0 with Error
// set. It never changes the text.
void TestHexEditBox::validateDigit_data()
{
    QTest::addColumn<bool>("displayh");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("error");

    QTest::newRow("digit") << true << "00h" << 0 << 1 << "7"
                           << "7" << false;
    QTest::newRow("upper letter") << true << "00h" << 0 << 1 << "C"
                                  << "C" << false;
    QTest::newRow("lower letter raised") << true << "00h" << 0 << 1 << "c"
                                         << "C" << false;
    QTest::newRow("letter beyond F") << true << "00h" << 0 << 1 << "g"
                                     << "0" << true;
    // The position checked is the selection start, or the caret when nothing is selected. An h is
    // allowed only when that position is the index of the last character, such as 1 in 5h; at 2,
    // past the end, it is rejected.
    QTest::newRow("h at last character") << true << "5h" << 1 << 1 << "h"
                                         << "h" << false;
    QTest::newRow("H at last character") << true << "5H" << 1 << 1 << "H"
                                         << "h" << false;
    QTest::newRow("caret before last character") << true << "5h" << 1 << 0 << "h"
                                                 << "h" << false;
    QTest::newRow("h inside the text") << true << "5h5" << 1 << 1 << "h"
                                       << "0" << true;
    QTest::newRow("h at end of text, caret after it") << true << "5h" << 2 << 0 << "h"
                                                      << "0" << true;
    QTest::newRow("h without Displayh") << false << "5h" << 1 << 1 << "h"
                                        << "0" << true;
    QTest::newRow("full-width letter") << true << "00h" << 0 << 1 << "Ａ"
                                       << "0" << true;
    QTest::newRow("nothing to check") << true << "00h" << 0 << 1 << ""
                                      << "0" << true;
}

void TestHexEditBox::validateDigit()
{
    QFETCH(bool, displayh);
    QFETCH(QString, boxText);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, character);
    QFETCH(QString, result);
    QFETCH(bool, error);
    m_box->setDisplayh(displayh);
    hexText()->setText(boxText);
    if (selectionLength > 0)
        hexText()->setSelection(selectionStart, selectionLength);
    else
        hexText()->setCursorPosition(selectionStart);

    QString returned;
    // ValidateDigit is called through the meta-object, so it must stay invokable under this exact
    // name and signature.
    QVERIFY(QMetaObject::invokeMethod(m_box, "ValidateDigit", Q_RETURN_ARG(QString, returned),
                                      Q_ARG(QString, character)));
    QCOMPARE(returned, result);
    QCOMPARE(m_box->Error(), error);
    QCOMPARE(m_box->Text(), boxText);
}

// HexNum reads at most DigitsToDisplay leading characters as hex and stops at the first non-hex
// one. Eight digits fill an int and wrap, so FFFFFFFF is -1 and 80000000 is INT_MIN.
void TestHexEditBox::hexNumReadsTheText_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("0Ah") << 2 << "0Ah" << 10;
    QTest::newRow("FFh") << 2 << "FFh" << 255;
    QTest::newRow("without h") << 2 << "7F" << 127;
    QTest::newRow("four digits stay positive") << 4 << "8000h" << 32768;
    QTest::newRow("seven digits stay positive") << 7 << "FFFFFFFh" << 268435455;
    QTest::newRow("eight digits, all ones") << 8 << "FFFFFFFFh" << -1;
    QTest::newRow("eight digits, sign bit") << 8 << "80000000h" << INT_MIN;
    QTest::newRow("eight digits, largest") << 8 << "7FFFFFFFh" << INT_MAX;
    QTest::newRow("only the first D characters") << 2 << "1234h" << 0x12;
    QTest::newRow("fewer digits than D") << 4 << "12h" << 0x12;
    QTest::newRow("typed, not yet normalised") << 2 << "ab" << 0xAB;
    QTest::newRow("leading digits before junk") << 2 << "1z" << 1;
    QTest::newRow("no leading digit") << 2 << "zz" << 0;
    QTest::newRow("empty") << 2 << "" << 0;
}

void TestHexEditBox::hexNumReadsTheText()
{
    QFETCH(int, digits);
    QFETCH(QString, text);
    QFETCH(int, value);
    m_box->setDigitsToDisplay(digits);
    hexText()->setText(text);
    QCOMPARE(m_box->HexNum(), value);
    // The HexNum property must read the same value as the getter.
    QCOMPARE(m_box->property("HexNum").toInt(), value);
}

void TestHexEditBox::assigningHexNumStoresTheShownValue()
{
    // Assigning Text from code normalises at once, unlike typing, so a becomes 0Ah immediately.
    m_box->setText(QStringLiteral("a"));
    QCOMPARE(m_box->Text(), QStringLiteral("0Ah"));
    // The saved number follows assignments only, not the text.
    MemoryPropertyStore before;
    m_box->WriteProperties(before);
    QCOMPARE(before.values().value(QStringLiteral("HexNum")).toInt(), 0);

    QSignalSpy changed(m_box, &HexEditBox::propertyChanged);
    // The assigned 200 is neither shown nor kept. Text stays 0Ah, HexNum reads 10 from it, and
    // WriteProperties then saves 10, the value shown when the assignment happened.
    QVERIFY(m_box->setProperty("HexNum", 200));
    QCOMPARE(m_box->Text(), QStringLiteral("0Ah"));
    QCOMPARE(m_box->HexNum(), 10);
    // The single assignment must emit exactly one propertyChanged, naming HexNum.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("HexNum"));

    MemoryPropertyStore after;
    m_box->WriteProperties(after);
    QCOMPARE(after.values().value(QStringLiteral("HexNum")).toInt(), 10);
}

// Each designable property assigned through the meta-object must emit propertyChanged once with
// its own name. Text and HexNum read back through the box's rules: b becomes 0Bh, and HexNum
// follows the text 00h instead of the assigned 5. The other properties read back as assigned.
void TestHexEditBox::assignmentsMarkTheirPropertyChanged_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("assigned");
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("Text") << "Text" << QVariant(QStringLiteral("b"))
                          << QVariant(QStringLiteral("0Bh"));
    QTest::newRow("HexNum") << "HexNum" << QVariant(5) << QVariant(0);
    QTest::newRow("BackColor") << "BackColor" << QVariant(QColor(Qt::yellow))
                               << QVariant(QColor(Qt::yellow));
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(QColor(Qt::blue))
                               << QVariant(QColor(Qt::blue));
    QTest::newRow("ScaleLeft") << "ScaleLeft" << QVariant(3.5) << QVariant(3.5);
    QTest::newRow("ScaleHeight") << "ScaleHeight" << QVariant(432.0) << QVariant(432.0);
    const QFont font(QStringLiteral("Serif"), 12, QFont::Bold);
    QTest::newRow("Font") << "Font" << QVariant(font) << QVariant(font);
    QTest::newRow("Error") << "Error" << QVariant(true) << QVariant(true);
    QTest::newRow("DigitsToDisplay") << "DigitsToDisplay" << QVariant(4) << QVariant(4);
    QTest::newRow("Displayh") << "Displayh" << QVariant(false) << QVariant(false);
}

void TestHexEditBox::assignmentsMarkTheirPropertyChanged()
{
    QFETCH(QString, property);
    QFETCH(QVariant, assigned);
    QFETCH(QVariant, readBack);
    QSignalSpy changed(m_box, &HexEditBox::propertyChanged);
    QVERIFY(m_box->setProperty(property.toLatin1().constData(), assigned));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), property);
    QCOMPARE(m_box->property(property.toLatin1().constData()), readBack);
}

void TestHexEditBox::digitSettingsApplyAtNextNormalisation()
{
    m_box->setText(QStringLiteral("a"));
    m_box->setDigitsToDisplay(4);
    m_box->setDisplayh(false);
    // Changing DigitsToDisplay and Displayh does not reformat the existing text or touch Error.
    QCOMPARE(m_box->Text(), QStringLiteral("0Ah"));
    QCOMPARE(m_box->Error(), false);

    // Passing through the box normalises with the new settings: the old "h" is now invalid.
    QVERIFY(enterBox());
    m_other->setFocus();
    // 0Ah with four digits and no h: the h becomes 0, giving 0A0, and padding gives 00A0 with
    // Error.
    QCOMPARE(m_box->Text(), QStringLiteral("00A0"));
    QCOMPARE(m_box->Error(), true);
}

// DigitsToDisplay is clamped to 1 to 8, from INT_MIN up to the largest 16-bit value.
void TestHexEditBox::digitsToDisplayIsClamped_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("digits");
    QTest::newRow("smallest int") << INT_MIN << 1;
    QTest::newRow("negative") << -1 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("nine") << 9 << 8;
    QTest::newRow("largest 16-bit") << 32767 << 8;
}

void TestHexEditBox::digitsToDisplayIsClamped()
{
    QFETCH(int, requested);
    QFETCH(int, digits);
    m_box->setDigitsToDisplay(requested);
    QCOMPARE(m_box->DigitsToDisplay(), digits);
    m_box->setText(QString());
    // Assigning an empty Text then shows exactly DigitsToDisplay zeros plus h, since Displayh is
    // still at its default, and sets no Error.
    QCOMPARE(m_box->Text(), QString(digits, QLatin1Char('0')) + QLatin1Char('h'));
    QCOMPARE(m_box->Error(), false);
}

// ScaleHeight is in twips, 1440 per inch, converted to pixels at the logical DPI. At 96 dpi, 288
// twips are 19.2 pixels, shown as 19, and 576 are 38.4, shown as 38. Zero and negative heights
// give 0, while NaN and infinity leave the previous height.
void TestHexEditBox::innerBoxFollowsSizeAndScaleHeight_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("default") << 288.0 << 19;
    QTest::newRow("double") << 576.0 << 38;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("negative") << -288.0 << 0;
    QTest::newRow("not a number is ignored") << qQNaN() << 19;
    QTest::newRow("infinity is ignored") << qInf() << 19;
}

void TestHexEditBox::innerBoxFollowsSizeAndScaleHeight()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QWidget holder;
    auto *box = new HexEditBox(&holder);
    holder.show();
    // The pixel table assumes 96 dpi, so other screens skip the test instead of failing it.
    if (box->logicalDpiY() != 96)
        QSKIP("The expected pixel heights are for a 96 dpi screen");
    auto *inner = box->findChild<QLineEdit *>(QStringLiteral("HexText"));

    box->resize(120, 40);
    // The inner editor spans the box's width, but its height comes from ScaleHeight, not from the
    // box's 40-pixel height.
    QCOMPARE(inner->geometry(), QRect(0, 0, 120, 19));
    box->setScaleHeight(twips);
    QCOMPARE(inner->geometry(), QRect(0, 0, 120, pixels));
    box->resize(80, 30);
    QCOMPARE(inner->geometry(), QRect(0, 0, 80, pixels));
    // The box's size hint takes its height from the inner editor.
    QCOMPARE(box->sizeHint().height(), pixels);
}

void TestHexEditBox::interfaceCarriesEveryMember()
{
    const QMetaObject &meta = HexEditBox::staticMetaObject;
    // The published surface is checked through meta-object lookups. Each of the ten properties
    // must be valid, writable and designable, and each except Text must have help text. The listed
    // methods and signals must exist under these normalised signatures.
    QCOMPARE(HexEditBox::registeredName(), QStringLiteral("Quillet.HexEditBox"));
    const char *properties[] = {
        "Text",        "HexNum", "BackColor", "ForeColor",       "ScaleLeft",
        "ScaleHeight", "Font",   "Error",     "DigitsToDisplay", "Displayh"};
    for (const char *name : properties) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        QVERIFY2(property.isValid() && property.isWritable() && property.isDesignable(), name);
        if (qstrcmp(name, "Text") != 0)
            QVERIFY2(!HexEditBox::memberHelp(QString::fromLatin1(name)).isEmpty(), name);
    }
    QCOMPARE(HexEditBox::memberHelp(QStringLiteral("HexNum")),
             QStringLiteral("Contains the Hexadecimal Value of the value displayed"));
    QCOMPARE(
        HexEditBox::memberHelp(QStringLiteral("Displayh")),
        QStringLiteral("Determines whether an \"h\" is displayed at the end of the Hex Value."));

    for (const char *method : {"ValidateHex()", "ValidateDigit(QString)",
                               "Scale_(QVariant,QVariant,QVariant,QVariant)", "Scale_()"})
        QVERIFY2(meta.indexOfMethod(method) >= 0, method);
    for (const char *signal :
         {"Change()", "Click()", "InitProperties()", "ReadProperties(PropertyStore*)",
          "WriteProperties(PropertyStore*)", "Resize()", "propertyChanged(QString)"})
        QVERIFY2(meta.indexOfSignal(signal) >= 0, signal);
}

void TestHexEditBox::declaredEventsAreNeverRaised()
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Each of the six declared events is spied on through its SIGNAL() string, so isValid also
    // proves the signature exists. The test then drives a click, typing, Tab, a resize, a Text
    // assignment, Scale_ and a property save and load, and none of them may raise an event.
    for (const char *signal : {SIGNAL(Change()), SIGNAL(Click()), SIGNAL(InitProperties()),
                               SIGNAL(ReadProperties(PropertyStore *)),
                               SIGNAL(WriteProperties(PropertyStore *)), SIGNAL(Resize())})
        spies.push_back(std::make_unique<QSignalSpy>(m_box, signal));

    QTest::mouseClick(hexText(), Qt::LeftButton);
    typeInto(QStringLiteral("7"));
    QTest::keyClick(hexText(), Qt::Key_Tab);
    m_box->resize(200, 50);
    m_box->setText(QStringLiteral("Q"));
    QVERIFY(QMetaObject::invokeMethod(m_box, "Scale_", Q_ARG(QVariant, 1), Q_ARG(QVariant, 2),
                                      Q_ARG(QVariant, 3), Q_ARG(QVariant, 4)));
    MemoryPropertyStore store;
    m_box->WriteProperties(store);
    m_box->ReadProperties(store);
    // Q is not a hex digit, so the text ends as 00h after the assignment and the property round
    // trip.
    QCOMPARE(m_box->Text(), QStringLiteral("00h"));

    for (const auto &spy : spies) {
        QVERIFY(spy->isValid());
        QCOMPARE(spy->count(), 0);
    }
}

// QTEST_MAIN builds the QApplication that the widgets and focus handling need.
QTEST_MAIN(TestHexEditBox)
#include "tst_hexeditbox.moc"
