#include "ui/help/find.h"

#include "platform/toolkit/stylemanager.h"
#include "ui/widgets/pictures.h"

#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>

Teditform::Teditform() : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QStringLiteral("editform"));
    RE = new QTextEdit(this);
    RE->setObjectName(QStringLiteral("RE"));
    RE->setAcceptRichText(false);
    QFont font = tahoma(0);
    font.setPixelSize(11);
    RE->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RE);
}

namespace {
// A part of a control that shows its state stands out from its surroundings by at least this.
constexpr double stateContrast = 3.0;

// The colour of the frame round a selected row: none where the row's own colour sets it apart
// from the others (an invalid colour), else the selection colour, or the selected text's colour
// where the row is drawn in the selection colour itself.
QColor selectionFrame(const QPalette& palette, const QColor& row) {
    const QColor base = palette.color(QPalette::Base);
    if (StyleManager::contrast(row, base) >= stateContrast)
        return {};
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::Text}) {
        const QColor c = palette.color(role);
        if (StyleManager::contrast(c, row) >= stateContrast &&
            StyleManager::contrast(c, base) >= stateContrast)
            return c;
    }
    return palette.color(QPalette::Text);
}
} // namespace

FindisDelegate::FindisDelegate(QObject* parent, std::function<int()> designPosition_)
    : QStyledItemDelegate(parent), designPosition(std::move(designPosition_)) {}

void FindisDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const QRect r = option.rect;
    const QRect bullet(r.left() + 2, r.top() + 4, 10, 10);
    const bool selected = option.state & QStyle::State_Selected;
    // Black text as designed on a light row; a dark style's row would swallow it, so there the
    // text takes the palette's colour for text on that row.
    QColor row =
        selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
    QColor text = Qt::black;
    painter->save();
    if (designPosition() == 0) {
        row = Qt::white;
        painter->fillRect(r, Qt::white);
        painter->setPen(Qt::white);
        painter->setBrush(QColor(192, 220, 192));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawEllipse(bullet);
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        if (selected)
            painter->fillRect(r, option.palette.highlight());
        painter->setPen(Qt::black);
        painter->setBrush(QColor(255, 255, 0));
        painter->drawRect(bullet.adjusted(0, 0, -1, -1));
    }
    // A selected row that its colour does not set apart (every row is white with the first
    // style, and a dark style's selection is close to its list) is framed instead.
    if (const QColor frame = selected ? selectionFrame(option.palette, row) : QColor();
        frame.isValid()) {
        painter->setPen(QPen(frame, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(1, 1, -1, -2));
    }
    if (row.lightness() < 128)
        text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawText(QRect(r.left() + 16, r.top() + 1, r.width() - 16, r.height() - 1),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize FindisDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width() + 16, 20};
}
