#pragma once
// One data action of each standard kind, ready to be bound to a data manager
// (category "VLMDataManager"): what a window without its own actions uses.

#include "dataset/binding/dataactions.h"

#include <QtCore/QList>

class TDMVLMActions : public QObject {
    Q_OBJECT
public:
    explicit TDMVLMActions(QObject *parent = nullptr);

    TVLMDataManInsert *actInsert;
    TVLMDataManEdit *actEdit;
    TVLMDataManUpdate *actUpdate;
    TVLMDataManCancel *actCancel;
    TVLMDataManDelete *actDelete;
    TVLMDataManFirst *actFirst;
    TVLMDataManPrev *actPrev;
    TVLMDataManNext *actNext;
    TVLMDataManLast *actLast;

    // In the order above.
    QList<TVLMDataManagerAction *> Actions() const;
    // Binds every action to the manager (nullptr unbinds).
    void SetDataManager(TVLMDataManager *manager);
};
