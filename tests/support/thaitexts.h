#pragma once
// What is left in Thai in a window while the program speaks English: every
// text the user reads (titles, captions, menus, tool tips, tabs, list and
// grid entries and headers, read-only memos, spin box affixes, progress
// texts) that still holds Thai letters once the database's own values are
// taken out. Each text it returns is a text without its
// English, named so it can be found in the dictionaries. Header only, like
// screenshot.h: the support library itself links no widgets.
#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kronivo::test {

inline bool holdsThai(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
}

// The Thai values the database holds (names of employees, shifts,
// departments...): what a window shows of them is data, not a text of the
// program.
inline QStringList thaiDataOf(const QSqlDatabase &db)
{
    QStringList values;
    for (const QString &table : db.tables()) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(table)))
            continue;
        while (query.next())
            for (int c = 0; c < query.record().count(); ++c) {
                const QString value = query.value(c).toString().trimmed();
                if (holdsThai(value) && !values.contains(value))
                    values << value;
            }
    }
    // The longest first, so a name is taken out before a part of it.
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return values;
}

namespace detail {
inline void collectItemTexts(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &texts)
{
    for (int c = 0; c < model.columnCount(parent); ++c)
        if (!parent.isValid())
            texts << model.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model.rowCount(parent); ++r)
        for (int c = 0; c < model.columnCount(parent); ++c) {
            const QModelIndex index = model.index(r, c, parent);
            texts << index.data().toString() << index.data(Qt::ToolTipRole).toString();
            if (c == 0 && model.hasChildren(index))
                collectItemTexts(model, index, texts);
        }
}

inline void collectActionTexts(const QList<QAction *> &actions, QStringList &texts)
{
    for (QAction *action : actions) {
        texts << action->text() << action->toolTip() << action->statusTip();
        if (action->menu())
            collectActionTexts(action->menu()->actions(), texts);
    }
}
} // namespace detail

// The texts of `window` and its children still in Thai, `data` taken out.
inline QStringList thaiTextsOf(QWidget &window, const QStringList &data = {})
{
    QStringList texts = {window.windowTitle()};
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *w : std::as_const(widgets)) {
        texts << w->toolTip() << w->statusTip() << w->whatsThis();
        detail::collectActionTexts(w->actions(), texts);
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            texts << box->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << edit->placeholderText() << (edit->isReadOnly() ? edit->text() : QString()); // shown, not typed
        else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            texts << spin->specialValueText() << spin->property("prefix").toString() << spin->property("suffix").toString();
        } else if (auto *memo = qobject_cast<QTextEdit *>(w)) {
            texts << memo->placeholderText() << (memo->isReadOnly() ? memo->toPlainText() : QString());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            texts << memo->placeholderText() << (memo->isReadOnly() ? memo->toPlainText() : QString());
        } else if (auto *progress = qobject_cast<QProgressBar *>(w)) {
            texts << progress->text();
        } else if (auto *dock = qobject_cast<QDockWidget *>(w)) {
            texts << dock->windowTitle();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (view->model())
                detail::collectItemTexts(*view->model(), view->rootIndex(), texts);
        }
    }
    QStringList thai;
    for (QString text : std::as_const(texts)) {
        if (!holdsThai(text))
            continue;
        for (const QString &value : data)
            text.remove(value);
        if (holdsThai(text) && !thai.contains(text))
            thai << text;
    }
    return thai;
}

} // namespace kronivo::test
