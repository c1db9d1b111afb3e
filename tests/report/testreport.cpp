/*
 * Defines the count of report modules made, which starts at zero.
 */
#include "testreport.h"

int TDMTestReport::made = 0;
