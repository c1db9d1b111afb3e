#pragma once
// The domain model's names for the list of command-line parameters
// ("/name=value"), as the terminal and the compact enrolment program read
// their switches: the base library's list under the names they use.

#include "zu/program/zuappparams.h"

using TVLMAppParam = TZuAppParam;
using TVLMAppParams = TZuAppParams;

// The process's parameters, read from the command line on the first call.
TVLMAppParams &GetAppParams();
// The value of "/registrykey": the suffix of the terminal's settings key.
QString GetRegistryKeyParam();
