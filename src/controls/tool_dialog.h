#pragma once
#include <QDialog>

namespace hv {

// A modal dialog with a small caption bar whose only button closes it, a fixed client
// size, the program's background and font. Created once and shown again on demand.
class ToolDialog : public QDialog {
    Q_OBJECT
public:
    ToolDialog(const QString &caption, QSize clientSize, QWidget *parent = nullptr);

    // Centred on its owner's monitor the first time it shows, and again whenever the
    // owner has gone to another monitor; otherwise wherever the user left it.
    void CentreOnOwner() { centreOnOwner_ = true; }

    // Builds the controls if they are not built yet; the first showing does it, so a
    // dialog nobody opens costs no memory.
    void ensureContent();
    // Builds the controls before the first showing, so that they show with the dialog.
    void setVisible(bool visible) override;

protected:
    virtual void buildContent() { }
    void showEvent(QShowEvent *e) override;

private:
    bool centreOnOwner_ = false;
    bool placed_ = false;
    bool built_ = false;
};

} // namespace hv
