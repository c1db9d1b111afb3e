#pragma once
// TVLMTimeIOImageSensorInputPeer: turns a finger laid on a reader into an
// input for the controller, with the actions of the configured device, and
// nudges the mouse on every touch so that no screen saver hides the
// terminal.

#include "doorpost/punchroad/peers/timeiopeers.h"

#include <memory>

class TVLMGatelogConfigInputActions;
class TVLMImageSensor;
class TVLMImageSensorBuffer;

class TVLMTimeIOImageSensorInputPeer : public TVLMTimeIOInputPeer {
    Q_OBJECT
public:
    // How far the mouse moves on a touch.
    static constexpr int kScreenSaverNudgePx = 20;

    explicit TVLMTimeIOImageSensorInputPeer(QObject *owner = nullptr);
    // Lets go of the reader, and frees it when it owns it.
    ~TVLMTimeIOImageSensorInputPeer() override;

    TVLMImageSensor *Sensor() const { return m_sensor; }
    // A different reader: the old one loses the peer's handlers, the new one
    // gets them and its capture is restarted.
    void SetSensor(TVLMImageSensor *sensor);
    bool OwnsSensor() const { return m_ownsSensor; }
    void SetOwnsSensor(bool owns) { m_ownsSensor = owns; }
    bool StopScreenSaver() const { return m_stopScreenSaver; }
    void SetStopScreenSaver(bool stop) { m_stopScreenSaver = stop; }
    TVLMGatelogConfigInputActions *Actions() const { return m_actions.get(); }
    void SetActions(TVLMGatelogConfigInputActions *actions); // copies

    // The configured device of the reader's serial gives its actions and name.
    void ApplyConfig() override;
    // Reopens the reader.
    void Reset() override;

    // What the reader's handlers do (on the user-interface thread).
    void ImageAcquired(const TVLMImageSensorBuffer &image);
    void SensorEvent(int eventCode);

private:
    void releaseSensor();

    TVLMImageSensor *m_sensor = nullptr;
    bool m_ownsSensor = false;
    bool m_stopScreenSaver = true;
    std::unique_ptr<TVLMGatelogConfigInputActions> m_actions;
};
