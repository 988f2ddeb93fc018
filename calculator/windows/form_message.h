// The message window: every report line of the program, oldest first, kept
// until the user clears them. A tool window of the main window: it stands
// above the main window only, so that every dialog stays above it.
#pragma once

#include <memory>

#include <QMainWindow>

class QPlainTextEdit;

namespace Ui {
class TFormMessage;
}

namespace kinecalc {

class TFormMessage : public QMainWindow {
    Q_OBJECT
public:
    // `main` is the main window it belongs to and opens beside.
    explicit TFormMessage(QWidget* main = nullptr);
    ~TFormMessage() override;

    // Appends one line; showing the window is the caller's decision.
    void AddLine(const QString& line);
    QPlainTextEdit* Memo() const;

    // The place of an earlier run (saveGeometry); the window then opens
    // there instead of beside the main window, or moves there if shown.
    void RestorePlace(const QByteArray& geometry);
    // Whether the window has a place worth keeping: restored, or shown once.
    bool HasPlace() const { return placed_; }

    void ToolButton1Click();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MainWindow() const;
    void PlaceBesideMainWindow();
    void PlaceAgainWhileFraming();
    void StopFollowingFraming();

    bool placed_ = false;
    // Set from the first showing until both windows are framed and shown by
    // the window system; each step of that moves the window to its place again.
    bool followingFraming_ = false;
    std::unique_ptr<Ui::TFormMessage> ui;
};

}  // namespace kinecalc
