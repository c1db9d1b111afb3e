#pragma once
// The terminal's configuration dialog as the main screen runs it.

class QWidget;
class TVLMGatelogConfig;
class TVLMTimeIOController;

// Shows the dialog modally over `parent` with the tree's values and, for
// its system page, the controller (may be null); on OK the tree takes the
// edited values and the answer is true. Cancel leaves the tree as it was.
bool RunGatelogConfigDialog(QWidget *parent, TVLMGatelogConfig *config, TVLMTimeIOController *controller);
