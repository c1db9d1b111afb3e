#pragma once
// The language module the start-up creates: applies the configured language,
// opens the language dialog on F8 anywhere in the program, and stores the
// current language back into the configuration when it is destroyed.
#include <QtCore/QObject>

class TVLMLangConfig;
class TVLMLangMan;

class TdmLangManager : public QObject {
    Q_OBJECT
public:
    explicit TdmLangManager(QObject *parent = nullptr, TVLMLangMan *langMan = nullptr);
    ~TdmLangManager() override;

    void SetLangConfig(TVLMLangConfig *config);
    TVLMLangConfig *LangConfig() const { return m_config; }
    void StoreConfig();
    int ShowLanguageDialog();
    TVLMLangMan &LangMan() const { return *m_langMan; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TVLMLangMan *m_langMan;
    TVLMLangConfig *m_config = nullptr;
    bool m_inDialog = false;
};
