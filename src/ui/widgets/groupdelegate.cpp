/*
 * Paints the rows of the program's lists by hand and sets their heights. GroupItemDelegate draws a
 * group row in a fixed order: the background, a small square, the text, a bottom line and, when
 * the row has the keys, a frame. Each row is 20 pixels high. ActiveSelectionDelegate lets the
 * style draw selections in their active colours, and GridLineDelegate adds grid lines and a
 * minimum height on top of it. itemTexts reads a list widget's captions.
 */
#include "ui/widgets/groupdelegate.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

void GroupItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->save();
    // The selected row stays marked when the list loses the focus.
    painter->fillRect(r, selected ? pal.brush(QPalette::Active, QPalette::Highlight)
                                  : pal.brush(QPalette::Base));
    // A 10 × 10 square 5 pixels below the top of a 20 pixel row has 5 pixels free above and 5
    // below, so it sits in the middle.
    painter->fillRect(QRect(r.left() + 2, r.top() + 5, 10, 10), QColor(192, 220, 192));
    painter->setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                             : pal.color(QPalette::Text));
    painter->setFont(option.font);
    const QFontMetrics fm(option.font);
    // The baseline lies 3 pixels plus the font's ascent below the row's top, so the first line of
    // text starts 3 pixels down.
    painter->drawText(QPoint(r.left() + 16, r.top() + 3 + fm.ascent()),
                      index.data(Qt::DisplayRole).toString());
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // The row the keys are on, in a list that has the focus, is framed: Enter chooses it even
    // when it is not selected, as after a delete, when no group is current.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                                 : pal.color(QPalette::Text));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize GroupItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The width comes from the base delegate and the height is always 20, matching the square's
    // offsets in paint.
    return {QStyledItemDelegate::sizeHint(option, index).width(), 20};
}

void GroupItemDelegate::install(QListWidget* list) {
    list->setItemDelegate(new GroupItemDelegate(list));
    // This is valid only because sizeHint gives every row the same height, so the view can size
    // all rows from one.
    list->setUniformItemSizes(true);
}

void ActiveSelectionDelegate::initStyleOption(QStyleOptionViewItem* option,
                                              const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // With State_Active set, the style draws the selection in active colours even in a window
    // behind another.
    option->state |= QStyle::State_Active;
}

void GridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    ActiveSelectionDelegate::paint(painter, option, index);
    const QWidget* widget = option.widget;
    // An option with no widget falls back to the application's style.
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QColor grid =
        QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
    const QRect r = option.rect;
    painter->save();
    painter->setPen(grid);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // A line at the bottom and one on the right of each cell together make the grid between rows
    // and columns.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QSize GridLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QSize hint = ActiveSelectionDelegate::sizeHint(option, index);
    // For example, with a font 15 pixels high a row is at least 19 pixels tall.
    return {hint.width(), std::max(hint.height(), QFontMetrics(option.font).height() + 4)};
}

QStringList itemTexts(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}
