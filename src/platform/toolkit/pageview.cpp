#include "platform/toolkit/pageview.h"

#include "platform/toolkit/textpageview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QStackedWidget>

// The application's shared OpenGL context, which the web engine reads.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// Stands where the pages would be when the web engine cannot be loaded.
class MissingPageView : public QLabel, public PageView {
public:
    MissingPageView(QWidget* parent, const QString& reason) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setText(QStringLiteral("Siderne kan ikke vises.\n\n") + reason);
    }
    QWidget* widget() override { return this; }
    void Navigate(const QString& address) override { location = address; }
    QString LocationName() const override { return location; }
    bool hasDocument() const override { return false; }

private:
    QString location;
};

PageViewFactory* loadFactory(QString* error) {
    const QString name = QStringLiteral("lenkaro_pageview");
    // Next to the program first (the build tree), then where the install puts it, then Qt's
    // library paths.
    QStringList candidates{QCoreApplication::applicationDirPath() + u'/' + name};
#ifdef LENKARO_PLUGIN_DIR
    candidates << QStringLiteral(LENKARO_PLUGIN_DIR) + u'/' + name;
#endif
    candidates << name;
    QStringList reasons;
    for (const QString& candidate : candidates) {
        QPluginLoader loader(candidate);
        if (auto* factory = qobject_cast<PageViewFactory*>(loader.instance()))
            return factory;
        reasons << loader.errorString();
    }
    *error = reasons.join(u'\n');
    return nullptr;
}

// The help pages are documents, drawn well enough by the processor. The engine is told to draw
// without OpenGL (Qt Quick's software backend, which also keeps it off the graphics card), and
// the window system's OpenGL is never loaded: the first page comes sooner (no graphics stack to
// load, on a machine without a graphics card none emulated) and the program's peak memory with
// the help open is about a hundred megabytes less. Both are read when the engine comes in, so
// they are set before; the program draws nothing else with OpenGL.
//
// The engine still asks the application's shared OpenGL context for its format; a context that
// is never made answers with the format asked for, and loads nothing.
void drawWithoutOpenGL() {
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qt_gl_global_share_context())
        qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
}

PageView* makeWebPageView(QWidget* parent, PageView::Events events) {
    static QString error;
    static PageViewFactory* factory = (drawWithoutOpenGL(), loadFactory(&error));
    if (!factory)
        return new MissingPageView(parent, error);
    return factory->create(parent, std::move(events));
}

// The events of one of two views, passed on only while that view is the one shown: a web page
// still loading behind a help page must not put its title in the address box or the history.
PageView::Events whileShown(const PageView::Events& events, std::function<bool()> shown) {
    PageView::Events e;
    e.beforeNavigate = [events, shown] {
        if (shown() && events.beforeNavigate)
            events.beforeNavigate();
    };
    e.documentComplete = [events, shown] {
        if (shown() && events.documentComplete)
            events.documentComplete();
    };
    e.newWindow = [events, shown](const QString& address) {
        if (shown() && events.newWindow)
            events.newWindow(address);
    };
    e.titleChange = [events, shown] {
        if (shown() && events.titleChange)
            events.titleChange();
    };
    e.mouseOver = [events, shown](const QString& link) {
        if (shown() && events.mouseOver)
            events.mouseOver(link);
    };
    return e;
}

// The help's pages in the light text view; a web page in the web engine's view, made when the
// first one is asked for and kept for the next.
class HelpPageView : public QStackedWidget, public PageView {
public:
    HelpPageView(QWidget* parent, PageView::Events events_)
        : QStackedWidget(parent), events(std::move(events_)) {
        text = new platform::TextPageView(
            this, whileShown(events, [this] { return currentWidget() == text; }),
            [this](const QString& address) { Navigate(address); });
        text->setObjectName(QStringLiteral("tekstside"));
        addWidget(text);
        // Focus given to the view goes to the page shown.
        setFocusProxy(text);
    }

    QWidget* widget() override { return this; }

    void Navigate(const QString& address) override {
        if (platform::TextPageView::isLocal(address)) {
            const bool fromWeb = currentWidget() != text;
            setCurrentWidget(text);
            setFocusProxy(text);
            text->Navigate(address);
            // The web page left behind stops: no sound or script of it goes on unseen.
            if (fromWeb && web)
                web->Navigate(QStringLiteral("about:blank"));
            return;
        }
        if (!web) {
            web = makeWebPageView(this, whileShown(events, [this] {
                                      return web && currentWidget() == web->widget();
                                  }));
            web->widget()->setObjectName(QStringLiteral("webside"));
            addWidget(web->widget());
        }
        setCurrentWidget(web->widget());
        setFocusProxy(web->widget());
        web->Navigate(address);
    }

    QString LocationName() const override { return shown()->LocationName(); }
    bool hasDocument() const override { return shown()->hasDocument(); }
    void setStyleSheetFile(const QString& path) override { text->setStyleSheetFile(path); }

private:
    const PageView* shown() const {
        if (web && currentWidget() == web->widget())
            return web;
        return text;
    }

    PageView::Events events;
    platform::TextPageView* text = nullptr;
    PageView* web = nullptr;
};

} // namespace

namespace platform {

PageViewMaker pageViewMaker() {
    return [](QWidget* parent, PageView::Events events) -> PageView* {
        return new HelpPageView(parent, std::move(events));
    };
}

PageViewMaker webPageViewMaker() {
    return makeWebPageView;
}

} // namespace platform
