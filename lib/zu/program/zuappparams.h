#pragma once
// Command-line parameters written as "/name=value": the one list of them
// (TZuAppParams), which the folder runner reads and which the domain model
// names TVLMAppParams (framework/model/vlmappparams.h) for the terminal and the
// compact enrolment program.
//
// Splitting: the name is the text before the first "=" (the slash belongs
// to it), the value everything after it, further "=" included; without
// "=" the whole argument is the name and the value is empty. Nothing is
// trimmed, no case changes, no quotes are removed (the system's argument
// splitting has already done that).

#include "zu/lists/zubasiclist.h"

#include <QtCore/QStringList>

namespace zu {

struct AppParamParts {
    QString name;
    QString value;
};
AppParamParts SplitAppParam(const QString &argument);

// The program's arguments without the program itself (argument 0).
QStringList CommandLineArguments();

} // namespace zu

class TZuAppParam : public TZuPersistent {
public:
    TZuAppParam() = default;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    void Parse(const QString &argument);
    // From another TZuAppParam: Name and Value; other sources as inherited.
    void Assign(TZuPersistent *source) override;

    QString Name;
    QString Value;
};

class TZuAppParams : public TZuBasicList {
public:
    TZuAppParams();
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TZuAppParam *AddParam() { return static_cast<TZuAppParam *>(AddNew()); }
    TZuAppParam *GetParam(int index) const { return static_cast<TZuAppParam *>(GetItem(index)); }

    // Appends one parameter per argument, in order; nothing is cleared first.
    void LoadFromArguments(const QStringList &arguments);
    void LoadFromCommandLine() { LoadFromArguments(zu::CommandLineArguments()); }

    // The first parameter whose name equals `name` without regard to case
    // (the slash is part of the name); nil when none.
    TZuAppParam *FindParam(const QString &name) const;
    // Its value, or empty when there is none.
    QString GetValue(const QString &name) const;
};
