#pragma once
// The one interface through which long operations report progress. Free of
// widgets: engines and data modules report, windows listen.
#include <QtCore/QString>

// Progress actions (the action argument of DoProgress).
enum ProgressAction : int {
    paStep = 1,     // position + step
    paPosition = 2, // position := value
    paAdd = 3,      // position + value
    paDone = 4,     // position := maximum; status text := done text
    paReset = 5,    // position := minimum; status text := empty
    paMinimum = 6,
    paMaximum = 7,
    paSetPosition = 8, // position := value
    paStepSize = 9,
    paShow = 10, // no change of state; listeners show their window
    paHide = 11, // no change of state; listeners hide their window
};

// Kinds of GetValue.
enum TVLMProgressValue : int { pvMinimum = 0, pvMaximum = 1, pvPosition = 2, pvStep = 3 };

// What a reporter needs: texts, actions and the values they lead to.
// Implementers are owned by whoever created them; links are never
// reference-counted.
class IVLMBasicProgressLink {
public:
    virtual ~IVLMBasicProgressLink() = default;
    virtual void SetStatusText(const QString &text, bool reset) = 0;
    virtual void DoProgress(int action, int value) = 0;
    // -1 for a kind that is not one of TVLMProgressValue.
    virtual int GetValue(int kind) const = 0;
    virtual QString GetStatusText() const = 0;
};

// The full link: nested progress, the parent link and the user's cancel.
class IVLMProgressLink : public IVLMBasicProgressLink {
public:
    virtual void BeginSubProgress(int subRange) = 0;
    virtual void EndSubProgress() = 0;
    virtual int GetSubRange() const = 0;
    virtual IVLMProgressLink *GetParentLink() const = 0;
    virtual void SetParentLink(IVLMProgressLink *link) = 0;
    // Whether the user asked the operation to stop; long loops poll it.
    virtual bool IsCancelRequested() const = 0;
};

// The process-wide link that does nothing (answers "Ready" and 0).
IVLMProgressLink &GetDummyProgressLink();

// Sends the minimum, maximum and step in that order.
void SetProgressRange(IVLMBasicProgressLink &link, int minimum, int maximum, int step);
