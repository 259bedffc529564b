/*
 * Gives each kind of small window picture one icon, taken from the current icon theme where it has
 * that name and from the style's standard pictures otherwise. The table of sources is indexed by
 * Kind. icon() loads each picture once into a static cache, and themeName() and the labels read
 * from that same table. A PictureLabel shows a 16 × 16 pixmap of its kind and fetches it again
 * when the style or palette changes. The file also gives the program's icon and the windows' font.
 */
#include "ui/widgets/pictures.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QStyle>

#include <array>

namespace pictures {

namespace {

// A picture's theme name, and the style's standard picture used when no theme has that name.
struct Source {
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// The table is indexed by Kind, so its entries must follow the enum's order one for one.
const Source sources[KindCount] = {
    {"dialog-information", QStyle::SP_MessageBoxInformation},
    {"dialog-question", QStyle::SP_MessageBoxQuestion},
    {"preferences-system", QStyle::SP_FileDialogDetailedView},
    {"go-jump", QStyle::SP_ArrowForward},
    {"system-search", QStyle::SP_FileDialogContentsView},
    {"list-add", QStyle::SP_FileDialogNewFolder},
    {"help-about", QStyle::SP_DialogHelpButton},
    {"view-refresh", QStyle::SP_BrowserReload},
    {"edit-delete", QStyle::SP_TrashIcon},
    {"document-save", QStyle::SP_DialogSaveButton},
    {"folder-new", QStyle::SP_FileDialogNewFolder},
    {"edit-clear", QStyle::SP_DialogResetButton},
    {"go-next", QStyle::SP_ArrowRight},
    {"go-previous", QStyle::SP_ArrowLeft},
    {"go-last", QStyle::SP_MediaSkipForward},
    {"go-first", QStyle::SP_MediaSkipBackward},
    {"go-up", QStyle::SP_ArrowUp},
    {"go-down", QStyle::SP_ArrowDown},
    {"view-sort-ascending", QStyle::SP_FileDialogListView},
    {"go-first", QStyle::SP_MediaSkipBackward},
    {"go-previous", QStyle::SP_ArrowBack},
    {"go-next", QStyle::SP_ArrowForward},
    {"go-last", QStyle::SP_MediaSkipForward},
    {"go-jump", QStyle::SP_BrowserReload},
    {"view-history", QStyle::SP_FileDialogListView},
    {"document-edit", QStyle::SP_FileDialogDetailedView},
    {"text-html", QStyle::SP_FileIcon},
    {"folder", QStyle::SP_DirIcon},
    {"document-import", QStyle::SP_DialogOpenButton},
    {"document-export", QStyle::SP_DialogSaveButton},
    {"edit-find", QStyle::SP_FileDialogContentsView},
};

class PictureLabel : public QLabel {
public:
    // The label is fixed at 16 × 16, the same size draw renders the pixmap at, so nothing is
    // scaled.
    explicit PictureLabel(Kind kind) : picture(kind) {
        setFixedSize(16, 16);
        draw();
        // Named by what it shows, so a screen reader does not meet an unnamed picture.
        if (kind == Info)
            setAccessibleName(QStringLiteral("Information"));
        else if (kind == Question)
            setAccessibleName(QStringLiteral("Spørgsmål"));
    }

protected:
    void changeEvent(QEvent* event) override {
        // A new style may bring the other variant of the theme.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            draw();
        QLabel::changeEvent(event);
    }

private:
    // The pixmap is rendered from the cached icon each time, so a theme icon follows the theme in
    // use at that moment.
    void draw() { setPixmap(icon(picture).pixmap(16, 16)); }
    // The kind is kept so that draw can render the picture again after a change.
    Kind picture;
};

} // namespace

// kind must be below KindCount, since it indexes the table directly.
QString themeName(Kind kind) {
    return QString::fromLatin1(sources[kind].theme);
}

QIcon icon(Kind kind) {
    // A theme's picture follows the theme, also when the style changes it later; only a
    // picture that no theme has falls back to the style's, once and for good.
    static std::array<QIcon, KindCount> loaded;
    // This is a reference into the cache, so the assignment below fills the cache for every later
    // call.
    QIcon& picture = loaded[kind];
    // A null icon means the picture is not yet loaded, and a fallback that is itself null is
    // looked up again on the next call.
    if (picture.isNull()) {
        const QString name = themeName(kind);
        picture = QIcon::hasThemeIcon(name)
                      ? QIcon::fromTheme(name)
                      : QApplication::style()->standardIcon(sources[kind].fallback);
    }
    return picture;
}

QLabel* label(Kind kind) {
    // The label is made without a parent, so the caller must put it in a layout or give it a
    // parent.
    return new PictureLabel(kind);
}

QIcon programIcon() {
    // The icon is read from the resource file on the first call, and later calls return that same
    // icon.
    static const QIcon icon(QStringLiteral(":/lenkaro/lenkaro.svg"));
    return icon;
}

} // namespace pictures

QFont tahoma(int pointSize) {
    QFont font;
    // Qt tries these families in order, so the first one installed is used.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // A size of zero or less keeps the default font's point size, so tahoma(0) changes only the
    // family.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}
