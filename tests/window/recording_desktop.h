#pragma once
#include "desktop/desktop_services.h"
#include "desktop/window_opacity.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace hv {

// Stands in for the desktop's sound, address handler and error box: records what was asked.
class RecordingDesktop : public DesktopServices {
public:
    std::vector<QString> *calls;
    std::function<void()> onBeep;

    explicit RecordingDesktop(std::vector<QString> *log) : calls(log) { }
    void Beep() override
    {
        calls->push_back(QStringLiteral("beep"));
        if (onBeep)
            onBeep();
    }
    void OpenUrl(const QUrl &url) override { calls->push_back(url.toString()); }
    void ShowError(QWidget *, const QString &text) override { calls->push_back(QStringLiteral("error: ") + text); }
};

// Stands in for the desktop's window opacity: records every value set.
class RecordingOpacity : public WindowOpacity {
public:
    bool supported = true;
    int alpha = 0;
    std::vector<int> shown;

    bool Supported() const override { return supported; }
    int Alpha() const override { return alpha; }
    void SetAlpha(int a) override
    {
        alpha = a;
        shown.push_back(a);
    }
};

} // namespace hv
