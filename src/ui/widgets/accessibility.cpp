#include "ui/widgets/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace {

// A drop-down list of fixed choices that the program has named ("Design"). The toolkit names
// such a list by the entry chosen in it on Linux, so a reader heard "Sky" and not what the
// list is for: here the name is the list's own and the entry chosen is its value.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The list that drops down is the one child, as the toolkit has it.
    int childCount() const override { return box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

// An entry of one of the program's menus, as the toolkit presents it, with the entry's hint
// as its description: the status bar shows the hint of an entry, and a reader now reads it.
class DescribedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DescribedMenuItem(QMenu* menu_, QAction* action_) : menu(menu_), action(action_) {}

    bool isValid() const override { return menu && action; }
    QObject* object() const override { return action; }
    QWindow* window() const override { return menu ? menu->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu);
    }
    // A submenu is the one child of its entry.
    int childCount() const override { return action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action->menu() ? QAccessible::queryAccessibleInterface(action->menu())
                                            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action->menu() && child->object() == action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* sub = child(0);
        return sub && sub->rect().contains(x, y) ? sub : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(action->text());
        case QAccessible::Description:
            return action->statusTip();
        case QAccessible::Accelerator:
            return action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        return action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !menu->isVisible() || !action->isVisible();
        s.focused = menu->activeAction() == action;
        s.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, menu);
        s.disabled = action->isSeparator() || !action->isEnabled();
        s.checkable = action->isCheckable();
        s.checked = action->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (action->isSeparator())
            return {};
        return {action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!action->isEnabled())
            return;
        if (name == pressAction()) {
            action->trigger();
        } else if (name == showMenuAction()) {
            if (action->menu()->isVisible())
                action->menu()->hide();
            else
                menu->setActiveAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu;
    QPointer<QAction> action;
};

// The menu an action is an entry of, if any.
QMenu* menuOf(QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

// A window built straight on QWidget would be announced as an anonymous part of something
// else; it stands on its own and carries its title.
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        // Only entries with a hint: the toolkit's own menus (a field's) keep their own.
        QMenu* menu = menuOf(action);
        if (!menu || action->statusTip().isEmpty())
            return nullptr;
        return new DescribedMenuItem(menu, action);
    }
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QComboBox") && !widget->accessibleName().isEmpty())
        return new NamedComboBox(static_cast<QComboBox*>(widget));
    // A frame drawn as a line divides sections: a separator, which readers pass over, rather
    // than an unnamed frame they stop at.
    if (className == QLatin1String("QFrame")) {
        const QFrame::Shape shape = static_cast<QFrame*>(widget)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
        return nullptr;
    }
    const QMetaObject* meta = widget->metaObject();
    // Only the program's own windows: the toolkit's (menus, tooltips) have interfaces of their
    // own.
    if (!widget->isWindow() || meta->superClass() != &QWidget::staticMetaObject ||
        className != QLatin1String(meta->className()) || className.startsWith(u'Q'))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Gives a control its hint as description when it is first polished and again whenever it
// takes the focus, before the focus is announced: hints change with the window's mode. A
// description of the control's own is left as it is.
class HintDescriptions : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Polish || event->type() == QEvent::FocusIn) &&
            watched->isWidgetType())
            describe(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void describe(QWidget* widget) {
        static const char* const copied = "lenkaroHintDescription";
        const QString hint = widget->statusTip();
        const QString description = widget->accessibleDescription();
        if (description == hint ||
            (!description.isEmpty() && description != widget->property(copied).toString()))
            return;
        widget->setAccessibleDescription(hint);
        widget->setProperty(copied, hint);
    }
};

// The handler that was there before the program's own: the toolkit's (none) sends each event
// on to the desktop's screen reader.
QAccessible::UpdateHandler earlierHandler = nullptr;

// A list tells a screen reader that its current row has the focus whenever that row changes,
// also where the list has no focus: in a window behind another, whenever another window makes
// a group current, or in a hidden one. A reader would then speak from a window nobody is in.
bool strayFocus(const QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus)
        return false;
    const auto* view = qobject_cast<const QAbstractItemView*>(event->object());
    return view && !view->hasFocus();
}

void passOn(QAccessibleEvent* event) {
    if (strayFocus(event))
        return;
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    // The toolkit has brought a table's cached rows up to date before asking this handler;
    // sent on the way below it would move them a second time. Its platform takes no notice of
    // this kind of event.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    // On to the platform, the way the toolkit sends an event when no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

} // namespace

QString withoutMnemonic(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

void nameClearButton(QLineEdit* edit) {
    for (QToolButton* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(QStringLiteral("Ryd feltet"));
}

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(windowInterface);
    qApp->installEventFilter(new HintDescriptions(qApp));
    earlierHandler = QAccessible::installUpdateHandler(passOn);
}
