#pragma once
// Saving a grid to a file the user chooses, in one of the grid export
// formats (0 HTML, 1 Excel, 2 text, 3 XML), then offering to open it.
// Failures are told to the user; nothing is raised.

class QAbstractItemView;

void SaveGridAs(QAbstractItemView *grid, int format);
