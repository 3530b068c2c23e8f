#pragma once
#include <QStringList>
#include <QWidget>

namespace hv {

// A hidden multi-line text control that only holds lines of data for the window.
class Memo : public QWidget {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr) : QWidget(parent) { hide(); }

    QStringList lines;
};

} // namespace hv
