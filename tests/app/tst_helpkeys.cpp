// The installed help names keys: each key combination it names is one the program answers.
#include "fixture.h"

#include "ui/findelement/findelement.h"
#include "ui/main/main.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TstHelpkeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keyNamesAreRead_data();
    void keyNamesAreRead();
    void documentedKeysExist();

private:
    // Every key combination written in a page, with the pages that name it.
    QMap<QString, QStringList> documented;
};

namespace {
// How the help names a key, in Danish, and the key it is.
const QMap<QString, int>& keyNames() {
    static const QMap<QString, int> names = {
        {"enter", Qt::Key_Return},     {"mellemrum", Qt::Key_Space}, {"tab", Qt::Key_Tab},
        {"esc", Qt::Key_Escape},       {"pil op", Qt::Key_Up},       {"pil ned", Qt::Key_Down},
        {"pil venstre", Qt::Key_Left}, {"pil højre", Qt::Key_Right}, {"home", Qt::Key_Home},
        {"menutasten", Qt::Key_Menu},
    };
    return names;
}

// The key combination the help writes as text ("Ctrl+F", "Alt+Pil venstre", "Skift+F10"); an
// empty sequence for a name that is no key.
QKeySequence keysOf(const QString& text) {
    const QStringList parts = text.split(u'+');
    Qt::KeyboardModifiers modifiers;
    for (const QString& part : parts.first(parts.size() - 1)) {
        const QString m = part.trimmed().toLower();
        if (m == "ctrl")
            modifiers |= Qt::ControlModifier;
        else if (m == "alt")
            modifiers |= Qt::AltModifier;
        else if (m == "skift")
            modifiers |= Qt::ShiftModifier;
        else
            return {};
    }
    const QString key = parts.last().trimmed().toLower();
    int code = keyNames().value(key, 0);
    static const QRegularExpression function(QStringLiteral("^f([1-9]|1[0-2])$"));
    if (const QRegularExpressionMatch f = function.match(key); f.hasMatch())
        code = Qt::Key_F1 + f.captured(1).toInt() - 1;
    else if (key.size() == 1 && key[0] >= u'a' && key[0] <= u'z')
        code = Qt::Key_A + (key[0].unicode() - u'a');
    if (!code)
        return {};
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(code)));
}

// A key the toolkit's text fields and views answer by their standard bindings (paste, to the
// top of a text).
bool standardKey(const QKeySequence& keys) {
    for (auto standard : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::SelectAll,
                          QKeySequence::MoveToStartOfDocument}) {
        if (QKeySequence::keyBindings(standard).contains(keys))
            return true;
    }
    return false;
}
} // namespace

void TstHelpkeys::initTestCase() {
    const QDir pages(QStringLiteral(HELP_STRUCTURE) + QStringLiteral("/tekstfiler"));
    const QRegularExpression kbd(QStringLiteral("<kbd>([^<]*)</kbd>"));
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(pages.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto it = kbd.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            documented[it.next().captured(1).simplified()] << name;
    }
    QVERIFY(documented.contains("Ctrl+F"));
}

void TstHelpkeys::keyNamesAreRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("letter") << "Ctrl+F" << QKeySequence(Qt::CTRL | Qt::Key_F);
    QTest::newRow("Danish arrow") << "Alt+Pil venstre" << QKeySequence(Qt::ALT | Qt::Key_Left);
    QTest::newRow("Danish shift") << "Skift+F10" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
    QTest::newRow("menu key") << "Menutasten" << QKeySequence(Qt::Key_Menu);
    QTest::newRow("no key") << "Orca+Semikolon" << QKeySequence();
}

void TstHelpkeys::keyNamesAreRead() {
    QFETCH(QString, text);
    QFETCH(QKeySequence, keys);
    QCOMPARE(keysOf(text), keys);
}

void TstHelpkeys::documentedKeysExist() {
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    app.mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainform));
    // Every window that has keys of its own, made.
    app.mainform->Information(QStringLiteral("Lenkaro"));
    app.findform();

    QList<QKeySequence> shortcuts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAction* action : top->findChildren<QAction*>())
            shortcuts << action->shortcuts();
        for (QShortcut* shortcut : top->findChildren<QShortcut*>())
            shortcuts << shortcut->keys();
    }
    bool manyMarked = false;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            manyMarked =
                manyMarked || view->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    auto* menuButton = control<QToolButton>(app.mainform, "Button2");

    for (auto it = documented.cbegin(); it != documented.cend(); ++it) {
        const QString& text = it.key();
        const QString where = text + QStringLiteral(" in ") + it.value().join(u' ');
        // Ctrl or Shift with a click marks several rows of a list.
        if (text.endsWith(QStringLiteral("+klik"))) {
            QVERIFY2(manyMarked, qPrintable(where));
            continue;
        }
        const QKeySequence keys = keysOf(text);
        QVERIFY2(!keys.isEmpty(), qPrintable(QStringLiteral("no key: ") + where));
        const QKeyCombination combination = keys[0];
        const bool plain = !(combination.keyboardModifiers() &
                             (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) &&
                           (combination.key() < Qt::Key_F1 || combination.key() > Qt::Key_F12) &&
                           combination.key() != Qt::Key_Menu;
        // Enter, Space, Tab, Esc and the arrows move through and choose in lists, fields and
        // buttons; what they do there is the windows' own tests' concern.
        if (plain || standardKey(keys) || shortcuts.contains(keys))
            continue;
        // The rest opens the menu of the main window's top left button.
        app.mainform->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.mainform));
        menuButton->setFocus();
        // The menu runs a loop of its own until closed: it is looked for from inside that loop.
        bool menuShown = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = true;
                menu->close();
            }
        });
        look.start(10);
        QTest::keyClick(menuButton, combination.key(), combination.keyboardModifiers());
        look.stop();
        QVERIFY2(menuShown, qPrintable(QStringLiteral("not answered: ") + where));
    }
}

QTEST_MAIN(TstHelpkeys)
#include "tst_helpkeys.moc"
