#pragma once
// Listeners of a reader: images and device events.

#include "biometrics/images/graybitmap.h"
#include "zu/lists/listenerlist.h"

#include <functional>
#include <memory>

class TVLMImageSensor;

// Device event codes. A capture reports the touch, then the image, then
// "image ready"; a failed capture still reports "image ready" after a touch.
enum SensorEventCode : int {
    secFingerTouch = 0,
    secImageReady = 1,
};

using ImageAcquiredEvent = std::function<void(TVLMImageSensor *sensor, const TVLMImageSensorBuffer &image)>;
using SensorEventCallback = std::function<void(TVLMImageSensor *sensor, int eventCode)>;

class TVLMImageSensorEventHandler {
public:
    TVLMImageSensorEventHandler(ImageAcquiredEvent onImage = {}, SensorEventCallback onEvent = {})
        : OnImageAcquired(std::move(onImage))
        , OnSensorEvent(std::move(onEvent))
    {}

    ImageAcquiredEvent OnImageAcquired;
    SensorEventCallback OnSensorEvent;
};

class TVLMImageSensorEventHandlers : public kronivo::ListenerList<std::shared_ptr<TVLMImageSensorEventHandler>> {
public:
    using ListenerList::Add;
    std::shared_ptr<TVLMImageSensorEventHandler> Add(ImageAcquiredEvent onImage, SensorEventCallback onEvent = {})
    {
        auto handler = std::make_shared<TVLMImageSensorEventHandler>(std::move(onImage), std::move(onEvent));
        Add(handler);
        return handler;
    }
};
