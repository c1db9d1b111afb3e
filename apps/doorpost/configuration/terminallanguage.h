#pragma once
// The language the terminal speaks: the one its settings name (English
// unless set), and English when the named one has no dictionary. Applied
// as soon as the settings are read, before the start-up shows anything (the
// input-devices page of a first start speaks it), and again whenever the
// screen takes new settings.

class TVLMConfigLang;

// Switches the program to the terminal's language; whether it speaks English now.
bool ApplyTerminalLanguage(const TVLMConfigLang &lang);
