/*
 * Builds the small controls shared by the administration window's tabs, so that every tab makes
 * its buttons, fields, labels and layouts the same way. Buttons and line edits get their object
 * name through named, which lets tests find them. Buttons come from flatButton or actionButton,
 * and bind ties a button to an UpdateAction made by action. Accessible names follow one rule: the
 * visible caption when there is one, else the hint, while buddyLabel names its buddy after the
 * label text without its mnemonic.
 */
#include "ui/admin/tabcontrols.h"

#include "ui/widgets/accessibility.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabcontrols {

QToolButton* flatButton(const char* name, const QString& caption, const QString& hint,
                        pictures::Kind picture) {
    auto* b = named(new QToolButton, name);
    b->setText(caption);
    b->setIcon(pictures::icon(picture));
    // An empty caption switches the button to icon-only, so no blank text area pads it; for
    // example, caption "" with hint "Slet" gives a picture-only button whose accessible name is
    // "Slet".
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                            : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setStatusTip(hint);
    // A button showing only a picture is named by its hint.
    b->setAccessibleName(caption.isEmpty() ? hint : caption);
    return b;
}

void fill(QListWidget* list, const QStringList& names) {
    // Clearing first makes the list hold exactly names, in their order, dropping what an earlier
    // fill left; duplicate names become duplicate rows.
    list->clear();
    list->addItems(names);
}

QLineEdit* edit(const char* name, int width) {
    auto* e = named(new QLineEdit, name);
    // A width of 0 leaves the edit sized by its layout instead of fixing it.
    if (width)
        e->setFixedWidth(width);
    return e;
}

QLineEdit* shownField(const char* name, int width) {
    auto* e = edit(name, width);
    e->setReadOnly(true);
    // ClickFocus keeps the field out of the Tab chain but still lets a click focus it, so its text
    // can be selected.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QToolButton* actionButton(const char* name, int width) {
    auto* b = named(new QToolButton, name);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFixedHeight(25);
    // The designed width, or more where the caption needs it in the font at hand.
    if (width)
        b->setMinimumWidth(width);
    return b;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    // withoutMnemonic drops the marker so a screen reader says the caption and not the "&"; buddy
    // is dereferenced here, so it must not be null.
    buddy->setAccessibleName(withoutMnemonic(text));
    return l;
}

QWidget* separator() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 8, 0, 0);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(3);
    layout->addWidget(line);
    return box;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(4);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    if (stretch)
        layout->addStretch();
    return layout;
}

// The panes come empty: the splitter measures what it is given, and controls measured before
// the window is shown are polished under the style sheet at once instead of at the first
// showing.
void splitPage(QWidget* page, QWidget* left, QWidget* right, const QList<int>& sizes) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    layout->addWidget(splitter);
    splitter->addWidget(left);
    splitter->addWidget(right);
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);
    // Stretch factor 1 on pane index 1 gives the right pane all extra width when the page grows;
    // sizes, when given, set the starting split, e.g. {200, 400}.
    splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing and lost.
    splitter->setChildrenCollapsible(false);
}

UpdateAction* action(QWidget* owner, const char* name, const QString& caption, const QString& hint,
                     pictures::Kind picture, UpdateAction::Rule rule,
                     UpdateAction::Handler handler) {
    auto* a = new UpdateAction(owner, caption, hint, std::move(rule), std::move(handler));
    a->setObjectName(QString::fromLatin1(name));
    a->setIcon(pictures::icon(picture));
    owner->addAction(a);
    return a;
}

void bind(QToolButton* button, UpdateAction* action) {
    button->setDefaultAction(action);
    // Only a caption-less action changes the button: icon-only style, the width fixed at its
    // minimum width, and the action's status tip as its accessible name. For example,
    // actionButton(name, 30) followed by bind with a caption-less action gives a button fixed at
    // 30 pixels.
    if (action->text().isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(button->minimumWidth());
        button->setAccessibleName(action->statusTip());
    }
}

QString addressCaption(int funkNo) {
    // Mode 0 gives "Werbadresse"; any other value, negative ones included, gives "Program".
    return funkNo == 0 ? QStringLiteral("Werbadresse") : QStringLiteral("Program");
}

QString addressLabel(int funkNo) {
    // The leading "&" marks the first letter, so mode 0 gives "&Werbadresse", reached with Alt+W.
    return u'&' + addressCaption(funkNo);
}

} // namespace tabcontrols
