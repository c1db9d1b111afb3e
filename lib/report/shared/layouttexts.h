#pragma once
// The texts a layout file writes itself (headings, column captions, the
// lines around parameters), put into the language the program speaks. The
// layouts are written in Thai; the dictionary holds their English under the
// context "ReportLayout", a template translated whole, placeholders and all.
// The company's data (names) print as stored.

class TVLMReportDM;

// Translates every text element of the module's active report in place.
void TranslateLayoutTexts(TVLMReportDM &module);
