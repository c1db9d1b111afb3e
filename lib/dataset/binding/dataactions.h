#pragma once
// The data actions of every editing form: Insert, Edit, Save, Cancel,
// Delete and navigation, each bound to a data manager. Plain objects with
// an enabled state and a signal; the window layer gives them buttons.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>
#include <optional>

class TVLMDataManager;

class TVLMDataManagerAction : public QObject {
    Q_OBJECT
public:
    explicit TVLMDataManagerAction(const QString &caption, QObject *parent = nullptr);

    TVLMDataManager *dataManager() const { return m_manager; }
    void setDataManager(TVLMDataManager *manager);
    QString caption() const { return m_caption; }
    QString category() const { return QStringLiteral("VLMDataManager"); }
    int Tag = 0;

    bool enabled() const { return m_enabled; }
    bool handlesTarget() const;
    // Recomputes enabled from the manager's dataset (on every change signal).
    void update();
    // Runs OnExecute when assigned (which may call executeDefault), else the standard work.
    void execute();
    virtual void executeDefault() = 0;
    std::function<void(TVLMDataManagerAction &)> OnExecute;

signals:
    void enabledChanged(bool enabled);

protected:
    // nullopt: leave the state as it was (detail views).
    virtual std::optional<bool> computeEnabled() const = 0;

private:
    QPointer<TVLMDataManager> m_manager;
    QString m_caption;
    bool m_enabled = false;
    QMetaObject::Connection m_connection;
};

#define KRONIVO_DATA_ACTION(Name)                                                                                                \
    class Name : public TVLMDataManagerAction {                                                                                  \
    public:                                                                                                                      \
        explicit Name(QObject *parent = nullptr);                                                                                \
        void executeDefault() override;                                                                                          \
                                                                                                                                 \
    protected:                                                                                                                   \
        std::optional<bool> computeEnabled() const override;                                                                     \
    };

class TVLMDataManInsert : public TVLMDataManagerAction {
public:
    explicit TVLMDataManInsert(QObject *parent = nullptr);
    bool Append = false;
    void executeDefault() override;

protected:
    std::optional<bool> computeEnabled() const override;
};

KRONIVO_DATA_ACTION(TVLMDataManEdit)
KRONIVO_DATA_ACTION(TVLMDataManUpdate)
KRONIVO_DATA_ACTION(TVLMDataManCancel)
KRONIVO_DATA_ACTION(TVLMDataManDelete)
KRONIVO_DATA_ACTION(TVLMDataManEditAction)

#undef KRONIVO_DATA_ACTION

// Moving through the dataset: enabled while it is open, not empty and not
// already at the end it moves towards.
class TVLMDataManagerNavAction : public TVLMDataManagerAction {
public:
    enum Towards { tBeginning, tEnd };

protected:
    TVLMDataManagerNavAction(const QString &caption, Towards towards, QObject *parent);
    std::optional<bool> computeEnabled() const override;

private:
    Towards m_towards;
};

#define KRONIVO_NAV_ACTION(Name)                                                                                                 \
    class Name : public TVLMDataManagerNavAction {                                                                               \
    public:                                                                                                                      \
        explicit Name(QObject *parent = nullptr);                                                                                \
        void executeDefault() override;                                                                                          \
    };

KRONIVO_NAV_ACTION(TVLMDataManNext)
KRONIVO_NAV_ACTION(TVLMDataManPrev)
KRONIVO_NAV_ACTION(TVLMDataManFirst)
KRONIVO_NAV_ACTION(TVLMDataManLast)

#undef KRONIVO_NAV_ACTION
