#pragma once
// The texts a layout file writes itself (headings, column captions, the
// lines around parameters), put into the language the report prints in.
// The layouts are written in Thai; the dictionary holds their English under
// the context "ReportLayout", a template translated whole, placeholders and
// all. The company's data (names) print as stored.

class TVLMReportDM;

// Translates every text element of the module's active report in place
// into the language (30 Thai, 9 English).
void TranslateLayoutTexts(TVLMReportDM &module, int languageId);
