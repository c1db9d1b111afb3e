#pragma once
// The reader an enrolment program works with: the one its reader manager
// remembers, else the first attached one that opens.
#include <memory>

class TdmImageSensorManager;
class TVLMImageSensor;

// The opened reader's info is remembered. Null when none opens.
std::unique_ptr<TVLMImageSensor> OpenEnrolmentSensor(TdmImageSensorManager &manager);
