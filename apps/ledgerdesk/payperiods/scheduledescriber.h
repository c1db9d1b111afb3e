#pragma once
// The text that describes a pay-period type on the last page of the type
// wizard: its name, kind and each period's payment and end rules.
#include <QtCore/QStringList>

class TVLMDayDef;
class TVLMScheduleTypeItem;

namespace ledgerdesk {

// One rule: "   วันที่ : 25 ของ เดือนถัดไป" or "   วันศุกร์ อาทิตย์ที่ 2 ของ ...".
QString DescribeDayDef(const TVLMDayDef &rule);
// The lines for the first `periods` periods of the type.
void DescribeScheduleType(const TVLMScheduleTypeItem &type, int periods, QStringList &lines);

} // namespace ledgerdesk
