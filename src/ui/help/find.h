#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QTextEdit;

// A window that is never shown, holding a plain-text box. The help search does not need it: it
// searches each document in a buffer of its own with the same whole-word, case-blind find.
class Teditform : public QWidget {
    Q_OBJECT
public:
    Teditform();

private:
    // Found by its object name in tests.
    QTextEdit* RE;
};

// A result of the help search: its bullet and a silver line under it; with the first style of
// the list in use, a white row and a money-green round bullet, else a yellow square on the
// list's own background. designPosition gives the place of the style in use in the sorted
// style list.
class FindisDelegate : public QStyledItemDelegate {
public:
    FindisDelegate(QObject* parent, std::function<int()> designPosition);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<int()> designPosition;
};
