#pragma once
// The domain model's list of command-line parameters ("/name=value"), as
// the terminal and the compact enrolment program read their switches. It
// splits arguments by the base library's rule (zuappparams.h).

#include "framework/vlmbasiclist.h"

#include "zu/zuappparams.h"

class TVLMAppParam : public TVLMPersistent {
public:
    explicit TVLMAppParam(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    void Parse(const QString &argument);
    // From another TVLMAppParam: Name and Value; other sources as inherited.
    void Assign(TZuPersistent *source) override;

    QString Name;
    QString Value;
};

class TVLMAppParams : public TVLMTypedList<TVLMAppParam> {
public:
    explicit TVLMAppParams(TZuPersistent *owner = nullptr)
        : TVLMTypedList(owner)
    {}
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    TVLMAppParam *AddParam() { return AddNew(); }
    TVLMAppParam *GetParam(int index) const { return GetItem(index); }

    // Appends one parameter per argument, in order; nothing is cleared first.
    void LoadFromArguments(const QStringList &arguments);
    void LoadFromCommandLine() { LoadFromArguments(zu::CommandLineArguments()); }

    // The first parameter whose name equals `name` without regard to case
    // (the slash is part of the name); nil when none.
    TVLMAppParam *FindParam(const QString &name) const;
    // Its value, or empty when there is none.
    QString GetValue(const QString &name) const;
};

// The process's parameters, read from the command line on the first call.
TVLMAppParams &GetAppParams();
// The value of "/registrykey": the suffix of the terminal's settings key.
QString GetRegistryKeyParam();
