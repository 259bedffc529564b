#pragma once

#include "platform/toolkit/pageview.h"

#include <QTextBrowser>

#include <functional>

namespace platform {

// The help's own pages in Qt's rich-text browser, as Qt's own help viewer shows its pages: no
// web engine to load or start, so a page is there at once, and a screen reader reads it through
// the toolkit's text interface like any other text in the windows. It shows local documents
// only; the pages keep to what it draws (HTML 4 with a plain style sheet).
//
// Every page shown raises the events in the order the web view raises them (navigation start,
// document complete, title change), before Navigate returns.
class TextPageView : public QTextBrowser, public PageView {
    Q_OBJECT
public:
    // A clicked link goes to followLink, which a host that shows web pages elsewhere supplies;
    // without one the view follows local links itself and leaves others alone.
    TextPageView(QWidget* parent, Events events,
                 std::function<void(const QString&)> followLink = {});

    QWidget* widget() override { return this; }
    void Navigate(const QString& address) override;
    QString LocationName() const override { return location; }
    bool hasDocument() const override { return loaded; }
    void setStyleSheetFile(const QString& path) override;

    // True for what this view shows: the full path of a file, or a file: address.
    static bool isLocal(const QString& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void linkClicked(const QUrl& link);
    void linkHovered(const QUrl& link);

    Events events;
    std::function<void(const QString&)> followLink;
    QString location;
    bool loaded = false;
    // The page asked for was read: an empty page is a page too.
    bool pageRead = false;
};

} // namespace platform
