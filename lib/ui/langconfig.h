#pragma once
// The language setting stored with a program's settings ("Lang\PrimaryLangID").
#include "ui/uiparameters.h"

class TVLMLangConfig
{
public:
    int PrimaryLangID() const { return m_primaryLangId; }
    void SetPrimaryLangID(int id) { m_primaryLangId = id; }

private:
    int m_primaryLangId = kronivo::ui::kLangThai;
};
