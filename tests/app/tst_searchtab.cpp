/*
 * Drives the help window's search tab through a shared Help fixture. The fixture builds a help
 * structure, makes a user, starts the program, opens the information window and switches its tab
 * widget to page 1. Each test then types into EditFind and presses Return, runs the aSearch
 * action, or calls FindTekst directly. It reads the Findis list's item texts, the messages taken
 * from infform and the paths the fake page view was navigated to. The drawing tests grab the
 * list's viewport as an image and read pixels at fixed offsets from an item's rectangle, so they
 * depend on the list being resized to 200 by 200 and on the style chosen. The tests that call
 * StyleManager::setStyle set Sky again at the end.
 */
#include "controls.h"
#include "fixture.h"
#include "helpstructure.h"
#include "writefile.h"

#include "platform/toolkit/stylemanager.h"
#include "platform/toolkit/updateaction.h"
#include "settings/programsettings.h"
#include "struktur/Struktur.h"
#include "ui/admin/boks.h"
#include "ui/help/info.h"
#include "ui/main/main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

// The help window's search tab driven as a user would: type, press Enter or Ctrl+S, click a
// result.
class TstSearchtab : public QObject {
    Q_OBJECT
private slots:
    void enterListsDocumentsInFolderOrder();
    void emptyBoxDoesNothing();
    void missingFolderKeepsResults();
    void emptyTextClearsResults();
    void clickOpensDocumentAsHtml();
    void keysOpenResult_data();
    void keysOpenResult();
    void resultsDrawnByStyle_data();
    void resultsDrawnByStyle();
    void resultTextReadableOnItsRow_data();
    void resultTextReadableOnItsRow();
    void selectedResultStandsOut_data();
    void selectedResultStandsOut();
};

namespace {
// Each test builds its own Help, so each starts from a fresh fixture and base folder. The help
// structure and the user are made before start; the main form is shown and Information called
// before the tab is switched, because control finds the tab widget inside infoformen.
struct Help {
    Fixture f;
    // Folder returned by makeHelpStructure. write adds documents under it,
    // missingFolderKeepsResults deletes it, and clickOpensDocumentAsHtml expects opened pages to
    // lie directly in it.
    QString tekstfiler;
    App* app = nullptr;

    Help() {
        tekstfiler = makeHelpStructure(f.base);
        f.makeUser();
        app = &f.start();
        app->mainform->show();
        app->mainform->Information("Lenkaro");
        // Page 1 of infoBog is the one whose controls the tests search through.
        control<QTabWidget>(info(), "infoBog")->setCurrentIndex(1);
    }
    Tinfoformen* info() const { return app->infoformen; }
    // Reads the item texts in display order, so a comparison checks both which documents were
    // found and their order.
    QStringList results() const {
        QStringList texts;
        for (int i = 0; i < control<QListWidget>(info(), "Findis")->count(); ++i)
            texts << control<QListWidget>(info(), "Findis")->item(i)->text();
        return texts;
    }
    // Sets the text and then presses Return in the field, so the search goes through the field's
    // key handling as a user's would. An empty text still sends the key.
    void search(const QString& text) {
        control<QLineEdit>(info(), "EditFind")->setText(text);
        QTest::keyClick(control<QLineEdit>(info(), "EditFind"), Qt::Key_Return);
    }
    // Names are relative to tekstfiler. A name with a subfolder needs that folder made first, as
    // enterListsDocumentsInFolderOrder does with mkpath.
    void write(const QString& name, const QString& text) {
        writeFixture(tekstfiler + "/" + name, {text});
    }
};
} // namespace

void TstSearchtab::enterListsDocumentsInFolderOrder() {
    Help h;
    h.write("Noter.txt", "Et element i en tekstfil.");
    h.write("Sidst.html", "<p>elementer</p>");
    QDir(h.tekstfiler).mkpath("Design og funktioner");
    h.write("Design og funktioner/stil.css", "/* element */");
    // Every document of the test structure says "Hjælp om <b>...</b>"; "indfør" only one.
    h.search("indfør ELEMENT");
    QCOMPARE(h.results(), QStringList({"Indfor"}));
    h.search("element");
    // Noter, added above, appears between the structure's Indfor and Rediger. Sidst.html and the
    // .css file in the subfolder also hold the word, yet neither is expected. Results name
    // documents without their extension.
    QCOMPARE(h.results(), QStringList({"Indfor", "Noter", "Rediger"}));
    // A search that finds documents shows no message.
    QCOMPARE(h.app->infform->takeShown(), QStringList());
    // Each result row is 20 pixels high. The pixel offsets in the drawing tests, such as top + 9
    // and top + 10, fall inside a row of this height.
    QCOMPARE(control<QListWidget>(h.info(), "Findis")->sizeHintForRow(0), 20);
}

// An empty field must leave the earlier results and show nothing, both when Return is pressed and
// when the action is executed directly. update is called before each isEnabled check so the state
// follows the field's current text.
void TstSearchtab::emptyBoxDoesNothing() {
    Help h;
    h.search("grupper");
    const QStringList before = h.results();
    QVERIFY(!before.isEmpty());
    control<QLineEdit>(h.info(), "EditFind")->clear();
    QTest::keyClick(control<QLineEdit>(h.info(), "EditFind"), Qt::Key_Return);
    control<UpdateAction>(h.info(), "aSearch")->update();
    QVERIFY(!control<UpdateAction>(h.info(), "aSearch")->isEnabled());
    // Executed while disabled, the action still leaves the list as it was.
    control<UpdateAction>(h.info(), "aSearch")->execute();
    QCOMPARE(h.results(), before);
    QCOMPARE(h.app->infform->takeShown(), QStringList());
    control<QLineEdit>(h.info(), "EditFind")->setText("grupper");
    control<UpdateAction>(h.info(), "aSearch")->update();
    QVERIFY(control<UpdateAction>(h.info(), "aSearch")->isEnabled());
}

// The whole help folder is removed between two searches. The second search reports the missing
// files and leaves the first search's results listed.
void TstSearchtab::missingFolderKeepsResults() {
    Help h;
    h.search("grupper");
    const QStringList before = h.results();
    QVERIFY(QDir(h.tekstfiler).removeRecursively());
    h.search("grupper");
    QCOMPARE(h.app->infform->takeShown(), QStringList({"Filerne blev ikke fundet."}));
    QCOMPARE(h.results(), before);
}

void TstSearchtab::emptyTextClearsResults() {
    Help h;
    h.search("grupper");
    QVERIFY(!h.results().isEmpty());
    // Calling FindTekst with an empty string, unlike pressing Return in an empty field, shows a
    // message and empties the list.
    h.info()->FindTekst(QString());
    QCOMPARE(h.app->infform->takeShown(), QStringList({"Der mangler en søgetekst."}));
    QCOMPARE(h.results(), QStringList());
}

void TstSearchtab::clickOpensDocumentAsHtml() {
    Help h;
    h.write("Noter.txt", "Rediger element her.");
    h.search("rediger");
    // Noter.txt now also contains the word, so there are two results and item 0 is Noter.
    QCOMPARE(h.results(), QStringList({"Noter", "Rediger"}));
    QListWidget* list = control<QListWidget>(h.info(), "Findis");
    const QRect row = list->visualItemRect(list->item(0));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre
    // of row 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // A result names a document without its extension: the page view is asked for it as HTML.
    const QString asked = h.f.fakes.pageView->navigated.last();
    QCOMPARE(QFileInfo(asked).fileName(), QString("Noter.html"));
    // Compared as absolute paths: the opened page lies directly in the help folder.
    QCOMPARE(QFileInfo(asked).absolutePath(), QFileInfo(h.tekstfiler).absoluteFilePath());
    QCOMPARE(h.info()->currentDocument(), asked);
}

void TstSearchtab::keysOpenResult_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A result chosen with the arrow keys opens with Enter or Space, as a click opens it; moving
// opens nothing.
void TstSearchtab::keysOpenResult() {
    QFETCH(int, key);
    Help h;
    h.write("Noter.txt", "Rediger element her.");
    h.search("rediger");
    QListWidget* list = control<QListWidget>(h.info(), "Findis");
    // Key clicks only reach the focused list once its window is active, so the test waits for
    // activation before setting focus.
    h.info()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.info()));
    list->setFocus();
    const qsizetype before = h.f.fakes.pageView->navigated.size();
    // Two Down presses end on the second row, Rediger, as the last check shows. Moving alone
    // navigates nowhere, so the count stays as it was.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(h.f.fakes.pageView->navigated.size(), before);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(QFileInfo(h.f.fakes.pageView->navigated.last()).fileName(), QString("Rediger.html"));
}

// position indexes designBox's items, and -1 stands for the setting Ingen. Only position 0 expects
// a different bullet colour and white rows; the other cases expect yellow bullets on the list's
// own background.
void TstSearchtab::resultsDrawnByStyle_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QColor>("bullet");
    QTest::addColumn<bool>("whiteRow");
    QTest::newRow("first style of the list") << 0 << QColor(192, 220, 192) << true;
    QTest::newRow("another style") << 3 << QColor(255, 255, 0) << false;
    QTest::newRow("no style chosen") << -1 << QColor(255, 255, 0) << false;
}

void TstSearchtab::resultsDrawnByStyle() {
    QFETCH(int, position);
    QFETCH(QColor, bullet);
    QFETCH(bool, whiteRow);
    Help h;
    h.search("grupper");
    QListWidget* list = control<QListWidget>(h.info(), "Findis");
    // A distinctive background, rgb(10, 20, 30), lets the row check tell the list's own background
    // from white.
    list->setStyleSheet("QListWidget { background: rgb(10, 20, 30); }");
    // Cleared so no selection colour covers the sampled pixels.
    list->clearSelection();
    // The style in use, by its place in the administration window's style list.
    QComboBox* styles = control<QComboBox>(h.app->boksform, "designBox");
    // Only the setting changes here; the grab below paints the rows with it.
    h.app->settings->setDesignname(position < 0 ? QString("Ingen") : styles->itemText(position));
    list->resize(200, 200);
    const QImage shot = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(0));
    // The pixel 7 right and 9 down from row 0's corner must carry the bullet colour of the case.
    QCOMPARE(QColor(shot.pixel(r.left() + 7, r.top() + 9)), bullet);
    // Beside the text, the row is white or the list's own background; the last line is silver.
    const QColor row(shot.pixel(r.right() - 2, r.top() + 10));
    QCOMPARE(row, whiteRow ? QColor(Qt::white) : QColor(10, 20, 30));
    QCOMPARE(QColor(shot.pixel(r.left() + 30, r.bottom())), QColor(192, 192, 192));
}

void TstSearchtab::resultTextReadableOnItsRow_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("darkRow");
    QTest::newRow("Sky: black on a light row") << "Sky" << false;
    QTest::newRow("Windows10 Clear Day") << "Windows10 Clear Day" << false;
    QTest::newRow("Carbon: light on a dark row") << "Carbon" << true;
}

// The text of a result stands out from its row: black where the row is light, as designed, and
// the palette's text colour where a dark style makes the row dark.
void TstSearchtab::resultTextReadableOnItsRow() {
    QFETCH(QString, style);
    QFETCH(bool, darkRow);
    Help h;
    // Both the toolkit style and designBox are set. findText gives -1 for an unknown name, and the
    // check demands an index above 0, so the name must be listed and must not be the first item.
    QVERIFY(StyleManager::setStyle(style));
    QComboBox* designs = control<QComboBox>(h.app->boksform, "designBox");
    designs->setCurrentIndex(designs->findText(style));
    QVERIFY(designs->currentIndex() > 0);
    h.search("grupper");
    QListWidget* list = control<QListWidget>(h.info(), "Findis");
    QVERIFY(list->count() > 0);
    list->clearSelection();
    list->resize(200, 200);
    list->doItemsLayout();
    const QImage shot = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(0));
    // Lightness runs from 0 to 255, so a value below 128 counts as a dark row. The sample is taken
    // near the row's right end, away from the text.
    const int rowLightness = QColor(shot.pixel(r.right() - 2, r.top() + 10)).lightness();
    QCOMPARE(rowLightness < 128, darkRow);
    // The text's strongest pixel, against the row.
    int contrast = 0;
    // Scans columns 16 to 79 from the row's left edge over the inner lines of the row, and keeps
    // the largest lightness gap to the row. For example, black text (0) on a row of lightness 240
    // gives 240, which passes the test's bar of 120.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        for (int x = r.left() + 16; x < r.left() + 80; ++x)
            contrast =
                std::max(contrast, std::abs(QColor(shot.pixel(x, y)).lightness() - rowLightness));
    }
    QVERIFY2(contrast > 120, qPrintable(QString::number(contrast)));
    // Sets Sky again so the style chosen here does not carry into the later tests of this run.
    QVERIFY(StyleManager::setStyle("Sky"));
}

// One row per style that StyleManager names, so every style it knows is checked.
void TstSearchtab::selectedResultStandsOut_data() {
    QTest::addColumn<QString>("style");
    for (const QString& name : StyleManager::styleNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The selected result is told from the others in every style, the one that draws every row
// white included: somewhere on its row it differs from an unselected row by at least 3:1, as
// a part of a control that shows its state must.
void TstSearchtab::selectedResultStandsOut() {
    QFETCH(QString, style);
    Help h;
    QVERIFY(StyleManager::setStyle(style));
    h.app->settings->setDesignname(style);
    h.search("grupper");
    QListWidget* list = control<QListWidget>(h.info(), "Findis");
    QVERIFY(list->count() >= 2);
    list->resize(200, 200);
    list->doItemsLayout();
    // setCurrentRow selects row 0, and the checks confirm that row 1 stays unselected, so the two
    // rows differ only by the selection.
    list->setCurrentRow(0);
    QVERIFY(list->item(0)->isSelected());
    QVERIFY(!list->item(1)->isSelected());
    const QImage shot = list->viewport()->grab().toImage();
    const QRect selected = list->visualItemRect(list->item(0));
    const QRect other = list->visualItemRect(list->item(1));
    // Converts each channel, in the range 0 to 1, to linear light and weights the three channels
    // into one luminance. This gives 0 for black and 1 for white.
    auto luminance = [](QRgb pixel) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const QColor c(pixel);
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // Beside the text, where the two rows would be alike but for the selection.
    double strongest = 0;
    // Compares the right half of the two rows pixel by pixel at equal offsets, leaving out the
    // last line. The ratio (brighter + 0.05) / (darker + 0.05) is 1 for equal pixels and 21 for
    // white against black; the largest ratio found must reach 3.
    for (int y = 0; y < selected.height() - 1; ++y) {
        for (int x = selected.width() / 2; x < selected.width(); ++x) {
            const double a = luminance(shot.pixel(selected.left() + x, selected.top() + y));
            const double b = luminance(shot.pixel(other.left() + x, other.top() + y));
            strongest = std::max(strongest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    }
    QVERIFY2(strongest >= 3.0, qPrintable(QStringLiteral("%1:1").arg(strongest)));
    QVERIFY(StyleManager::setStyle("Sky"));
}

QTEST_MAIN(TstSearchtab)
#include "tst_searchtab.moc"
