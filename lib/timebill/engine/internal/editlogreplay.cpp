/*
 * Replays one edit-log entry onto a card. It maps the entry's field to the matching card member
 * and writes the logged new value there.
 */
#include "timebill/engine/internal/editlogreplay.h"

#include "timeobject/attendance/editlogitem.h"

namespace kronivo::engine {

void applyEditLogItem(DayCard &card, const TVLMEditLogItem &item)
{
    // Only inserts and edits are replayed; any other action leaves the card unchanged.
    if (item.EditAction != TVLMEditLogItem::eaInsert && item.EditAction != TVLMEditLogItem::eaEdit)
        return;
    // A new value that is not a number reads as 0, and it is converted only in the cases that need
    // a number.
    const auto number = [&]() { return variantToNumber(item.Newvalue).value_or(0.0); };
    const TFieldNameToClassField &field = item.FieldClass();
    switch (field.GetKind()) {
    case TFieldNameToClassField::fkWorkingFlag: card.workingFlag = dayKindOf(int(number())); break;
    case TFieldNameToClassField::fkSpecWorkFlag: card.specWorkFlag = dayStatusOf(int(number())); break;
    case TFieldNameToClassField::fkIn:
    case TFieldNameToClassField::fkOut: {
        const int pair = field.GetPeriodIndex();
        // A pair index outside 0..kPairs-1 is ignored.
        if (pair < 0 || pair >= DayCard::kPairs)
            return;
        Slot &slot = field.GetKind() == TFieldNameToClassField::fkIn ? card.in(pair) : card.out(pair);
        const auto time = parseEditLogDateTime(item.Newvalue);
        // A time that does not parse, or that is negative, clears the slot instead of setting it.
        if (time && *time >= 0)
            slot.time = toMs(*time);
        else
            slot.clear();
        break;
    }
    case TFieldNameToClassField::fkTotalWorkTime: card.totalWork = number(); break;
    case TFieldNameToClassField::fkTotalRegularTime: card.totalRegular = number(); break;
    case TFieldNameToClassField::fkTotalOpTime: card.totalOp = number(); break;
    case TFieldNameToClassField::fkTotalOT: card.totalOT = number(); break;
    // Any nonzero number counts as accepted.
    case TFieldNameToClassField::fkIsOTAccept: card.isOTAccept = number() != 0; break;
    // A field with no mapping changes nothing.
    case TFieldNameToClassField::fkNone: break;
    }
}

} // namespace kronivo::engine
