/*
 * Picks the terminal's language and falls back to English when the named language has no
 * dictionary.
 */
#include "doorpost/configuration/terminallanguage.h"

#include "doorpost/configuration/gatelogconfig.h"

#include "ui/language/langman.h"

bool ApplyTerminalLanguage(const TVLMConfigLang &lang)
{
    TVLMLangMan &langMan = GetLangMan();
    const int wanted = lang.LanguageID;
    const bool known = langMan.IndexOfLanguage(wanted) >= 0;
    if (langMan.HasLanguages())
        langMan.SetLanguageID(known ? wanted : TVLMConfigLang::kEnglishLanguageId);
    // For example, an unknown ID switches to English and answers true.
    return wanted == TVLMConfigLang::kEnglishLanguageId || !known;
}
