#pragma once
// Progress state with before/after notification, and the broadcaster that
// forwards everything to any number of listening links.
#include "framework/threads/progresslink.h"
#include "zu/lists/listenerlist.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <functional>
#include <memory>

class TVLMBaseProgressMan;

// Told of every progress action, before and after it changes the state.
using TVLMProgressManEvent = std::function<void(TVLMBaseProgressMan *sender, int action, int value)>;

class TVLMBaseProgressMan : public QObject, public IVLMProgressLink {
    Q_OBJECT
public:
    explicit TVLMBaseProgressMan(QObject *parent = nullptr);
    ~TVLMBaseProgressMan() override;

    void SetStatusText(const QString &text, bool reset) override;
    void DoProgress(int action, int value) override;
    int GetValue(int kind) const override;
    QString GetStatusText() const override;
    void BeginSubProgress(int subRange) override;
    void EndSubProgress() override;
    int GetSubRange() const override;
    IVLMProgressLink *GetParentLink() const override { return m_parentLink; }
    void SetParentLink(IVLMProgressLink *link) override { m_parentLink = link; }
    bool IsCancelRequested() const override { return m_cancelRequested; }

    void RequestCancel() { m_cancelRequested = true; }
    void ClearCancel() { m_cancelRequested = false; }
    QString DoneText() const { return m_doneText; }
    void SetDoneText(const QString &text) { m_doneText = text; }

    // The owner's own handlers, run before the signals of the same name.
    TVLMProgressManEvent OnBeforeEvent;
    TVLMProgressManEvent OnAfterEvent;

signals:
    void beforeEvent(TVLMBaseProgressMan *sender, int action, int value);
    void afterEvent(TVLMBaseProgressMan *sender, int action, int value);

protected:
    virtual void ApplyProgress(int action, int value);
    virtual void DoBeforeEvent(int action, int value);
    virtual void DoAfterEvent(int action, int value);
    // Shows a new status text (set directly, by done or by reset).
    virtual void ShowStatusText(const QString &text) { Q_UNUSED(text); }
    // A nested manager of the same kind; the base makes a plain one.
    virtual std::unique_ptr<TVLMBaseProgressMan> CreateNested();
    IVLMProgressLink *CurrentLink() const;

private:
    void FollowNested();

    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    int m_step = 0;
    QString m_statusText;
    QString m_doneText;
    bool m_cancelRequested = false;
    IVLMProgressLink *m_parentLink = nullptr;
    std::unique_ptr<TVLMBaseProgressMan> m_nested;
    int m_subRange = 0;    // of a nested manager: its range within the parent
    int m_parentStart = 0; // of a nested manager: the parent's position when it began
};

class TVLMProgressBroadcaster : public TVLMBaseProgressMan {
    Q_OBJECT
public:
    using TVLMBaseProgressMan::TVLMBaseProgressMan;

    void AddLink(IVLMProgressLink *link);
    void RemoveLink(IVLMProgressLink *link);
    int LinkCount() const { return m_links.Count(); }

    void SetStatusText(const QString &text, bool reset) override;
    void DoProgress(int action, int value) override;
    // A cancel asked for on any listening window stops the operation.
    bool IsCancelRequested() const override;

private:
    kronivo::ListenerList<IVLMProgressLink *> m_links;
};
