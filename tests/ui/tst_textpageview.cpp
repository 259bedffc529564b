#include "platform/toolkit/textpageview.h"
#include "writefile.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

// The light view of the help's own pages: what it tells the help window as the mouse and the
// reader move over a page, without any web engine.
class TstTextpageview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageRaisesEventsInOrder();
    void samePageAgainIsReadAgain();
    void missingOrForeignPageHasNoDocument_data();
    void missingOrForeignPageHasNoDocument();
    void emptyPageIsADocument();
    void hoverReportsTheLinkUnderTheMouse_data();
    void hoverReportsTheLinkUnderTheMouse();
    void clickedLinkGoesWhereItLeads_data();
    void clickedLinkGoesWhereItLeads();
    void altArrowsLeaveThePageToTheWindow();
    void styleSheetFileDrawsLocalPages();
    void pageIsReadByItsTextInterface();

private:
    struct Heard {
        QStringList events;
        QStringList hovered;
        QStringList followed;
        platform::TextPageView* view = nullptr;
    };
    // A view of its own in a shown window, hearing every event; with follow, clicked links are
    // handed on instead of followed.
    std::unique_ptr<QWidget> make(Heard& heard, bool follow = false);
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

namespace {
void page(const QString& path, const QString& title, const QString& body = {}) {
    writeFixture(path, {"<!DOCTYPE html><html><head><meta charset=\"utf-8\">",
                        "<title>" + title + "</title></head>", "<body>" + body + "</body></html>"});
}

// The middle of the first place on the page where text stands, in the viewport's coordinates.
QPoint placeOf(QTextBrowser* view, const QString& text) {
    const QTextCursor found = view->document()->find(text);
    if (found.isNull())
        return {-1, -1};
    QTextCursor middle(view->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    return view->cursorRect(middle).center();
}

// The middle of picture number n (from 0) on the page.
QPoint placeOfPicture(QTextBrowser* view, int n) {
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat() || n-- > 0)
                continue;
            QTextCursor c(view->document());
            c.setPosition(it.fragment().position());
            const QRect r = view->cursorRect(c);
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            return {r.left() + int(image.width()) / 2, r.bottom() - int(image.height()) / 2};
        }
    }
    return {-1, -1};
}

void moveTo(QTextBrowser* view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

void clickAt(QTextBrowser* view, QPoint at) {
    moveTo(view, at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

void TstTextpageview::initTestCase() {
    QVERIFY(dir.isValid());
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path("billede.png")));
    page(path("Intro.html"), "Hjælp",
         "<h1>Indledning</h1><p>Almindelig tekst her.</p>"
         "<p><a href=\"Kap.1.html\">Til kapitlet</a></p>"
         "<p><a href=\"Kap.1.html\"><img src=\"billede.png\" width=\"24\" height=\"24\"></a></p>"
         "<p><img src=\"billede.png\" width=\"24\" height=\"24\"></p>"
         "<p><a href=\"https://www.dr.dk/nyheder\">Til nyhederne</a></p>"
         "<p><a href=\"#slut\">Til slutningen</a></p>"
         "<p><a href=\"Kap.1.html#afsnit\">Til afsnittet</a></p>" +
             QString("<p>Fyld.</p>").repeated(80) + "<h2 id=\"slut\">Slutningen</h2>");
    // Same title as the first page: the view must still report the new page.
    page(path("Kap.1.html"), "Hjælp", "<h1>Kapitel</h1><p><a name=\"afsnit\"></a>Afsnit</p>");
    page(path("Tilgaengelig.html"), "Læsbar",
         "<h1>Elementer</h1><p>Et element er en webadresse.</p>"
         "<a href=\"Intro.html\">Til indledningen</a>"
         "<table><tr><th>Tast</th><th>Virkning</th></tr><tr><td>F9</td><td>Besøg</td></tr>"
         "</table>");
    writeFixture(path("side.css"), {"h1 { color: #ff0000; }"});
}

std::unique_ptr<QWidget> TstTextpageview::make(Heard& heard, bool follow) {
    auto host = std::make_unique<QWidget>();
    host->resize(500, 300);
    PageView::Events events;
    events.beforeNavigate = [&heard] { heard.events << "start"; };
    events.documentComplete = [&heard] {
        heard.events << (heard.view->hasDocument() ? "complete" : "complete without document");
    };
    events.titleChange = [&heard] { heard.events << "title " + heard.view->LocationName(); };
    events.newWindow = [&heard](const QString& address) { heard.events << "window " + address; };
    events.mouseOver = [&heard](const QString& link) { heard.hovered << link; };
    std::function<void(const QString&)> followLink;
    if (follow)
        followLink = [&heard](const QString& address) { heard.followed << address; };
    heard.view = new platform::TextPageView(host.get(), std::move(events), followLink);
    heard.view->resize(500, 300);
    host->show();
    return host;
}

void TstTextpageview::pageRaisesEventsInOrder() {
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(path("Intro.html"));
    // All before Navigate returns, in the web view's order, and the page is there.
    QCOMPARE(heard.events, (QStringList{"start", "complete", "title Intro.html"}));
    QVERIFY(heard.view->hasDocument());
    QVERIFY(heard.view->toPlainText().contains("Indledning"));
    heard.events.clear();
    heard.view->Navigate(path("Kap.1.html"));
    QCOMPARE(heard.events, (QStringList{"start", "complete", "title Kap.1.html"}));
    QVERIFY(heard.view->toPlainText().contains("Kapitel"));
}

void TstTextpageview::samePageAgainIsReadAgain() {
    QTemporaryDir own;
    const QString file = own.filePath("Side.html");
    page(file, "Side", "<p>Første udgave</p>");
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(file);
    // Edited meanwhile (the edit button opens the page in an editor): shown again, it is new.
    page(file, "Side", "<p>Anden udgave</p>");
    heard.events.clear();
    heard.view->Navigate(file);
    QCOMPARE(heard.events, (QStringList{"start", "complete", "title Side.html"}));
    QVERIFY(heard.view->toPlainText().contains("Anden udgave"));
}

void TstTextpageview::missingOrForeignPageHasNoDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::newRow("missing file") << "Findes-ikke.html"
                                  << "Findes-ikke.html";
    QTest::newRow("folder") << "mappe"
                            << "mappe";
    QTest::newRow("too large") << "Stor.html"
                               << "Stor.html";
}

// A page with nothing in it has been read all the same: its document is there.
void TstTextpageview::emptyPageIsADocument() {
    QTemporaryDir own;
    page(own.filePath("Tom.html"), "Tom");
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(own.filePath("Tom.html"));
    QCOMPARE(heard.events, (QStringList{"start", "complete", "title Tom.html"}));
    QVERIFY(heard.view->hasDocument());
}

void TstTextpageview::missingOrForeignPageHasNoDocument() {
    QFETCH(QString, name);
    QFETCH(QString, location);
    QTemporaryDir own;
    QDir(own.path()).mkpath("mappe");
    {
        // Past the size any help page has: never read whole.
        QFile large(own.filePath("Stor.html"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize((qint64(64) << 20) + 1));
    }
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(path("Intro.html"));
    heard.events.clear();
    heard.view->Navigate(own.filePath(name));
    QCOMPARE(heard.events,
             (QStringList{"start", "complete without document", "title " + location}));
    QVERIFY(!heard.view->hasDocument());
    // Nothing of the page before stays under the new address.
    QVERIFY(heard.view->toPlainText().trimmed().isEmpty());
}

void TstTextpageview::hoverReportsTheLinkUnderTheMouse_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("link");
    const QString chapter = QUrl::fromLocalFile(path("Kap.1.html")).toString();
    QTest::newRow("text link") << "Til kapitlet" << chapter;
    QTest::newRow("picture in a link") << "picture in link" << chapter;
    QTest::newRow("web link") << "Til nyhederne"
                              << "https://www.dr.dk/nyheder";
    QTest::newRow("plain text") << "Almindelig tekst"
                                << "";
    QTest::newRow("picture alone") << "picture alone"
                                   << "";
}

void TstTextpageview::hoverReportsTheLinkUnderTheMouse() {
    QFETCH(QString, over);
    QFETCH(QString, link);
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(path("Intro.html"));
    // First over a link, so that leaving it for anything else is heard as well.
    moveTo(heard.view, placeOf(heard.view, "Til nyhederne"));
    QCOMPARE(heard.hovered.value(0), QStringLiteral("https://www.dr.dk/nyheder"));
    // The first picture lies in a link, the second stands alone.
    const QPoint at = over == "picture in link" ? placeOfPicture(heard.view, 0)
                      : over == "picture alone" ? placeOfPicture(heard.view, 1)
                                                : placeOf(heard.view, over);
    QVERIFY(at.x() >= 0);
    moveTo(heard.view, at);
    QCOMPARE(heard.hovered.last(), link);
}

void TstTextpageview::clickedLinkGoesWhereItLeads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("followed");
    QTest::newRow("help page") << "Til kapitlet" << path("Kap.1.html");
    QTest::newRow("place in another page")
        << "Til afsnittet" << QUrl::fromLocalFile(path("Kap.1.html")).toString() + "#afsnit";
    QTest::newRow("web page") << "Til nyhederne"
                              << "https://www.dr.dk/nyheder";
}

void TstTextpageview::clickedLinkGoesWhereItLeads() {
    QFETCH(QString, text);
    QFETCH(QString, followed);
    // A host takes every link that leads off the page...
    Heard heard;
    auto host = make(heard, true);
    heard.view->Navigate(path("Intro.html"));
    heard.events.clear();
    clickAt(heard.view, placeOf(heard.view, text));
    QCOMPARE(heard.followed, QStringList{followed});
    QCOMPARE(heard.view->LocationName(), QStringLiteral("Intro.html"));

    // ...and without one, the view shows a help page itself and leaves a web page alone.
    Heard alone;
    auto aloneHost = make(alone);
    alone.view->Navigate(path("Intro.html"));
    alone.events.clear();
    clickAt(alone.view, placeOf(alone.view, text));
    if (followed.startsWith("https:")) {
        QVERIFY(alone.events.isEmpty());
        QCOMPARE(alone.view->LocationName(), QStringLiteral("Intro.html"));
    } else {
        QCOMPARE(alone.events, (QStringList{"start", "complete", "title Kap.1.html"}));
    }
}

void TstTextpageview::altArrowsLeaveThePageToTheWindow() {
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(path("Intro.html"));
    heard.view->Navigate(path("Kap.1.html"));
    heard.events.clear();
    heard.view->setFocus();
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up})
        QTest::keyClick(heard.view, Qt::Key(key), Qt::AltModifier);
    // The window's back and forward decide; the browser's own history never moves the page.
    QVERIFY(heard.events.isEmpty());
    QCOMPARE(heard.view->LocationName(), QStringLiteral("Kap.1.html"));
    QVERIFY(heard.view->toPlainText().contains("Kapitel"));
}

void TstTextpageview::styleSheetFileDrawsLocalPages() {
    Heard heard;
    auto host = make(heard);
    heard.view->setStyleSheetFile(path("side.css"));
    heard.view->Navigate(path("Intro.html"));
    const QTextCursor heading = heard.view->document()->find("Indledning");
    QVERIFY(!heading.isNull());
    QCOMPARE(heading.charFormat().foreground().color(), QColor(0xff, 0, 0));
    // A page a fragment link scrolled down to stays where it was scrolled.
    heard.events.clear();
    clickAt(heard.view, placeOf(heard.view, "Til slutningen"));
    QVERIFY(heard.events.isEmpty());
    QVERIFY(heard.view->verticalScrollBar()->value() > 0);
}

void TstTextpageview::pageIsReadByItsTextInterface() {
    QAccessible::setActive(true);
    Heard heard;
    auto host = make(heard);
    heard.view->Navigate(path("Tilgaengelig.html"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(heard.view);
    QVERIFY(node);
    QAccessibleTextInterface* text = node->textInterface();
    QVERIFY(text);
    // Heading, paragraph, link and table cells, in reading order, through the one interface a
    // screen reader's "read all" walks.
    const QString all = text->text(0, text->characterCount());
    const QStringList order{
        "Elementer", "Et element er en webadresse.", "Til indledningen", "Tast", "Virkning", "F9",
        "Besøg"};
    qsizetype from = 0;
    for (const QString& part : order) {
        const qsizetype at = all.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + " not read in order: " + all));
        from = at + part.size();
    }
    QVERIFY(node->state().readOnly);
}

QTEST_MAIN(TstTextpageview)
#include "tst_textpageview.moc"
