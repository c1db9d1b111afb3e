/*
 * Binds actions to a QTableView, either one set as fixed or the table view handed in as target,
 * and lets a checkable action flip one display option of it. A triggered action acts on the focus
 * widget; UpdateTarget enables the action only while a view is found and sets its check from that
 * view.
 */
#include "ui/forms/viewactions.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

TVLMcxTableViewAction::TVLMcxTableViewAction(QObject *parent)
    : QAction(parent)
{
    // Only toggle actions act when triggered; a plain action does nothing more here.
    connect(this, &QAction::triggered, this, [this] {
        if (auto *toggle = qobject_cast<TVLMcxTableViewOptionsViewToggleAction *>(this))
            toggle->ExecuteTarget(QApplication::focusWidget());
    });
}

QTableView *TVLMcxTableViewAction::GetView(QObject *target) const
{
    // The QPointer clears itself when the fixed view is destroyed, and the target is used again.
    if (m_fixed)
        return m_fixed;
    return qobject_cast<QTableView *>(target);
}

void TVLMcxTableViewAction::UpdateTarget(QObject *target)
{
    setEnabled(GetView(target) != nullptr);
}

TVLMcxTableViewOptionsViewToggleAction::TVLMcxTableViewOptionsViewToggleAction(TVLMcxOptionsViewProp prop, QObject *parent)
    : TVLMcxTableViewAction(parent)
    , m_prop(prop)
{
    setCheckable(true);
}

bool TVLMcxTableViewOptionsViewToggleAction::Option(const QTableView *view, TVLMcxOptionsViewProp prop)
{
    switch (prop) {
    case prCellAutoHeight: return view->verticalHeader()->sectionResizeMode(0) == QHeaderView::ResizeToContents;
    case prCellEndEllipsis: return view->textElideMode() != Qt::ElideNone;
    case prColumnAutoWidth: return view->horizontalHeader()->stretchLastSection();
    case prHeader: return !view->horizontalHeader()->isHidden();
    }
    return false;
}

void TVLMcxTableViewOptionsViewToggleAction::SetOption(QTableView *view, TVLMcxOptionsViewProp prop, bool on)
{
    switch (prop) {
    case prCellAutoHeight:
        // Word wrap follows auto height, so wrapped text can make rows taller.
        view->verticalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
        view->setWordWrap(on);
        break;
    case prCellEndEllipsis: view->setTextElideMode(on ? Qt::ElideRight : Qt::ElideNone); break;
    case prColumnAutoWidth: view->horizontalHeader()->setStretchLastSection(on); break;
    case prHeader: view->horizontalHeader()->setVisible(on); break;
    }
}

bool TVLMcxTableViewOptionsViewToggleAction::ExecuteTarget(QObject *target)
{
    QTableView *view = GetView(target);
    if (!view)
        return false;
    SetOption(view, m_prop, !Option(view, m_prop));
    // The check mark is read back from the view, not left as the action's own toggle set it.
    setChecked(Option(view, m_prop));
    return true;
}

void TVLMcxTableViewOptionsViewToggleAction::UpdateTarget(QObject *target)
{
    TVLMcxTableViewAction::UpdateTarget(target);
    if (QTableView *view = GetView(target))
        setChecked(Option(view, m_prop));
}
