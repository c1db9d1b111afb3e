#pragma once
// One input event of the terminal (a typed key code or a captured finger
// image), made by its input peer around the call into the controller, and
// the progress record the process peer reports while it works.

#include "framework/model/vlmpersistent.h"

#include <QtCore/QByteArray>

#include <memory>

class TVLMGatelogConfigInputActions;
class TVLMTimeIOProcessResult;

class TVLMTimeIOInput : public TVLMPersistent {
public:
    enum Kind : quint8 { ikKeyCode = 0, ikFingerImage = 1 };
    enum Format : quint8 { dfText = 0, dfRawGrayImage = 2 };

    explicit TVLMTimeIOInput(TZuPersistent *owner = nullptr);
    ~TVLMTimeIOInput() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString KeyCode() const { return m_keyCode; }
    void SetKeyCode(const QString &code) { m_keyCode = code; }
    // 8-bit grey, one byte a pixel, row after row.
    const QByteArray &Image() const { return m_image; }
    void SetImage(const QByteArray &image) { m_image = image; }
    quint8 InputKind() const { return m_inputKind; }
    void SetInputKind(quint8 kind) { m_inputKind = kind; }
    quint8 DataFormat() const { return m_dataFormat; }
    void SetDataFormat(quint8 format) { m_dataFormat = format; }
    int ImageHeight() const { return m_imageHeight; }
    void SetImageHeight(int height) { m_imageHeight = height; }
    int ImageWidth() const { return m_imageWidth; }
    void SetImageWidth(int width) { m_imageWidth = width; }
    int Resolution() const { return m_resolution; } // dots per inch
    void SetResolution(int dpi) { m_resolution = dpi; }
    // A copy of the input device's actions; the screen may change its in/out type.
    TVLMGatelogConfigInputActions *Actions() const { return m_actions.get(); }
    void SetActions(TVLMGatelogConfigInputActions *actions); // copies

private:
    QString m_keyCode;
    QByteArray m_image;
    quint8 m_inputKind = ikKeyCode;
    quint8 m_dataFormat = dfText;
    int m_imageHeight = 0;
    int m_imageWidth = 0;
    int m_resolution = 0;
    std::unique_ptr<TVLMGatelogConfigInputActions> m_actions;
};

// How far the processing of an input got; each output gets its own copy.
struct TimeIOProgress {
    enum Kind : quint8 { pkDetailsLoaded = 0, pkIdentified = 2 };
    quint8 Kind = pkDetailsLoaded;
    TVLMTimeIOProcessResult *Result = nullptr; // the result being filled
    qint32 Value = 0;
};
