#pragma once
// Over a scrolling page of fields the mouse wheel scrolls the page: a spin
// box, date edit or combo box under the pointer takes the wheel only while
// it has the focus (after a click or Tab), so scrolling past it never
// changes a year or a choice by accident.

class QWidget;

namespace kronivo {

// Guards every spin box and combo box below `page` (again for those added
// since the last call; a field is guarded once).
void guardWheelBelow(QWidget *page);

} // namespace kronivo
