#include "fixture.h"

#include "ui/findelement/findelement.h"
#include "ui/main/main.h"

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

// What a screen reader meets in the windows: every part it stops at has a name, and the lines
// between sections are announced as separators.
class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    void linesAreSeparators();
    void clearButtonHasName();
    void messagePicturesHaveNames();
    void designListNamedByItsCaption();
    void menuEntriesDescribedByTheirHints();
};

namespace {
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}
} // namespace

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

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
