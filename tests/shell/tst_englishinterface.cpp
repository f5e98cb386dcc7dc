// The English interface: every window, dialog, page and menu of the program, opened with the
// English translation installed, shows no Japanese text and no text cut off by its widget.
// Widths are compared by the widgets' own font metrics, so the result does not depend on the
// fonts installed.
#include "InstanceLock.h"
#include "Language.h"
#include "LogViewer.h"
#include "ManualClock.h"
#include "NumberFormat.h"
#include "PortDialogLauncher.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "frmKR7400.h"
#include "frmSplash.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Hiragana, katakana, CJK ideographs and full-width forms (the Japanese punctuation and
// spaces among them).
const QRegularExpression
    kJapanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));

// Written in both languages on purpose, so that either language finds the way to the other.
const QStringList kBilingual = {QStringLiteral("表示言語 / Language"), QStringLiteral("日本語")};

// "&&" stands for a literal ampersand and a single '&' marks the mnemonic. The pair is parked on
// \x01 so that removing single ampersands spares it; for example, "Save && &Quit" becomes "Save &
// Quit".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// A multi-line text needs only its widest line, not the sum of its lines. For "ab\nabcd", the
// result is the advance of "abcd".
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Collects the problems of one window: its Japanese texts and its clipped ones.
class Inspector
{
public:
    explicit Inspector(QString where) : m_where(std::move(where)) {}

    // Holds one readable line per finding, each starting with the location given to the
    // constructor. expectClean joins them into the failure message.
    QStringList problems;

    // Visits the window itself and every descendant that is visible relative to it. Pages behind
    // an unselected tab count as hidden, which is why everyPageAndMenu brings each page forward
    // before inspecting.
    void inspect(QWidget &window)
    {
        checkText(window, window.windowTitle(), QStringLiteral("title"));
        QList<QWidget *> widgets = window.findChildren<QWidget *>();
        widgets.prepend(&window);
        for (QWidget *widget : widgets) {
            if (widget != &window && !widget->isVisibleTo(&window))
                continue;
            checkText(*widget, widget->toolTip(), QStringLiteral("tool tip"));
            inspectWidget(*widget);
        }
    }

    // Flags text holding any Japanese character unless it equals one of the bilingual strings
    // exactly. It is public because inspectMenu and the tests call it for texts that are not
    // widget properties.
    void checkText(const QWidget &widget, const QString &text, const QString &what)
    {
        if (text.contains(kJapanese) && !kBilingual.contains(text))
            problems << QStringLiteral("%1: %2 %3 (%4) is Japanese: %5")
                            .arg(m_where, widget.metaObject()->className(), widget.objectName(),
                                 what, text);
    }

private:
    QString m_where;

    void clipped(const QWidget &widget, const QString &text, int needed, int available)
    {
        // One pixel of rounding between the metrics and the layout is no clipping.
        if (needed > available + 1)
            problems << QStringLiteral("%1: %2 %3 is clipped: \"%4\" needs %5 px, has %6 px")
                            .arg(m_where, widget.metaObject()->className(), widget.objectName(),
                                 text)
                            .arg(needed)
                            .arg(available);
    }

    // These classes do not inherit from one another, so at most one branch applies. Only labels,
    // buttons, combo boxes and group boxes get a width check; tab texts, line edits and list items
    // are checked for Japanese only. A line edit's text and placeholder are joined so that one
    // check covers both.
    void inspectWidget(QWidget &widget)
    {
        if (auto *label = qobject_cast<QLabel *>(&widget))
            inspectLabel(*label);
        else if (auto *button = qobject_cast<QAbstractButton *>(&widget))
            inspectButton(*button);
        else if (auto *box = qobject_cast<QComboBox *>(&widget))
            inspectComboBox(*box);
        else if (auto *group = qobject_cast<QGroupBox *>(&widget))
            inspectGroupBox(*group);
        else if (auto *tabs = qobject_cast<QTabWidget *>(&widget))
            inspectTabs(*tabs);
        else if (auto *edit = qobject_cast<QLineEdit *>(&widget))
            checkText(widget, edit->text() + edit->placeholderText(), QStringLiteral("text"));
        else if (auto *list = qobject_cast<QListWidget *>(&widget))
            for (int i = 0; i < list->count(); ++i)
                checkText(widget, list->item(i)->text(), QStringLiteral("item"));
    }

    // Word-wrapped labels reflow and rich text is measured by its markup rather than what is
    // shown, so both skip the width check. A QLabel treats '&' as a mnemonic only when it has a
    // buddy.
    void inspectLabel(QLabel &label)
    {
        const QString text = label.text();
        checkText(label, text, QStringLiteral("text"));
        if (text.isEmpty() || label.wordWrap() || Qt::mightBeRichText(text))
            return;
        const QString shown = label.buddy() ? withoutMnemonic(text) : text;
        // The margin applies on both sides. An indent of -1 means Qt chooses it, so negative
        // values count as 0.
        const int margins = 2 * label.margin() + std::max(label.indent(), 0);
        clipped(label, shown, widestLine(label.fontMetrics(), shown),
                label.contentsRect().width() - margins);
    }

    // Japanese is checked on the raw text, while width is measured on the text as shown. The room
    // comes from the style's contents rectangle for push buttons, check boxes and radio buttons;
    // the last two also lose the spacing between the indicator and the label. Other buttons return
    // after the text check.
    void inspectButton(QAbstractButton &button)
    {
        const QString shown = withoutMnemonic(button.text());
        checkText(button, button.text(), QStringLiteral("text"));
        if (shown.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.rect = button.rect();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        int beside = 0;
        if (qobject_cast<QCheckBox *>(&button)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QRadioButton *>(&button)) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (!qobject_cast<QPushButton *>(&button)) {
            return; // tool buttons show icons or arrows
        }
        if (contents != QStyle::SE_PushButtonContents)
            beside = button.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        const QRect room = button.style()->subElementRect(contents, &option, &button);
        clipped(button, shown, widestLine(button.fontMetrics(), shown), room.width() - beside);
    }

    // Every item is checked for Japanese, but only the current text is measured, against the edit
    // field that the style reserves.
    void inspectComboBox(QComboBox &box)
    {
        for (int i = 0; i < box.count(); ++i)
            checkText(box, box.itemText(i), QStringLiteral("item"));
        if (box.currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.editable = box.isEditable();
        option.rect = box.rect();
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, &box);
        clipped(box, box.currentText(), box.fontMetrics().horizontalAdvance(box.currentText()),
                field.width());
    }

    // The title is measured against the whole width of the group, which is a generous bound. An
    // empty title needs 0 px and is never flagged.
    void inspectGroupBox(QGroupBox &group)
    {
        checkText(group, group.title(), QStringLiteral("title"));
        const QString shown = withoutMnemonic(group.title());
        clipped(group, shown, group.fontMetrics().horizontalAdvance(shown), group.width());
    }

    void inspectTabs(QTabWidget &tabs)
    {
        for (int i = 0; i < tabs.count(); ++i)
            checkText(tabs, tabs.tabText(i), QStringLiteral("tab"));
    }
};

// Descends into submenus. Each action is reported under its objectName, so a finding names the
// action rather than the menu.
void inspectMenu(Inspector &inspector, QMenu &menu)
{
    inspector.checkText(menu, menu.title(), QStringLiteral("menu"));
    for (QAction *action : menu.actions()) {
        if (action->menu())
            inspectMenu(inspector, *action->menu());
        else
            inspector.checkText(menu, action->text(), action->objectName());
    }
}

} // namespace

class tst_EnglishInterface : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, and usb and window take references to the members
    // above them, so those must stay declared earlier.
    struct World
    {
        // Each test passes its own lock file inside m_dir, so the World objects of different tests
        // never share a lock.
        explicit World(const QString &lockPath) : lock(lockPath) {}
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        InstanceLock lock;
        USB usb{adapter, prompts, clock};
        PortDialogLauncher portDialog{usb};
        frmSplash splash;
        frmKR7400 window{usb, prompts, clock, lock, &splash};
    };

    QTemporaryDir m_dir;

    static void expectClean(const Inspector &inspector)
    {
        QVERIFY2(inspector.problems.isEmpty(), qPrintable(inspector.problems.join('\n')));
    }

    // Waiting until the window is exposed lets layouts settle, so the measured geometry is final.
    static void inspectShown(QWidget &window, const QString &where)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Inspector inspector(where);
        inspector.inspect(window);
        expectClean(inspector);
    }

    // Every dialog run through the prompts is shown and inspected instead.
    static void inspectNextDialog(World &w)
    {
        // The script runs in place of the dialog's own event loop and rejects it, so the code
        // under test takes its cancel path. Callers then expect an empty queue, so a trigger that
        // opens no dialog fails.
        w.prompts.dialogScripts.push_back([](QDialog &dialog) {
            inspectShown(dialog, dialog.objectName());
            dialog.reject();
        });
    }

    // Makes every tab widget around the widget show the page that holds it.
    static void bringForward(QWidget &widget)
    {
        // A QTabWidget keeps its pages in an internal stacked widget, so the tab widget is a
        // page's grandparent. Walking up selects the right page at every nesting level.
        for (QWidget *page = &widget; page != nullptr; page = page->parentWidget()) {
            QWidget *stack = page->parentWidget();
            if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
                tabs->setCurrentWidget(page);
        }
    }

    static void clickButton(QWidget &window, const char *name)
    {
        auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        button->click();
    }

private slots:
    // Both stores are cleared so that storedChoice starts from the default Japanese. The English
    // translation stays installed for every test that follows.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        OpenSettingsStore(QStringLiteral("USB"))->clear();
        OpenSettingsStore(QStringLiteral("KIV"))->clear();
        QVERIFY(Language::install(*qApp, Language::English));
    }

    // The inspection itself finds what it looks for, whatever font is installed.
    void inspectorFindsProblems()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("A label far wider than its place"), &window);
        // Half the text's own advance clips it under any font. The "Fits" label gets its exact
        // size hint, and the Japanese label gets room to spare, so it is flagged only as Japanese.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(label->text()) / 2);
        auto *button =
            new QPushButton(QStringLiteral("A button far wider than its place"), &window);
        button->setGeometry(0, 40, button->fontMetrics().horizontalAdvance(button->text()) / 2, 30);
        auto *fits = new QLabel(QStringLiteral("Fits"), &window);
        fits->setGeometry(0, 80, fits->sizeHint().width(), fits->sizeHint().height());
        auto *japanese = new QLabel(QStringLiteral("電圧"), &window);
        japanese->setGeometry(0, 120, 400, 30);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Inspector inspector(QStringLiteral("self test"));
        inspector.inspect(window);
        // Three findings: the label and button are clipped and one text is Japanese. "Fits"
        // produces none.
        QCOMPARE(inspector.problems.size(), 3);
        QVERIFY(inspector.problems.filter(QStringLiteral("clipped")).size() == 2);
        QVERIFY(inspector.problems.filter(QStringLiteral("is Japanese")).size() == 1);
    }

    // An unknown stored value such as "xx" falls back to Japanese. The store is cleared at the end
    // so later tests start from the default.
    void storedChoice()
    {
        QCOMPARE(Language::stored(), Language::Japanese);
        Language::store(Language::English);
        QCOMPARE(Language::stored(), Language::English);
        OpenSettingsStore(QStringLiteral("KIV"))
            ->setValue(QStringLiteral("Settings/Language"), QStringLiteral("xx"));
        QCOMPARE(Language::stored(), Language::Japanese);
        OpenSettingsStore(QStringLiteral("KIV"))->clear();
    }

    void translationsInstalled()
    {
        QCOMPARE(Language::current(), Language::English);
        // The lookup uses the form's context and its Japanese source text, so the English file
        // must carry that exact pair.
        QCOMPARE(QCoreApplication::translate("frmKR7400", "充電・放電"),
                 QStringLiteral("Charge / Discharge"));
        // The Qt-free device layer's texts go through the same translation.
        QCOMPARE(QString::fromStdString(VoltageText(1.25)), QStringLiteral("1.25 V"));
    }

    // The choice waits for the next start, and the menu says so in both languages.
    void languageMenu()
    {
        // The English action starts checked because English is the running language.
        World w(m_dir.filePath(QStringLiteral("menu.lock")));
        auto *japanese = w.window.findChild<QAction *>(QStringLiteral("mnuLanguage_ja"));
        auto *english = w.window.findChild<QAction *>(QStringLiteral("mnuLanguage_en"));
        QVERIFY(japanese && english);
        QVERIFY(english->isChecked());
        QVERIFY(!japanese->isChecked());

        // Choosing Japanese only stores it. One message, in both languages, says it takes effect
        // at the next start; choosing English again adds no message.
        japanese->trigger();
        QCOMPARE(Language::stored(), Language::Japanese);
        QCOMPARE(w.prompts.messages.size(), 1);
        QVERIFY(w.prompts.messages.at(0).text.contains(QStringLiteral("next time")));
        QVERIFY(w.prompts.messages.at(0).text.contains(QStringLiteral("次回の起動時")));
        QVERIFY(japanese->isChecked());

        english->trigger();
        QCOMPARE(Language::stored(), Language::English);
        QCOMPARE(w.prompts.messages.size(), 1);
        OpenSettingsStore(QStringLiteral("KIV"))->clear();
    }

    void splash()
    {
        frmSplash splash;
        inspectShown(splash, QStringLiteral("splash"));
    }

    void everyPageAndMenu()
    {
        World w(m_dir.filePath(QStringLiteral("pages.lock")));
        // Gives the scripted adapter a setup answer so that Form_Load comes back with Running and
        // the full window is built.
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        // Every page of every tab widget, the nested ones too.
        for (QTabWidget *tabs : w.window.findChildren<QTabWidget *>()) {
            // The tab widget is first brought forward inside any outer tabs, and events are
            // processed so the new page is laid out before it is measured.
            for (int i = 0; i < tabs->count(); ++i) {
                bringForward(*tabs);
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                Inspector inspector(
                    QStringLiteral("page %1 of %2").arg(tabs->tabText(i), tabs->objectName()));
                // The whole window is inspected each time, so a problem on an outer page that
                // stays visible is reported under every inner page too.
                inspector.inspect(w.window);
                expectClean(inspector);
            }
        }

        Inspector menus(QStringLiteral("menus"));
        // Only the menu bar's direct menus are taken here, because inspectMenu reaches the
        // submenus itself.
        for (QMenu *menu : w.window.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
            inspectMenu(menus, *menu);
        expectClean(menus);

        Inspector messages(QStringLiteral("messages"));
        // Texts shown through the prompts during loading are checked for Japanese only, since they
        // have no widget to measure.
        for (const QString &text : w.prompts.messageTexts())
            messages.checkText(w.window, text, QStringLiteral("message"));
        expectClean(messages);
        w.window.Form_Unload();
    }

    void everyDialog()
    {
        World w(m_dir.filePath(QStringLiteral("dialogs.lock")));
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        // Each action opens one dialog through the prompts, which the queued script inspects and
        // rejects.
        const QStringList menuDialogs = {
            QStringLiteral("mnuStatusRegister"), QStringLiteral("mnuSpecialFeatureRegister"),
            QStringLiteral("mnuChoosePort"),     QStringLiteral("mnuHelpAbout"),
            QStringLiteral("mnuFuelGauge"),      QStringLiteral("mnuFileAlarms")};
        for (const QString &name : menuDialogs) {
            auto *action = w.window.findChild<QAction *>(name);
            QVERIFY2(action, qPrintable(name));
            inspectNextDialog(w);
            action->trigger();
            QVERIFY2(w.prompts.dialogScripts.empty(), qPrintable(name));
        }

        inspectNextDialog(w);
        clickButton(w.window, "cmdSetICA");
        QVERIFY(w.prompts.dialogScripts.empty());

        // The external-resistor choice lives on a tab page, so that page is brought forward before
        // it is clicked. The confirmation answer is queued before the dialog script so the
        // question asked first is answered first.
        bringForward(*w.window.findChild<QWidget *>(QStringLiteral("optExternalResistor")));
        clickButton(w.window, "optExternalResistor");
        w.prompts.confirmAnswers.push_back(true);
        inspectNextDialog(w);
        clickButton(w.window, "cmdFindSenseResistor");
        QVERIFY(w.prompts.dialogScripts.empty());

        // The test panel and the log viewer are windows of their own rather than prompt dialogs,
        // so each is looked up among the window's children and inspected directly.
        w.window.findChild<QAction *>(QStringLiteral("mnuAdapterTestPanel"))->trigger();
        auto *panel = w.window.findChild<QMainWindow *>(QStringLiteral("USBTestPanel"));
        QVERIFY(panel);
        inspectShown(*panel, QStringLiteral("adapter test panel"));

        w.window.findChild<QAction *>(QStringLiteral("mnuFileOpenLog"))->trigger();
        auto *viewer = w.window.findChild<LogViewer *>();
        QVERIFY(viewer);
        inspectShown(*viewer, QStringLiteral("recorded log viewer"));

        // The messages gathered from every dialog and action above are checked together once at
        // the end.
        Inspector messages(QStringLiteral("messages"));
        for (const QString &text : w.prompts.messageTexts())
            messages.checkText(w.window, text, QStringLiteral("message"));
        expectClean(messages);
        w.window.Form_Unload();
    }
};

QTEST_MAIN(tst_EnglishInterface)
#include "tst_englishinterface.moc"
