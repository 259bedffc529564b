#include "platform/toolkit/textpageview.h"

#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextDocument>
#include <QUrl>

namespace platform {

namespace {
// The address as a URL: a path of this computer's or a file: address is a local file, anything
// else an address of the web.
QUrl toUrl(const QString& address) {
    if (address.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return QUrl(address);
    if (QDir::isAbsolutePath(address) && !address.contains(QStringLiteral("://")))
        return QUrl::fromLocalFile(address);
    return QUrl(address);
}

QUrl withoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}
} // namespace

TextPageView::TextPageView(QWidget* parent, Events events_,
                           std::function<void(const QString&)> followLink_)
    : QTextBrowser(parent), events(std::move(events_)), followLink(std::move(followLink_)) {
    // The view decides where a link goes: a web address is no page for it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // A caret that the arrow keys move, so a screen reader reads on from where the reader is;
    // Tab still goes from link to link and Enter follows one.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // The pages have light colours of their own, equally readable whichever style the windows
    // wear; the selection keeps the style's colours.
    QPalette page = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(group, QPalette::Base, Qt::white);
        page.setColor(group, QPalette::Text, QColor(0x1b, 0x27, 0x33));
        page.setColor(group, QPalette::Link, QColor(0x0b, 0x5c, 0xad));
        page.setColor(group, QPalette::LinkVisited, QColor(0x5b, 0x3d, 0x9c));
    }
    setPalette(page);
    connect(this, &QTextBrowser::anchorClicked, this, &TextPageView::linkClicked);
    connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            &TextPageView::linkHovered);
}

bool TextPageView::isLocal(const QString& address) {
    return toUrl(address).isLocalFile();
}

void TextPageView::Navigate(const QString& address) {
    const QUrl url = toUrl(address);
    loaded = false;
    if (events.beforeNavigate)
        events.beforeNavigate();
    location = address;
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        location = QFileInfo(path).fileName();
        if (QFileInfo(path).isFile()) {
            // The same document is read again, as a browser reloads: it may have been edited.
            pageRead = false;
            if (withoutFragment(source()) == withoutFragment(url)) {
                reload();
                if (url.hasFragment())
                    scrollToAnchor(url.fragment());
            } else {
                setSource(url);
            }
            loaded = pageRead;
        }
    }
    // Nothing to show: no page of the last document stays behind the new address.
    if (!loaded)
        setPlainText(QString());
    // The window keeps its own history; the browser's own would lead behind the window's back.
    clearHistory();
    if (events.documentComplete)
        events.documentComplete();
    if (events.titleChange)
        events.titleChange();
}

void TextPageView::setStyleSheetFile(const QString& path) {
    QByteArray bytes;
    const QString sheet = textfile::readBytes(path, bytes, nullptr, textfile::largestSmallFile)
                              ? textfile::decode(bytes)
                              : QString();
    document()->setDefaultStyleSheet(sheet);
}

QVariant TextPageView::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Only this computer's files: a help page that names a picture on the web shows without it
    // rather than wait for the network.
    if (!url.isLocalFile())
        return {};
    QByteArray bytes;
    if (!textfile::readBytes(url.toLocalFile(), bytes))
        return {};
    if (type == QTextDocument::HtmlResource) {
        pageRead = true;
        return textfile::decode(bytes);
    }
    if (type == QTextDocument::StyleSheetResource)
        return textfile::decode(bytes);
    return bytes;
}

void TextPageView::keyPressEvent(QKeyEvent* e) {
    // Alt with an arrow is the window's back and forward, never the browser's own history.
    if (e->modifiers() & Qt::AltModifier) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
            e->ignore();
            return;
        default:
            break;
        }
    }
    QTextBrowser::keyPressEvent(e);
}

void TextPageView::linkClicked(const QUrl& link) {
    const QUrl url = source().resolved(link);
    // A place on the page shown: scrolled to, as a browser does, with no new page.
    if (url.isLocalFile() && url.hasFragment() &&
        withoutFragment(url) == withoutFragment(source())) {
        scrollToAnchor(url.fragment());
        return;
    }
    const QString address =
        url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString();
    if (followLink)
        followLink(address);
    else if (url.isLocalFile())
        Navigate(address);
}

void TextPageView::linkHovered(const QUrl& link) {
    if (!events.mouseOver)
        return;
    events.mouseOver(link.isEmpty() ? QString() : source().resolved(link).toString());
}

} // namespace platform
