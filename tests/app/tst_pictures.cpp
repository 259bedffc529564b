#include "fixture.h"

#include "platform/toolkit/icontheme.h"
#include "platform/toolkit/stylemanager.h"
#include "ui/admin/boks.h"
#include "ui/help/info.h"
#include "ui/help/url1.h"
#include "ui/main/main.h"
#include "ui/widgets/pictures.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

// The pictures come from the icon theme, in the variant that suits the style, and the
// program's own icon is the icon of every window.
class TstPictures : public QObject {
    Q_OBJECT
private slots:
    void init() { StyleManager::setStyle(QStringLiteral("Sky")); }
    void everyPictureComesFromTheTheme();
    void eachPictureIsLoadedOnce();
    void themeFollowsTheDesktop_data();
    void themeFollowsTheDesktop();
    void darkStylesUseTheDarkVariant();
    void labelsFollowTheStyle();
    void greyedStandsBackButStaysLegible_data();
    void greyedStandsBackButStaysLegible();
    void programIconIsEveryWindowsIcon();
    void everyStyleIsReadable_data();
    void everyStyleIsReadable();
    void drawnTextIsReadable_data();
    void drawnTextIsReadable();
};

namespace {

// The mean grey of the picture's opaque pixels at 16 × 16: dark pictures for light styles,
// light ones for dark styles.
// How far a picture drawn on background stands out from it: the mean difference in grey.
int strength(const QPixmap& pixmap, const QColor& background) {
    QImage image(pixmap.size(), QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    long sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += std::abs(qGray(image.pixel(x, y)) - qGray(background.rgb()));
    }
    return int(sum / (image.width() * image.height()));
}

int meanGrey(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    long sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                sum += qGray(pixel);
                ++count;
            }
        }
    }
    return count ? int(sum / count) : -1;
}

} // namespace

void TstPictures::everyPictureComesFromTheTheme() {
    for (int k = 0; k < pictures::KindCount; ++k) {
        const auto kind = pictures::Kind(k);
        const QString name = pictures::themeName(kind);
        QVERIFY2(QIcon::hasThemeIcon(name), qPrintable(name));
        QVERIFY2(!pictures::icon(kind).pixmap(16, 16).isNull(), qPrintable(name));
        QCOMPARE(pictures::icon(kind).name(), name);
    }
}

void TstPictures::eachPictureIsLoadedOnce() {
    for (int k = 0; k < pictures::KindCount; ++k) {
        const auto kind = pictures::Kind(k);
        QCOMPARE(pictures::icon(kind).cacheKey(), pictures::icon(kind).cacheKey());
    }
    const qint64 before = pictures::icon(pictures::ToShelf).cacheKey();
    StyleManager::setStyle(QStringLiteral("Carbon"));
    QCOMPARE(pictures::icon(pictures::ToShelf).cacheKey(), before);
}

void TstPictures::themeFollowsTheDesktop_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("theme");
    QTest::newRow("no desktop theme (offscreen)") << "" << false << "breeze";
    // A bare X session: the platform names the base theme, which has none of the pictures.
    QTest::newRow("bare X session") << "hicolor" << false << "breeze";
    QTest::newRow("bare X session, dark style") << "hicolor" << true << "breeze-dark";
    QTest::newRow("Breeze desktop, dark style") << "breeze" << true << "breeze-dark";
    QTest::newRow("Breeze Dark desktop, light style") << "breeze-dark" << false << "breeze";
    QTest::newRow("GNOME keeps its theme") << "Adwaita" << true << "Adwaita";
}

void TstPictures::themeFollowsTheDesktop() {
    QFETCH(QString, desktop);
    QFETCH(bool, dark);
    QFETCH(QString, theme);
    QCOMPARE(icontheme::themeFor(desktop, dark), theme);
}

void TstPictures::darkStylesUseTheDarkVariant() {
    QVERIFY(!icontheme::dark());
    const QIcon arrow = pictures::icon(pictures::ToShelf);
    const int onSky = meanGrey(arrow.pixmap(16, 16));
    QVERIFY2(onSky < 100, qPrintable(QString::number(onSky)));

    StyleManager::setStyle(QStringLiteral("Carbon"));
    QVERIFY(icontheme::dark());
    // The same icon, made before the change, now draws the dark theme's light picture.
    const int onCarbon = meanGrey(arrow.pixmap(16, 16));
    QVERIFY2(onCarbon > 150, qPrintable(QString::number(onCarbon)));

    StyleManager::setStyle(QStringLiteral("Iceberg Classico"));
    QVERIFY(!icontheme::dark());
    QCOMPARE(meanGrey(arrow.pixmap(16, 16)), onSky);
}

void TstPictures::greyedStandsBackButStaysLegible_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Sky") << "Sky";
    QTest::newRow("Carbon") << "Carbon";
}

// A greyed caption ("Gem", "Indfør i gruppen") and a greyed arrow stand out less from their
// button than active ones, and a greyed caption can still be read.
void TstPictures::greyedStandsBackButStaysLegible() {
    QFETCH(QString, style);
    QVERIFY(StyleManager::setStyle(style));
    const QPalette palette = QApplication::palette();
    const int button = palette.color(QPalette::Button).lightness();
    const int active =
        std::abs(palette.color(QPalette::Active, QPalette::ButtonText).lightness() - button);
    const int greyed =
        std::abs(palette.color(QPalette::Disabled, QPalette::ButtonText).lightness() - button);
    QVERIFY2(greyed < active && greyed >= 45,
             qPrintable(QStringLiteral("greyed %1, active %2").arg(greyed).arg(active)));

    const QIcon arrow = pictures::icon(pictures::Back);
    const QColor background = palette.color(QPalette::Window);
    const int normal = strength(arrow.pixmap(16, 16), background);
    const int disabled = strength(arrow.pixmap(16, 16, QIcon::Disabled), background);
    QVERIFY2(disabled < normal && disabled > 0,
             qPrintable(QStringLiteral("greyed %1, active %2").arg(disabled).arg(normal)));
}

void TstPictures::labelsFollowTheStyle() {
    std::unique_ptr<QLabel> label(pictures::label(pictures::Info));
    QCOMPARE(label->size(), QSize(16, 16));
    const QImage onSky = label->pixmap().toImage();
    QVERIFY(!onSky.isNull());
    StyleManager::setStyle(QStringLiteral("Carbon"));
    QVERIFY(label->pixmap().toImage() != onSky);
    StyleManager::setStyle(QStringLiteral("Sky"));
    QCOMPARE(label->pixmap().toImage(), onSky);
}

void TstPictures::programIconIsEveryWindowsIcon() {
    const QIcon icon = pictures::programIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    // Drawn: the corners are clear, the middle is not.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(32, 32)), 255);

    Fixture f;
    App& app = f.start();
    const qint64 key = QApplication::windowIcon().cacheKey();
    QCOMPARE(key, icon.cacheKey());
    for (QWidget* window : std::initializer_list<QWidget*>{
             app.mainform, app.boksform, app.infoformen, app.urlform1, app.infform, app.spform})
        QCOMPARE(window->windowIcon().cacheKey(), key);
}

void TstPictures::everyStyleIsReadable_data() {
    QTest::addColumn<QString>("style");
    for (const QString& name : StyleManager::styleNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The contrast of text on its background as readers of a screen reckon it (sRGB luminance,
// (lighter + 0.05) / (darker + 0.05)).
static double contrastOf(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A selected row is read as any text is (4.5:1), in an active window and in one behind it; a
// greyed caption can be read (3:1) on the window, a button and a list, and still stands back
// from an active one.
void TstPictures::everyStyleIsReadable() {
    QFETCH(QString, style);
    QVERIFY(StyleManager::setStyle(style));
    const QPalette p = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        const double selected = contrastOf(p.color(group, QPalette::HighlightedText),
                                           p.color(group, QPalette::Highlight));
        QVERIFY2(selected >= 4.5, qPrintable(QStringLiteral("selected row %1:1").arg(selected)));
    }
    const struct {
        QPalette::ColorRole text, ground;
    } pairs[] = {{QPalette::WindowText, QPalette::Window},
                 {QPalette::ButtonText, QPalette::Button},
                 {QPalette::Text, QPalette::Base}};
    for (const auto& pair : pairs) {
        const double greyed =
            contrastOf(p.color(QPalette::Disabled, pair.text), p.color(pair.ground));
        const double active =
            contrastOf(p.color(QPalette::Active, pair.text), p.color(pair.ground));
        QVERIFY2(greyed >= 3.0 && greyed < active / 1.5,
                 qPrintable(QStringLiteral("greyed %1:1, active %2:1").arg(greyed).arg(active)));
    }
    // As drawn: the strongest pixel of a greyed button's caption on the button's own shade
    // beside it, where the style draws the button lighter than its colour.
    QToolButton button;
    button.setText(QStringLiteral("Gem"));
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    button.setEnabled(false);
    button.resize(60, 24);
    const QImage shot = button.grab().toImage();
    double strongest = 0;
    for (int y = 3; y < shot.height() - 3; ++y) {
        const QColor ground = shot.pixelColor(3, y);
        double row = 0;
        for (int x = 3; x < shot.width() - 3; ++x)
            row = std::max(row, contrastOf(shot.pixelColor(x, y), ground));
        strongest = std::max(strongest, row);
    }
    QVERIFY2(strongest >= 3.0,
             qPrintable(QStringLiteral("drawn greyed caption %1:1").arg(strongest)));
}

void TstPictures::drawnTextIsReadable_data() {
    everyStyleIsReadable_data();
}

namespace {

// How bright a pixel looks, as contrastOf reckons it.
static double luminanceOf(const QColor& c) {
    return contrastOf(c, Qt::black) * 0.05 - 0.05;
}

// The contrast of the text drawn in area of shot to its ground, as a reader sees it. Smoothed
// 8-point text has few pixels of its full colour, and one dark pixel makes no readable letter:
// what counts is the contrast the strongest tenth of the strokes' pixels reach (a stroke's
// pixels being those at least half as far from the ground as the farthest one). The ground of
// each line of pixels is the colour at its left end, as a style may draw a button in a
// gradient.
double drawnContrast(const QImage& shot, const QRect& area) {
    struct Pixel {
        double ink, ground;
        double contrast() const {
            return (std::max(ink, ground) + 0.05) / (std::min(ink, ground) + 0.05);
        }
    };
    std::vector<Pixel> pixels;
    double farthest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const double ground = luminanceOf(shot.pixelColor(area.left(), y));
        for (int x = area.left() + 1; x <= area.right(); ++x) {
            pixels.push_back({luminanceOf(shot.pixelColor(x, y)), ground});
            farthest = std::max(farthest, std::abs(pixels.back().ink - ground));
        }
    }
    std::vector<double> strokes;
    for (const Pixel& p : pixels) {
        if (farthest > 0 && std::abs(p.ink - p.ground) >= farthest / 2)
            strokes.push_back(p.contrast());
    }
    if (strokes.empty())
        return 1;
    std::sort(strokes.begin(), strokes.end());
    return strokes[strokes.size() * 9 / 10];
}

// A greyed caption on a button as drawn, inside the button's frame.
double drawnCaption(QWidget* button) {
    const QImage shot = button->grab().toImage();
    const int margin = int(3 * shot.devicePixelRatio());
    return drawnContrast(
        shot, QRect(margin, margin, shot.width() - 2 * margin, shot.height() - 2 * margin));
}

// The text of the selected row index as drawn in view, from indent on, inside the row's grid
// lines.
double drawnSelectedRow(QAbstractItemView* view, const QModelIndex& index, int indent) {
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    const QImage shot = view->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect row = view->visualRect(index);
    return drawnContrast(
        shot, QRect(QPoint(int((row.left() + indent) * ratio), int((row.top() + 1) * ratio)),
                    QPoint(int(row.right() * ratio) - 2, int(row.bottom() * ratio) - 2)));
}

} // namespace

// What the palette promises holds for 8-point text as it is drawn, with its smoothed edges:
// a selected row's text reaches 4.5:1 in the group and element lists, a greyed caption 3:1 on
// its button.
void TstPictures::drawnTextIsReadable() {
    QFETCH(QString, style);
    Fixture f;
    f.makeUser();
    Fixture::element(f.web() + "/Nyheder og vejr", "Danmarks Radio", "https://www.dr.dk/");
    QDir().mkpath(f.web() + "/Rejser");
    writeFixture(f.web() + "/webgruppe.txt", {"Rejser", "Nyheder og vejr"});
    writeFixture(f.options() + "/main.txt", {style, "120", "120", "595", "380", "Nyheder og vejr",
                                             "Nyheder og vejr", "", "0"});
    App& app = f.start();
    QVERIFY(StyleManager::setStyle(style));
    app.mainform->show();
    app.boksform->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainform));
    QVERIFY(QTest::qWaitForWindowExposed(app.boksform));

    auto* groups = control<QListWidget>(app.mainform, "gruppeBoksen");
    QCOMPARE(groups->item(1)->text(), QStringLiteral("Nyheder og vejr"));
    // Past the group's square.
    const double groupRow = drawnSelectedRow(groups, groups->model()->index(1, 0), 14);
    auto* elements = control<QTableView>(app.mainform, "Listen");
    QCOMPARE(elementName(elements, 0), QStringLiteral("Danmarks Radio"));
    const double elementRow = drawnSelectedRow(elements, elements->model()->index(0, 3), 1);
    QVERIFY2(groupRow >= 4.5, qPrintable(QStringLiteral("selected group %1:1").arg(groupRow)));
    QVERIFY2(elementRow >= 4.5,
             qPrintable(QStringLiteral("selected element %1:1").arg(elementRow)));

    for (const char* name : {"redigerKnap", "nyGruppeKnap"}) {
        auto* button = control<QToolButton>(app.boksform, name);
        QVERIFY(!button->isEnabled());
        const double caption = drawnCaption(button);
        QVERIFY2(caption >= 3.0,
                 qPrintable(QStringLiteral("greyed \"%1\" %2:1").arg(button->text()).arg(caption)));
    }
}

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"
