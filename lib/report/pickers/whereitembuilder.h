#pragma once
// Builds a condition item through a callback: a picker writes its choice
// into the item, and the item is enabled when it then has a field or
// nested items to stand for.

#include "dataset/filtering/whereitem.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class TVLMWHEREItemBuilder : public QObject {
    Q_OBJECT
public:
    using BuildCallback = std::function<void(TVLMWHEREItemBuilder &builder, TWHEREItem &item)>;

    explicit TVLMWHEREItemBuilder(QObject *parent = nullptr);
    ~TVLMWHEREItemBuilder() override;

    void SetOnBuild(BuildCallback callback) { m_onBuild = std::move(callback); }

    // BeforeBuild, the callback, then Enabled := the item has a field name
    // or at least one nested item.
    void BuildItem(TWHEREItem &item);
    // Builds the builder's own item and answers it.
    TWHEREItem &GetItem();

protected:
    virtual void BeforeBuild() {}

private:
    std::unique_ptr<TWHEREItem> m_item;
    BuildCallback m_onBuild;
};
