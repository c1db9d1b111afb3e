#pragma once
// A line box that shows a new record's default (the "N/A" a required text
// column starts with) takes what is typed in place of that default,
// wherever the click left the cursor: the operator types the value, not
// something after or before it. Once changed, the box types as any other.
#include <functional>

class QLineEdit;

namespace kronivo {

// `showsDefault` answers whether the box holds nothing but the default.
void ReplaceDefaultWhenTyped(QLineEdit *box, std::function<bool()> showsDefault);

} // namespace kronivo
