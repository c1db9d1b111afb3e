#pragma once
// The application-settings module of a program with windows: it owns the
// program's settings object, whose language setting the start-up applies.
#include "ui/langconfig.h"

#include <QtCore/QObject>
#include <memory>

class TVLMAppSettings
{
public:
    virtual ~TVLMAppSettings() = default;
    // Created on first access and owned.
    TVLMLangConfig &Lang();

private:
    std::unique_ptr<TVLMLangConfig> m_lang;
};

class TVLMAppSettingsDM : public QObject
{
    Q_OBJECT
public:
    explicit TVLMAppSettingsDM(QObject *parent = nullptr);
    ~TVLMAppSettingsDM() override;

    // Created from CreateSettings on first access, then loaded.
    TVLMAppSettings &GetSettings();
    // Makes this module the one GetAppSettingsDM answers.
    void RegisterGlobal();

protected:
    virtual std::unique_ptr<TVLMAppSettings> CreateSettings();
    // The program's module reads its stored settings here.
    virtual void LoadSettings() {}

private:
    std::unique_ptr<TVLMAppSettings> m_settings;
};

// The process-wide settings module; nullptr when the program has none.
TVLMAppSettingsDM *GetAppSettingsDM();
