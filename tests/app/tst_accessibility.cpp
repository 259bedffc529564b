#include "fixture.h"

#include "ui/findelement/findelement.h"
#include "ui/main/main.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
