#pragma once

#include <QDialog>

namespace sw {

class WindowMessage;

// A top-level dialog run modally, in the manner of the window code it serves: doModal()
// calls onInitDialog() before the window is shown; Enter and Escape become onOK() and
// onCancel(); a close request becomes onClose(); private window messages go to
// onWindowMessage(). The dialog ends only through endDialog().
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Initialises the dialog and runs it; returns the result given to endDialog(). When the
    // initialisation ends the dialog already, the window is never shown.
    int doModal();
    void endDialog(int result);
    bool isEnded() const { return m_ended; }

protected:
    virtual bool onInitDialog() { return true; }
    virtual void onOK() { endDialog(Accepted); }
    virtual void onCancel() { endDialog(Rejected); }
    virtual void onClose() { onCancel(); }
    virtual bool onWindowMessage(const WindowMessage& message);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void accept() override { onOK(); }
    void reject() override { onCancel(); }

private:
    bool m_ended = false;
    int m_result = Rejected;
};

} // namespace sw
