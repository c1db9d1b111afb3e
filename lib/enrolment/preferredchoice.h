#pragma once
// A setting that answers a question itself or lets the user answer it:
// yes, no, or ask first.
#include <QtCore/QString>
#include <QtCore/QStringList>

class EnumType;

enum class TVLMPreferredChoice : int { pcYes = 0, pcNo = 1, pcAsk = 2 };

// The names stored in the settings ("pcYes", "pcNo", "pcAsk").
const EnumType &PreferredChoiceType();
// The texts every choice list shows, in the order of the values.
QStringList PreferredChoiceTexts();

// pcYes or pcNo: pcAsk asks the question with Yes and No (Yes gives pcYes).
TVLMPreferredChoice ResolvePreferredChoice(TVLMPreferredChoice choice, const QString &question);
