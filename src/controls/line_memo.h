#pragma once
#include <QPlainTextEdit>
#include <QStringList>

namespace hv {

// A multi-line text box that gives its lines back character for character. Only real
// line ends (LF, CR LF, a lone CR) separate lines. A plain text box would turn a no-break
// space into a blank and break lines at U+2028 and U+2029; here they stay characters.
class LineMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LineMemo(QWidget *parent = nullptr) : QPlainTextEdit(parent) { }

    void setLines(const QStringList &lines);
    // Every line, empty ones included, as typed or pasted.
    QStringList lines() const;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
};

} // namespace hv
