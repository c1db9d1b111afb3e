#pragma once
// Enables or shows controls according to one field's value: each item names
// a control, the value (and extra values) that switch it on, and whether it
// toggles Enabled or Visible. Controls are reached through their "enabled"
// and "visible" properties, so no widget code is needed here.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <vector>

class TVLMDataManager;

enum TVLMDataControlToggleAction : quint8 { dctEnabled = 0, dctVisible = 1 };

struct TVLMDataControlManItem {
    QString ItemName;
    QVariant Value;
    bool Enabled = true;
    QPointer<QObject> Control;
    bool InverseMode = false;
    QVariantList ExtraValues;
    TVLMDataControlToggleAction ToggleAction = dctEnabled;
};

class TVLMDataControlMan : public QObject {
    Q_OBJECT
public:
    explicit TVLMDataControlMan(QObject *parent = nullptr)
        : QObject(parent)
    {}

    QString dataField() const { return m_dataField; }
    void setDataField(const QString &name);
    TVLMDataManager *datasource() const { return m_manager; }
    void setDatasource(TVLMDataManager *manager);
    bool Enabled = true; // stored only
    std::vector<TVLMDataControlManItem> Items;

    // Applies every item with the field's current value (Null while the
    // dataset is closed or the field absent).
    void refresh();
    // Equal when both are Null, never when one is, else by text without regard to case.
    static bool valuesMatch(const QVariant &a, const QVariant &b);

private:
    QString m_dataField;
    QPointer<TVLMDataManager> m_manager;
    QMetaObject::Connection m_connection;
};
