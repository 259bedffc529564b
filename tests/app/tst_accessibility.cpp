#include "fixture.h"

#include "ui/findelement/findelement.h"
#include "ui/help/url1.h"
#include "ui/main/main.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// What a screen reader meets in the windows: every part it stops at has a name, and the lines
// between sections are announced as separators.
class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linesAreSeparators();
    void clearButtonHasName();
    void messagePicturesHaveNames();
    void designListNamedByItsCaption();
    void menuEntriesDescribedByTheirHints();
    void altLetterReachesField_data();
    void altLetterReachesField();
    void altLettersDifferInEachView_data();
    void altLettersDifferInEachView();
    void focusOnlyFromTheListWithFocus_data();
    void focusOnlyFromTheListWithFocus();
};

namespace {
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What reaches the screen reader: the handler installed before the program's stands for it.
QList<std::pair<QObject*, QAccessible::Event>> announced;
void noteAnnounced(QAccessibleEvent* event) {
    announced.append({event->object(), event->type()});
}
} // namespace

void TstAccessibility::initTestCase() {
    QAccessible::installUpdateHandler(noteAnnounced);
}

void TstAccessibility::linesAreSeparators() {
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    int lines = 0;
    for (QFrame* frame : app.boksform->findChildren<QFrame*>()) {
        if (frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine)
            continue;
        ++lines;
        QCOMPARE(accessible(frame)->role(), QAccessible::Separator);
    }
    // The tabs "Grupper", "Indfør element" and "Fjern eller rediger element" have two each.
    QVERIFY2(lines >= 6, qPrintable(QString::number(lines)));
    // A framed control stays what it is.
    QCOMPARE(accessible(control<QLineEdit>(app.boksform, "gEdit"))->role(),
             QAccessible::EditableText);
}

void TstAccessibility::clearButtonHasName() {
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    Tfindelementform* find = app.findform();
    find->show();
    auto* edit = control<QLineEdit>(find, "soegEdit");
    edit->setText("dr");
    const QList<QToolButton*> buttons = edit->findChildren<QToolButton*>();
    QVERIFY(!buttons.isEmpty());
    for (QToolButton* button : buttons)
        QCOMPARE(accessible(button)->text(QAccessible::Name), QStringLiteral("Ryd feltet"));
}

void TstAccessibility::messagePicturesHaveNames() {
    Fixture f;
    f.makeUser();
    App& app = f.start();
    for (QWidget* window : std::initializer_list<QWidget*>{app.infform, app.spform}) {
        int pictures = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->pixmap().isNull())
                continue;
            ++pictures;
            QVERIFY2(!accessible(label)->text(QAccessible::Name).isEmpty(),
                     qPrintable(window->windowTitle()));
        }
        QCOMPARE(pictures, 2);
    }
}

// "Design" is read as "Design", with the style chosen as its value, not as the style's name.
void TstAccessibility::designListNamedByItsCaption() {
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    auto* designs = control<QComboBox>(app.boksform, "designBox");
    QAccessibleInterface* list = accessible(designs);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Design"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Sky"));
    designs->setCurrentIndex(designs->findText("Carbon"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Design"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Carbon"));
    // The list that drops down is still reached through it.
    QCOMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0)->object(), designs->view());
    QVERIFY(list->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// Each entry of the main window's menu is read with its hint, as the status bar shows it.
void TstAccessibility::menuEntriesDescribedByTheirHints() {
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    auto* menu = control<QMenu>(app.mainform, "popupMenu");
    QAccessibleInterface* menuInterface = accessible(menu);
    QCOMPARE(menuInterface->childCount(), menu->actions().size());
    int described = 0;
    for (int i = 0; i < menuInterface->childCount(); ++i) {
        QAction* action = menu->actions()[i];
        QAccessibleInterface* entry = menuInterface->child(i);
        QCOMPARE(entry->object(), action);
        QCOMPARE(menuInterface->indexOfChild(entry), i);
        if (action->isSeparator()) {
            QCOMPARE(entry->role(), QAccessible::Separator);
            continue;
        }
        ++described;
        QCOMPARE(entry->role(), QAccessible::MenuItem);
        QCOMPARE(entry->text(QAccessible::Name), QString(action->text()).remove(u'&'));
        QVERIFY(!action->statusTip().isEmpty());
        QCOMPARE(entry->text(QAccessible::Description), action->statusTip());
        QCOMPARE(entry->parent()->object(), menu);
    }
    QVERIFY(described >= 3);
    // An entry is chosen through its interface as by a click.
    QAccessibleInterface* first = menuInterface->child(0);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Administrer grupper og elementer"));
    QVERIFY(!app.boksform->isVisible());
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(app.boksform->isVisible());
}

namespace {
QWidget* windowOf(App& app, const QString& key) {
    return key == "main" ? static_cast<QWidget*>(app.mainform) : app.boksform;
}

// Shows window with tab (of the administration window) in front, ready for keys.
void showReady(QWidget* window, int tab) {
    window->show();
    if (tab >= 0)
        control<QTabWidget>(window, "Bog")->setCurrentIndex(tab);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}
} // namespace

void TstAccessibility::altLetterReachesField_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("field");
    QTest::newRow("Url") << "main" << -1 << int(Qt::Key_U) << "webEdit1";
    QTest::newRow("Navn") << "main" << -1 << int(Qt::Key_N) << "webEdit2";
    QTest::newRow("Gruppenavne") << "main" << -1 << int(Qt::Key_G) << "gruppeBoksen";
    QTest::newRow("Eksisterende grupper") << "admin" << 0 << int(Qt::Key_E) << "gruppeBoks";
    QTest::newRow("Gruppe navn") << "admin" << 0 << int(Qt::Key_N) << "gEdit";
    QTest::newRow("Design") << "admin" << 0 << int(Qt::Key_D) << "designBox";
    QTest::newRow("Werbadresse") << "admin" << 1 << int(Qt::Key_W) << "FilnavnEdit";
    QTest::newRow("Kort navn") << "admin" << 1 << int(Qt::Key_K) << "tekstEdit";
    QTest::newRow("Werbadresse to edit") << "admin" << 2 << int(Qt::Key_W) << "webUrlEdit";
    QTest::newRow("Elementets navn") << "admin" << 2 << int(Qt::Key_E) << "nytekstEdit";
}

// Alt and the marked letter of a field's caption take the focus to the field.
void TstAccessibility::altLetterReachesField() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(int, letter);
    QFETCH(QString, field);
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    QWidget* w = windowOf(app, window);
    showReady(w, tab);
    auto* target = control<QWidget>(w, qPrintable(field));
    QVERIFY(!target->hasFocus());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key(letter),
                    Qt::AltModifier);
    QTRY_VERIFY(target->hasFocus());
    // The field is still read by its caption, without the mark.
    QVERIFY(!accessible(target)->text(QAccessible::Name).contains(u'&'));
}

void TstAccessibility::altLettersDifferInEachView_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::newRow("main window") << "main" << -1;
    for (int tab = 0; tab < 4; ++tab)
        QTest::newRow(qPrintable(QStringLiteral("administration window, tab %1").arg(tab)))
            << "admin" << tab;
}

// No two captions in view share their Alt letter, and the check boxes have one each.
void TstAccessibility::altLettersDifferInEachView() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    QWidget* w = windowOf(app, window);
    showReady(w, tab);
    QStringList letters;
    auto note = [&](const QString& caption) {
        const qsizetype mark = caption.indexOf(u'&');
        if (mark >= 0 && mark + 1 < caption.size())
            letters << caption.mid(mark + 1, 1).toLower();
    };
    for (QLabel* label : w->findChildren<QLabel*>()) {
        if (label->isVisible() && label->buddy())
            note(label->text());
    }
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            note(button->text());
    }
    for (QCheckBox* check : w->findChildren<QCheckBox*>()) {
        if (check->isVisible())
            QVERIFY2(check->text().contains(u'&'), qPrintable(check->text()));
    }
    QVERIFY(!letters.isEmpty() || tab == 3);
    QStringList unique = letters;
    unique.removeDuplicates();
    QCOMPARE(letters.size(), unique.size());
}

void TstAccessibility::focusOnlyFromTheListWithFocus_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("passes");
    QTest::newRow("list with the focus") << "admin groups" << int(QAccessible::Focus) << true;
    QTest::newRow("list in the window behind") << "main groups" << int(QAccessible::Focus) << false;
    QTest::newRow("list without the focus in the active window")
        << "admin styles" << int(QAccessible::Focus) << false;
    QTest::newRow("list in a hidden window") << "Urlboks" << int(QAccessible::Focus) << false;
    QTest::newRow("styles dropped down") << "admin styles open" << int(QAccessible::Focus) << true;
    QTest::newRow("a row selected in the window behind")
        << "main groups" << int(QAccessible::SelectionAdd) << true;
    QTest::newRow("menu entry") << "menu" << int(QAccessible::Focus) << true;
}

// A list announces that its current row has the focus only when it has the keyboard focus:
// a group chosen in one window moves the current row of the other window's list too, and a
// page opened in the help moves that of "Urlboks", hidden or behind.
void TstAccessibility::focusOnlyFromTheListWithFocus() {
    QFETCH(QString, source);
    QFETCH(int, event);
    QFETCH(bool, passes);
    Fixture f;
    f.makeGroupsWithShelf();
    App& app = f.start();
    app.mainform->show();
    showReady(app.boksform, 0);
    auto* groups = control<QListWidget>(app.boksform, "gruppeBoks");
    groups->setFocus();
    QTRY_VERIFY(groups->hasFocus());

    QObject* object = nullptr;
    if (source == "admin groups")
        object = groups;
    else if (source == "main groups")
        object = control<QListWidget>(app.mainform, "gruppeBoksen");
    else if (source.startsWith("admin styles"))
        object = control<QComboBox>(app.boksform, "designBox")->view();
    else if (source == "Urlboks")
        object = control<QListView>(app.urlform1, "urlListe");
    else
        object = control<QMenu>(app.mainform, "popupMenu");
    if (source == "admin styles open") {
        control<QComboBox>(app.boksform, "designBox")->showPopup();
        QTRY_VERIFY(static_cast<QWidget*>(object)->isVisible());
    }
    QAccessibleEvent e(object, QAccessible::Event(event));
    e.setChild(0);

    // The handler the program installed, on the way to the reader.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    announced.clear();
    handler(&e);
    QCOMPARE(announced.size(), passes ? 1 : 0);
    if (passes)
        QCOMPARE(announced.first().first, object);
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
