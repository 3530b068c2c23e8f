#pragma once
#include <QWidget>

namespace hv {

// A status line with one panel across its whole width.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString &text);

    // While on, the application's hint text is shown in the line.
    bool autoHint = true;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString text_;
};

} // namespace hv
