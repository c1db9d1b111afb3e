#pragma once
// Actions bound to a grid view (a QTableView): a fixed view, or the view
// that has the focus. The toggle action flips one view option.
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QTableView>

enum TVLMcxOptionsViewProp { prCellAutoHeight, prCellEndEllipsis, prColumnAutoWidth, prHeader };

class TVLMcxTableViewAction : public QAction {
    Q_OBJECT
public:
    explicit TVLMcxTableViewAction(QObject *parent = nullptr);
    QTableView *TableView() const { return m_fixed; }
    void SetTableView(QTableView *view) { m_fixed = view; }
    // The fixed view when set, else the target when it is a table view.
    QTableView *GetView(QObject *target) const;
    // Enabled while there is a view to act on.
    virtual void UpdateTarget(QObject *target);

private:
    QPointer<QTableView> m_fixed;
};

class TVLMcxTableViewOptionsViewToggleAction : public TVLMcxTableViewAction {
    Q_OBJECT
public:
    explicit TVLMcxTableViewOptionsViewToggleAction(TVLMcxOptionsViewProp prop, QObject *parent = nullptr);
    TVLMcxOptionsViewProp OptionsViewProp() const { return m_prop; }
    // Flips the option of the view; answers false without a view.
    bool ExecuteTarget(QObject *target);
    void UpdateTarget(QObject *target) override;

    static bool Option(const QTableView *view, TVLMcxOptionsViewProp prop);
    static void SetOption(QTableView *view, TVLMcxOptionsViewProp prop, bool on);

private:
    TVLMcxOptionsViewProp m_prop;
};
